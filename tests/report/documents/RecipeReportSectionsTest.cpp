// The recipe report's sections without a database: the factory, what each section's printer
// gets, which sections have content under the product's features, the lines and rows they
// build from the fixture recipe, and the report printed to PDF.
#include <set>
#include <vector>

#include "LoggedPieSection.h"
#include "RecipeReportFixture.h"
#include "RecordingGridPrinter.h"
#include "ReportPdfPrinter.h"
#include "food/FoodlistItem.h"
#include "person/PersonTypes.h"
#include "platform/MetricsCanvas.h"
#include "report/analysis/CaloriesAndFatsPieChartReportHandler.h"
#include "report/documents/CaloriesAndFatsPieChartReportSection.h"
#include "report/framework/IReportGridPrinter.h"
#include "report/framework/ParagraphReportHandler.h"
#include "support/FeatureFlagsContext.h"
#include "support/PdfTools.h"

using namespace recipereporttest;
using reportdocuments::kSectionFailedText;

namespace {

class recipe_report_sections : public ::testing::Test, public RecipeReportEnvironment {
 protected:
  void SetUp() override {
    Install();
    reportframework::SetReportGridPrinterMaker(reportframework::MakeReportSectionGridPrinter);
    // The fixture's nutrients have no categories to group them by.
    Prefs().ShowNutrientCategories = 0;
    // A recipe's compare-to profile is the person library's: known before the recipe is made.
    RegisterPersonObjectTypes();
    document = std::make_unique<CRecipeDoc>(ApplePie());
    handler.Initialize(document.get());
  }
  void TearDown() override {
    reportframework::SetReportGridPrinterMaker({});
    Uninstall();
  }
  CRecipe& Pie() { return *document->GetRecipe(); }

  std::unique_ptr<CRecipeDoc> document;
  RecipeReportHandler handler;
};

}  // namespace

TEST_F(recipe_report_sections, TheFactoryMakesEachRecipeIdAndRefusesOthers) {
  for (int id = 31; id <= 56; ++id) {
    SCOPED_TRACE(id);
    std::unique_ptr<CReportSection> section = reportdocuments::CreateRecipeReportSection(&handler, id);
    ASSERT_NE(section, nullptr);
    EXPECT_EQ(section->GetId(), id);
    // The label page and the pie charts draw themselves, each from the top of a page, and
    // MyPlate's page is its own.
    const bool drawn = id == 46 || id == 52;
    EXPECT_EQ(section->IsGridSection(), !drawn);
    EXPECT_EQ((section->GetFlags() & CReportSection::kStartsPage) != 0, drawn || id == 56);
  }
  EXPECT_TRUE(Shown().isEmpty());

  // Ids of other reports make none.
  for (const int id : {30, 57, 2, 71}) {
    SCOPED_TRACE(id);
    EXPECT_EQ(reportdocuments::CreateRecipeReportSection(&handler, id), nullptr);
    EXPECT_EQ(Shown(), QStringList{QString::fromLatin1(kSectionFailedText)});
  }
}

using documentreporttest::RecordingGridPrinter;

TEST_F(recipe_report_sections, WhatTheGridSectionsTellTheirPrinters) {
  reportframework::SetReportGridPrinterMaker([] { return std::make_unique<RecordingGridPrinter>(); });
  Choose({});
  handler.Build({32, 33, 34, 47, 48, 49, 50, 51, 53, 54, 55});
  const struct {
    int id;
    int leadingColumns;
    bool breakColumns;  // columns that do not fit go on to a page of their own
    bool groups;        // the multi-column lists keep their column groups whole
    int rowsWithTitle;
  } cases[] = {
      // Among the item and analysis grids only the Nutrients repeat no column on their blocks.
      {32, 1, true, false, 3}, {33, 1, true, false, 3}, {34, 0, true, true, 3},   {47, 1, true, false, 3},
      {48, 1, true, false, 3}, {49, 0, true, true, 3},  {50, 0, false, false, 3}, {51, 0, false, false, 3},
      {53, 0, true, false, 3}, {54, 0, true, false, 6}, {55, 0, true, false, 6},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.id);
    CReportControlSection* section = handler.GridSection(c.id);
    ASSERT_NE(section, nullptr);
    auto* printer = dynamic_cast<RecordingGridPrinter*>(section->GetPrinter());
    ASSERT_NE(printer, nullptr);
    EXPECT_EQ(section->GetLeadingColumns(), c.leadingColumns);
    EXPECT_EQ(printer->breakColumns, c.breakColumns);
    EXPECT_EQ(printer->groupSize != -1, c.groups);
    EXPECT_EQ(section->GetMinRowsOnFirstPage(), c.rowsWithTitle);
  }
}

