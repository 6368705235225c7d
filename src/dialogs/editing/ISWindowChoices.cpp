#include "dialogs/editing/ISWindowChoices.h"

#include <QApplication>

#include "app/TARQApp.h"
#include "dialogs/editing/ISDuplicateDialog.h"
#include "dialogs/editing/ISSharedDialog.h"

namespace {

bool Shown(int language) {
  const CTARQApp* app = CTARQApp::GetApp();
  return app && (language == 2 ? app->IsFrenchShown() : app->IsSpanishShown());
}

}  // namespace

int CISWindowChoices::AskSharedStatement(const CLongVector& otherItems) {
  CISShared dialog(otherItems, QApplication::activeWindow());
  const int result = dialog.exec();
  if (result == CISShared::kResultUpdateOne) return isChoice::kChangeOnlyThisItem;
  if (result == CISShared::kResultUpdateAll) return isChoice::kChangeForAll;
  return isChoice::kCancel;
}

int CISWindowChoices::AskDuplicateStatement(const CLongVector& statementKeys, int& chosenKey) {
  CISDuplicate dialog(statementKeys, Shown(2), Shown(3), QApplication::activeWindow());
  const int result = dialog.exec();
  if (result == CISDuplicate::kResultUseSelected) {
    chosenKey = dialog.GetChosenKey();
    return isChoice::kUseSelected;
  }
  if (result == CISDuplicate::kResultCreateNew) return isChoice::kMakeNew;
  return isChoice::kCancel;
}
