#include "windowbase/NeedsConnection.h"

#include <algorithm>

#include "app/TARQApp.h"

namespace windowbase {

bool IsNeedsConnectionCommand(int id) {
  return std::find(kNeedsConnectionCommands.begin(), kNeedsConnectionCommands.end(), id) !=
         kNeedsConnectionCommands.end();
}

void UpdateNeedsConnection(int, platform::CommandState& state) {
  const CTARQApp* app = CTARQApp::GetApp();
  state.enabled = app && app->IsDatabaseConnected();
}

void RegisterNeedsConnectionCommands(platform::CommandTarget& target) {
  for (const int id : kNeedsConnectionCommands) target.OnUpdate(id, UpdateNeedsConnection);
}

}  // namespace windowbase
