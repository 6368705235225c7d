#include "dialogs/editing/ItemNameChecks.h"

#include "app/ErrorHandler.h"
#include "app/ItemSaveServices.h"
#include "app/TARQApp.h"
#include "platform/Prompt.h"

namespace editing {

ItemNameCheck DatabaseItemNameCheck() { return &itemservices::CheckDuplicateItemName; }

PersonNameCheck DatabasePersonNameCheck() { return &itemservices::CheckDuplicatePersonName; }

void ReportFailedNameCheck(const QString& errorText) {
  CTARQApp* app = CTARQApp::GetApp();
  if (!app) {
    platform::ShowMessage(QStringLiteral("Failed to check the name. ") + errorText, platform::PromptIcon::Error);
    return;
  }
  CErrorHandler& errors = app->GetErrorHandler();
  errors.SetAction(QStringLiteral("check the name"));
  errors.AddDetails(errorText);
  errors.Show(1);
}

}  // namespace editing
