// The window program with the item families on, on both backends, at the sizes of a laptop's
// screen (1280 x 800) and a small one (800 x 600), as a user works with the mouse: whatever the
// mouse does (a column resized, the windows tiled or cascaded, a file dropped, a page opened)
// leaves every figure whole and beside its own name, and every window on the screen.
// - A report grid's frozen names stay beside their figures, row by row, after the name column is
//   made narrower and wider, in every grid that freezes columns (the spreadsheets).
// - The recipe sheet's Nutrients page shows every value whole.
// - Window > Tile and Cascade leave the main window its size and every window inside the area.
// - A file dropped on the main window opens as File > Open opens it.
// - A window opened among maximised ones opens maximised and whole; the windows below stay on the area.
// - The texts of the recipe's, the label's and the person's windows show whole.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDropEvent>
#include <QFile>
#include <QFontMetricsF>
#include <QHeaderView>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMimeData>
#include <QScreen>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeView>
#include <QUrl>
#include <QtMath>
#include <algorithm>
#include <functional>
#include <vector>

#include "ItemProgramSupport.h"
#include "LaptopScreen.h"
#include "app/BaseFoodDocument.h"
#include "app/RecipeDoc.h"
#include "dialogs/editing/BaseFoodNutrientsPage.h"
#include "dialogs/editing/BaseFoodPropertySheet.h"
#include "food/Recipe.h"
#include "frame/ReportCommands.h"
#include "frame/TARQAppWindows.h"
#include "frame/TARQMainFrame.h"
#include "frame/WindowProgram.h"
#include "importexport/VardolinDoc.h"
#include "person/PersonTypes.h"
#include "platform/PrintPageMetrics.h"
#include "report/framework/ReportControl.h"
#include "report/labelview/StatusPane.h"
#include "shell/VardolinAppWindows.h"
#include "windowbase/ChildFrame.h"
#include "windowbase/TARQPropertySheet.h"

namespace {

// The standard profile of men of 31 to 50 years.
constexpr int kMenOf31To50 = 900;

// The screens the main window fills: a laptop's (FrameTestMain.cpp) and a small one, the upper part
// of the offscreen platform's own.
const QRect kScreens[] = {kLaptopScreen, QRect(0, 0, 800, 600)};

std::string Named(const QRect& screen) {
  return std::to_string(screen.width()) + "x" + std::to_string(screen.height());
}

class mouse_layout : public ItemProgramDbTest {
 protected:
  void Start(frame::WindowProgram& program) { ASSERT_NO_FATAL_FAILURE(StartWindows(program, items)); }
  CTARQMainFrame& Frame() { return items->Frame(); }
  // The main window filling the screen, as maximised there.
  void OnScreen(const QRect& screen) {
    // The window states the platform has yet to deliver (the maximised start) first.
    QApplication::processEvents();
    Frame().showNormal();
    QApplication::processEvents();
    // Its frame (the platform's window margins) fills the screen.
    const QSize margins = Frame().frameGeometry().size() - Frame().size();
    Frame().resize(screen.size() - margins);
    Frame().move(screen.topLeft());
    QApplication::processEvents();
    ASSERT_EQ(Frame().frameGeometry(), screen) << "the main window asks for " << Frame().minimumSizeHint().width()
                                               << "x" << Frame().minimumSizeHint().height();
  }
  // The window of the item of the name from File > Open of the command, in front.
  CChildFrame* Open(int command, const QString& name) { return OpenWindow(*items, command, name); }
  void CloseAll() {
    prompts.service.QueueAnswer(platform::PromptAnswer::No);
    Frame().Execute(framecmd::FileCloseAll);
    prompts.service.ClearAnswers();
  }

