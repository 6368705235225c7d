/*
 * Holds the import and export commands in two slots and reports to the service registry whether
 * each is filled.
 */
#include "shell/UserItemsCommands.h"

#include "platform/ServiceRegistry.h"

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
  // Both slots are replaced together, so an empty function passed for either one uninstalls it.
  ImportCommand() = std::move(importItems);
  ExportCommand() = std::move(exportItems);
}
// Returns the slot itself, so a reference taken earlier sees a command installed later.
const UserItemsCommandFunction& GetImportUserItemsCommand() { return ImportCommand(); }
const UserItemsCommandFunction& GetExportUserItemsCommand() { return ExportCommand(); }
VARDOLIN_REGISTER_SERVICE("import user items", [] { return bool(ImportCommand()); });
VARDOLIN_REGISTER_SERVICE("export user items", [] { return bool(ExportCommand()); });

}  // namespace shell
