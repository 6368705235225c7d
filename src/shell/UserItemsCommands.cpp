#include "shell/UserItemsCommands.h"

namespace shell {

namespace {
UserItemsCommandFunction& ImportCommand() {
  static UserItemsCommandFunction command;
  return command;
}
UserItemsCommandFunction& ExportCommand() {
  static UserItemsCommandFunction command;
  return command;
}
}  // namespace

void SetUserItemsCommands(UserItemsCommandFunction importItems, UserItemsCommandFunction exportItems) {
  ImportCommand() = std::move(importItems);
  ExportCommand() = std::move(exportItems);
}
const UserItemsCommandFunction& GetImportUserItemsCommand() { return ImportCommand(); }
const UserItemsCommandFunction& GetExportUserItemsCommand() { return ExportCommand(); }

}  // namespace shell
