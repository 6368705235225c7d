// The section handlers of document reports: the foodlist records, the foodlist section's
// columns, the bar-graph paint manager, word wrapping, and the text sections (notes, ingredient
// and allergen statements, yields, measures and costs).
#include <gtest/gtest.h>

#include <memory>

#include "ColumnTestSupport.h"
#include "ReportCoreFakes.h"
#include "app/BaseFoodDocument.h"
#include "food/FoodlistItem.h"
#include "food/Recipe.h"
#include "platform/MetricsCanvas.h"
#include "platform/Prompt.h"
#include "report/framework/AllergenStatementReportHandler.h"
#include "report/framework/BargraphReportControlHandler.h"
#include "report/framework/FoodlistDocumentReportControlHandler.h"
#include "report/framework/FoodlistItemColumnProperties.h"
#include "report/framework/FoodlistReport.h"
#include "report/framework/IngredientStatementReportHandler.h"
#include "report/framework/NotesReportHandler.h"
#include "report/framework/ReportGrid.h"
#include "report/framework/ReportModel.h"
#include "report/framework/YieldsMeasuresCostsReportHandler.h"
#include "settings/ReportInfoList.h"
#include "settings/ReportSectionInfo.h"
#include "support/ItemBuilders.h"
#include "util/LongVector.h"

using namespace columntest;
using namespace reportcoretest;
using reportframework::ReportGrid;
using reportframework::ReportRecord;

namespace {

// A foodlist line standing for a food it owns.
class OwnedFoodRow : public CFoodlistItem {
 public:
  // The base gets a null pointer and the food arrives afterwards by SetFood as a unique_ptr. A
  // test that keeps the row alive therefore keeps the whole recipe tree under it alive too.
  OwnedFoodRow(int key, int type, std::unique_ptr<CBaseFoodInterface> food) : CFoodlistItem(key, 1, type, nullptr) {
    SetFood(std::move(food));
  }
  int GetObjectType() const override { return ObjRecipeItem; }
  // Gives no copy, so these rows suit only tests whose code path does not clone its items.
  std::unique_ptr<CFoodlistItem> CloneWithNewKeys(const daxLayer::ConnectionPtr&) const override { return nullptr; }
};

// Both the recipe items and the documents of the tests below use it. The measure of one gram
// weighing 1 lets a recipe take the food by kGram.
std::unique_ptr<CBaseFoodInterface> PlainIngredient(int key, const QString& name) {
  return IngredientBuilder(key).Name(name).Basis(100).Measure(1, kGram, 1).Build();
}

// A grid handler with the item name column.
class NameColumnContext : public FakeSectionHandler {
 public:
  // The name column is the only one added here, and Names() relies on it: it reads item 0 of each
  // record.
  NameColumnContext() { GetColumnHandler().AddColumnProperties(std::make_unique<CFoodlistItemNameColumnProperties>()); }
};

// Flattens the record tree into captions, parent before children, with one '>' for each level of
// depth. Stock at the top with Salt below it gives "Stock", ">Salt", so one list comparison checks
// both order and nesting.
QStringList Names(const reportframework::ReportModel& model) {
  QStringList names;
  // A std::function rather than auto, because the lambda calls itself and needs a name it can
  // capture. It captures by reference, so it must not outlive this function.
  std::function<void(const ReportRecord&, const QString&)> walk = [&](const ReportRecord& record,
                                                                      const QString& indent) {
    names << indent + record.GetItem(0)->GetCaption();
    for (int i = 0; i < record.GetChildCount(); ++i) walk(*record.GetChild(i), indent + QLatin1Char('>'));
  };
  for (int i = 0; i < model.GetRecordCount(); ++i) walk(*model.GetRecord(i), QString());
  return names;
}

// A document report handler of a report kind.
class KindReportHandler : public FakeDocumentReportHandler {
 public:
  // Answers from the public field, so a test can move the same handler to another report kind
  // between two checks.
  int GetReportKind() override { return kind; }
  // Only records the flags and rebuilds nothing, so a test sees exactly what a section forwarded
  // to its owner.
  void Refresh(int flags) override { refreshes.push_back(flags); }
  int kind = 1;
  std::vector<int> refreshes;
};

class SectionHandlersTest : public ColumnTest {
 protected:
  void SetUp() override {
    ColumnTest::SetUp();
    // Each test starts from an all-zero font description, so no font set earlier can change the
    // text widths.
    Prefs().ReportFont = LOGFONT{};
  }
  // Sets the user's selected sections of a kind.
  void Select(int kind, std::initializer_list<int> ids) {
    // Each call builds a list of its own for the kind, so an id that should stay selected has to
    // be named again, as 73 is in the costs test.
    CReportSectionChoiceList list(kind);
    for (const int id : ids) list.AddReportSectionChoice({id, true, ReportSectionId2Text(id, kind)});
    Prefs().SetReportInfoList(kind, true, list);
  }
  static QStringList Rows(const TextListRows& rows) {
    QStringList lines;
    for (int i = 0; i < rows.GetCount(); ++i) lines << rows.GetAt(i).GetText();
    return lines;
  }
};

}  // namespace

