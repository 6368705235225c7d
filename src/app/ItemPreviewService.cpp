/*
 * Opens a connection for one load and passes ownership of the loaded item to the caller.
 */
#include "app/ItemPreviewService.h"

#include "app/TARQApp.h"
#include "food/BaseFoodInterface.h"
#include "util/ObjectKey.h"

namespace itemservices {

std::unique_ptr<CBaseFoodInterface> LoadItemForPreview(const ObjectKey& key, QString& errorText) {
  CTARQApp* app = CTARQApp::GetApp();
  const daxLayer::ConnectionPtr conn = app ? app->OpenDatabaseConnection() : nullptr;
  if (!conn) {
    errorText = QStringLiteral("Failed to open database connection.");
    return nullptr;
  }
  std::unique_ptr<CBaseFoodInterface> item;
  const int status = app->LoadItem(conn, key, false, false, item, true);
  // A done status without an item counts as a failure too, so errorText is set whenever this
  // function returns null.
  if (status != LoadStatusDone || !item) {
    errorText = QStringLiteral("Failed to load object.");
    return nullptr;
  }
  return item;
}

}  // namespace itemservices