  frame::CTARQAppWindows* items = nullptr;
};

// Each row's frozen cells stand at the height of the rest of the row, the row of each name beside
// its own figures: every row of the grid, expanded ones too.
void ExpectNamesBesideTheirFigures(CReportControl& grid, const std::string& where) {
  QTreeView* frozen = grid.GetFrozenView();
  ASSERT_NE(frozen, nullptr) << where;
  int rows = 0;
  for (QModelIndex row = grid.model()->index(0, 0); row.isValid(); row = grid.indexBelow(row), ++rows) {
    const QRect figures = grid.visualRect(row.siblingAtColumn(grid.model()->columnCount() - 1));
    const QRect name = frozen->visualRect(row);
    // The two viewports stand at the same height: the frozen view's header is as high as the
    // grid's.
    const int nameTop = frozen->viewport()->mapTo(&grid, name.topLeft()).y();
    const int figuresTop = grid.viewport()->mapTo(&grid, figures.topLeft()).y();
    EXPECT_EQ(nameTop, figuresTop) << where << ": \"" << row.data().toString().toStdString() << "\"";
    EXPECT_EQ(name.height(), figures.height()) << where << ": \"" << row.data().toString().toStdString() << "\"";
  }
  EXPECT_GE(rows, 2) << where;
}

// The spreadsheets of a recipe and of a person (every report grid that freezes its names), at
// each screen size: the name column made narrow (its names wrap onto more lines), then wide,
// each the way the mouse does it, on the grid's own header and on the frozen one.
TEST_P(mouse_layout, AReportGridsNamesStayBesideTheirFiguresWhenAColumnIsResized) {
  frame::WindowProgram program(app, &prompts.service);
  ASSERT_NO_FATAL_FAILURE(Start(program));
  int grids = 0;
  for (const QRect& screen : kScreens) {
    ASSERT_NO_FATAL_FAILURE(OnScreen(screen));
    for (const frame::ReportCommand& report : frame::ReportCommandTable()) {
      CloseAll();
      const bool recipe = report.documentType == 2;
      ASSERT_NE(recipe ? Open(framecmd::OpenRecipe, QStringLiteral("Banana bread"))
                       : Open(framecmd::OpenPerson, QStringLiteral("Maren")),
                nullptr);
      if (auto* bread = dynamic_cast<CRecipeDoc*>(items->ActiveDocument()))
        bread->GetRecipe()->SetCompareStandardProfile(ObjectKey(kMenOf31To50, 1, ObjStandardProfile));
      Frame().Execute(report.commandId);
      QApplication::processEvents();
      auto* window = qobject_cast<CChildFrame*>(Frame().MdiArea()->activeSubWindow());
      ASSERT_NE(window, nullptr) << report.viewClass << ": " << prompts.All().toStdString();
      for (CReportControl* grid : window->findChildren<CReportControl*>()) {
        if (!grid->GetFrozenView() || !grid->isVisible()) continue;
        ++grids;
        const std::string where = std::string(report.viewClass) + " at " + Named(screen);
        grid->expandAll();
        QApplication::processEvents();
        ExpectNamesBesideTheirFigures(*grid, where + ", as it opened");
        const int wide = grid->columnWidth(0);
        const struct {
          QHeaderView* header;
          int width;
          const char* how;
        } resizes[] = {{grid->header(), 60, "narrowed on the grid's header"},
                       {grid->GetFrozenView()->header(), wide + 120, "widened on the frozen header"},
                       {grid->GetFrozenView()->header(), 70, "narrowed on the frozen header"},
                       {grid->header(), wide, "widened on the grid's header"}};
        for (const auto& resize : resizes) {
          // As the mouse drags the section's edge: the header resizes its section.
          resize.header->resizeSection(0, resize.width);
          QApplication::processEvents();
          ASSERT_EQ(grid->columnWidth(0), resize.width) << where;
          ExpectNamesBesideTheirFigures(*grid, where + ", " + resize.how);
        }
        if (screen == kScreens[0] && report.commandId == 10055)
          SaveShot(*window, "spreadsheet-name-column-resized.png");
      }
    }
  }
  EXPECT_GE(grids, 6);  // the spreadsheets of both kinds, at both sizes
  CloseAll();
  program.Finish();
}

// Edit > Edit Recipe, Nutrients page, at each screen size: every value shows whole in its column,
// the column in sight, and every name starts in view.
TEST_P(mouse_layout, TheRecipeSheetsNutrientsPageShowsEveryValueWhole) {
  frame::WindowProgram program(app, &prompts.service);
  ASSERT_NO_FATAL_FAILURE(Start(program));
  ASSERT_NE(Open(framecmd::OpenRecipe, QStringLiteral("Banana bread")), nullptr);
  for (const QRect& screen : kScreens) {
    SCOPED_TRACE(Named(screen));
    ASSERT_NO_FATAL_FAILURE(OnScreen(screen));
    bool shown = false;
    WhenModal<CBaseFoodPropertySheet>([&shown, screen](CBaseFoodPropertySheet& sheet) {
      shown = true;
      CBaseFoodNutrientsPage* page = nullptr;
      for (int i = 0; i < sheet.GetPageCount() && !page; ++i) {
        page = dynamic_cast<CBaseFoodNutrientsPage*>(sheet.GetPage(i));
        if (page) sheet.SetActivePage(i);
      }
      if (!page) {
        ADD_FAILURE() << "no Nutrients page";
        sheet.reject();
        return;
      }
      QApplication::processEvents();
      QTreeView& grid = *page->GridView();
      const QRect port = grid.viewport()->rect();
      int values = 0;
      for (int row = 0; row < grid.model()->rowCount(); ++row) {
        for (int column = 1; column < grid.model()->columnCount(); ++column) {
          const QModelIndex cell = grid.model()->index(row, column);
          const QString text = cell.data().toString();
          if (text.isEmpty()) continue;
          ++values;
          const int need = grid.fontMetrics().horizontalAdvance(text);
          EXPECT_LE(need, grid.columnWidth(column) - 6) << "\"" << text.toStdString() << "\" cut";
          const int right = grid.header()->sectionViewportPosition(column) + grid.columnWidth(column);
          EXPECT_LE(right, port.width()) << "\"" << text.toStdString() << "\" beyond the grid's edge";
        }
      }
      EXPECT_GT(values, 5);
      EXPECT_GE(grid.columnWidth(0), 150) << "the names' column";
      // The sheet fits the screen (the values widen it no further than that).
      EXPECT_LE(sheet.frameGeometry().width(), screen.width());
      EXPECT_LE(sheet.frameGeometry().height(), screen.height());
      if (screen == kScreens[0]) SaveShot(sheet, "recipe-nutrients-page.png");
      sheet.reject();
    });
    Frame().Execute(framecmd::EditRecipe);
    EXPECT_TRUE(shown);
  }
  CloseAll();
  program.Finish();
}

// Window > Tile and Window > Cascade with the windows of three items and a report open, at each
// screen size, the one in front maximised first: the main window keeps its size and place, every
// window stands inside the area, the tiled ones side by side without covering each other, and
// the window in front stays in front.
TEST_P(mouse_layout, TileAndCascadeKeepTheMainWindowAndEveryWindowOnTheScreen) {
  frame::WindowProgram program(app, &prompts.service);
  ASSERT_NO_FATAL_FAILURE(Start(program));
  for (const QRect& screen : kScreens) {
    SCOPED_TRACE(Named(screen));
    ASSERT_NO_FATAL_FAILURE(OnScreen(screen));
    CloseAll();
    ASSERT_NE(Open(framecmd::OpenPerson, QStringLiteral("Maren")), nullptr);
    ASSERT_NE(Open(framecmd::OpenIngredient, QStringLiteral("Honey")), nullptr);
    ASSERT_NE(Open(framecmd::OpenRecipe, QStringLiteral("Banana bread")), nullptr);
    Frame().Execute(10055);  // Reports > Spreadsheet
    CChildFrame* front = Open(framecmd::OpenRecipe, QStringLiteral("Banana bread"));
    ASSERT_NE(front, nullptr);
    QMdiArea& area = *Frame().MdiArea();
    ASSERT_EQ(area.subWindowList().size(), 4);
    for (const int command : {framecmd::WindowTile, framecmd::WindowCascade, framecmd::WindowTile}) {
      SCOPED_TRACE(command == framecmd::WindowTile ? "Tile" : "Cascade");
      front->showMaximized();
      QApplication::processEvents();
      Frame().Execute(command);
      QApplication::processEvents();
      EXPECT_EQ(Frame().frameGeometry(), screen) << "the main window moved or grew";
      const QRect inside = area.viewport()->rect();
      const QList<QMdiSubWindow*> windows = area.subWindowList();
      for (QMdiSubWindow* window : windows) {
        EXPECT_FALSE(window->isMaximized()) << window->windowTitle().toStdString();
        EXPECT_TRUE(inside.contains(window->geometry()))
            << window->windowTitle().toStdString() << " at " << window->x() << "," << window->y() << " "
            << window->width() << "x" << window->height() << " beyond the area of " << inside.width() << "x"
            << inside.height();
        if (command != framecmd::WindowTile) continue;
        for (QMdiSubWindow* other : windows) {
          if (other == window) continue;
          EXPECT_FALSE(window->geometry().intersects(other->geometry()))
              << window->windowTitle().toStdString() << " covers " << other->windowTitle().toStdString();
        }
      }
      EXPECT_EQ(area.activeSubWindow(), front);
      SaveShot(Frame(), ("window-" + std::string(command == framecmd::WindowTile ? "tile-" : "cascade-") +
                         Named(screen) + ".png")
                            .c_str());
    }
  }
  CloseAll();
  program.Finish();
}

// A settings document and an item data file dragged from the desktop and dropped on the main
// window (on its area between the windows, and on a recipe window's grid, which takes item
// drags but no files): the drag is taken, and each file opens as File > Open opens it, its
// window in front. A file of neither kind says why it does not open.
TEST_P(mouse_layout, AFileDroppedOnTheMainWindowOpensAsFileOpenOpensIt) {
  frame::WindowProgram program(app, &prompts.service);
  ASSERT_NO_FATAL_FAILURE(Start(program));
  CVardolinAppWindows& settings = program.Windows();
  CChildFrame* recipe = Open(framecmd::OpenRecipe, QStringLiteral("Banana bread"));
  ASSERT_NE(recipe, nullptr);
  CBaseFoodDocument* bread = items->ActiveDocument();
  QTemporaryDir files;
  ASSERT_TRUE(files.isValid());
  const QString itemFile = files.filePath(QStringLiteral("bread.tqx"));
  ASSERT_TRUE(bread->SaveToDiskFile(itemFile)) << prompts.All().toStdString();
  const QString settingsFile = files.filePath(QStringLiteral("analysis.vdp"));
  ASSERT_TRUE(
      QFile::copy(testsupport::SourcePath(QStringLiteral("examples/export-recipe-analysis.vdp")), settingsFile));
  const QString other = files.filePath(QStringLiteral("notes.txt"));
  {
    QFile notes(other);
    ASSERT_TRUE(notes.open(QIODevice::WriteOnly));
    notes.write("not a settings document\n");
  }

  // The drag enters, moves and drops where the widget stands, as the desktop delivers it.
  const auto drop = [](QWidget& target, const QString& path) {
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(path)});
    const QPointF at(target.width() / 2.0, target.height() / 2.0);
    QDragEnterEvent enter(at.toPoint(), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&target, &enter);
    QDragMoveEvent move(at.toPoint(), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&target, &move);
    if (!move.isAccepted()) return false;
    QDropEvent dropped(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&target, &dropped);
    QApplication::processEvents();
    return dropped.isAccepted();
  };
  QWidget* grid = nullptr;
  for (CReportControl* control : recipe->findChildren<CReportControl*>())
    if (control->isVisible() && control->viewport()->acceptDrops()) grid = control->viewport();
  ASSERT_NE(grid, nullptr) << "the recipe's items take no drags";
  for (QWidget* target : {Frame().MdiArea()->viewport(), grid}) {
    SCOPED_TRACE(target == grid ? "on the recipe's grid" : "on the area");
    const int documents = settings.DocumentCount();
    ASSERT_TRUE(drop(*target, settingsFile)) << "refused";
    ASSERT_EQ(settings.DocumentCount(), documents + 1) << prompts.All().toStdString();
    EXPECT_EQ(Frame().MdiArea()->activeSubWindow(), settings.FrameOf(settings.Model().Newest()));
    EXPECT_EQ(settings.Model().Newest()->GetPathName(), settingsFile);

    recipe->BringForward();
    ASSERT_TRUE(drop(*target, itemFile)) << "refused";
    CBaseFoodDocument* opened = items->ActiveDocument();
    ASSERT_NE(opened, nullptr) << prompts.All().toStdString();
    EXPECT_TRUE(opened->IsFromDiskFile());
    EXPECT_NE(opened, bread);
    prompts.service.QueueAnswer(platform::PromptAnswer::No);
    Frame().Execute(framecmd::FileClose);
    prompts.service.ClearAnswers();
    recipe->BringForward();
  }
  // A file of neither kind, and a folder: each says why it does not open; nothing opens.
  for (const QString& path : {other, files.path()}) {
    SCOPED_TRACE(path.toStdString());
    prompts.service.ClearShown();
    const int documents = settings.DocumentCount();
    const int windows = static_cast<int>(Frame().MdiArea()->subWindowList().size());
    ASSERT_TRUE(drop(*Frame().MdiArea()->viewport(), path));
    EXPECT_EQ(settings.DocumentCount(), documents);
    EXPECT_EQ(Frame().MdiArea()->subWindowList().size(), windows);
    EXPECT_TRUE(prompts.All().contains(path)) << "said nothing about it: " << prompts.All().toStdString();
  }
  CloseAll();
  program.Finish();
}

