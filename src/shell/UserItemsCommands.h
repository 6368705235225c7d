#pragma once
// The import and export of the user's items (commands 32969 and 32970) run dialogs of a window
// library above this one; the program installs them here at start-up. Both need the database:
// without a connection, or without an installed command, they are disabled.
#include <functional>

class QWidget;

namespace shell {

using UserItemsCommandFunction = std::function<void(QWidget* parent)>;

void SetUserItemsCommands(UserItemsCommandFunction importItems, UserItemsCommandFunction exportItems);
const UserItemsCommandFunction& GetImportUserItemsCommand();
const UserItemsCommandFunction& GetExportUserItemsCommand();

}  // namespace shell
