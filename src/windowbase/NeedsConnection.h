#pragma once
// The commands that need the database: new and open of items, the nutrients to view, Modify
// Database (32865), the deletion of documents and the XML import and export of the user's
// items. They are enabled exactly while the application is connected to its database.
#include <array>

#include "platform/CommandRouter.h"

namespace windowbase {

constexpr int kCommandModifyDatabase = 32865;
constexpr std::array<int, 14> kNeedsConnectionCommands = {32771, 32772, 32773, 32777, 32778, 32779, 32797,
                                                          32865, 32879, 32880, 32881, 32882, 32969, 32970};

bool IsNeedsConnectionCommand(int id);
// The state of such a command: enabled while the application is connected (disabled without an
// application).
void UpdateNeedsConnection(int id, platform::CommandState& state);
// Gives every command of the list that state on the target.
void RegisterNeedsConnectionCommands(platform::CommandTarget& target);

}  // namespace windowbase