// A window opened among maximised ones, by every way the program opens a window over another
// (a report from the Reports menu or the task panel, an item from File > Open or the recent
// files, a settings document from a finished wizard or the recent files), at each screen size:
// it opens maximised and whole, filling the area with its content laid out in it, and the window
// it was opened over is left on the area (maximised windows give up their state to the new one,
// and come back at a place on the area). The windows stand on the screen as Window > Windows >
// Activate leaves them.
TEST_P(mouse_layout, AWindowOpenedAmongMaximisedOnesOpensMaximisedAndWhole) {
  frame::WindowProgram program(app, &prompts.service);
  ASSERT_NO_FATAL_FAILURE(Start(program));
  CVardolinAppWindows& settings = program.Windows();
  // The recipe's entry in the recent files, as its opening left it there.
  ASSERT_NE(Open(framecmd::OpenRecipe, QStringLiteral("Banana bread")), nullptr);
  const QString recipeFile = items->ActiveDocument()->GetPathName();
  ASSERT_FALSE(recipeFile.isEmpty());
  const QString settingsFile = testsupport::SourcePath(QStringLiteral("examples/export-recipe-analysis.vdp"));
  // The recent file of the path, as the File menu lists it.
  const auto recent = [this, &settings](const QString& path) {
    settings.AddRecentFile(path);
    const QList<int> listed = items->ListedRecentFiles();
    const QStringList all = settings.RecentFiles().Files();
    for (int i = 0; i < listed.size(); ++i)
      if (all.value(listed.at(i)) == path) {
        Frame().Execute(framecmd::FirstRecentFile + i);
        return;
      }
    ADD_FAILURE() << "not listed: " << path.toStdString();
  };
  const auto finishWizard = [] {
    WhenModal<CTARQPropertySheet>([](CTARQPropertySheet& sheet) {
      while (sheet.isVisible() && !sheet.FinishButton()->isEnabled() && sheet.NextButton()->isEnabled())
        sheet.NextButton()->click();
      sheet.FinishButton()->click();
      if (sheet.isVisible()) {
        ADD_FAILURE() << "the wizard stays open";
        sheet.reject();
      }
    });
  };
  struct Route {
    const char* name;
    bool overPerson;  // else over a recipe
    std::function<void()> open;
  };
  const std::vector<Route> routes{
      {"Reports > Recommendations", true, [this] { Frame().Execute(10063); }},
      {"Reports > Spreadsheet of a person", true, [this] { Frame().Execute(10056); }},
      {"Reports > Spreadsheet of a recipe", false, [this] { Frame().Execute(10055); }},
      {"Reports > Label Display", false, [this] { Frame().Execute(framecmd::LabelDisplay); }},
      {"File > Open of a person", false,
       [this] {
         ChooseInNextDialog(QStringLiteral("Maren"));
         Frame().Execute(framecmd::OpenPerson);
       }},
      {"a recipe from the recent files", true, [&] { recent(recipeFile); }},
      {"a settings document from the recent files", false, [&] { recent(settingsFile); }},
      {"File > New > Export Settings, finished", false,
       [&] {
         finishWizard();
         Frame().Execute(framecmd::NewExportSettings);
       }},
  };
  for (const QRect& screen : kScreens) {
    SCOPED_TRACE(Named(screen));
    ASSERT_NO_FATAL_FAILURE(OnScreen(screen));
    for (const Route& route : routes) {
      SCOPED_TRACE(route.name);
      CloseAll();
      CChildFrame* below = route.overPerson ? Open(framecmd::OpenPerson, QStringLiteral("Maren"))
                                            : Open(framecmd::OpenRecipe, QStringLiteral("Banana bread"));
      ASSERT_NE(below, nullptr);
      below->showMaximized();
      QApplication::processEvents();
      route.open();
      // What the platform and the window's first layout have yet to deliver.
      for (int i = 0; i < 3; ++i) QApplication::processEvents();
      QTest::qWait(20);
      QMdiArea& area = *Frame().MdiArea();
      auto* front = qobject_cast<CChildFrame*>(area.activeSubWindow());
      ASSERT_NE(front, nullptr) << prompts.All().toStdString();
      ASSERT_NE(front, below) << "nothing opened: " << prompts.All().toStdString();
      const QRect inside = area.viewport()->rect();
      // A window cannot be made smaller than its least size (the person's window at a small
      // screen is wider than the area): it stands at the area's top left, as wide as it must be.
      const auto least = [](const QMdiSubWindow& window) {
        return window.minimumSize().expandedTo(window.minimumSizeHint());
      };
      const auto fitted = [&inside, &least](const QMdiSubWindow& window) {
        return QRect(inside.topLeft(), inside.size().expandedTo(least(window)));
      };
      // A window below stands in the area; one wider (or higher) than the area at its least
      // size stands at its left (top) edge.
      const auto onTheArea = [&inside, &least](const QMdiSubWindow& window) {
        const QRect at = window.geometry();
        const bool across = least(window).width() > inside.width();
        const bool down = least(window).height() > inside.height();
        return inside.contains(at.topLeft()) && (across ? at.left() == inside.left() : at.right() <= inside.right()) &&
               (down ? at.top() == inside.top() : at.bottom() <= inside.bottom());
      };
      EXPECT_TRUE(front->isMaximized()) << front->windowTitle().toStdString();
      EXPECT_EQ(front->geometry(), fitted(*front))
          << front->windowTitle().toStdString() << " at " << front->x() << "," << front->y() << " " << front->width()
          << "x" << front->height() << " in an area of " << inside.width() << "x" << inside.height();
      ASSERT_NE(front->widget(), nullptr);
      EXPECT_EQ(front->widget()->geometry(), front->contentsRect()) << "its content not laid out in it";
      for (QMdiSubWindow* window : area.subWindowList()) {
        if (window == front || window->isHidden() || window->isMaximized()) continue;
        EXPECT_TRUE(onTheArea(*window)) << window->windowTitle().toStdString() << " at " << window->x() << ","
                                        << window->y() << " " << window->width() << "x" << window->height()
                                        << " beyond the area of " << inside.width() << "x" << inside.height();
      }
      if (route.open && std::string(route.name) == "Reports > Recommendations")
        SaveShot(Frame(), ("window-opened-maximised-" + Named(screen) + ".png").c_str());
    }
  }
  CloseAll();
  program.Finish();
}

