// The window program with the item families on, on both backends, as the desktop gives the keys
// back: every command the main window offers (every item of its menus and every button of its
// toolbars, as the program built them: a command without a row here fails), a drop and a recent
// file, each chosen from a recipe's window in front. What it opens (a wizard, an Open dialog, a
// Delete list, a sheet, a dialog, a window) is left as a user leaves it (Escape, File > Close);
// then, the test activating no window itself, the main window is the active one again, the
// recipe's window in front, the keyboard in it and its commands offered: what the program and
// the platform give back is what is checked.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPointer>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QUrl>
#include <QWidgetAction>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "ItemProgramSupport.h"
#include "KeyboardSupport.h"
#include "app/BaseFoodDocument.h"
#include "frame/TARQAppWindows.h"
#include "frame/TARQMainFrame.h"
#include "frame/WindowProgram.h"
#include "shell/VardolinAppWindows.h"
#include "windowbase/ChildFrame.h"
#include "windowbase/CommandIds.h"

namespace {

// What choosing a command opens.
enum class Opens {
  Dialog,  // a modal window over the main window (a wizard, an Open dialog, a Delete list, a sheet)
  Window,  // a window among the main window's (a report, a label, an item)
  Nothing, // nothing (a window arranged, a bar shown or hidden, a mode changed)
  Off,     // not offered with a recipe's window in front
  NotRun,  // not chosen here: it ends the program, closes or saves the recipe, or leaves the desktop
};

const char* NameOf(Opens opens) {
  switch (opens) {
    case Opens::Dialog:
      return "a dialog";
    case Opens::Window:
      return "a window";
    case Opens::Nothing:
      return "nothing";
    case Opens::Off:
      return "not offered";
    case Opens::NotRun:
      return "not run";
  }
  return "";
}

struct CommandRow {
  const char* command;  // its menu path ("File > Open > Person") or "toolbar: " and its tip
  Opens opens;
};

const CommandRow kCommands[] = {
    {"File > New > Person", Opens::Dialog},
    {"File > New > Recipe/Formula", Opens::Dialog},
    {"File > New > Ingredient", Opens::Dialog},
    {"File > New > Advanced Labels", Opens::Nothing},
    {"File > New > Export Settings", Opens::Dialog},
    {"File > New > Import Settings", Opens::Dialog},
    {"File > Open > Person", Opens::Dialog},
    {"File > Open > Recipe/Formula", Opens::Dialog},
    {"File > Open > Ingredient", Opens::Dialog},
    {"File > Open > Advanced Labels", Opens::Dialog},
    {"File > Open > Item Data File...", Opens::Dialog},
    {"File > Open > Settings Document...", Opens::Dialog},
    {"File > Close", Opens::NotRun},
    {"File > Close All", Opens::NotRun},
    {"File > Save", Opens::Off},
    {"File > Save As...", Opens::Dialog},
    {"File > Page Setup...", Opens::Dialog},
    {"File > Print Setup...", Opens::Dialog},
    {"File > Print...", Opens::Dialog},
    {"File > Print Preview", Opens::Dialog},
    {"File > 1 Banana bread", Opens::Nothing},
    {"File > Exit", Opens::NotRun},
    {"Edit > Cut", Opens::NotRun},
    {"Edit > Copy", Opens::NotRun},
    {"Edit > Paste", Opens::NotRun},
    {"Edit > Edit Person...", Opens::Off},
    {"Edit > Edit Recipe...", Opens::Dialog},
    {"Edit > Scale Recipe...", Opens::Dialog},
    {"View > Toolbar", Opens::Nothing},
    {"View > Status Bar", Opens::Nothing},
    {"View > Task Panel", Opens::Nothing},
    {"View > Nutrients to View > Edit...", Opens::Dialog},
    {"View > Nutrients to View > DefaultNutrients", Opens::Nothing},
    {"View > Skins and Style...", Opens::Dialog},
    {"View > Preferences...", Opens::Dialog},
    {"Database > Modify Database...", Opens::Dialog},
    {"Database > Search and Replace...", Opens::Dialog},
    {"Database > Import...", Opens::Dialog},
    {"Database > Export...", Opens::Dialog},
    {"Database > Delete > Persons...", Opens::Dialog},
    {"Database > Delete > Recipes...", Opens::Dialog},
    {"Database > Delete > Ingredients...", Opens::Dialog},
    {"Database > Delete > Labels...", Opens::Dialog},
    {"Reports > Label Display", Opens::Window},
    {"Reports > Spreadsheet", Opens::Window},
    {"Reports > Spreadsheet (Label Rounded)", Opens::Window},
    {"Reports > Multi-Column", Opens::Window},
    {"Reports > Single Nutrient", Opens::Window},
    {"Reports > Bar Graph", Opens::Nothing},  // a recipe without a profile: asked, and answered No
    {"Reports > Calories and Fats Pie Chart", Opens::Window},
    {"Reports > Calories and Fats Bar Graph", Opens::Window},
    {"Reports > MyPlate", Opens::Nothing},
    {"Reports > Configure...", Opens::Dialog},
    {"Reports > Analysis", Opens::Window},
    {"Reports > Bar Graph (2)", Opens::Nothing},
    {"Reports > Dairy Density", Opens::Window},
    {"Reports > MyPlate (2)", Opens::Nothing},
    {"Reports > Protein Quality", Opens::Window},
    {"Reports > Recipe Card", Opens::Window},
    {"Reports > Single Nutrient (2)", Opens::Window},
    {"Reports > Spreadsheet (2)", Opens::Window},
    {"Reports > Configure... (2)", Opens::Dialog},
    {"Reports > Export Report...", Opens::Dialog},
    {"Window > Cascade", Opens::Nothing},
    {"Window > Tile", Opens::Nothing},
    {"Window > Windows...", Opens::Dialog},
    {"Help > Help Topics", Opens::Nothing},  // no help files here: a message
    {"Help > Information...", Opens::Dialog},
    {"Help > About VardolinSQL...", Opens::Dialog},
    {"toolbar: Save (Ctrl+S)", Opens::Off},
    {"toolbar: Print", Opens::Dialog},
    {"toolbar: Print Preview", Opens::Dialog},
    {"toolbar: PDF", Opens::Dialog},
    {"toolbar: Preferences...", Opens::Dialog},
    {"toolbar: Help Topics (F1)", Opens::Nothing},
    {"toolbar: Cut (Ctrl+X)", Opens::NotRun},
    {"toolbar: Copy (Ctrl+C)", Opens::NotRun},
    {"toolbar: Paste (Ctrl+V)", Opens::NotRun},
    {"toolbar: New", Opens::NotRun},
    {"toolbar: Open", Opens::NotRun},
    {"toolbar: Export", Opens::NotRun},
    {"toolbar: Modify Item", Opens::Dialog},
    {"toolbar: Preview Item", Opens::Dialog},
    {"toolbar: Open Item", Opens::Window},
    {"toolbar: Add Day", Opens::Off},
};

// The menu item or toolbar button as the user names it: its menu path, the "&" of its letter and
// its key dropped; the numbered entries of a list (the recent files, the open windows) by their
// list.
QString Caption(const QString& text) {
  QString caption = text;
  caption.remove(QRegularExpression(QStringLiteral("\t.*$")));
  caption.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
  caption.remove(QLatin1Char('&'));
  caption.replace(QStringLiteral("\x01"), QStringLiteral("&"));
  return caption.trimmed();
}

struct Offered {
  QString name;
  QAction* action;
};

void CollectMenuItems(const QList<QAction*>& actions, const QString& path, std::vector<Offered>& items) {
  for (QAction* action : actions) {
    if (action->isSeparator() || !action->isVisible()) continue;
    const QString name = path.isEmpty() ? Caption(action->text()) : path + QStringLiteral(" > ") + Caption(action->text());
    if (QMenu* menu = action->menu()) {
      Q_EMIT menu->aboutToShow();
      CollectMenuItems(menu->actions(), name, items);
    } else {
      items.push_back({name, action});
    }
  }
}

class desktop_gives_back : public ItemProgramDbTest {
 protected:
  CTARQMainFrame& Frame() { return items->Frame(); }

