// The analysis windows of the example recipe and of a stored person in the started window
// program with the item families on, on both backends: each opens on its document through the
// program's own report views and shows its report (a grid with rows, the single nutrient's list
// and chosen nutrient, MyPlate's values once the recipe compares with a profile); the
// spreadsheet keeps the item names in place while it scrolls sideways; the person's windows
// name her beside the recommendation boxes and in the bar graph's comparison.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QDockWidget>
#include <QLabel>
#include <QListWidget>
#include <QMdiArea>
#include <QScrollBar>
#include <QTest>

#include "ItemProgramSupport.h"
#include "app/BaseFoodDocument.h"
#include "app/RecipeDoc.h"
#include "food/Recipe.h"
#include "food/TestMeasures.h"
#include "frame/TARQAppWindows.h"
#include "frame/TARQMainFrame.h"
#include "frame/WindowProgram.h"
#include "person/Person.h"
#include "person/PersonTypes.h"
#include "report/analysis/AnalysisReportView.h"
#include "report/analysis/BarGraphReportView.h"
#include "report/analysis/MultiColumnReportView.h"
#include "report/analysis/MyPyramidReportView.h"
#include "report/analysis/SingleNutrientReportView.h"
#include "report/analysis/SpreadsheetReportView.h"
#include "report/framework/ReportControl.h"
#include "support/DbTest.h"
#include "support/PersonBuilders.h"
#include "support/ProfileBuilder.h"
#include "windowbase/ChildFrame.h"

namespace {

// The standard profile of men of 31 to 50 years.
constexpr int kStandardMale31To50 = 900;

// The grid's rows, the hidden ones of collapsed rows left out.
int ShownRows(CReportControl& grid) { return static_cast<int>(grid.GetModel().GetVisibleRows().size()); }

// A window kind: its view class and caption format (%1 the document's item).
struct WindowKind {
  const char* viewClass;
  const char* caption;
};

class AnalysisWindowProgramTest : public ItemProgramDbTest {
 protected:
  // Starts the program; the items stored, File > Open of the command opens the named one.
  void StartAndOpen(frame::WindowProgram& program, void (*store)(CTARQApp&), int openCommand, const QString& name) {
    ASSERT_TRUE(program.Start()) << prompts.All().toStdString();
    items = program.ItemWindows();
    ASSERT_NE(items, nullptr);
    items->Frame().setGeometry(0, 0, 1100, 800);
    store(app);
    if (HasFatalFailure()) return;
    OpenItem(*items, openCommand, name, document);
  }
  // The document's window of the view class, in front: its analysis view.
  CAnalysisReportView* Open(const char* viewClass) {
    CChildFrame* window = items->ShowView(*document, QString::fromLatin1(viewClass));
    if (!window) return nullptr;
    window->resize(700, 500);
    QApplication::processEvents();
    EXPECT_EQ(items->Frame().MdiArea()->activeSubWindow(), window) << viewClass;
    return dynamic_cast<CAnalysisReportView*>(window->GetActiveView());
  }
  // Each kind's window under its caption, its grid showing a report of rows.
  void ExpectReports(std::initializer_list<WindowKind> kinds) {
    for (const WindowKind& kind : kinds) {
      SCOPED_TRACE(kind.viewClass);
      CAnalysisReportView* view = Open(kind.viewClass);
      ASSERT_NE(view, nullptr);
      EXPECT_EQ(view->GetFrameWnd()->windowTitle(), QString::fromLatin1(kind.caption).arg(document->GetItemName()));
      CReportControl* grid = view->GetReportControl();
      ASSERT_NE(grid, nullptr);
      EXPECT_TRUE(grid->isVisible());
      EXPECT_GT(grid->GetModel().GetColumnCount(), 1);
      EXPECT_GT(ShownRows(*grid), 1);
    }
  }

