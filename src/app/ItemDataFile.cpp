#include "app/ItemDataFile.h"

namespace {
IItemDataFile*& InstalledDataFile() {
  static IItemDataFile* file = nullptr;
  return file;
}
}  // namespace

void SetItemDataFile(IItemDataFile* file) { InstalledDataFile() = file; }

IItemDataFile* GetItemDataFile() { return InstalledDataFile(); }