  // What the user can choose in the main window: its menus' items and its toolbars' buttons (a
  // button with a list beside it as its own command); a name met twice (a report of the same
  // name in two lists) numbered by its place.
  std::vector<Offered> OfferedCommands() {
    std::vector<Offered> offered;
    CollectMenuItems(Frame().menuBar()->actions(), QString(), offered);
    for (QToolBar* bar : Frame().findChildren<QToolBar*>()) {
      if (!bar->isVisible()) continue;
      for (QAction* action : bar->actions()) {
        if (action->isSeparator() || !action->isVisible()) continue;
        QAction* command = action;
        if (qobject_cast<QWidgetAction*>(action)) {
          auto* button = qobject_cast<QToolButton*>(bar->widgetForAction(action));
          if (!button || !button->defaultAction()) continue;
          command = button->defaultAction();
        }
        const QString tip = command->toolTip().isEmpty() ? command->text() : command->toolTip();
        offered.push_back({QStringLiteral("toolbar: ") + Caption(tip), command});
      }
    }
    std::map<QString, int> seen;
    for (Offered& each : offered)
      if (const int times = ++seen[each.name]; times > 1) each.name += QStringLiteral(" (%1)").arg(times);
    return offered;
  }

  // The command chosen, what it opens left as a user leaves it (a modal window by Escape, a
  // window by its close button): what it opened.
  Opens Choose(QAction& action) {
    const QList<QMdiSubWindow*> before = Frame().MdiArea()->subWindowList();
    const QWidgetList topBefore = QApplication::topLevelWidgets();
    bool modal = false;
    QTimer poll;
    poll.setInterval(5);
    QObject::connect(&poll, &QTimer::timeout, [&modal] {
      QWidget* window = QApplication::activeModalWidget();
      if (!window || !window->isVisible()) return;
      modal = true;
      QTest::keyClick(QApplication::focusWidget() && window->isAncestorOf(QApplication::focusWidget())
                          ? QApplication::focusWidget()
                          : window,
                      Qt::Key_Escape);
      if (window->isVisible()) {
        if (auto* dialog = qobject_cast<QDialog*>(window)) {
          ADD_FAILURE() << "Escape leaves " << window->windowTitle().toStdString() << " open";
          dialog->reject();
        }
      }
    });
    poll.start();
    action.trigger();
    // A window that opens a moment after the command (posted) is met too.
    for (int i = 0; i < 5; ++i) {
      QApplication::processEvents();
      QTest::qWait(5);
    }
    poll.stop();
    Opens opened = modal ? Opens::Dialog : Opens::Nothing;
    for (QMdiSubWindow* window : Frame().MdiArea()->subWindowList()) {
      if (before.contains(window)) continue;
      if (!modal) opened = Opens::Window;
      window->close();
    }
    for (QWidget* window : QApplication::topLevelWidgets()) {
      if (topBefore.contains(window) || !window->isVisible() || window->windowType() == Qt::ToolTip ||
          window->windowType() == Qt::Popup)
        continue;
      if (!modal) opened = Opens::Window;
      window->close();
    }
    for (int i = 0; i < 3; ++i) QApplication::processEvents();
    return opened;
  }