// Every label of the window that shows a text shows it whole in the part of the window in sight
// (the area's viewport): none cut at its end, at its bottom (a label that wraps its lines), or
// beyond the edge of what is in sight.
void ExpectLabelsWhole(QWidget& window, QWidget& sight, const std::string& where) {
  int looked = 0;
  for (QLabel* label : window.findChildren<QLabel*>()) {
    if (!label->isVisibleTo(&window) || label->text().isEmpty()) continue;
    ++looked;
    const QString text = label->text().split(QLatin1Char('\n')).first();
    const QRect room = label->contentsRect().adjusted(label->margin(), 0, -label->margin(), 0);
    int need = qCeil(QFontMetricsF(label->font()).horizontalAdvance(text));
    if (label->wordWrap()) {
      EXPECT_LE(label->heightForWidth(label->width()), label->height())
          << where << ": \"" << text.toStdString() << "\" cut at its bottom";
      need = std::min(need, room.width());
    } else if (auto* pane = qobject_cast<labelview::StatusPane*>(label)) {
      EXPECT_TRUE(pane->ShowsWhole()) << where << ": \"" << text.toStdString() << "\" cut";
    } else {
      EXPECT_LE(need, room.width()) << where << ": \"" << text.toStdString() << "\" cut";
    }
    const QPoint start = label->mapTo(sight.window(), QPoint(0, 0)) - sight.mapTo(sight.window(), QPoint(0, 0));
    EXPECT_LE(start.x() + room.left() + need, sight.width())
        << where << ": \"" << text.toStdString() << "\" beyond what is in sight";
    EXPECT_LE(start.y() + label->height(), sight.height()) << where << ": \"" << text.toStdString() << "\" below";
  }
  EXPECT_GE(looked, 3) << where;
}

