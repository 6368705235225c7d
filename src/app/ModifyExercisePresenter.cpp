/*
 * Works between the dialog's fields and the exercise entry, which is changed in place. The
 * constructor and Search both end with LoadItem, which copies the entry into the fields, and then
 * UpdateOKButton, which lets the entry's own validity decide the OK button. DurationChanged writes
 * the minutes into the entry at once, while the chosen day reaches it only in Accept.
 */
#include "app/ModifyExercisePresenter.h"

#include "app/TARQApp.h"
#include "person/ExerciseList.h"
#include "util/KeyText.h"
#include "util/ObjectKey.h"

namespace {

// Text that does not read as a whole number counts as 0, so unreadable hours beside 45 minutes
// make 45.
int DurationPart(const QString& text) {
  int value = 0;
  return ReadWholeNumberText(text, value) ? value : 0;
}

}  // namespace

CModifyExercisePresenter::CModifyExercisePresenter(CExerciseListItem& entry, const CExerciseList* log, bool modify,
                                                   ActivityChooser chooser, EntryLoader loader, ErrorReport report)
    : m_entry(entry),
      m_modify(modify),
      m_chooser(std::move(chooser)),
      m_loader(std::move(loader)),
      m_report(std::move(report)),
      m_days(ExerciseDayChoices(log)) {
  if (!m_loader) {
    m_loader = [](CExerciseListItem& item, QString& errorText) {
      CTARQApp* app = CTARQApp::GetApp();
      return app && app->LoadExerciseListItem(&item, item.GetParentKey(), errorText);
    };
  }
  if (!m_report) {
    m_report = [](const QString& reason, const QString& details) {
      if (CTARQApp* app = CTARQApp::GetApp()) {
        CErrorHandler& errors = app->GetErrorHandler();
        errors.Clear();
        errors.AddReason(reason);
        errors.AddDetails(details);
        errors.Show(1);
      }
    };
  }
  m_searchEnabled = static_cast<bool>(m_chooser);
  LoadItem();
  UpdateOKButton();
}

QString CModifyExercisePresenter::GetCaption() const {
  return m_modify ? QStringLiteral("Modify Exercise") : QStringLiteral("Create Exercise");
}

QString CModifyExercisePresenter::GetOKText() const {
  return m_modify ? QStringLiteral("Modify") : QStringLiteral("OK");
}

void CModifyExercisePresenter::SelectDay(int index) {
  // An index outside the list keeps the earlier selection; Accept relies on this, as it checks
  // only for a negative one.
  if (index >= 0 && index < static_cast<int>(m_days.size())) m_daySelection = index;
}

void CModifyExercisePresenter::LoadItem() {
  m_searchText = m_entry.GetName();
  // Puts back, once, the duration Search saved before loading; -1 means that nothing is waiting.
  if (m_savedDuration != -1) {
    m_entry.SetDuration(m_savedDuration);
    m_savedDuration = -1;
  }
  // 90 minutes show as 1 and 30; a duration of -1 gives 0 and -1, so neither text changes.
  const int minutes = m_entry.GetDuration();
  // A part that is 0 keeps what the field shows.
  if (minutes / 60 > 0) m_hoursText = QString::number(minutes / 60);
  if (minutes % 60 > 0) m_minutesText = QString::number(minutes % 60);
  m_daySelection = FindDayChoice(m_days, m_entry.GetParentKey());
  if (m_entry.IsLoaded()) {
    m_durationEnabled = true;
    m_focus = Focus::Hours;
    if (m_entry.GetDuration() >= 0) m_okDefault = true;
  } else {
    m_durationEnabled = false;
    m_focus = Focus::Search;
    m_searchDefault = true;
  }
}

void CModifyExercisePresenter::UpdateOKButton() {
  const bool valid = m_entry.IsValid(true);
  m_searchDefault = false;
  m_okEnabled = valid;
  m_okDefault = valid;
}

void CModifyExercisePresenter::SearchTextChanged(const QString& text) {
  m_searchText = text;
  // Typing never alters the entry: without text the duration and OK are disabled, otherwise only
  // the default moves from OK to Search.
  if (text.isEmpty()) {
    m_durationEnabled = false;
    m_searchDefault = false;
    m_okEnabled = false;
    m_okDefault = false;
  } else {
    m_searchEnabled = static_cast<bool>(m_chooser);
    m_okDefault = false;
    m_searchDefault = true;
  }
}

bool CModifyExercisePresenter::DurationChanged(const QString& hours, const QString& minutes, QString& message) {
  const QString previousHours = m_hoursText;
  const QString previousMinutes = m_minutesText;
  m_hoursText = hours.left(kMaxDurationChars);
  m_minutesText = minutes.left(kMaxDurationChars);
  const int total = DurationPart(m_hoursText) * 60 + DurationPart(m_minutesText);
  bool accepted = true;
  // The limit itself is allowed: 24 h 0 min is 1440 and passes, 23 h 61 min is 1441 and is
  // refused.
  if (total <= kMaxMinutes) {
    m_entry.SetDuration(total < 0 ? -1 : total);
  } else {
    message = QString::fromLatin1(kTooLongText);
    m_hoursText = previousHours;
    m_minutesText = previousMinutes;
    m_entry.SetDuration(-1);
    accepted = false;
  }
  UpdateOKButton();
  return accepted;
}

void CModifyExercisePresenter::Search() {
  ObjectKey key(-1, 1, 0);
  if (m_chooser && m_chooser(m_searchText, key) && key.IsValid()) {
    m_entry.SetObjectKey(key.GetKey(), key.GetYieldKey(), key.GetType());
    // Saved before the loader runs, because loading may overwrite the duration.
    m_savedDuration = m_entry.GetDuration();
    QString errorText;
    if (!m_loader(m_entry, errorText)) m_report(QString::fromLatin1(kLoadFailedText), errorText);
  }
  // Runs also when no activity was chosen, so the search text returns to the entry's name.
  LoadItem();
  UpdateOKButton();
}

void CModifyExercisePresenter::Accept() {
  // With no day selected (-1) the entry keeps its parent key.
  if (m_daySelection >= 0) m_entry.SetParentKey(m_days[static_cast<size_t>(m_daySelection)].key);
}