  frame::CTARQAppWindows* items = nullptr;
  CBaseFoodDocument* document = nullptr;
};

TEST_P(AnalysisWindowProgramTest, TheExampleRecipesAnalysisWindowsShowTheirReports) {
  frame::WindowProgram program(app, &prompts.service);
  ASSERT_NO_FATAL_FAILURE(
      StartAndOpen(program, &StoreExampleItems, framecmd::OpenRecipe, QStringLiteral("Banana bread")));
  auto* bread = dynamic_cast<CRecipeDoc*>(document);
  ASSERT_NE(bread, nullptr);
  ExpectReports({
      {"CRecipeSpreadsheetReportView", "Spreadsheet: %1"},
      {"CRecipeSpreadsheetLabelRoundedReportView", "Spreadsheet (Label Rounded): %1"},
      {"CRecipeMultiColumnReportView", "Multi Column: %1"},
      {"CRecipeBarGraphReportView", "Bar Graph - RDA/AI: %1"},
      {"CRecipeCaloriesAndFatsBarGraphReportView", "Calories and Fats: %1"},
      {"CRecipeSingleNutrientReportView", "Single Nutrient: %1"},
  });
  EXPECT_EQ(bread->GetItemName(), QStringLiteral("Banana bread"));

  // The single nutrient window lists the nutrients and reports the chosen one.
  auto* single = dynamic_cast<CSingleNutrientReportView*>(Open("CRecipeSingleNutrientReportView"));
  ASSERT_NE(single, nullptr);
  ASSERT_NE(single->GetOptionForm(), nullptr);
  EXPECT_GT(single->GetOptionForm()->List()->count(), 10);
  EXPECT_NE(single->GetOptionForm()->GetSelectedNutrientKey(), -1);

  // The spreadsheet scrolled sideways: its item names stay in place.
  auto* sheet = dynamic_cast<CSpreadsheetReportView*>(Open("CRecipeSpreadsheetReportView"));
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
  CAnalysisReportView* plate = Open("CRecipeMyPyramidReportView");
  ASSERT_NE(plate, nullptr);
  EXPECT_EQ(plate->GetFrameWnd()->windowTitle(), QStringLiteral("MyPlate: Banana bread"));
  ASSERT_NE(plate->GetReportControl(), nullptr);
  EXPECT_GT(ShownRows(*plate->GetReportControl()), 1);

  // The program ends with its windows open.
  program.Finish();
}

// ---- A person -----------------------------------------------------------------------------------

// The example ingredients and a person whose diet log holds one included day of two of them and
// a day left out of the analysis.
void StoreExamplePerson(CTARQApp& app) {
  const daxLayer::ConnectionPtr conn = app.OpenDatabaseConnection();
  ASSERT_TRUE(conn);
  ExampleData data = ReadExampleData(testsupport::SourcePath(QStringLiteral("examples")));
  ASSERT_GE(data.ingredients.size(), 2u);
  QString error;
  for (auto& ingredient : data.ingredients) ASSERT_EQ(ingredient->SaveToDB(conn, error), 0) << error.toStdString();
  using namespace testsupport;
  constexpr int kMonday = 2100001;
  constexpr int kTuesday = 2100002;
  std::unique_ptr<CPerson> person =
      PersonBuilder()
          .Names(QStringLiteral("Ann"), QStringLiteral("Lee"))
          .Profile(MakeProfile(30, 1, 60, 170.18, 1))
          .Day(kMonday, QStringLiteral("Monday"), Utc(2011, 5, 16))
          .Day(kTuesday, QStringLiteral("Tuesday"), Utc(2011, 5, 17), false)
          .Food(MealFood(data.ingredients[0]->Clone(), 100, testMeasures::Gram, mealtype::Breakfast, kMonday))
          .Food(MealFood(data.ingredients[1]->Clone(), 50, testMeasures::Gram, mealtype::Lunch, kMonday))
          .Food(MealFood(data.ingredients[1]->Clone(), 80, testMeasures::Gram, mealtype::Lunch, kTuesday))
          .Build();
  ASSERT_EQ(person->SaveToDB(conn, error), 0) << error.toStdString();
}

TEST_P(AnalysisWindowProgramTest, APersonsAnalysisWindowsShowTheirReportsAndNameThePerson) {
  frame::WindowProgram program(app, &prompts.service);
  ASSERT_NO_FATAL_FAILURE(StartAndOpen(program, &StoreExamplePerson, framecmd::OpenPerson, QStringLiteral("Ann Lee")));
  const QString name = document->GetItemName();
  ExpectReports({
      {"CPersonSpreadsheetReportView", "Spreadsheet: %1"},
      {"CPersonMultiColumnReportView", "Multi Column: %1"},
      {"CRecommendationsReportView", "Recommendations: %1"},
      {"CPersonSingleNutrientReportView", "Single Nutrient: %1"},
      {"CPersonBarGraphReportView", "Bar Graph - RDA/AI: %1"},
      {"CPersonCaloriesAndFatsBarGraphReportView", "Calories and Fats: %1"},
      {"CPersonMyPyramidReportView", "MyPlate: %1"},
  });
  EXPECT_EQ(name, QStringLiteral("Ann Lee"));

  // The spreadsheet's names stay in place.
  auto* sheet = dynamic_cast<CSpreadsheetReportView*>(Open("CPersonSpreadsheetReportView"));
  ASSERT_NE(sheet, nullptr);
  ASSERT_NE(sheet->GetReportControl()->GetFrozenView(), nullptr);
  EXPECT_TRUE(sheet->GetReportControl()->GetFrozenView()->isVisible());

  // Multi-column: the person's name beside "Recommendation Values for:", no per-serving boxes;
  // the recommendations window shows none of the boxes.
  auto* columns = dynamic_cast<CMultiColumnReportView*>(Open("CPersonMultiColumnReportView"));
  ASSERT_NE(columns, nullptr);
  CMultiColumnReportFormView* strip = columns->GetOptionForm();
  ASSERT_NE(strip, nullptr);
  EXPECT_TRUE(strip->RcmdBox()->isVisibleTo(strip));
  EXPECT_EQ(strip->RcmdBox()->text(), QStringLiteral("Recommendation Values for:"));
  EXPECT_EQ(strip->ProfileName()->text(), name);
  EXPECT_FALSE(strip->PerServingBox()->isVisibleTo(strip));
  auto* recommendations = dynamic_cast<CMultiColumnReportView*>(Open("CRecommendationsReportView"));
  ASSERT_NE(recommendations, nullptr);
  ASSERT_NE(recommendations->GetOptionForm(), nullptr);
  EXPECT_FALSE(recommendations->GetOptionForm()->RcmdBox()->isVisibleTo(recommendations->GetOptionForm()));
  EXPECT_FALSE(recommendations->GetOptionForm()->ProfileName()->isVisibleTo(recommendations->GetOptionForm()));

  // The bar graph compares the diet log with the person: with one included day the subject is
  // that day; with more, the average of the days.
  auto* bars = dynamic_cast<CBarGraphReportView*>(Open("CPersonBarGraphReportView"));
  ASSERT_NE(bars, nullptr);
  EXPECT_EQ(bars->GetCompareTargetText(), name);
  EXPECT_EQ(bars->GetCompareSubjectText(), QStringLiteral("Monday"));
  auto* pane = bars->GetOptionForm() ? qobject_cast<QDockWidget*>(bars->GetOptionForm()->parentWidget()) : nullptr;
  ASSERT_NE(pane, nullptr);
  EXPECT_EQ(pane->windowTitle(), bars->GetCompareSubjectText() + QStringLiteral(" compared to ") + name);

  program.Finish();
}

VARDOLIN_DB_TEST_SUITE(AnalysisWindowProgramTest);

}  // namespace