TEST_F(SectionHandlersTest, FoodlistRecordsNestShareAndNumberPerBuild) {
  // Soup holds Salt and Stock; Stock (display mode as set) holds Salt again and Water.
  auto build = [](int stockMode) {
    // Stock is built first because it is moved into Soup below. The two Salts are separate objects
    // with the same key 2000001, so a repeated food cannot be recognised by comparing pointers.
    auto stock = RecipeBuilder(3000001)
                     .Name(QStringLiteral("Stock"))
                     .Item(PlainIngredient(2000001, QStringLiteral("Salt")), 1, kGram)
                     .Item(PlainIngredient(2000002, QStringLiteral("Water")), 1, kGram)
                     .With([stockMode](CRecipe& r) { r.SetDisplayMode(stockMode); })
                     .Build();
    auto soup = RecipeBuilder(3000002)
                    .Name(QStringLiteral("Soup"))
                    .Item(PlainIngredient(2000001, QStringLiteral("Salt")), 1, kGram)
                    .Item(std::move(stock), 1, kGram)
                    .Build();
    return std::make_unique<OwnedFoodRow>(3000002, ObjRecipe, std::move(soup));
  };
  // One context serves all the builds, so anything it kept from an earlier build would show up in
  // the later ones.
  NameColumnContext context;
  const struct {
    // The mode is set on Stock alone; Soup keeps the mode the builder gives it.
    int mode;
    bool seen;
    QStringList names;
  } cases[] = {
      {0, false, {"Salt", "Stock", ">Salt", ">Water"}},
      {0, true, {"Salt", "Stock", ">Water"}},  // the second Salt was seen
      {1, false, {"Salt", "Salt", "Water"}},   // Stock's items stand in its place
      {2, false, {"Salt", "Stock"}},           // Stock's items are left out
  };
  for (const auto& c : cases) {
    // Puts both inputs into one number for the failure message: mode 0 with a seen list prints 1,
    // mode 2 without one prints 20.
    SCOPED_TRACE(c.mode * 10 + c.seen);
    ReportGrid grid;
    auto soup = build(c.mode);
    // Starts empty for each case, so a food counts as seen only through this build. Soup's own
    // Salt is met first and stays; the one inside Stock is then skipped.
    CLongVector seen;
    // With the first flag false the item gets no row of its own and its items start at the top
    // level. A null seen list switches the check for repeats off, so both Salts appear.
    const std::vector<CFoodlistItem*> rows = CFoodlistReport::AddFoodlistItemReportRecords(
        context, grid.GetModel(), soup.get(), false, false, -1, c.seen ? &seen : nullptr);
    EXPECT_EQ(Names(grid.GetModel()), c.names);
    // The returned list has one row for each record at whatever depth, 4 in the first case. It is
    // asserted because front() needs a non-empty list, and no case expects an empty one.
    ASSERT_EQ(static_cast<int>(rows.size()), c.names.size());
    EXPECT_EQ(rows.front()->GetName(), QStringLiteral("Salt"));  // row 0 for every build
  }

  // The whole item: one top-level row with its items below.
  ReportGrid grid;
  // Declared after the grid but kept to the end of the test, since the builder is handed only a
  // raw pointer to it.
  auto soup = build(0);
  const auto rows =
      CFoodlistReport::AddFoodlistItemReportRecords(context, grid.GetModel(), soup.get(), true, false, -1, nullptr);
  EXPECT_EQ(Names(grid.GetModel()), (QStringList{"Soup", ">Salt", ">Stock", ">>Salt", ">>Water"}));
  EXPECT_EQ(rows.size(), 5u);
  EXPECT_TRUE(CFoodlistReport::AddFoodlistItemReportRecords(context, grid.GetModel(), nullptr, true, false, -1, nullptr)
                  .empty());
}

