#pragma once
// The small window commands of the application: the list of open windows (45097), the entries
// of the main window's task panel (56450 to 56650, index = id - 56450), and whether "Check for
// product updates" (33015) is offered, which the CheckForUpdates setting decides.
#include <functional>

#include "platform/CommandRouter.h"

namespace windowbase {

void RegisterWindowCommands(platform::CommandTarget& application, std::function<void()> showWindowsDialog,
                            std::function<void(int index)> runTaskPanelEntry);

}  // namespace windowbase