// A recipe's window and its Label Display maximised at each screen size: the texts of the
// recipe's form and the label window's status panes show whole.
TEST_P(mouse_layout, TheRecipeWindowsAndLabelWindowsTextsShowWholeAtEverySize) {
  frame::WindowProgram program(app, &prompts.service);
  ASSERT_NO_FATAL_FAILURE(Start(program));
  for (const QRect& screen : kScreens) {
    SCOPED_TRACE(Named(screen));
    ASSERT_NO_FATAL_FAILURE(OnScreen(screen));
    CloseAll();
    CChildFrame* recipe = Open(framecmd::OpenRecipe, QStringLiteral("Banana bread"));
    ASSERT_NE(recipe, nullptr);
    recipe->showMaximized();
    QApplication::processEvents();
    ExpectLabelsWhole(*recipe, *Frame().MdiArea()->viewport(), "the recipe's window");
    SaveShot(Frame(), ("recipe-window-" + Named(screen) + ".png").c_str());
    Frame().Execute(framecmd::LabelDisplay);
    QApplication::processEvents();
    auto* label = qobject_cast<CChildFrame*>(Frame().MdiArea()->activeSubWindow());
    ASSERT_NE(label, nullptr) << prompts.All().toStdString();
    EXPECT_TRUE(label->isMaximized());
    ExpectLabelsWhole(*label, *Frame().MdiArea()->viewport(), "the label window");
    SaveShot(Frame(), ("label-window-" + Named(screen) + ".png").c_str());
  }
  CloseAll();
  program.Finish();
}

