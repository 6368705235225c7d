// The analysis windows of the example recipe in the started window program with the item
// families on, on both backends: each opens from the recipe's window through the program's own
// report views and shows its report (a grid with rows, the single nutrient's list and chosen
// nutrient, MyPlate's values once the recipe compares with a profile); the spreadsheet keeps
// the item names in place while it scrolls sideways.
#include <gtest/gtest.h>

#include <QApplication>
#include <QListWidget>
#include <QMdiArea>
#include <QScrollBar>
#include <QTest>

#include "ItemProgramSupport.h"
#include "app/BaseFoodDocument.h"
#include "app/RecipeDoc.h"
#include "food/Recipe.h"
#include "frame/TARQAppWindows.h"
#include "frame/TARQMainFrame.h"
#include "frame/WindowProgram.h"
#include "person/PersonTypes.h"
#include "report/analysis/AnalysisReportView.h"
#include "report/analysis/BarGraphReportView.h"
#include "report/analysis/MultiColumnReportView.h"
#include "report/analysis/MyPyramidReportView.h"
#include "report/analysis/SingleNutrientReportView.h"
#include "report/analysis/SpreadsheetReportView.h"
#include "report/framework/ReportControl.h"
#include "support/DbTest.h"
#include "windowbase/ChildFrame.h"

namespace {

// The standard profile of men of 31 to 50 years.
constexpr int kStandardMale31To50 = 900;

class AnalysisWindowProgramTest : public ItemProgramDbTest {};

// The grid's rows, the hidden ones of collapsed rows left out.
int ShownRows(CReportControl& grid) { return static_cast<int>(grid.GetModel().GetVisibleRows().size()); }

TEST_P(AnalysisWindowProgramTest, TheExampleRecipesAnalysisWindowsShowTheirReports) {
  frame::WindowProgram program(app, &prompts.service);
  ASSERT_TRUE(program.Start()) << prompts.All().toStdString();
  frame::CTARQAppWindows* items = program.ItemWindows();
  ASSERT_NE(items, nullptr);
  CTARQMainFrame& frame = items->Frame();
  frame.setGeometry(0, 0, 1100, 800);
  StoreExampleItems(app);
  if (HasFatalFailure()) return;
  ChooseInNextDialog(QStringLiteral("Banana bread"));
  frame.Execute(framecmd::OpenRecipe);
  auto* bread = dynamic_cast<CRecipeDoc*>(items->ActiveDocument());
  ASSERT_NE(bread, nullptr) << prompts.All().toStdString();

  const auto open = [&](const char* viewClass) -> CAnalysisReportView* {
    CChildFrame* window = items->ShowView(*bread, QString::fromLatin1(viewClass));
    if (!window) return nullptr;
    window->resize(700, 500);
    QApplication::processEvents();
    EXPECT_EQ(frame.MdiArea()->activeSubWindow(), window) << viewClass;
    return dynamic_cast<CAnalysisReportView*>(window->GetActiveView());
  };
  const struct {
    const char* viewClass;
    const char* caption;
  } grids[] = {
      {"CRecipeSpreadsheetReportView", "Spreadsheet: Banana bread"},
      {"CRecipeSpreadsheetLabelRoundedReportView", "Spreadsheet (Label Rounded): Banana bread"},
      {"CRecipeMultiColumnReportView", "Multi Column: Banana bread"},
      {"CRecipeBarGraphReportView", "Bar Graph - RDA/AI: Banana bread"},
      {"CRecipeCaloriesAndFatsBarGraphReportView", "Calories and Fats: Banana bread"},
      {"CRecipeSingleNutrientReportView", "Single Nutrient: Banana bread"},
  };
  for (const auto& kind : grids) {
    SCOPED_TRACE(kind.viewClass);
    CAnalysisReportView* view = open(kind.viewClass);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->GetFrameWnd()->windowTitle(), QString::fromLatin1(kind.caption));
    CReportControl* grid = view->GetReportControl();
    ASSERT_NE(grid, nullptr);
    EXPECT_TRUE(grid->isVisible());
    EXPECT_GT(grid->GetModel().GetColumnCount(), 1);
    EXPECT_GT(ShownRows(*grid), 1);
  }

  // The single nutrient window lists the nutrients and reports the chosen one.
  auto* single = dynamic_cast<CSingleNutrientReportView*>(open("CRecipeSingleNutrientReportView"));
  ASSERT_NE(single, nullptr);
  ASSERT_NE(single->GetOptionForm(), nullptr);
  EXPECT_GT(single->GetOptionForm()->List()->count(), 10);
  EXPECT_NE(single->GetOptionForm()->GetSelectedNutrientKey(), -1);

  // The spreadsheet scrolled sideways: its item names stay in place.
  auto* sheet = dynamic_cast<CSpreadsheetReportView*>(open("CRecipeSpreadsheetReportView"));
  ASSERT_NE(sheet, nullptr);
  CReportControl& grid = *sheet->GetReportControl();
  QTreeView* names = grid.GetFrozenView();
  ASSERT_NE(names, nullptr);
  EXPECT_TRUE(names->isVisible());
  const QModelIndex first = grid.GetItemModel().index(0, 0);
  const QPoint before = names->viewport()->mapToGlobal(names->visualRect(first).topLeft());
  ASSERT_GT(grid.horizontalScrollBar()->maximum(), 0);
  grid.horizontalScrollBar()->setValue(grid.horizontalScrollBar()->maximum());
  QApplication::processEvents();
  EXPECT_LT(grid.columnViewportPosition(0), 0);
  EXPECT_EQ(names->viewport()->mapToGlobal(names->visualRect(first).topLeft()), before);

  // MyPlate once the recipe compares with a profile: the pattern's rows.
  RegisterPersonObjectTypes();
  bread->GetRecipe()->SetCompareStandardProfile(ObjectKey(kStandardMale31To50, 1, ObjStandardProfile));
  CAnalysisReportView* plate = open("CRecipeMyPyramidReportView");
  ASSERT_NE(plate, nullptr);
  EXPECT_EQ(plate->GetFrameWnd()->windowTitle(), QStringLiteral("MyPlate: Banana bread"));
  ASSERT_NE(plate->GetReportControl(), nullptr);
  EXPECT_GT(ShownRows(*plate->GetReportControl()), 1);

  // The program ends with its windows open.
  program.Finish();
}

VARDOLIN_DB_TEST_SUITE(AnalysisWindowProgramTest);

}  // namespace
