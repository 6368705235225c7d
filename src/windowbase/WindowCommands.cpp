#include "windowbase/WindowCommands.h"

#include "settings/AppContext.h"
#include "windowbase/CommandIds.h"

namespace windowbase {

void RegisterWindowCommands(platform::CommandTarget& application, std::function<void()> showWindowsDialog,
                            std::function<void(int index)> runTaskPanelEntry) {
  application.On(kCommandWindowsDialog, std::move(showWindowsDialog));
  application.OnRange(kCommandTaskPanelFirst, kCommandTaskPanelLast,
                      [run = std::move(runTaskPanelEntry)](int id) { run(id - kCommandTaskPanelFirst); });
  application.OnUpdate(kCommandCheckForUpdates, [](int, platform::CommandState& state) {
    state.enabled = util::GetAppContext().IsCheckForUpdatesEnabled();
  });
}

}  // namespace windowbase