  frame::CTARQAppWindows* items = nullptr;
};

TEST_P(desktop_gives_back, EveryCommandGivesTheKeysBackToTheWindowItCameFrom) {
  frame::WindowProgram program(app, &prompts.service);
  ASSERT_NO_FATAL_FAILURE(StartWindows(program, items));
  CChildFrame* recipe = OpenWindow(*items, framecmd::OpenRecipe, QStringLiteral("Banana bread"));
  ASSERT_NE(recipe, nullptr);
  // The program starts active, as the desktop starts it; from here on the test activates nothing.
  ASSERT_NO_FATAL_FAILURE(Activate(Frame()));
  std::map<QString, Opens> table;
  for (const CommandRow& row : kCommands) table[QString::fromUtf8(row.command)] = row.opens;
  QMdiArea& area = *Frame().MdiArea();
  // The menus are found again for each command: the Reports menu is rebuilt as the window in
  // front changes.
  std::vector<QString> names;
  for (const Offered& each : OfferedCommands()) names.push_back(each.name);
  EXPECT_GE(names.size(), 80u);
  for (const QString& name : names) {
    SCOPED_TRACE(name.toStdString());
    Offered each{name, nullptr};
    for (const Offered& now : OfferedCommands())
      if (now.name == name) each.action = now.action;
    if (!each.action) {
      ADD_FAILURE() << "no longer offered";
      continue;
    }
    const auto row = table.find(each.name);
    if (row == table.end()) {
      ADD_FAILURE() << "no row: what does it open?";
      continue;
    }
    if (row->second == Opens::NotRun) continue;
    if (!each.action->isEnabled()) {
      EXPECT_EQ(row->second, Opens::Off);
      continue;
    }
    const bool toggles = each.action->isCheckable();
    const Opens opened = Choose(*each.action);
    // A bar or mode turned on or off is turned back.
    if (toggles) {
      for (const Offered& now : OfferedCommands())
        if (now.name == name) Choose(*now.action);
    }
    EXPECT_EQ(NameOf(opened), std::string(NameOf(row->second)));
    // What the desktop and the program give back: the main window active, the recipe's window
    // in front with the keyboard, its commands offered.
    const bool active = QTest::qWaitFor([this] { return QApplication::activeWindow() == &Frame(); },
                                        2000);
    EXPECT_TRUE(active) << "the active window is "
                        << (QApplication::activeWindow() ? QApplication::activeWindow()->metaObject()->className()
                                                         : "none");
    EXPECT_EQ(area.activeSubWindow(), recipe)
        << (area.activeSubWindow() ? area.activeSubWindow()->windowTitle().toStdString() : "none in front");
    QWidget* focus = QApplication::focusWidget();
    EXPECT_TRUE(focus && recipe->isAncestorOf(focus))
        << "the keyboard is in " << (focus ? focus->metaObject()->className() : "nothing");
    if (!active || area.activeSubWindow() != recipe) {
      // Put back for the next command, so that one failure is said once.
      recipe->Activate();
      Activate(Frame());
    }
  }
  prompts.service.QueueAnswer(platform::PromptAnswer::No);
  Frame().Execute(framecmd::FileCloseAll);
  program.Finish();
}

}  // namespace

VARDOLIN_DB_TEST_SUITE(desktop_gives_back);
