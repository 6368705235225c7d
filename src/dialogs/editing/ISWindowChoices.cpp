/*
 * Runs each dialog modally and turns its result code into the answer the checks expect.
 */
#include "dialogs/editing/ISWindowChoices.h"

#include <QApplication>

#include "dialogs/editing/ISDuplicateDialog.h"
#include "dialogs/editing/ISSharedDialog.h"
#include "settings/Product.h"

int CISWindowChoices::AskSharedStatement(const CLongVector& otherItems) {
  CISShared dialog(otherItems, QApplication::activeWindow());
  const int result = dialog.exec();
  if (result == CISShared::kResultUpdateOne) return isChoice::kChangeOnlyThisItem;
  if (result == CISShared::kResultUpdateAll) return isChoice::kChangeForAll;
  // Cancel, Escape and closing the window all end here, so a question left unanswered does not
  // count as consent.
  return isChoice::kCancel;
}

int CISWindowChoices::AskDuplicateStatement(const CLongVector& statementKeys, int& chosenKey) {
  CISDuplicate dialog(statementKeys, util::Product().IsLanguageShown(2), util::Product().IsLanguageShown(3), QApplication::activeWindow());
  const int result = dialog.exec();
  if (result == CISDuplicate::kResultUseSelected) {
    // Written only for Use Selected; otherwise the caller's value stays as it was.
    chosenKey = dialog.GetChosenKey();
    return isChoice::kUseSelected;
  }
  if (result == CISDuplicate::kResultCreateNew) return isChoice::kMakeNew;
  return isChoice::kCancel;
}
