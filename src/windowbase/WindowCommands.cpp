#include "windowbase/WindowCommands.h"

#include "app/TARQApp.h"
#include "windowbase/CommandIds.h"

namespace windowbase {

void RegisterWindowCommands(platform::CommandTarget& application, std::function<void()> showWindowsDialog,
                            std::function<void(int index)> runTaskPanelEntry) {
  application.On(kCommandWindowsDialog, std::move(showWindowsDialog));
  application.OnRange(kCommandTaskPanelFirst, kCommandTaskPanelLast,
                      [run = std::move(runTaskPanelEntry)](int id) { run(id - kCommandTaskPanelFirst); });
  application.OnUpdate(kCommandCheckForUpdates, [](int, platform::CommandState& state) {
    const CTARQApp* app = CTARQApp::GetApp();
    state.enabled = !app || app->IsCheckForUpdatesEnabled();
  });
}

}  // namespace windowbase