// A person's window maximised at each screen size, on each of its tabs: her age, weight, BMI and
// every other text of its form show whole and in sight.
TEST_P(mouse_layout, ThePersonWindowsTextsShowWholeAtEverySize) {
  frame::WindowProgram program(app, &prompts.service);
  ASSERT_NO_FATAL_FAILURE(Start(program));
  for (const QRect& screen : kScreens) {
    SCOPED_TRACE(Named(screen));
    ASSERT_NO_FATAL_FAILURE(OnScreen(screen));
    CloseAll();
    CChildFrame* person = Open(framecmd::OpenPerson, QStringLiteral("Maren"));
    ASSERT_NE(person, nullptr);
    person->showMaximized();
    QApplication::processEvents();
    auto* tabs = person->findChild<QTabBar*>();
    ASSERT_NE(tabs, nullptr);
    for (int tab = 0; tab < tabs->count(); ++tab) {
      tabs->setCurrentIndex(tab);
      QApplication::processEvents();
      ExpectLabelsWhole(*person, *Frame().MdiArea()->viewport(),
                        "the person's window, " + tabs->tabText(tab).toStdString());
    }
    tabs->setCurrentIndex(0);
    QApplication::processEvents();
    SaveShot(Frame(), ("person-window-" + Named(screen) + ".png").c_str());
  }
  CloseAll();
  program.Finish();
}

VARDOLIN_DB_TEST_SUITE(mouse_layout);

}  // namespace
