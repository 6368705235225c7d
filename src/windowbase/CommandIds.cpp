/*
 * Owns the program's single command router and runs or queries a view's command through it while
 * the view's target is in the chain, otherwise on the target itself. Both functions test the chain
 * alike.
 */
#include "windowbase/CommandIds.h"

#include <algorithm>

namespace windowbase {

platform::CommandRouter& ProgramCommands() {
  static platform::CommandRouter router;
  return router;
}

namespace {
bool IsInProgramChain(const platform::CommandTarget& commands) {
  const std::vector<platform::ICommandTarget*> chain = ProgramCommands().Chain();
  return std::find(chain.begin(), chain.end(), &commands) != chain.end();
}
}  // namespace

void RunViewCommand(platform::CommandTarget& viewCommands, int id) {
  if (IsInProgramChain(viewCommands)) {
    ProgramCommands().Execute(id);
    return;
  }
  if (QueryViewCommand(viewCommands, id).enabled) viewCommands.OnCommand(id);
}

platform::CommandState QueryViewCommand(platform::CommandTarget& viewCommands, int id) {
  if (IsInProgramChain(viewCommands)) return ProgramCommands().Query(id);
  platform::CommandState state;
  // When OnUpdateCommand returns false, the command is enabled exactly when the target handles it.
  if (!viewCommands.OnUpdateCommand(id, state)) state.enabled = viewCommands.HandlesCommand(id);
  return state;
}

}  // namespace windowbase
