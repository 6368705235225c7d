// A recipe used by weight counts as that weight of the recipe as served, and every grid adds
// up, over the fixture's chili in its four variants (no yield, a cooked yield of 80 %, a
// moisture loss of 10 %, both), through the grids the windows show:
// - an amount by weight of the chili, in another recipe and in a person's day, shows as that
//   weight and holds the amount x the chili's own Per 100g (its multi-column report) / 100;
// - a row with children is the sum of them, the yield rows among them, and the rows under a
//   recipe add up to its Total;
// - the single nutrient report's amounts add up to its Total and its shares to 100 %.
// The stored case (a recipe loaded at a further yield) is ServedAmountsDbTest.cpp.
#include <QRegularExpression>
#include <functional>

#include "AnalysisFixture.h"
#include "ServedAmountsFixture.h"
#include "food/FoodlistItem.h"
#include "food/ItemCopies.h"
#include "report/analysis/PersonSpreadsheetReportHandler.h"
#include "report/analysis/RecipeSingleNutrientReportHandler.h"
#include "report/analysis/RecipeSpreadsheetReportHandler.h"

using namespace analysistest;
using reportframework::ReportGrid;
using reportframework::ReportRecord;

namespace servedtest {

namespace {

class served_amounts : public AnalysisTest {
 protected:
  void SetUp() override {
    AnalysisTest::SetUp();
    ViewServedNutrients(*this);
  }
};

}  // namespace

TEST_F(served_amounts, AnAmountByWeightOfARecipeIsThatWeightAsServedInARecipeAndInADay) {
  const struct {
    double quantity;
    int measureKey;
    double grams;
  } amounts[] = {{200, kGram, 200}, {1.5, kCup, 360}};
  for (const ChiliVariant& variant : kChiliVariants) {
    SCOPED_TRACE(variant.name);
    const std::map<int, double> per100g = Per100g(ServedChili(variant));
    for (const auto& amount : amounts) {
      SCOPED_TRACE(amount.grams);
      // The chili's row holds the amount's weight and the amount's share of every nutrient.
      const auto expectChiliRow = [&](const ReportRecord* row) {
        ASSERT_NE(row, nullptr);
        EXPECT_NEAR(CellNumber(row->GetItem(kWeightColumn)->GetCaption()), amount.grams, 0.005);
        for (const auto& [column, key] : kServedColumns) {
          if (key == kWeight) continue;
          const double expected = amount.grams * per100g.at(key) / 100.0;
          EXPECT_NEAR(CellNumber(row->GetItem(column)->GetCaption()), expected, 0.006 + 0.005 * amount.grams / 100.0)
              << column;
        }
      };

      CRecipeDoc bowl(Bowl(ServedChili(variant), amount.quantity, amount.measureKey));
      CRecipeSpreadsheetReportHandler recipeSheet(false);
      ReportGrid recipeGrid;
      Refresh(recipeSheet, recipeGrid, bowl);
      expectChiliRow(FindRow(recipeGrid.GetModel(), QStringLiteral("Chili")));
      ExpectRowsAddUp(recipeGrid.GetModel());

      CPersonDoc day(Eater(ServedChili(variant), amount.quantity, amount.measureKey));
      CPersonSpreadsheetReportHandler personSheet;
      ReportGrid personGrid;
      Refresh(personSheet, personGrid, day);
      expectChiliRow(FindRow(personGrid.GetModel(), QStringLiteral("Chili")));
      ExpectRowsAddUp(personGrid.GetModel());
    }
  }
}

TEST_F(served_amounts, ARecipesRowsAddUpToItsTotalWithARowForEachYield) {
  // The yield rows under the chili, with the weight each takes from one serving (125 g of
  // items): the cooked yield 25 g, the moisture loss 10 % of the water (8.96 g with the cooked
  // yield, 9.20 g without).
  const struct {
    QStringList yieldRows;
    const char* cookedYieldWeight;
  } expected[] = {
      {{}, nullptr},
      {{QStringLiteral("Cooked Yield")}, "- 25.00"},
      {{QStringLiteral("Moisture Adjustment: Loss")}, nullptr},
      {{QStringLiteral("Cooked Yield"), QStringLiteral("Moisture Adjustment: Loss")}, "- 25.00"},
  };
  for (size_t v = 0; v < std::size(kChiliVariants); ++v) {
    const ChiliVariant& variant = kChiliVariants[v];
    SCOPED_TRACE(variant.name);
    CRecipeDoc document(ServedChili(variant));
    CRecipeSpreadsheetReportHandler sheet(false);
    ReportGrid grid;
    Refresh(sheet, grid, document);
    const ReportRecord* chili = grid.GetModel().GetRecord(0);
    ASSERT_NE(chili, nullptr);
    EXPECT_EQ(YieldRowNames(*chili), expected[v].yieldRows);
    if (expected[v].cookedYieldWeight) {
      EXPECT_EQ(FindRow(grid.GetModel(), QStringLiteral("Cooked Yield"))->GetItem(kWeightColumn)->GetCaption(),
                QString::fromLatin1(expected[v].cookedYieldWeight));
    }
    ExpectRowsAddUp(grid.GetModel());
  }
}

TEST_F(served_amounts, TheSingleNutrientAmountsAddUpToTheTotalAndTheSharesTo100Percent) {
  for (const ChiliVariant& variant : kChiliVariants) {
    SCOPED_TRACE(variant.name);
    CRecipeDoc document(ServedChili(variant));
    for (const int key : {kWeight, kCalories, kWater, kSodium}) {
      SCOPED_TRACE(key);
      CRecipeSingleNutrientReportHandler handler;
      ReportGrid grid;
      handler.AttachReportControl(&grid, &document);
      handler.FillForNutrient(grid, key, IReportHandler::kRebuildColumns);
      ExpectSingleNutrientAddsUp(grid.GetModel());
    }
  }
}

}  // namespace servedtest
