/*
 * Binds the editors' name checks to the duplicate searches of the item services and brings the
 * error text of a failed check to the user.
 */
#include "dialogs/editing/ItemNameChecks.h"

#include "app/ErrorHandler.h"
#include "app/ItemSaveServices.h"
#include "platform/Prompt.h"
#include "settings/RunReporting.h"

namespace editing {

ItemNameCheck DatabaseItemNameCheck() { return &itemservices::CheckDuplicateItemName; }

PersonNameCheck DatabasePersonNameCheck() { return &itemservices::CheckDuplicatePersonName; }

void ReportFailedNameCheck(const QString& errorText) {
  CErrorHandler* errors = util::RunReporting().GetErrorHandler();
  // Without an error handler the text still reaches the user, in a plain message box.
  if (!errors) {
    platform::ShowMessage(QStringLiteral("Failed to check the name. ") + errorText, platform::PromptIcon::Error);
    return;
  }
  errors->SetAction(QStringLiteral("check the name"));
  errors->AddDetails(errorText);
  errors->Show(1);
}

}  // namespace editing
