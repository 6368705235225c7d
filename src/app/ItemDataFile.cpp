/*
 * Holds one installed item data file handler for the whole program and runs item writes through
 * it, each on its own connection.
 */
#include "app/ItemDataFile.h"

#include "platform/ServiceRegistry.h"
#include "settings/DataAccess.h"

namespace {
// Returned by reference so the setter can assign it; the local static is ready even during static
// initialization.
IItemDataFile*& InstalledDataFile() {
  static IItemDataFile* file = nullptr;
  return file;
}
}  // namespace

void SetItemDataFile(IItemDataFile* file) { InstalledDataFile() = file; }

IItemDataFile* GetItemDataFile() { return InstalledDataFile(); }
VARDOLIN_REGISTER_SERVICE("item data file", [] { return InstalledDataFile() != nullptr; });

ItemDataFileWrite WriteItemDataFile(CBaseFoodInterface* item, const QString& path, QString& errorText) {
  const daxLayer::ConnectionPtr conn = util::DataAccess().OpenDatabaseConnection();
  if (!conn) return ItemDataFileWrite::NoConnection;
  IItemDataFile* writer = GetItemDataFile();
  if (!writer) {
    errorText = QStringLiteral("This program cannot write item data files.");
    return ItemDataFileWrite::Failed;
  }
  // The null test comes first because Write takes a reference.
  if (!item || !writer->Write(*item, conn, path, errorText)) return ItemDataFileWrite::Failed;
  return ItemDataFileWrite::Written;
}
