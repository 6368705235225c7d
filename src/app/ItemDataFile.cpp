#include "app/ItemDataFile.h"

namespace {
IItemDataFile*& Installed() {
  static IItemDataFile* file = nullptr;
  return file;
}
}  // namespace

void SetItemDataFile(IItemDataFile* file) { Installed() = file; }

IItemDataFile* GetItemDataFile() { return Installed(); }
