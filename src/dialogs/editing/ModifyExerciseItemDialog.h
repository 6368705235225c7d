/*
 * Pairs Qt input fields with a presenter held by value, and hands out both through accessors.
 * accept() and OnInitDialog() override the base dialog's, so OK and the opening of the window pass
 * through this class.
 */
#pragma once
// CModifyExerciseItemDialog (1593 "Modify Exercise" / "Create Exercise"): the activity, the
// duration and the day of an exercise entry (app/ModifyExercisePresenter.h).
#include "app/ModifyExercisePresenter.h"
#include "windowbase/TARQDialog.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

class CModifyExerciseItemDialog : public CTARQDialog {
  Q_OBJECT
 public:
  static constexpr int kDialogId = 1593, kBannerId = 310;

  // The loader comes after parent, so a caller that supplies one has to pass the parent too, if
  // only as nullptr.
  CModifyExerciseItemDialog(CExerciseListItem& entry, const CExerciseList* log, bool modify,
                            CModifyExercisePresenter::ActivityChooser chooser, QWidget* parent = nullptr,
                            CModifyExercisePresenter::EntryLoader loader = {});

  CModifyExercisePresenter& Presenter() { return m_presenter; }
  QLineEdit* SearchEdit() const { return m_search; }
  QLineEdit* HoursEdit() const { return m_hours; }
  QLineEdit* MinutesEdit() const { return m_minutes; }
  QComboBox* DayCombo() const { return m_day; }
  QPushButton* OkButton() const { return m_ok; }
  QPushButton* SearchButton() const { return m_searchButton; }

 public Q_SLOTS:
  void accept() override;

 protected:
  void OnInitDialog() override;

 private:
  void ShowPresenter(bool texts);
  void OnDurationChanged();

  CModifyExercisePresenter m_presenter;
  // These pointers have no default value: the constructor has to set them before an accessor is
  // used.
  QLineEdit* m_search;
  QPushButton* m_searchButton;
  QLineEdit* m_hours;
  QLineEdit* m_minutes;
  QComboBox* m_day;
  QLabel* m_calories;
  QPushButton* m_ok;
};