namespace {
// Fills no rows, so the tests work on the columns alone and need no document.
class FoodlistSection : public CFoodlistDocumentReportControlHandler {
 public:
  using CFoodlistDocumentReportControlHandler::CFoodlistDocumentReportControlHandler;
  void FillRows(reportframework::IReportGrid&) override {}
};

// Hides every definition before showing the chosen ones, so the result does not depend on the
// defaults or on an earlier call. The numbers are positions among the definitions, not keys.
void ShowOnly(CPrimaryDisplayColsInfo& choice, std::initializer_list<int> shown) {
  for (int i = 0; i < choice.GetDefinitionCount(); ++i) choice.SetShown(i, false);
  for (const int index : shown) choice.SetShown(index, true);
}
}  // namespace

TEST_F(SectionHandlersTest, FoodlistSectionBuildsItsColumnsFromTheChoice) {
  // Collects messages in place of a dialog, so the failing build below can be checked by its text.
  // It is declared before the scope object that points to it and so is destroyed after it.
  platform::HeadlessPromptService prompts(nullptr);
  platform::ScopedPromptService scoped(&prompts);
  // Never given a document; the failure of the % Weight column below depends on that.
  KindReportHandler owner;
  FoodlistSection section(&owner);
  ReportGrid grid;

  ShowOnly(Prefs().PrimaryDisplayColsInfo, {0});
  // Clears the order first, so that the two category keys are the only entries. They add no
  // column, which is why the count below is 1.
  Prefs().NutrientsDisplayColsInfo.ClearOrder();
  for (const int key : {60001, 60014}) Prefs().NutrientsDisplayColsInfo.Add(key);  // categories only
  section.BuildColumns(grid);
  ASSERT_EQ(grid.GetModel().GetColumnCount(), 1);
  EXPECT_EQ(grid.GetModel().GetColumn(0)->GetCaption(), Prefs().PrimaryDisplayColsInfo.GetName(0));
  EXPECT_EQ(grid.GetModel().GetTreeColumn(), 0);
  EXPECT_TRUE(prompts.Shown().empty());

  // % Weight cannot be made without a document: the build stops with the message, keeps the
  // name column, and the next save still answers a token.
  ShowOnly(Prefs().PrimaryDisplayColsInfo, {0, 6});
  // Builds again on the same grid. The count stays at 1 and not 2, so a build replaces the columns
  // of the one before it instead of adding to them.
  section.BuildColumns(grid);
  EXPECT_EQ(grid.GetModel().GetColumnCount(), 1);
  ASSERT_EQ(prompts.Shown().size(), 1u);
  EXPECT_EQ(prompts.Shown()[0].text,
            QStringLiteral("Failed to update report columns because memory allocation failed."));
  EXPECT_NE(section.SaveColumnWidths(grid.GetModel()), -1);
}

TEST_F(SectionHandlersTest, FoodlistSectionRefreshRefreshesTheWholeReport) {
  KindReportHandler owner;
  FoodlistSection section(&owner);
  // The section passes the flags on unchanged and exactly once; the owner decides what is rebuilt.
  section.Refresh(IReportHandler::kRebuildColumns);
  EXPECT_EQ(owner.refreshes, std::vector<int>{IReportHandler::kRebuildColumns});
}

namespace {
class CountingBarHandler : public CBargraphReportControlHandler {
 public:
  void BuildColumns(reportframework::IReportGrid&) override {}
  void FillRows(reportframework::IReportGrid&) override {}
  // The comma expression counts the call and then returns 0.
  int SetDocument(CTARQDocument*) override { return ++documents, 0; }
  std::unique_ptr<CTARQReportPaintManager> CreateBarPaintManager() override {
    ++made;
    // Calls the base after counting, so the real paint manager is installed and the check of its
    // cell drawer means something.
    return CBargraphReportControlHandler::CreateBarPaintManager();
  }
  bool DrawItem(QPainter&, const reportframework::ReportCellPaint&) override { return false; }
  bool DrawColumnHeader(QPainter&, const reportframework::ReportColumn&, const QRect&) override { return false; }
  int made = 0, documents = 0;
};
}  // namespace

TEST_F(SectionHandlersTest, BarPaintManagerIsInstalledOnceAndDrawsThroughTheHandler) {
  CountingBarHandler handler;
  ReportGrid grid;
  // The handler is declared before the grid, so it outlives the paint manager that keeps a pointer
  // to it as cell drawer.
  handler.AttachReportControl(&grid, nullptr);
  handler.AttachReportControl(&grid, nullptr);
  EXPECT_EQ(handler.made, 1);
  // Two documents set show that the second attach did its work, so the single paint manager is not
  // merely the result of an early return.
  EXPECT_EQ(handler.documents, 2);
  EXPECT_EQ(grid.GetPaintManager().GetCellDrawer(), &handler);
}