TEST_F(recipe_report_sections, WhichSectionsHaveContent) {
  const struct {
    const char* name;
    std::vector<int> chosen;
    int featureFlags;
    int auditTrail;
    std::set<int> content;
  } cases[] = {
      // Statements, claims and percent weights are features this product does not offer.
      {"this product", {31, 37, 41, 42, 43, 44, 45, 47}, 4, 1, {31, 37, 38, 41, 47, 54, 55}},
      {"every feature, no audit trail",
       {31, 37, 41, 42, 43, 44, 45, 47},
       5,
       0,
       {31, 37, 38, 42, 43, 44, 45, 47, 54, 55}},
      // The label-rounded spreadsheet follows 48, the other 47; 53's narrow tables always print.
      {"the others",
       {32, 34, 35, 36, 39, 40, 46, 48, 49, 50, 51, 52, 53},
       4,
       0,
       {32, 34, 35, 36, 39, 40, 46, 48, 49, 50, 51, 52, 53, 54, 55}},
      {"nothing chosen", {}, 5, 1, {54, 55}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    CReportSectionChoiceList list(reportdocuments::kRecipeReportKind);
    for (const int id : c.chosen) list.AddReportSectionChoice(CReportSectionChoice(id, true, QString::number(id)));
    Prefs().SetReportInfoList(reportdocuments::kRecipeReportKind, true, list);
    Prefs().ShowAuditTrail = c.auditTrail;
    FeatureFlagsContext features(c.featureFlags);
    std::set<int> content;
    for (int id = 31; id <= 55; ++id) {
      CReportSection* section = handler.Section(id);
      ASSERT_NE(section, nullptr) << id;
      if (section->IsSelected(0)) content.insert(id);
    }
    EXPECT_EQ(content, c.content);
  }
  // The costs part of the yields section never has content in a recipe report.
  Choose({35});
  EXPECT_TRUE(handler.Section(35)->IsSelected(1));
  EXPECT_FALSE(handler.Section(35)->IsSelected(2));
}

TEST_F(recipe_report_sections, RecipeInfoRowsFollowShowCostAndEndWithTheYieldAdjustments) {
  const struct {
    int showCost;
    QStringList rows;
  } cases[] = {
      {0, {"Apple Pie", "Number of Servings: 8  (50 g per serving)", "Weight: 400.00 g ", ""}},
      // The cost line is there, empty for a recipe without cost.
      {1, {"Apple Pie", "Number of Servings: 8  (50 g per serving)", "Weight: 400.00 g ", "", ""}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.showCost);
    Prefs().ShowCost = c.showCost;
    handler.Build({31});
    EXPECT_EQ(Rows(*handler.GridSection(31)->GetReportControl()), c.rows);
  }
  Pie().SetYieldAdjustment(0, 0, 10, -2, true);
  handler.Build({31});
  EXPECT_EQ(Rows(*handler.GridSection(31)->GetReportControl()).last(), QStringLiteral("Moisture Loss: 10.00%\n"));
}

TEST_F(recipe_report_sections, PreparationMethodBringsItsInstructionsAndEmptyCells) {
  Choose({37});
  handler.Build({37});
  EXPECT_EQ(handler.Sections().GetChosenIds().ToString(), QStringLiteral("37,38"));
  // The instructions print with the method, though 38 itself was not chosen.
  EXPECT_TRUE(handler.Section(38)->IsSelected(0));

  reportframework::IReportGrid& method = *handler.GridSection(37)->GetReportControl();
  EXPECT_EQ(Captions(method),
            (QStringList{"Preparation Time", "Cook Time", "Cook Temperature", "Cook Method", "Pan Size"}));
  // Empty texts still make the one row, a cell per column.
  EXPECT_EQ(Rows(method), QStringList{"||||"});
  EXPECT_EQ(Rows(*handler.GridSection(38)->GetReportControl()), QStringList{""});

  QString text;
  handler.Section(38)->GetExportText(text, '\t');
  EXPECT_EQ(text, QString());
}

TEST_F(recipe_report_sections, InstructionsWrapAtThePrintedColumnWidth) {
  const QString longWord = QString(60, QLatin1Char('x'));
  Pie().SetPreparationInstructions(
      QStringLiteral("Peel and slice the apples, toss them with the sugar and the spices, and fill the crust "
                     "evenly.\r\nBake ") +
      longWord + QStringLiteral(" until golden."));
  const int pageWidth = 300;
  handler.Build({37}, pageWidth);
  reportframework::IReportGrid& grid = *handler.GridSection(38)->GetReportControl();
  const QStringList rows = Rows(grid);
  ASSERT_GE(rows.size(), 5);

  // The text column takes the grid's printed width; its text leaves the cell's margins free.
  ASSERT_EQ(grid.GetModel().GetColumnCount(), 1);
  const int column = grid.GetModel().GetColumn(0)->GetWidth();
  EXPECT_EQ(column, reportdocuments::PrintedGridWidth(pageWidth));
  const int room = column - 2 * CTARQReportPaintManager::kTextMargin;
  reportdocuments::ParagraphCanvas canvas;
  const platform::ScopedCanvasFont font(canvas, CParagraphReportHandler::ReportCanvasFont());

  const int bake = rows.indexOf(QStringLiteral("Bake "));
  ASSERT_GT(bake, 0) << rows.join(QLatin1Char('/')).toStdString();
  // CR LF ends the first paragraph; every line of it fits, and none could take the next word.
  EXPECT_TRUE(rows[bake - 1].endsWith(QStringLiteral("evenly.")));
  for (int i = 0; i < bake; ++i) {
    SCOPED_TRACE(rows[i].toStdString());
    EXPECT_LE(canvas.TextExtent(rows[i]).width(), room);
    if (i + 1 < bake) {
      EXPECT_GT(canvas.TextExtent(rows[i] + rows[i + 1].section(QLatin1Char(' '), 0, 0)).width(), room);
    }
  }
  // A word wider than the column stands whole on its line; the words after it go on.
  EXPECT_EQ(rows[bake + 1], longWord + QLatin1Char(' '));
  EXPECT_EQ(rows[bake + 2], QStringLiteral("until golden."));
}

TEST_F(recipe_report_sections, IngredientsByPercentWeightInStatementOrder) {
  Choose({45});
  handler.Build({45});
  reportframework::IReportGrid& grid = *handler.GridSection(45)->GetReportControl();
  EXPECT_EQ(Captions(grid), (QStringList{"Percentage", "Ingredient"}));
  // The crust's ingredients follow it, five blanks deeper in both columns.
  EXPECT_EQ(Rows(grid), (QStringList{"75.000000|Apple", "25.000000|Crust", "     18.750000|     Flour",
                                     "     6.250000|     Butter"}));
  // Chosen, yet this product offers no percent weights: nothing prints.
  EXPECT_FALSE(handler.Section(45)->IsSelected(0));
}

TEST_F(recipe_report_sections, ClaimsWithoutAnyClaimAreThreeEmptyLines) {
  handler.Build({44});
  // The disclosure (none), the line break pair after it, then the last line the layout adds.
  EXPECT_EQ(Rows(*handler.GridSection(44)->GetReportControl()), (QStringList{"", "", ""}));
}

TEST_F(recipe_report_sections, TheItemGridKeepsItsExpandedRowsAndRowPositionOverARefresh) {
  CPrimaryDisplayColsInfo& columns = Prefs().PrimaryDisplayColsInfo;
  for (int i = 0; i < columns.GetDefinitionCount(); ++i) columns.SetShown(i, i == 0);
  Prefs().NutrientsDisplayColsInfo.ClearOrder();
  handler.Build({32});
  reportframework::IReportGrid& grid = *handler.GridSection(32)->GetReportControl();
  reportframework::ReportModel& model = grid.GetModel();
  EXPECT_EQ(Rows(grid), (QStringList{"Apple", "Crust"}));

  // The user opens the crust and selects the row below the apple.
  model.SetSelectionEnabled(true);
  model.GetRecord(1)->SetExpanded(true);
  model.SelectRecord(model.GetRecord(1), true);
  ASSERT_EQ(Rows(grid), (QStringList{"Apple", "Crust", ">Flour", ">Butter"}));

  // An item added at the top moves the rows down.
  std::unique_ptr<CBaseFoodInterface> food = IngredientBuilder().Name(QStringLiteral("Sugar")).Basis(100).Build();
  std::unique_ptr<CFoodlistItem> sugar = Pie().AllocItem(food->GetObjectKey());
  sugar->SetFood(std::move(food));
  sugar->SetAmount(CQuantityMeasure(20, kGram));
  ASSERT_TRUE(Pie().AddItem(sugar, 1, 0));
  handler.GetReportSectionList().RefreshSections(1);

  EXPECT_EQ(Rows(grid), (QStringList{"Sugar", "Apple", "Crust", ">Flour", ">Butter"}));
  // The selection stays on the row position, not on the item.
  const std::vector<reportframework::ReportRecord*> selected = model.GetSelectedRecords();
  ASSERT_EQ(selected.size(), 1u);
  EXPECT_EQ(selected[0]->GetItem(0)->GetCaption(), QStringLiteral("Apple"));
}

TEST_F(recipe_report_sections, WhatTheSectionsThatReadMoreSayWhenTheyCannot) {
  // No connection to read the HACCP points: the error is shown and the section has no rows.
  handler.Build({40});
  EXPECT_TRUE(Rows(*handler.GridSection(40)->GetReportControl()).isEmpty());
  const QStringList shown = Shown();
  ASSERT_EQ(shown.size(), 1);
  EXPECT_TRUE(shown[0].contains(QStringLiteral("Failed to open the database connection."))) << shown[0].toStdString();

  // A recipe without a label page has no facts panel to show.
  handler.Build({46});
  EXPECT_EQ(Shown(), QStringList{"Failed to create label"});
}

namespace {
using RecipePieSection = documentreporttest::LoggedPieSection<CRecipeCaloriesAndFatsPieChartReportSection,
                                                              CRecipeCaloriesAndFatsPieChartReportHandler>;

class recipe_report_pdf : public recipe_report_sections {
 protected:
  void SetUp() override {
    recipe_report_sections::SetUp();
    if (!documentreporttest::ReportPdfPrinter::CanReadPdf()) GTEST_SKIP() << "pdftotext (poppler-utils) missing";
    documentreporttest::ReportPdfPrinter::UseFixedPageFrame(Prefs());
    view.SetViewDocument(document.get());
    view.Handler().Initialize(document.get());
  }
  // Prints the report to a PDF file of the test's folder through the file choice.
  QString PrintToPdf() { return pdf.Print(view, QStringLiteral("recipe.pdf")); }

  documentreporttest::ReportPdfPrinter pdf;
  RecipeReportView view;
};
}  // namespace

TEST_F(recipe_report_pdf, TheDefaultSectionsPrintInTheirOrder) {
  QString ordered, selected;
  GetDefaultReportSectionTexts(reportdocuments::kRecipeReportKind, 30, 57, ordered, selected);
  ASSERT_EQ(selected, QStringLiteral("31,32,34,39"));
  Choose({31, 32, 34, 39});
  const QString text = testsupport::PdfPageText(PrintToPdf());
  const QStringList order{
      "Apple Pie",  "Number of Servings: 8", "Recipe", "Apple", "Crust", "Nutrients", "Total Fat", "Notes",
      "Serve warm."};
  qsizetype at = 0;
  for (const QString& part : order) {
    const qsizetype found = text.indexOf(part, at);
    EXPECT_GE(found, 0) << part.toStdString() << " after " << at << " in\n" << text.toStdString();
    if (found >= 0) at = found + part.size();
  }
  EXPECT_TRUE(Shown().isEmpty());
}

TEST_F(recipe_report_pdf, ChosenRecipeItemsAreReadiedButNeverPrint) {
  Choose({31, 33});
  const QString text = testsupport::PdfPageText(PrintToPdf());
  EXPECT_TRUE(text.contains(QStringLiteral("Apple Pie")));
  EXPECT_FALSE(text.contains(QStringLiteral("Recipe Items")));
  CReportControlSection* items = view.Handler().GridSection(33);
  ASSERT_NE(items, nullptr);
  QString title;
  items->GetTitle(title);
  EXPECT_EQ(title, QStringLiteral("Recipe Items"));
  EXPECT_TRUE(items->IsSelected(0));
  EXPECT_EQ(items->GetReportControl()->GetModel().GetColumnCount(), 0);
  EXPECT_FALSE(items->HasData());
}

TEST_F(recipe_report_pdf, TheLabelAndThePiesEachEndTheirPageAndEachJobHasItsPieHandler) {
  GiveLabel(Pie());
  QStringList log;
  view.Handler().sectionMaker = [&log](CDocumentReportHandler* owner, int id) -> std::unique_ptr<CReportSection> {
    if (id != 52) return nullptr;
    return std::make_unique<RecipePieSection>(owner, log);
  };
  Choose({31, 52, 39, 46, 34});

  const QString path = PrintToPdf();
  // Recipe Info; the pies; Notes on a new page; the label on a page of its own; Nutrients.
  ASSERT_EQ(testsupport::PdfPageCount(path), 5);
  QStringList pages;
  for (int page = 1; page <= 5; ++page) pages << testsupport::PdfPageText(path, page);
  EXPECT_TRUE(pages[0].contains(QStringLiteral("Apple Pie")));
  EXPECT_TRUE(pages[1].contains(QStringLiteral("Source of Total Calories")));
  EXPECT_FALSE(pages[1].contains(QStringLiteral("Notes")));
  EXPECT_TRUE(pages[2].contains(QStringLiteral("Serve warm.")));
  EXPECT_TRUE(pages[3].contains(QStringLiteral("INGREDIENTS: Apple")));
  EXPECT_FALSE(pages[3].contains(QStringLiteral("Nutrients")));
  EXPECT_TRUE(pages[4].contains(QStringLiteral("Nutrients")));
  EXPECT_EQ(log, (QStringList{"made 1", "deleted 1"}));

  PrintToPdf();
  EXPECT_EQ(log, (QStringList{"made 1", "deleted 1", "made 2", "deleted 2"}));
}

TEST_F(recipe_report_pdf, MyPlatePrintsOnAPageOfItsOwnAgainstTheRecipesProfile) {
  Pie().SetCompareStandardProfile(ObjectKey(kStandardMale31To50, 1, ObjStandardProfile));
  Choose({31, 56});
  const QString path = PrintToPdf();
  ASSERT_EQ(testsupport::PdfPageCount(path), 2);
  EXPECT_TRUE(testsupport::PdfPageText(path, 1).contains(QStringLiteral("Apple Pie")));
  EXPECT_TRUE(
      testsupport::PdfPageText(path, 2).contains(QStringLiteral("Apple Pie Compared to DRI Male (31-50 years)")));
  EXPECT_TRUE(Shown().isEmpty());
}
