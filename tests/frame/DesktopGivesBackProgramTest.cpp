// The window program with the item families on, on both backends, as the desktop gives the keys
// back: every command the main window offers (every item of its menus, every button of its
// toolbars and every entry of the lists its buttons drop, as the program built them: a command
// without a row here fails), a recent file, and a file dropped on every place of the main window
// (a place without a row fails), each chosen from a recipe's window in front. What it opens (a wizard, an Open dialog, a
// Delete list, a sheet, a dialog, a window) is left as a user leaves it (Escape, File > Close);
// then, the test activating no window itself, the main window is the active one again, the
// recipe's window in front, the keyboard in it and its commands offered: what the program and
// the platform give back is what is checked.
#include <gtest/gtest.h>

#include <QAbstractScrollArea>
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDockWidget>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPointer>
#include <QRegularExpression>
#include <QStatusBar>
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
    {"toolbar: New", Opens::Nothing},  // its list dropped, left by Escape
    {"toolbar: New > Person", Opens::Dialog},
    {"toolbar: New > Recipe/Formula", Opens::Dialog},
    {"toolbar: New > Ingredient", Opens::Dialog},
    {"toolbar: New > Advanced Labels", Opens::Nothing},
    {"toolbar: New > Export Settings", Opens::Dialog},
    {"toolbar: New > Import Settings", Opens::Dialog},
    {"toolbar: Open", Opens::Nothing},  // its list dropped, left by Escape
    {"toolbar: Open > Person", Opens::Dialog},
    {"toolbar: Open > Recipe/Formula", Opens::Dialog},
    {"toolbar: Open > Ingredient", Opens::Dialog},
    {"toolbar: Open > Advanced Labels", Opens::Dialog},
    {"toolbar: Open > Item Data File...", Opens::Dialog},
    {"toolbar: Open > Settings Document...", Opens::Dialog},
    {"toolbar: Export", Opens::Dialog},  // the active window's export; its list by the arrow
    {"toolbar: Export > Export Report...", Opens::Dialog},
    {"toolbar: Modify Item", Opens::Dialog},
    {"toolbar: Preview Item", Opens::Dialog},
    {"toolbar: Open Item", Opens::Window},
    {"toolbar: Add Day", Opens::Off},
};

// Where a file can be dropped with a recipe's window in front: the part of the main window it
// falls on and the widget that takes it (the first one under the pointer, from the one there up,
// that takes drops), as the program built them; a place without a row here fails. An item data
// file dropped there opens its item's window; a place that keeps drops to itself opens nothing.
struct DropRow {
  const char* place;
  Opens opens;
};

const DropRow kDrops[] = {
    {"window area: CTARQMainFrame", Opens::Window},
    {"recipe window: CTARQMainFrame", Opens::Window},
    {"task panel: CTARQMainFrame", Opens::Window},
    {"toolbar: CTARQMainFrame", Opens::Window},
    {"status bar: CTARQMainFrame", Opens::Window},
    {"menu bar: CTARQMainFrame", Opens::Window},
    {"recipe window: reportdocuments::CRecipeReportControl", Opens::Window},
    {"recipe window: QTreeView viewport", Opens::Window},
    {"recipe window: reportdocuments::CRecipeReportControl viewport", Opens::Window},
    // The recipe's notes take a dropped file's name as text, as a text field does.
    {"recipe window: QPlainTextEdit viewport", Opens::Nothing},
    {"recipe window: QLineEdit", Opens::Window},
    {"recipe window: QPlainTextEdit", Opens::Window},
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
  // An entry of the list a toolbar button drops: its captions down from the list (none: the list
  // dropped and left by Escape).
  QStringList drop = {};
  QToolButton* dropsFrom = nullptr;
};

