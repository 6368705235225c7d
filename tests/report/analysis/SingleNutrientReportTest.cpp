// The single nutrient handlers over the fixture items: the items sorted by the nutrient, the
// yield adjustments left out (and said so), no nutrient, the Average row of several included
// days only, the stored Total in red, the shares as bars, and the expanded rows of a tree grid
// kept across a refresh.
#include "AnalysisFixture.h"
#include "food/FoodlistItem.h"
#include "report/analysis/PersonSingleNutrientReportHandler.h"
#include "report/analysis/RecipeSingleNutrientReportHandler.h"

using namespace analysistest;
using reportframework::ReportGrid;
using reportframework::ReportModel;
using reportframework::ReportRecord;

namespace {

// Nested rows are left out: the chili gives Tomato Sauce here but not the Tomato and Salt inside
// it.
QStringList TopRowNames(const ReportModel& grid) {
  QStringList names;
  for (const ReportRecord* row : grid.GetRows()) names << row->GetItem(0)->GetCaption();
  return names;
}

// Matches by prefix because the caption may go on with a note about yield adjustments. Null when
// the grid has no Total, so callers assert on the result before they read its cells.
const ReportRecord* TotalRow(const ReportModel& grid) {
  for (const ReportRecord* row : grid.GetRows())
    if (row->GetItem(0)->GetCaption().startsWith(QLatin1String("Total"))) return row;
  return nullptr;
}

// The grid belongs to the fixture so that a test can read it after Fill. One test may fill it
// several times with different handlers and documents, and Fill therefore asks for the columns to
// be rebuilt.
class single_nutrient : public AnalysisTest {
 protected:
  template <class Handler>
  void Fill(Handler& handler, CTARQDocument& document, int nutrientKey) {
    // Attaching comes first: it ties the handler to the grid and the document that the next call
    // reads from.
    handler.AttachReportControl(&grid, &document);
    handler.FillForNutrient(grid, nutrientKey, IReportHandler::kRebuildColumns);
  }
  ReportGrid grid;
};

}  // namespace

