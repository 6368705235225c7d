// A stored recipe at a further yield, on both backends: a stew of 400 g of flour in 4 servings
// whose yield 3 ("Cooked") makes its own 4 servings with a cooked yield of 80 %, loaded at that
// yield as the program loads it (as its own document, as an item of another recipe, in a
// person's day). Its own report says 364.00 kcal per serving, 455.00 kcal per 100 g and 320 g
// in all; 200 g of it in a bowl hold 910.00 kcal and show 200 g, 120 g of it in a day 546.00
// kcal and 120 g; its single nutrient report of the weight shows the cooked yield's 25 % and
// adds up to 100 %.
//
// The single nutrient additional report lists the rows its window lists, with the same amounts
// and shares (and its Total where the recipe's own yield adjustments are left out): the stew at
// its further yield, the chili's four variants on their own and in a bowl, and a person's day
// with the chili in it (whose foods' shares add up to 100 %).
#include "ServedAmountsDbFixture.h"
#include "food/ItemCaptions.h"
#include "report/analysis/PersonSpreadsheetReportHandler.h"
#include "report/analysis/RecipeSpreadsheetReportHandler.h"

using namespace analysistest;
using reportframework::ReportGrid;
using reportframework::ReportRecord;

namespace servedtest {

namespace {

constexpr int kCookedYield = 3;

class served_amounts_db : public ServedAmountsDbTest {
 protected:
  // Saves the flour and the stew; the stew's key at its cooked yield.
  ObjectKey SaveStew() {
    auto flour = IngredientBuilder()
                     .Name(QStringLiteral("Flour"))
                     .Basis(100)
                     .Measure(1, kGram, 1)
                     .Nutrient(kCalories, 364)
                     .Nutrient(kFat, 1)
                     .Nutrient(kWater, 12)
                     .Nutrient(kSodium, 2)
                     .Build();
    Save(*flour);
    auto stew = RecipeBuilder()
                    .Name(QStringLiteral("Stew"))
                    .Servings(4)
                    .Measure(4, kServing, -1, kCookedYield)
                    .CookedYield(kCookedYield, 80, 0)
                    .Item(LoadAt<CIngredient>(flour->GetObjectKey()), 400, kGram)
                    .Build();
    Save(*stew);
    return ObjectKey(stew->GetKey(), kCookedYield, ObjRecipe);
  }
};

}  // namespace

TEST_P(served_amounts_db, AStoredRecipeAtAFurtherYieldCountsAsServedWhereverItIsUsed) {
  const ObjectKey stewKey = SaveStew();

  // The stew's own figures at its cooked yield.
  std::unique_ptr<CRecipe> stew = LoadAt<CRecipe>(stewKey);
  ASSERT_NE(stew, nullptr);
  EXPECT_EQ(GetWeightText(*stew), QStringLiteral("Weight: 400.00 g  (Yield: 320.00 g)"));
  const std::map<int, double> per100g = Per100g(LoadAt<CRecipe>(stewKey));
  EXPECT_DOUBLE_EQ(per100g.at(kCalories), 455.0);

  // 200 g of it in a bowl, 120 g of it in a day: saved, and loaded again.
  auto bowl =
      RecipeBuilder().Name(QStringLiteral("Bowl")).Servings(1).Item(LoadAt<CRecipe>(stewKey), 200, kGram).Build();
  Save(*bowl);
  using testsupport::MealFood;
  auto person = testsupport::PersonBuilder()
                    .Names(QStringLiteral("Ann"), QStringLiteral("Lee"))
                    .Profile(testsupport::MakeProfile(30, 1, 60, 165))
                    .Day(2100001, QStringLiteral("Day 1"), testsupport::Utc(2011, 5, 14))
                    .Food(MealFood(LoadAt<CRecipe>(stewKey), 120, kGram, testsupport::mealtype::Lunch, 2100001))
                    .Build();
  Save(*person);

  const struct {
    double grams;
    const char* calories;
  } expected[] = {{200, "910.00"}, {120, "546.00"}};
  CRecipeDoc bowlDocument(LoadAt<CRecipe>(bowl->GetObjectKey()));
  CRecipeSpreadsheetReportHandler recipeSheet(false);
  ReportGrid recipeGrid;
  Refresh(recipeSheet, recipeGrid, bowlDocument);
  CPersonDoc personDocument(LoadAt<CPerson>(person->GetObjectKey()));
  CPersonSpreadsheetReportHandler personSheet;
  ReportGrid personGrid;
  Refresh(personSheet, personGrid, personDocument);
  ReportGrid* grids[] = {&recipeGrid, &personGrid};
  for (int i = 0; i < 2; ++i) {
    SCOPED_TRACE(expected[i].grams);
    const ReportRecord* row = FindRow(grids[i]->GetModel(), QStringLiteral("Stew (Cooked)"));
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->GetItem(3)->GetCaption(), QString::fromLatin1(expected[i].calories));
    EXPECT_NEAR(CellNumber(row->GetItem(kWeightColumn)->GetCaption()), expected[i].grams, 0.005);
    EXPECT_NEAR(CellNumber(row->GetItem(3)->GetCaption()), expected[i].grams * per100g.at(kCalories) / 100.0, 0.005);
    // The flour under it (250 g of flour make 200 g of stew) and the cooked yield's row add up to it.
    EXPECT_EQ(YieldRowNames(*row), QStringList{QStringLiteral("Cooked Yield")});
    ExpectRowsAddUp(grids[i]->GetModel());
  }

