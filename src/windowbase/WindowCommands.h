#pragma once
// The small window commands of the application: the list of open windows (45097), the entries
// of the main window's task panel (56450 to 56650, index = id - 56450), and whether "Check for
// product updates" (33015) is offered, which the CheckForUpdates setting decides; and the view
// and window commands that every main window with an area of document windows has.
#include <QList>
#include <functional>
#include <map>

#include "platform/CommandRouter.h"

class QAction;
class QMainWindow;
class QMdiArea;
class QMenuBar;
class QToolBar;

namespace windowbase {

// The main window's toolbars shown or hidden together (59392, checked while the first one is
// shown), its status bar shown or hidden (59393), and the area's windows cascaded (57650) or
// tiled (57651) by the two functions below, enabled while it has one.
void RegisterMainWindowCommands(platform::CommandTarget& frame, QMainWindow& window, QMdiArea& area,
                                std::function<QList<QToolBar*>()> toolbars);
// The one rule of a command's action in menus and on toolbars alike: enabled and checked as the
// router answers; the toolbar and status bar commands are check marks.
void ShowCommandState(int id, QAction& action, platform::CommandRouter& router);
// Each menu of the bar, as it opens, shows its commands' actions (those of the map, submenus
// included) by that rule. The map and the router outlive the bar's menus.
void RefreshMenusWhenShown(QMenuBar& bar, const std::map<int, QAction*>& actions, platform::CommandRouter& router);

// The area's shown windows (a minimised one aside), a maximised one restored first, side by side
// in a grid of about as many columns as rows, filling the area; the window in front stays so.
// Each window stays inside the area, however large its content asks to be: the main window
// keeps its size (Qt's own tiling grows it to the windows' least sizes, past the screen).
void TileWindows(QMdiArea& area);
// The same windows one below and right of the other, each as large as its content asks within
// what the area has left from its corner.
void CascadeWindows(QMdiArea& area);

void RegisterWindowCommands(platform::CommandTarget& application, std::function<void()> showWindowsDialog,
                            std::function<void(int index)> runTaskPanelEntry);

}  // namespace windowbase
