/*
 * Registers the editing dialogs as callbacks, so that code which knows only the slots can open
 * them. Each lambda builds its dialog on the stack over the active window, runs it modally and
 * returns true only after OK. The two selector helpers read their slots when a dialog opens, not
 * at installation, so a slot filled or replaced later still counts.
 */
#include "dialogs/editing/EditingDialogs.h"

#include <QApplication>

#include "dialogs/editing/ModifyClinicalItemDialog.h"
#include "dialogs/editing/ModifyDayDialog.h"
#include "dialogs/editing/ModifyExerciseItemDialog.h"
#include "dialogs/editing/ModifyFoodlistItemDialog.h"
#include "dialogs/editing/ModifyMealDialog.h"
#include "dialogs/editing/SelectActivityDialog.h"
#include "windowbase/ItemDialogs.h"

namespace editing {

namespace {

// The item selection as the slot holds it when the dialog opens; none leaves Search disabled.
CFoodlistItemPresenter::ItemSelector CurrentItemSelector() {
  const auto& select = windowbase::GetItemDialogs().SelectItem;
  if (!select) return {};
  return select;
}

// InstallEditingDialogs fills this slot itself, so the exercise dialog gets the activity dialog
// set up there unless the slot is changed afterwards.
CModifyExercisePresenter::ActivityChooser CurrentActivityChooser() {
  const auto& choose = windowbase::GetItemDialogs().SelectActivity;
  if (!choose) return {};
  return choose;
}

}  // namespace

void InstallEditingDialogs() {
  // The name slots works only with Qt's keyword macros turned off (QT_NO_KEYWORDS), as Qt
  // otherwise defines it as a macro.
  windowbase::ItemDialogs& slots = windowbase::GetItemDialogs();
  slots.ModifyFoodlistItem = [](CFoodlistItem& line, const CFoodlist* dietLog, const QString& instruction) {
    CModifyFoodlistItemDialog dialog(line, dietLog, instruction, CurrentItemSelector(), QApplication::activeWindow());
    // A dialog that is not ready is not shown, and the caller gets the same false as on Cancel.
    return dialog.Presenter().IsReady() && dialog.exec() == QDialog::Accepted;
  };
  slots.ModifyDay = [](QString& name, SYSTEMTIME& date) {
    CModifyDayDialog dialog(name, date, QApplication::activeWindow());
    if (dialog.exec() != QDialog::Accepted) return false;
    // Assigned only after OK, so this code leaves the caller's name and date alone on Cancel.
    name = dialog.GetName();
    date = dialog.GetDate();
    return true;
  };
  slots.ModifyMeal = [](CFoodlistItem& meal, const CFoodlist* dietLog) {
    CModifyMealDialog dialog(meal, dietLog, QApplication::activeWindow());
    return dialog.exec() == QDialog::Accepted;
  };
  slots.SelectActivity = [](const QString& searchText, ObjectKey& key) {
    CSelectActivityDialog dialog(searchText, QApplication::activeWindow());
    if (dialog.exec() != QDialog::Accepted) return false;
    key = dialog.GetSelectedKey();
    // OK without a valid activity counts as no choice. By then key has been overwritten, so
    // callers have to go by the return value.
    return key.IsValid();
  };
  slots.ModifyExerciseItem = [](CExerciseListItem& entry, const CExerciseList* log, bool modify) {
    CModifyExerciseItemDialog dialog(entry, log, modify, CurrentActivityChooser(), QApplication::activeWindow());
    return dialog.exec() == QDialog::Accepted;
  };
  slots.ModifyClinicalItem = [](CPersonTrackingItem& entry) {
    CModifyClinicalItemDialog dialog(entry, QApplication::activeWindow());
    return dialog.exec() == QDialog::Accepted;
  };
}

}  // namespace editing
