/*
 * Wraps the selection, deletion and substitution dialogs in plain functions, so that callers need
 * not know the dialog classes. InstallItemSelectionDialogs() puts the selection and the
 * substitution into the shared slots and must run before they are called through them, while
 * DeleteDocuments() is called directly. Each dialog lives for one exec(), and what the caller
 * needs is copied out before it is destroyed.
 */
#include "dialogs/maintenance/ItemSelectionDialogs.h"

#include "app/ErrorHandler.h"
#include "dialogs/maintenance/DeleteDocumentDlg.h"
#include "dialogs/maintenance/HandleSubstitutionDlg.h"
#include "dialogs/maintenance/SelectRecipeOrIngredientDialog.h"
#include "report/framework/FoodlistDocumentReportView.h"
#include "settings/RunReporting.h"
#include "windowbase/ItemDialogs.h"

namespace maintenance {

bool SelectItem(const QString& caption, const QString& text, int flag, const SearchCriteria& criteria, ObjectKey& key) {
  // A foodlist's More Search (F3) and Nutrient Search (F5) keys open the selection on that
  // search.
  CSelectRecipeOrIngredientDialog dialog(caption, text, criteria, nullptr,
                                         CFoodlistDocumentReportView::IsMoreSearchOn(),
                                         CFoodlistDocumentReportView::IsNutrientSearchOn());
  if (flag == 1) dialog.SetAutoSearch(false);
  // OK without a selected row counts as a cancel, and the test also guards the access to item 0
  // below.
  if (dialog.exec() != QDialog::Accepted || dialog.GetSelectedItemCount() < 1) return false;
  key = dialog.GetSelectedItem(0)->GetObjectKey();
  return key.IsValid();
}

void DeleteDocuments(int typeMask, QWidget* parent) {
  struct Command {
    int mask;
    const char* title;
    const char* caption;
    bool preview;
  };
  static const Command commands[] = {
      {1, "Delete Persons", "Delete person documents.", true},
      {2, "Delete Recipes", "Delete recipe documents.", true},
      {4, "Delete Ingredients", "Delete ingredient documents.", true},
      {8, "Delete Labels", "Delete label documents.", false},
  };
  // The mask is compared as a whole, not bit by bit: 4 opens the deletion of ingredients, while 0
  // or a combination such as 3 matches no entry and nothing happens.
  for (const Command& command : commands) {
    if (command.mask != typeMask) continue;
    // The error handler is optional. Its action is set before the dialog runs, so it is in place
    // during the search and the deletion.
    if (CErrorHandler* errors = util::RunReporting().GetErrorHandler())
      errors->SetAction(QString::fromUtf8(command.title));
    CDeleteDocumentDlg dialog(QString::fromUtf8(command.caption), typeMask, QString(), parent);
    dialog.SetAutoSearch(true);
    dialog.SetPreviewAllowed(command.preview);
    dialog.exec();
    return;
  }
}

void InstallItemSelectionDialogs() {
  windowbase::ItemDialogs& slots = windowbase::GetItemDialogs();
  slots.SelectItem = &SelectItem;
  slots.HandleSubstitution = [](CBaseFoodInterface* missing, CBaseFoodInterface* substitute, int objectType,
                                QWidget* parent) {
    // With either item absent there is nothing to ask, and the answer is to keep the missing item.
    if (!missing || !substitute) return 2;
    CHandleSubstitutionDlg dialog(*missing, *substitute, objectType, parent);
    const int result = dialog.exec();
    // Folds every other ending into 2, for example QDialog::Rejected (0), so callers of the slot
    // get only 1 or 2.
    return result == 1 ? 1 : 2;
  };
}

}  // namespace maintenance
