/*
 * Connects menu actions and window commands to the command router, and arranges the document
 * windows of an area. Menus ask the router for their states as they open, so the state handlers
 * registered here run again at each opening. Tiling and cascading share two steps: ArrangedWindows
 * picks the windows and InsideDomain fits each rectangle into the area. The registered handlers
 * keep references to the window and the area, which must outlive the command target.
 */
#include "windowbase/WindowCommands.h"

#include <QAction>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QStyle>
#include <QStyleOptionTitleBar>
#include <QToolBar>
#include <algorithm>
#include <cmath>

#include "settings/Product.h"
#include "windowbase/CommandIds.h"

namespace windowbase {

namespace {

// Goes down into submenus itself, since only the menus of the bar are connected. An action that is
// not in the map, such as a separator, keeps its state.
void RefreshMenuStates(QMenu& menu, const std::map<int, QAction*>& actions, platform::CommandRouter& router) {
  for (QAction* action : menu.actions()) {
    if (QMenu* submenu = action->menu()) {
      RefreshMenuStates(*submenu, actions, router);
      continue;
    }
    for (const auto& [id, a] : actions)
      if (a == action) ShowCommandState(id, *action, router);
  }
}

// The windows that an arrangement places, in the order they were made; a maximised one shows at
// its normal size again.
QList<QMdiSubWindow*> ArrangedWindows(QMdiArea& area) {
  QList<QMdiSubWindow*> windows;
  // Creation order does not change with activation, so arranging the same windows again gives each
  // the same place.
  for (QMdiSubWindow* window : area.subWindowList(QMdiArea::CreationOrder)) {
    if (window->isHidden() || window->isMinimized()) continue;
    if (window->isMaximized()) window->showNormal();
    windows << window;
  }
  return windows;
}

// The rectangle inside the domain, moved in from its right and bottom edges as far as the window's
// least size (which setGeometry keeps) would push it out.
QRect InsideDomain(const QWidget& window, const QRect& wanted, const QRect& domain) {
  // In an area 800 wide, a cell at x 600 with width 200 and a window with least width 300 give x =
  // min(600, 800 - 300) = 500. When the window is wider than the area, the outer max wins: its
  // left edge stays at the area's left and the excess runs off the right. Height works alike.
  const QSize size = wanted.size().expandedTo(window.minimumSize());
  const int x = std::max(domain.left(), std::min(wanted.left(), domain.right() + 1 - size.width()));
  const int y = std::max(domain.top(), std::min(wanted.top(), domain.bottom() + 1 - size.height()));
  return QRect(QPoint(x, y), size);
}

}  // namespace

void TileWindows(QMdiArea& area) {
  // Taken before maximised windows are restored, so that the same window can be made active again
  // at the end.
  QMdiSubWindow* front = area.currentSubWindow();
  const QList<QMdiSubWindow*> windows = ArrangedWindows(area);
  if (windows.isEmpty()) return;
  const QRect domain = area.viewport()->rect();
  const int n = static_cast<int>(windows.size());
  // The column count is the square root rounded up, and the rows follow from it. Seven windows
  // give 3 columns, 3 rows and tall = 2: two double-height cells and a plain one in the first row,
  // one window in the second, three in the last.
  const int columns = std::max(1, static_cast<int>(std::ceil(std::sqrt(static_cast<double>(n)))));
  const int rows = (n + columns - 1) / columns;
  // The columns of the first row that the last row leaves empty take both rows' height.
  const int tall = columns * rows - n;
  const int width = domain.width() / columns;
  const int height = domain.height() / rows;
  int i = 0;
  for (int row = 0; row < rows; ++row) {
    for (int column = 0; column < columns && i < n; ++column) {
      // This cell is already covered by the double-height window above it; skipping it leaves i
      // alone, so no window is lost.
      if (row == 1 && column < tall) continue;
      const bool spansTwoRows = row == 0 && column < tall && rows > 1;
      // The last column takes the pixels left over by the division: 800 in 3 columns gives widths
      // 266, 266 and 268. The -1 is there because QRect's right and bottom edges are inclusive.
      const int right = column == columns - 1 ? domain.right() : domain.left() + (column + 1) * width - 1;
      int bottom = domain.top() + (spansTwoRows ? 2 : row + 1) * height - 1;
      // The last row, or a cell reaching it, ends at the area's edge.
      if (row == rows - 1 || (spansTwoRows && rows == 2)) bottom = domain.bottom();
      const QRect cell(QPoint(domain.left() + column * width, domain.top() + row * height), QPoint(right, bottom));
      QMdiSubWindow* window = windows.at(i++);
      window->setGeometry(InsideDomain(*window, cell, domain));
    }
  }
  if (front) area.setActiveSubWindow(front);
}

void CascadeWindows(QMdiArea& area) {
  QMdiSubWindow* front = area.currentSubWindow();
  const QList<QMdiSubWindow*> windows = ArrangedWindows(area);
  if (windows.isEmpty()) return;
  const QRect domain = area.viewport()->rect();
  QStyleOptionTitleBar option;
  option.initFrom(windows.first());
  // The offset is one title bar, so the title of each window below stays in sight; the minimum of
  // 8 also keeps the division below from dividing by zero.
  const int step =
      std::max(8, windows.first()->style()->pixelMetric(QStyle::PM_TitleBarHeight, &option, windows.first()));
  // A window keeps at least this much of the area when it steps down and right.
  const int least = std::min(domain.width(), domain.height()) / 2;
  // The number of corners before the cascade starts again at the top left. An area of 800 by 600
  // with a step of 30 gives (600 - 300) / 30 = 10, so the eleventh window shares the first one's
  // corner. At least 1, as it is the divisor of the remainder below.
  const int steps = std::max(1, (std::min(domain.width(), domain.height()) - least) / step);
  int i = 0;
  for (QMdiSubWindow* window : windows) {
    const QPoint corner = domain.topLeft() + QPoint(1, 1) * step * (i++ % steps);
    const QSize room(domain.right() + 1 - corner.x(), domain.bottom() + 1 - corner.y());
    window->setGeometry(InsideDomain(*window, QRect(corner, window->sizeHint().boundedTo(room)), domain));
    // Raised in placing order, so each window lies above the one before it.
    window->raise();
  }
  if (front) {
    front->raise();
    area.setActiveSubWindow(front);
  }
}

void ShowCommandState(int id, QAction& action, platform::CommandRouter& router) {
  const platform::CommandState state = router.Query(id);
  action.setEnabled(state.enabled);
  // Set before the check mark, because the next line relies on it to leave the other commands
  // unchecked.
  action.setCheckable(id == kCommandViewToolbar || id == kCommandViewStatusBar);
  if (action.isCheckable()) action.setChecked(state.checked);
}

void RefreshMenusWhenShown(QMenuBar& bar, const std::map<int, QAction*>& actions, platform::CommandRouter& router) {
  for (QAction* top : bar.actions()) {
    if (QMenu* menu = top->menu())
      QObject::connect(menu, &QMenu::aboutToShow, menu,
                       [menu, &actions, &router] { RefreshMenuStates(*menu, actions, router); });
  }
}

void RegisterMainWindowCommands(platform::CommandTarget& frame, QMainWindow& window, QMdiArea& area,
                                std::function<QList<QToolBar*>()> toolbars) {
  // The toolbars are asked for at each call, so ones added later are included. The first decides
  // for all: if it is hidden and the second shown, both end up shown.
  frame.On(
      kCommandViewToolbar,
      [toolbars] {
        const QList<QToolBar*> bars = toolbars();
        if (bars.isEmpty()) return;
        const bool show = !bars.first()->isVisible();
        for (QToolBar* bar : bars) bar->setVisible(show);
      },
      [toolbars](int, platform::CommandState& state) {
        state.enabled = true;
        const QList<QToolBar*> bars = toolbars();
        state.checked = !bars.isEmpty() && bars.first()->isVisible();
      });
  frame.On(
      kCommandViewStatusBar, [&window] { window.statusBar()->setVisible(!window.statusBar()->isVisible()); },
      [&window](int, platform::CommandState& state) {
        state.enabled = true;
        state.checked = window.statusBar()->isVisible();
      });
  const auto hasWindows = [&area](int, platform::CommandState& state) {
    state.enabled = !area.subWindowList().isEmpty();
  };
  frame.On(
      kCommandWindowCascade, [&area] { CascadeWindows(area); }, hasWindows);
  frame.On(
      kCommandWindowTile, [&area] { TileWindows(area); }, hasWindows);
}

void RegisterWindowCommands(platform::CommandTarget& application, std::function<void()> showWindowsDialog,
                            std::function<void(int index)> runTaskPanelEntry) {
  application.On(kCommandWindowsDialog, std::move(showWindowsDialog));
  // One handler serves the whole range and turns the id into an index from 0.
  application.OnRange(kCommandTaskPanelFirst, kCommandTaskPanelLast,
                      [run = std::move(runTaskPanelEntry)](int id) { run(id - kCommandTaskPanelFirst); });
  // Gives only the command's state; what it runs is not set here.
  application.OnUpdate(kCommandCheckForUpdates, [](int, platform::CommandState& state) {
    state.enabled = util::Product().IsCheckForUpdatesEnabled();
  });
}

}  // namespace windowbase
