#include "windowbase/WindowCommands.h"

#include <QAction>
#include <QMainWindow>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QToolBar>

#include "settings/Product.h"
#include "windowbase/CommandIds.h"

namespace windowbase {

namespace {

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

}  // namespace

void ShowCommandState(int id, QAction& action, platform::CommandRouter& router) {
  const platform::CommandState state = router.Query(id);
  action.setEnabled(state.enabled);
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
      kCommandWindowCascade, [&area] { area.cascadeSubWindows(); }, hasWindows);
  frame.On(
      kCommandWindowTile, [&area] { area.tileSubWindows(); }, hasWindows);
}

void RegisterWindowCommands(platform::CommandTarget& application, std::function<void()> showWindowsDialog,
                            std::function<void(int index)> runTaskPanelEntry) {
  application.On(kCommandWindowsDialog, std::move(showWindowsDialog));
  application.OnRange(kCommandTaskPanelFirst, kCommandTaskPanelLast,
                      [run = std::move(runTaskPanelEntry)](int id) { run(id - kCommandTaskPanelFirst); });
  application.OnUpdate(kCommandCheckForUpdates, [](int, platform::CommandState& state) {
    state.enabled = util::Product().IsCheckForUpdatesEnabled();
  });
}

}  // namespace windowbase