// The entries of a menu at any depth, as caption paths below it.
void CollectDropEntries(QMenu& menu, const QStringList& above, std::vector<QStringList>& entries) {
  Q_EMIT menu.aboutToShow();
  for (QAction* action : menu.actions()) {
    if (action->isSeparator() || !action->isVisible()) continue;
    const QStringList path = above + QStringList{Caption(action->text())};
    if (QMenu* sub = action->menu())
      CollectDropEntries(*sub, path, entries);
    else
      entries.push_back(path);
  }
}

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
        const QString name = QStringLiteral("toolbar: ") + Caption(tip);
        offered.push_back({name, command});
        // A button that drops a list: each entry of the list, chosen from the list it drops.
        auto* button = qobject_cast<QToolButton*>(bar->widgetForAction(action));
        if (button && button->menu()) {
          std::vector<QStringList> entries;
          CollectDropEntries(*button->menu(), {}, entries);
          for (const QStringList& entry : entries)
            offered.push_back(
                {name + QStringLiteral(" > ") + entry.join(QStringLiteral(" > ")), command, entry, button});
        }
      }
    }
    std::map<QString, int> seen;
    for (Offered& each : offered)
      if (const int times = ++seen[each.name]; times > 1) each.name += QStringLiteral(" (%1)").arg(times);
    return offered;
  }

  // The command chosen (an entry of a dropped list by its keys, as a user picks it), what it
  // opens left as a user leaves it (a modal window by Escape, a window by its close button):
  // what it opened.
  Opens Choose(QAction& action, const QStringList& drop = {}, QToolButton* dropsFrom = nullptr) {
    const QList<QMdiSubWindow*> before = Frame().MdiArea()->subWindowList();
    const QWidgetList topBefore = QApplication::topLevelWidgets();
    bool modal = false;
    // The list a button drops: each level's entry made current, a list below opened by Right,
    // the entry by Enter; a list with nothing to pick is left by Escape. The keys are pressed
    // once the poll has returned, as what the entry opens runs inside the list's own loop.
    int level = 0;
    QPointer<QMenu> lastList;
    QTimer lists;
    lists.setInterval(5);
    QObject::connect(&lists, &QTimer::timeout, [&] {
      auto* list = qobject_cast<QMenu*>(QApplication::activePopupWidget());
      if (!list || list == lastList || !list->isVisible()) return;
      lastList = list;
      if (level >= drop.size()) {
        QTimer::singleShot(0, list, [list] { QTest::keyClick(list, Qt::Key_Escape); });
        return;
      }
      QAction* entry = nullptr;
      for (QAction* each : list->actions())
        if (!each->isSeparator() && Caption(each->text()) == drop[level]) entry = each;
      if (!entry) {
        ADD_FAILURE() << "the list has no " << drop[level].toStdString();
        QTimer::singleShot(0, list, [list] { QTest::keyClick(list, Qt::Key_Escape); });
        return;
      }
      ++level;
      list->setActiveAction(entry);
      const Qt::Key key = entry->menu() ? Qt::Key_Right : Qt::Key_Return;
      QTimer::singleShot(0, list, [list, key] { QTest::keyClick(list, key); });
    });
    lists.start();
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
    // A list's entry: the list dropped by the button's arrow.
    if (dropsFrom)
      dropsFrom->showMenu();
    else
      action.trigger();
    // A window that opens a moment after the command (posted) is met too.
    for (int i = 0; i < 5; ++i) {
      QApplication::processEvents();
      QTest::qWait(5);
    }
    poll.stop();
    lists.stop();
    if (level < drop.size()) ADD_FAILURE() << "the list was not dropped";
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

  // The part of the main window a widget is in, as a user names it.
  QString PlaceOf(QWidget& widget, CChildFrame& recipe) {
    if (recipe.isAncestorOf(&widget)) return QStringLiteral("recipe window");
    for (QWidget* at = &widget; at && at != &Frame(); at = at->parentWidget()) {
      if (qobject_cast<QDockWidget*>(at)) return QStringLiteral("task panel");
      if (qobject_cast<QToolBar*>(at)) return QStringLiteral("toolbar");
      if (qobject_cast<QStatusBar*>(at)) return QStringLiteral("status bar");
      if (qobject_cast<QMenuBar*>(at)) return QStringLiteral("menu bar");
      if (at == Frame().MdiArea()) return QStringLiteral("window area");
    }
    return QStringLiteral("main window");
  }

  // The first widget from this one up that takes drops, as the drop is offered to them.
  static QWidget* TakerOf(QWidget& widget) {
    for (QWidget* at = &widget; at; at = at->parentWidget()) {
      if (at->isEnabled() && at->acceptDrops()) return at;
      if (at->isWindow()) break;
    }
    return nullptr;
  }

  // The widget that takes a drop by its class; a scrolled area's viewport by its area's.
  static QString TakerName(QWidget& taker) {
    auto* area = taker.parentWidget() ? qobject_cast<QAbstractScrollArea*>(taker.parentWidget()) : nullptr;
    if (area && area->viewport() == &taker)
      return QString::fromLatin1(area->metaObject()->className()) + QStringLiteral(" viewport");
    return QString::fromLatin1(taker.metaObject()->className());
  }

  // The file dragged over the widget's middle and dropped there, as the desktop delivers a
  // drop: whether the drag was taken.
  static bool DropOn(QWidget& widget, const QString& path) {
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(path)});
    const QPoint at(widget.width() / 2, widget.height() / 2);
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&widget, &enter);
    QDragMoveEvent move(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&widget, &move);
    if (!move.isAccepted()) {
      QDragLeaveEvent leave;
      QApplication::sendEvent(&widget, &leave);
      return false;
    }
    QDropEvent dropped(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&widget, &dropped);
    return true;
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
      if (now.name == name) each = now;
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
    const Opens opened = Choose(*each.action, each.drop, each.dropsFrom);
    // A bar or mode turned on or off is turned back.
    if (toggles) {
      for (const Offered& now : OfferedCommands())
        if (now.name == name) Choose(*now.action, now.drop, now.dropsFrom);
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

// Every place of the main window a file can be dropped on (found in the windows as built, each
// by the widget that takes the drop), with a recipe's window in front: an ingredient's item data
// file dropped there opens the ingredient's window; once that is closed, the test activating no
// window itself, the main window is active again and the recipe's window in front with the keys.
TEST_P(desktop_gives_back, EveryPlaceAFileIsDroppedOnOpensItAndGivesTheKeysBack) {
  frame::WindowProgram program(app, &prompts.service);
  ASSERT_NO_FATAL_FAILURE(StartWindows(program, items));
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  const QString flour = folder.filePath(QStringLiteral("flour.tqx"));
  {
    CBaseFoodDocument* document = nullptr;
    ASSERT_NO_FATAL_FAILURE(
        OpenItem(*items, framecmd::OpenIngredient, QStringLiteral("Wheat flour, white, all-purpose, enriched"), document));
    ASSERT_TRUE(document->SaveToDiskFile(flour)) << prompts.All().toStdString();
    Frame().Execute(framecmd::FileCloseAll);
  }
  CChildFrame* recipe = OpenWindow(*items, framecmd::OpenRecipe, QStringLiteral("Banana bread"));
  ASSERT_NE(recipe, nullptr);
  ASSERT_NO_FATAL_FAILURE(Activate(Frame()));
  std::map<QString, Opens> table;
  for (const DropRow& row : kDrops) table[QString::fromUtf8(row.place)] = row.opens;
  // One widget of each place and taker: the first met.
  std::map<QString, QPointer<QWidget>> places;
  for (QWidget* widget : Frame().findChildren<QWidget*>()) {
    if (!widget->isVisible() || widget->isWindow() || widget->width() <= 0 || widget->height() <= 0) continue;
    QWidget* taker = TakerOf(*widget);
    if (!taker) continue;
    const QString name = PlaceOf(*widget, *recipe) + QStringLiteral(": ") + TakerName(*taker);
    places.emplace(name, widget);
  }
  EXPECT_GE(places.size(), 3u);
  QMdiArea& area = *Frame().MdiArea();
  for (const auto& [name, widget] : places) {
    SCOPED_TRACE(name.toStdString());
    const auto row = table.find(name);
    if (row == table.end()) {
      ADD_FAILURE() << "no row: what does a drop there open?";
      continue;
    }
    ASSERT_FALSE(widget.isNull());
    const QList<QMdiSubWindow*> before = area.subWindowList();
    const bool taken = DropOn(*widget, flour);
    QApplication::processEvents();
    Opens opened = Opens::Nothing;
    for (QMdiSubWindow* window : area.subWindowList()) {
      if (before.contains(window)) continue;
      opened = Opens::Window;
      EXPECT_EQ(area.activeSubWindow(), window) << "the dropped file's window is not in front";
      EXPECT_TRUE(window->windowTitle().contains(QStringLiteral("Wheat flour"))) << window->windowTitle().toStdString();
      window->close();
    }
    for (int i = 0; i < 3; ++i) QApplication::processEvents();
    EXPECT_EQ(NameOf(opened), std::string(NameOf(row->second))) << (taken ? "taken" : "refused") << "; "
                                                                 << prompts.All().toStdString();
    const bool active = QTest::qWaitFor([this] { return QApplication::activeWindow() == &Frame(); }, 2000);
    EXPECT_TRUE(active) << "the active window is "
                        << (QApplication::activeWindow() ? QApplication::activeWindow()->metaObject()->className()
                                                         : "none");
    EXPECT_EQ(area.activeSubWindow(), recipe)
        << (area.activeSubWindow() ? area.activeSubWindow()->windowTitle().toStdString() : "none in front");
    QWidget* focus = QApplication::focusWidget();
    EXPECT_TRUE(focus && recipe->isAncestorOf(focus))
        << "the keyboard is in " << (focus ? focus->metaObject()->className() : "nothing");
    if (!active || area.activeSubWindow() != recipe) {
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