// The two nutrients put the same two items in opposite orders, so no fixed order could pass both
// cases. By calories the beef leads with 187.50 against 8.55 for the sauce.
TEST_F(single_nutrient, ItemsComeSortedByTheNutrientTheMostFirst) {
  CRecipeDoc document(Chili());
  const struct {
    int key;
    QStringList rows;
  } cases[] = {
      {kSodium, {"Tomato Sauce", "Beef", "Total (Recipe Yield Adjustments are not applied)"}},
      {kCalories, {"Beef", "Tomato Sauce", "Total (Recipe Yield Adjustments are not applied)"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key);
    CRecipeSingleNutrientReportHandler handler;
    Fill(handler, document, c.key);
    EXPECT_EQ(TopRowNames(grid.GetModel()), c.rows);
  }
  // The recipe itself keeps its order.
  const CFoodlist* chili = document.GetRecipe()->AsFoodlist();
  EXPECT_EQ(chili->GetItem(0)->GetFood()->GetName(NameKindName), QStringLiteral("Beef"));
  // The report leaves the yield adjustments out of its figures, but it must not take them off the
  // document's recipe.
  EXPECT_TRUE(chili->HasYieldAdjustment());
}

// The amount has to be the same in both cases and just the caption differs. With the moisture loss
// applied, the first case would show about 80.69 (89.65 less 8.965).
TEST_F(single_nutrient, NoValueIncludesTheYieldAdjustments) {
  const struct {
    bool adjusted;
    const char* caption;
  } cases[] = {
      {true, "Total (Recipe Yield Adjustments are not applied)"},
      {false, "Total"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.caption);
    std::unique_ptr<CRecipe> chili = Chili();
    // With nothing left to leave out, the caption must lose its note.
    if (!c.adjusted) chili->ClearYieldAdjustments();
    CRecipeDoc document(std::move(chili));
    CRecipeSingleNutrientReportHandler handler;
    Fill(handler, document, kWater);
    const ReportRecord* total = TotalRow(grid.GetModel());
    ASSERT_TRUE(total);
    EXPECT_EQ(total->GetItem(0)->GetCaption(), QString::fromLatin1(c.caption));
    // One serving's water before the 10 % moisture loss: 45 g of the beef and 44.65 g of the sauce.
    EXPECT_EQ(total->GetItem(3)->GetCaption(), QStringLiteral("89.65"));
    // Only the caption, quantity, measure and amount: the share and the bar of the whole say
    // nothing.
    EXPECT_EQ(total->GetItemCount(), 4);
  }
}

TEST_F(single_nutrient, WithoutANutrientTheGridIsEmpty) {
  CRecipeDoc document(Chili());
  CRecipeSingleNutrientReportHandler handler;
  Fill(handler, document, kCalories);
  // Starts from a filled grid of six columns, so that the zero counts below prove the fill without
  // a nutrient cleared it.
  ASSERT_EQ(grid.GetModel().GetColumnCount(), 6);
  handler.FillForNutrient(grid, -1, IReportHandler::kRebuildColumns);
  EXPECT_EQ(grid.GetModel().GetColumnCount(), 0);
  EXPECT_EQ(grid.GetModel().GetRecordCount(), 0);
  // The title is still exported, followed by an empty header line and the two blank lines that end
  // the text.
  EXPECT_EQ(handler.GetExportText(QLatin1Char('\t')), QStringLiteral("Single Nutrient Report\r\n\r\n\r\n\r\n"));
}

TEST_F(single_nutrient, AnAverageRowOnlyForSeveralIncludedDays) {
  const struct {
    bool secondDayIncluded;
    QStringList rows;
  } cases[] = {
      {true, {"Day 1", "Day 2", "Total", "Average"}},
      {false, {"Day 1", "Total"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.secondDayIncluded);
    std::unique_ptr<CPerson> ann = Ann();
    // Index 1 is Day 2. Excluding it must drop both its own row and the Average, which for one day
    // would just repeat the Total.
    if (!c.secondDayIncluded) ann->GetDietLogItem(1)->SetIncludeInAnalysis(false);
    CPersonDoc document(std::move(ann));
    CPersonSingleNutrientReportHandler handler;
    Fill(handler, document, kCalories);
    EXPECT_EQ(TopRowNames(grid.GetModel()), c.rows);
  }
}

// A value stored on the recipe itself is marked in the amount cell (index 3) of the Total. The
// other cells stay black, and without a stored value the amount does too.
TEST_F(single_nutrient, ARecipesStoredValueShowsARedTotal) {
  for (const bool stored : {true, false}) {
    SCOPED_TRACE(stored);
    std::unique_ptr<CRecipe> chili = Chili();
    if (stored) chili->SetNutrientValue(kSodium, 900);
    CRecipeDoc document(std::move(chili));
    CRecipeSingleNutrientReportHandler handler;
    Fill(handler, document, kSodium);
    const ReportRecord* total = TotalRow(grid.GetModel());
    ASSERT_TRUE(total);
    for (int i = 0; i < total->GetItemCount(); ++i) {
      EXPECT_EQ(total->GetItem(i)->GetTextColor(), i == 3 && stored ? 0x210CC6u : 0u) << i;
      EXPECT_EQ(total->GetItem(i)->GetBackgroundColor(), 0xFFFFFFu) << i;
    }
  }
}

// The beef has 187.50 of 196.05 kcal, about 95.64 %, and the sauce 8.55, about 4.36 %.
TEST_F(single_nutrient, EachBarIsTheItemsShareOfTheTotal) {
  CRecipeDoc document(Chili());
  CRecipeSingleNutrientReportHandler handler;
  Fill(handler, document, kCalories);
  double shares = 0.0;
  // Stops after the two items: the third row is the Total, which ends before the bar column.
  for (int row = 0; row < 2; ++row) {
    const ReportRecord* record = grid.GetModel().GetRows()[static_cast<size_t>(row)];
    const IBarGraphColumnItemProperties* bar = record->GetItem(5)->GetBarCell();
    ASSERT_TRUE(bar);
    EXPECT_EQ(record->GetItem(4)->GetCaption(), QStringLiteral("%1%").arg(bar->GetBarPercent(), 0, 'f', 2));
    shares += bar->GetBarPercent();
  }
  // Adds the bars' unrounded percents rather than the captions, which is why the tolerance can be
  // this tight.
  EXPECT_NEAR(shares, 100.0, 1e-9);
  EXPECT_EQ(handler.GetBarDrawer().GetScaleMaximum(), 100.0);
  // A scale up to 100 in four divisions puts a step at each 25 %.
  EXPECT_EQ(handler.GetBarDrawer().GetDivisionCount(), 4);
}

TEST_F(single_nutrient, ATreeGridKeepsTheRowsTheUserClosed) {
  CRecipeDoc document(Chili());
  CRecipeSingleNutrientReportHandler handler;
  Fill(handler, document, kCalories);
  // By calories the sauce is the second row; the assertion below guards that index before the row
  // is closed.
  ReportRecord* sauce = grid.GetModel().GetRows()[1];
  ASSERT_EQ(sauce->GetItem(0)->GetCaption(), QStringLiteral("Tomato Sauce"));
  EXPECT_TRUE(sauce->IsExpanded());
  sauce->SetExpanded(false);
  // The handler asks this callback for the tree grid whose open and closed rows a fill carries
  // over. Returning the grid itself makes it keep its own state.
  handler.SetSourceReportControl([this] { return &grid; });
  handler.FillForNutrient(grid, kCalories, 0);
  // The row is looked up again, since the pointer taken before the refill may no longer be the
  // shown row.
  EXPECT_FALSE(grid.GetModel().GetRows()[1]->IsExpanded());
  // Without a tree grid every row opens again.
  handler.SetSourceReportControl(nullptr);
  handler.FillForNutrient(grid, kCalories, 0);
  EXPECT_TRUE(grid.GetModel().GetRows()[1]->IsExpanded());
}

TEST_F(single_nutrient, APercentWithoutANumberIsLeftEmpty) {
  // A share needs the item's value and a total above 0; a lone "%" would read as a value.
  auto unsalted = [](const char* name, double sodium) {
    IngredientBuilder food;
    food.Name(QString::fromLatin1(name)).Basis(100).Measure(1, kGram, 1).Nutrient(kCalories, 10);
    // A negative amount means that the food gets no sodium value at all, which is not the same as
    // a value of 0.
    if (sodium >= 0) food.Nutrient(kSodium, sodium);
    return food.Build();
  };
  const struct {
    const char* item;
    double itemSodium, otherSodium;
    const char* percent;
  } cases[] = {
      {"a value of a total", 30, 10, "75.00%"},
      {"no value", -1, 10, ""},
      {"a total of 0", 0, 0, ""},
  };
  // With 100 g of each food in one serving the amounts equal the table's figures: 30 of 30 + 10
  // gives 75.00%. In the second case the total is 10 and above 0, but the item has no value to
  // divide. In the third the division would be 0 by 0.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.item);
    CRecipeDoc document(RecipeBuilder()
                            .Name(QStringLiteral("Mix"))
                            .Servings(1)
                            .Item(unsalted("Item", c.itemSodium), 100, kGram)
                            .Item(unsalted("Other", c.otherSodium), 100, kGram)
                            .Build());
    CRecipeSingleNutrientReportHandler handler;
    Fill(handler, document, kSodium);
    // Found by name because the rows are sorted by the nutrient, so the item's position changes
    // with the case.
    const ReportRecord* item = nullptr;
    for (const ReportRecord* row : grid.GetModel().GetRows())
      if (row->GetItem(0)->GetCaption() == QStringLiteral("Item")) item = row;
    ASSERT_TRUE(item);
    EXPECT_EQ(item->GetItem(4)->GetCaption(), QString::fromLatin1(c.percent));
  }
}