TEST_F(SectionHandlersTest, WrapParagraphBreaksAtBlanksAndCarriageReturns) {
  platform::MetricsCanvas canvas(platform::kDesktopLogPixelsY);
  // The font is selected before anything is measured, and the same canvas goes to WrapParagraph,
  // so the widths in the table and those of the wrapping agree.
  canvas.SelectFont(CParagraphReportHandler::ReportCanvasFont());
  const int oneWord = canvas.TextExtent(QStringLiteral("a")).width();
  const struct {
    const char* text;
    int width;
    // A blank stays at the end of the row it closes and does not count against the width: "a "
    // fits where only "a" has room. A word too wide for any row is not cut; the break goes in
    // front of it, which leaves an empty first row. CR LF and a lone CR each make one break, and a
    // break at the end of the text leaves an empty last row.
    QStringList rows;
  } cases[] = {
      {"a b", oneWord, {"a ", "b"}},
      {"a b\r\n", 1000, {"a b", ""}},
      {"Supercalifragilistic b", oneWord, {"", "Supercalifragilistic ", "b"}},
      {"one\r\ntwo\rthree", 1000, {"one", "two", "three"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    TextListRows rows;
    CParagraphReportHandler::WrapParagraph(canvas, QString::fromLatin1(c.text), c.width, rows);
    EXPECT_EQ(Rows(rows), c.rows);
  }
}

TEST_F(SectionHandlersTest, EmptyNotesGiveNoRowsColumnOrRecords) {
  KindReportHandler owner;
  auto document = std::make_unique<CBaseFoodDocument>(PlainIngredient(2000001, QStringLiteral("Salt")));
  // The handler reads the document through its owner, which gets a raw pointer; the test keeps
  // ownership and must hold the document until the end.
  owner.Initialize(document.get());
  CNotesReportHandler notes(&owner);
  ReportGrid grid;
  notes.SetReportControl(&grid);
  platform::MetricsCanvas canvas(platform::kDesktopLogPixelsY);
  // The text is built before the refresh, which turns the rows into records. With no rows, not
  // even the column is made.
  notes.BuildText(canvas, 500);
  notes.Refresh(IReportHandler::kRebuildColumns);
  EXPECT_EQ(notes.GetRows().GetCount(), 0);
  EXPECT_EQ(grid.GetModel().GetColumnCount(), 0);
  EXPECT_EQ(grid.GetModel().GetRecordCount(), 0);
}

TEST_F(SectionHandlersTest, IngredientStatementWithoutOtherLanguagesHasTwoLines) {
  KindReportHandler owner;
  auto document = std::make_unique<CBaseFoodDocument>(PlainIngredient(2000001, QStringLiteral("Salt")));
  owner.Initialize(document.get());
  CIngredientStatementReportHandler statement(&owner);
  ReportGrid grid;
  statement.SetReportControl(&grid);
  platform::MetricsCanvas canvas(platform::kDesktopLogPixelsY);
  // The width is far beyond either line, so nothing wraps and the row count equals the number of
  // lines in the statement.
  statement.BuildText(canvas, 100000);
  ASSERT_EQ(statement.GetRows().GetCount(), 2);
  EXPECT_TRUE(statement.GetRows().GetAt(0).GetText().startsWith(QStringLiteral("English Alt. Name: ")));
  // One column for the text and one record for each wrapped row.
  statement.Refresh(IReportHandler::kRebuildColumns);
  EXPECT_EQ(grid.GetModel().GetColumnCount(), 1);
  EXPECT_EQ(grid.GetModel().GetRecordCount(), 2);

  // Chosen, the statement shows only where the product offers statements (feature 2).
  Select(1, {77});
  EXPECT_FALSE(statement.IsShown());
  FeatureFlagsContext statements(1);
  EXPECT_TRUE(statement.IsShown());
  // Nothing is selected for kind 3 in this test, so the statement is hidden although the feature
  // is still on.
  owner.kind = 3;
  EXPECT_FALSE(statement.IsShown());
}

TEST_F(SectionHandlersTest, StaticAllergenStatementsSplitAtTheBar) {
  const struct {
    const char* text;
    const char* expected;
  } cases[] = {
      {"Contains: milk.|May contain: nuts.", "Contains: milk.\r\n\r\nMay contain: nuts."},
      {"Contains: milk.", "Contains: milk."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    auto recipe = RecipeBuilder(3000001)
                      .Name(QStringLiteral("Cake"))
                      .With([&](CRecipe& r) {
                        r.SetUseStaticAllergenStmt(true);
                        r.SetUseStaticAdditionalAllergenStmt(true);
                        r.GetAllergenStatementInfo().SetText(QString::fromLatin1(c.text), 1);
                      })
                      .Build();
    EXPECT_EQ(CAllergenStatementReportHandler::BuildAllergenStatementText(*recipe), QString::fromLatin1(c.expected));
    TextListRows rows;
    platform::MetricsCanvas canvas(platform::kDesktopLogPixelsY);
    CParagraphReportHandler::WrapParagraph(canvas, CAllergenStatementReportHandler::BuildAllergenStatementText(*recipe),
                                           100000, rows);
    // Each line feed starts another row. The first text has two, giving 3 rows: a statement, an
    // empty row and a statement. The second has none and gives 1.
    EXPECT_EQ(rows.GetCount(), QString::fromLatin1(c.expected).count(QLatin1Char('\n')) + 1);
  }

  KindReportHandler owner;
  CAllergenStatementReportHandler allergen(&owner);
  // The choice and the owner's kind must both be 2, or the later check with the feature on would
  // fail for lack of a selection.
  Select(2, {43});
  owner.kind = 2;
  // Chosen, the statement shows only where the product offers statements (feature 3).
  EXPECT_FALSE(allergen.IsShown());
  FeatureFlagsContext statements(1);
  EXPECT_TRUE(allergen.IsShown());
  owner.kind = 3;
  EXPECT_FALSE(allergen.IsShown());
}

TEST_F(SectionHandlersTest, YieldsMeasuresAndCostsLines) {
  auto make = [](bool withCost) {
    IngredientBuilder builder(2000001);
    builder.Name(QStringLiteral("Beans"))
        .Basis(100)
        .Measure(1, kCup, 240)
        .Measure(1, kServing, -1.0)
        .CookedYield(1, 80, 10);
    if (withCost) builder.Cost(1, kCup, 2.5);
    return builder.Build();
  };
  // The total yield joins the other two: 80 % cooked yield of the 90 % left after 10 % refuse is
  // 0.80 * 0.90 = 72 %.
  const QStringList yields{"Beans", "", "    Total Yield: 72%", "        Cooked Yield: 80%", "        % Refuse: 10%",
                           ""};
  KindReportHandler owner;
  auto document = std::make_unique<CBaseFoodDocument>(make(false));
  owner.Initialize(document.get());
  CYieldsMeasuresCostsReportHandler handler(&owner);

  Select(1, {73});
  // The preference alone is not enough: with costs not selected, no cost line may appear.
  Prefs().SetShowCost(1);
  handler.BuildText();
  QStringList lines = Rows(handler.GetRows());
  // Eight is the least that can be right: six yield lines, the measures heading and the closing
  // empty line. The assertion also guards the access to lines[6].
  ASSERT_GE(lines.size(), 8);
  EXPECT_EQ(lines.mid(0, 6), yields);
  EXPECT_EQ(lines[6], QStringLiteral("    Measures:"));
  EXPECT_EQ(lines.last(), QString());
  EXPECT_FALSE(lines.join(QLatin1Char('|')).contains(QStringLiteral("Cost")));
  EXPECT_FALSE(lines.join(QLatin1Char('|')).contains(QStringLiteral("serving")));  // no gram weight

  // Costs selected: shown only with the ShowCost preference; an unset cost alone.
  Select(1, {73, 74});
  // The rows are made when BuildText runs and do not follow the preferences, so it is called after
  // each change. It also starts over: the cost line made here is gone after the next call.
  handler.BuildText();
  EXPECT_EQ(Rows(handler.GetRows()).mid(Rows(handler.GetRows()).size() - 2), (QStringList{"    Cost: ", ""}));
  Prefs().SetShowCost(0);
  handler.BuildText();
  EXPECT_FALSE(Rows(handler.GetRows()).join(QLatin1Char('|')).contains(QStringLiteral("Cost")));

  // A recipe never shows costs.
  Prefs().SetShowCost(1);
  // A second document for the same handler, which finds it through the owner at the next
  // BuildText. The ShowCost preference is on again, so it cannot be what keeps the cost line away.
  auto recipeDocument =
      std::make_unique<CBaseFoodDocument>(RecipeBuilder(3000001).Name(QStringLiteral("Soup")).Build());
  owner.Initialize(recipeDocument.get());
  owner.kind = 2;
  Select(2, {35});
  handler.BuildText();
  EXPECT_FALSE(Rows(handler.GetRows()).join(QLatin1Char('|')).contains(QStringLiteral("Cost")));
  EXPECT_TRUE(handler.IsShown(1));
  EXPECT_FALSE(handler.IsShown(2));
}
