#pragma once
// The exercise entry dialog without its window: which activity (chosen through the activity
// selection), for how long (hours and minutes, at most 24 hours) and on which exercise day.
// Changes go straight into the entry it is given; nothing is saved here.
#include <QString>
#include <functional>
#include <vector>

#include "app/DayChoices.h"

class CExerciseList;
class CExerciseListItem;
class ObjectKey;

class CModifyExercisePresenter {
 public:
  static constexpr int kMaxMinutes = 24 * 60;
  static constexpr int kMaxDurationChars = 4;
  static constexpr const char* kTooLongText = "An exercise activity cannot be longer than 24 hours.";
  static constexpr const char* kLoadFailedText = "Error loading ExerciseList item.";

  // The activity selection: true with the chosen key.
  using ActivityChooser = std::function<bool(const QString& searchText, ObjectKey& key)>;
  // Loads the entry's activity for its key: false with the reason.
  using EntryLoader = std::function<bool(CExerciseListItem& entry, QString& errorText)>;
  // Tells the user that the activity did not load (reason and details).
  using ErrorReport = std::function<void(const QString& reason, const QString& details)>;

  enum class Focus { Search, Hours };

  // modify: true edits an entry, false creates one. An empty loader or report takes the
  // application's.
  CModifyExercisePresenter(CExerciseListItem& entry, const CExerciseList* log, bool modify, ActivityChooser chooser,
                           EntryLoader loader = {}, ErrorReport report = {});

  QString GetCaption() const;
  QString GetOKText() const;
  const std::vector<DayChoice>& GetDays() const { return m_days; }
  int GetDaySelection() const { return m_daySelection; }
  void SelectDay(int index);

  const QString& GetSearchText() const { return m_searchText; }
  const QString& GetHoursText() const { return m_hoursText; }
  const QString& GetMinutesText() const { return m_minutesText; }
  bool IsDurationEnabled() const { return m_durationEnabled; }
  bool IsOKEnabled() const { return m_okEnabled; }
  bool IsOKDefault() const { return m_okDefault; }
  bool IsSearchEnabled() const { return m_searchEnabled; }
  bool IsSearchDefault() const { return m_searchDefault; }
  Focus GetFocus() const { return m_focus; }

  void SearchTextChanged(const QString& text);
  // The hours or minutes typed; false with the message when the duration passes 24 hours (the
  // texts then go back to what they were).
  bool DurationChanged(const QString& hours, const QString& minutes, QString& message);
  // Search: the activity selection with the search text; a chosen activity replaces the
  // entry's and keeps the duration typed.
  void Search();
  // OK: the entry joins the chosen day.
  void Accept();

 private:
  void LoadItem();
  void UpdateOKButton();

  CExerciseListItem& m_entry;
  bool m_modify;
  ActivityChooser m_chooser;
  EntryLoader m_loader;
  ErrorReport m_report;
  std::vector<DayChoice> m_days;
  int m_daySelection = -1;
  QString m_searchText, m_hoursText, m_minutesText;
  int m_savedDuration = -1;
  bool m_durationEnabled = false;
  bool m_okEnabled = false;
  bool m_okDefault = false;
  bool m_searchEnabled = true;
  bool m_searchDefault = false;
  Focus m_focus = Focus::Search;
};
