/*
 * Ties a fixed list of command ids to the database connection: registration puts one shared
 * handler on each id, and the handler reads the connection state anew whenever it is called.
 */
#include "windowbase/NeedsConnection.h"

#include <algorithm>

#include "settings/DataAccess.h"


namespace windowbase {

bool IsNeedsConnectionCommand(int id) {
  return std::find(kNeedsConnectionCommands.begin(), kNeedsConnectionCommands.end(), id) !=
         kNeedsConnectionCommands.end();
}

void UpdateNeedsConnection(int, platform::CommandState& state) {
  state.enabled = util::DataAccess().IsDatabaseConnected();
}

void RegisterNeedsConnectionCommands(platform::CommandTarget& target) {
  for (const int id : kNeedsConnectionCommands) target.OnUpdate(id, UpdateNeedsConnection);
}

}  // namespace windowbase