  // The stew's single nutrient report of the weight: one serving of 80 g, from 100 g of flour.
  CRecipeDoc stewDocument(std::move(stew));
  CRecipeSingleNutrientReportHandler single;
  ReportGrid singleGrid;
  single.AttachReportControl(&singleGrid, &stewDocument);
  single.FillForNutrient(singleGrid, kWeight, IReportHandler::kRebuildColumns);
  const ReportRecord* cooked = FindRow(singleGrid.GetModel(), QStringLiteral("Cooked Yield"));
  ASSERT_NE(cooked, nullptr);
  EXPECT_EQ(cooked->GetItem(3)->GetCaption(), QStringLiteral("- 20.00"));
  EXPECT_EQ(cooked->GetItem(4)->GetCaption(), QStringLiteral("- 25.00%"));
  ExpectSingleNutrientAddsUp(singleGrid.GetModel());
  {
    CRecipeDoc loaded(LoadAt<CRecipe>(stewKey));
    ExpectSingleNutrientReportAgrees(loaded, kWeight);
    ExpectSingleNutrientReportAgrees(loaded, kCalories);
  }
}

TEST_P(served_amounts_db, TheAnalysisReportOfABowlCountsTheChiliAsServed) {
  // The analysis additional report's values are the analysis export's: 200 g of the chili hold
  // 200 x its own Per 100g / 100 beside the 50 g of beef (125 kcal, 30 g of water).
  constexpr int kAnalysisData = 2;
  for (const ChiliVariant& variant : kChiliVariants) {
    SCOPED_TRACE(variant.name);
    const std::map<int, double> per100g = Per100g(ServedChili(variant));
    auto bowl = Bowl(ServedChili(variant), 200, kGram);
    importexport::ReportHeaderSize size;
    ASSERT_TRUE(importexport::UpdateAdditionalReportData(*bowl, kAnalysisData, size));
    importexport::AdditionalReportRows rows;
    QString error;
    ASSERT_TRUE(importexport::ReadAdditionalReportRows(*bowl, kAnalysisData, rows, error)) << error.toStdString();
    using CPersist::ReportTable;
    const std::pair<int, double> beef[] = {{kCalories, 125}, {kWater, 30}, {kWeight, 50}};
    int found = 0;
    for (int row = 0; row < rows.Table(ReportTable::Analysis).rows.size(); ++row) {
      const int key = rows.Value(ReportTable::Analysis, row, QStringLiteral("NutrientKey")).toInt();
      for (const auto& [nutrient, beefValue] : beef) {
        if (key != nutrient) continue;
        ++found;
        const double expected = 200.0 * per100g.at(nutrient) / 100.0 + beefValue;
        EXPECT_NEAR(CellNumber(rows.Value(ReportTable::Analysis, row, QStringLiteral("DisplayValue")).toString()),
                    expected, 0.016)
            << key;
        EXPECT_NEAR(CellNumber(rows.Value(ReportTable::Analysis, row, QStringLiteral("Per100gValue")).toString()),
                    expected / 250.0 * 100.0, 0.012)
            << key;
      }
    }
    EXPECT_EQ(found, 3);
  }
}

TEST_P(served_amounts_db, TheSingleNutrientAdditionalReportListsTheWindowsRowsThatAddUp) {
  for (const ChiliVariant& variant : kChiliVariants) {
    SCOPED_TRACE(variant.name);
    CRecipeDoc chili(ServedChili(variant));
    CRecipeDoc bowl(Bowl(ServedChili(variant), 200, kGram));
    // A day with 200 g of it: the window's days and the report's foods are each the whole.
    CPersonDoc day(Eater(ServedChili(variant), 200, kGram));
    for (const int key : {kWeight, kCalories, kWater, kSodium}) {
      ExpectSingleNutrientReportAgrees(chili, key);
      {
        SCOPED_TRACE("200 g in a bowl");
        ExpectSingleNutrientReportAgrees(bowl, key);
      }
      SCOPED_TRACE("200 g in a day");
      ExpectSingleNutrientReportAgrees(day, key);
    }
  }
}

VARDOLIN_DB_TEST_SUITE(served_amounts_db);

}  // namespace servedtest
