// The plain text of every analysis report handler over the fixture recipe, ingredient and
// person (AnalysisFixture.h), as the report views export it with a tab between cells.
//
// Expected texts are written with '|' for the tab and a line break for CR LF.
//
// Chili has a cooked yield of 80 % besides its moisture loss, and the values the food objects
// answer for it are shown as they are: its Per 100g column gives the value of 100 g less the
// cooked yield (172.29 kcal, where 100 g of the cooked chili, 364.14 g in all, hold 215.36), and
// its Weight per serving is the raw serving less the moisture loss (113.79 g, where a cooked
// serving weighs 91.04 g).
#include "AnalysisFixture.h"
#include "app/IngredientDoc.h"
#include "labeloptions/LabelOption.h"
#include "report/analysis/IngredientMultiColumnReportHandler.h"
#include "report/analysis/PersonMultiColumnReportHandler.h"
#include "report/analysis/PersonSpreadsheetReportHandler.h"
#include "report/analysis/RecipeMultiColumnReportHandler.h"
#include "report/analysis/RecipeNutrientsReportHandler.h"
#include "report/analysis/RecipeSpreadsheetReportHandler.h"
#include "report/analysis/RecommendationsReportHandler.h"

using namespace analysistest;

namespace {

QString Golden(const char* text) {
  QString golden = QString::fromUtf8(text);
  golden.replace(QLatin1Char('|'), QLatin1Char('\t'));
  golden.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
  return golden;
}

class analysis_text : public AnalysisTest {
 protected:
  // The handler's text after a first refresh of a grid over the document.
  template <class Handler>
  QString TextOf(Handler& handler, CTARQDocument& document) {
    Refresh(handler, grid, document);
    return handler.GetExportText(QLatin1Char('\t'));
  }
  // The multi-column reports show five nutrients, the last group one short, and the
  // recommendation columns.
  void ViewMultiColumn() {
    View({kCalories, kFat, kWater, kSodium, kWeight});
    Prefs().ShowRecommendationCol = 1;
    Prefs().ShowPercentRecommendationCol = 1;
  }

  reportframework::ReportGrid grid;
};

}  // namespace

TEST_F(analysis_text, RecipeSpreadsheet) {
  CRecipeDoc document(Chili());
  CRecipeSpreadsheetReportHandler handler(false);
  EXPECT_EQ(TextOf(handler, document),
            Golden("Spreadsheet\n"
                   "Item Name|Quantity|Measure|Calories (kcal)|Total Fat (g)|Water (g)|Sodium (mg)\n"
                   "Chili||||||\n"
                   "Beef|75|Gram|187.50|15.00|45.00|52.50\n"
                   "Tomato Sauce|50|Gram|8.55|0.10|44.65|952.38\n"
                   "Tomato|47.5|Gram|8.55|0.10|44.65|2.38\n"
                   "Salt|2.5|Gram|0|0|0|950.00\n"
                   "Moisture Adjustment: Loss|10.00|Percent|||- 8.96|\n"
                   "Total|||196.05|15.10|80.69|1004.88\n"
                   "% Recommendation (DRI Male (31-50 years))|||7.61|18.83|2.18|66.99\n"
                   "\n"
                   "\n"));
}

TEST_F(analysis_text, LabelRoundedRecipeSpreadsheet) {
  std::unique_ptr<CRecipe> chili = Chili();
  chili->SetLabelOption(CreateLabelOption(LabelCountryUS, 1));
  CRecipeDoc document(std::move(chili));
  CRecipeSpreadsheetReportHandler handler(true);
  // The preferences' defaults: the label's nutrients only (no Water), no summary rows.
  EXPECT_EQ(TextOf(handler, document), Golden("Spreadsheet\n"
                                              "Item Name|Quantity|Measure|Calories (kcal)|Total Fat (g)|Sodium (mg)\n"
                                              "Chili|||||\n"
                                              "Beef|75|Gram|190|15|55\n"
                                              "Tomato Sauce|50|Gram|10|0|950\n"
                                              "Tomato|47.5|Gram|10|0|0\n"
                                              "Salt|2.5|Gram|0|0|950\n"
                                              "\n"
                                              "\n"));
}

TEST_F(analysis_text, PersonSpreadsheet) {
  CPersonDoc document(Ann());
  CPersonSpreadsheetReportHandler handler;
  // Day 3 is not included in the analysis.
  EXPECT_EQ(TextOf(handler, document),
            Golden("Spreadsheet\n"
                   "Item Name|Quantity|Measure|Calories (kcal)|Total Fat (g)|Water (g)|Sodium (mg)\n"
                   "Ann Lee||||||\n"
                   "Day 1|||411.00|30.40|278.00|115.00\n"
                   "Lunch|||36.00|0.40|188.00|10.00\n"
                   "Tomato|200|Gram|36.00|0.40|188.00|10.00\n"
                   "Dinner|||375.00|30.00|90.00|105.00\n"
                   "Beef|150|Gram|375.00|30.00|90.00|105.00\n"
                   "Day 2|||18.00|0.20|94.00|5.00\n"
                   "Lunch|||18.00|0.20|94.00|5.00\n"
                   "Tomato|100|Gram|18.00|0.20|94.00|5.00\n"
                   "Average|||214.50|15.30|186.00|60.00\n"
                   "% Recommendation|||10.72|23.54|6.89|2.61\n"
                   "\n"
                   "\n"));
}

TEST_F(analysis_text, IngredientMultiColumn) {
  ViewMultiColumn();
  CIngredientDoc document(Food("Beef", 250, 20, 60, 70));
  CIngredientMultiColumnReportHandler handler;
  // An ingredient has no profile: no recommendation columns whatever the preferences say.
  EXPECT_EQ(TextOf(handler, document), Golden("Multi-Column\n"
                                              "Nutrients|Value||Nutrients|Value\n"
                                              "Calories (kcal)|250.00||Sodium (mg)|70.00\n"
                                              "Total Fat (g)|20.00||Weight (g)|100.00\n"
                                              "Water (g)|60.00|\n"
                                              "\n"
                                              "\n"));
}

TEST_F(analysis_text, RecipeMultiColumn) {
  ViewMultiColumn();
  CRecipeDoc document(Chili());
  CRecipeMultiColumnReportHandler handler;
  EXPECT_EQ(TextOf(handler, document),
            Golden("Multi-Column\n"
                   "Nutrients|Per Serving|Per 100g|Rcmd|% Rcmd||Nutrients|Per Serving|Per 100g|Rcmd|% Rcmd\n"
                   "Calories (kcal)|196.05|172.29|2577.16|7.61%||Sodium (mg)|1004.88|883.07|1500.00|66.99%\n"
                   "Total Fat (g)|15.10|13.27|80.18|18.83%||Weight (g)|113.79|100.00||\n"
                   "Water (g)|80.69|70.90|3700.00|2.18%|\n"
                   "\n"
                   "\n"));
}

TEST_F(analysis_text, RecipeNutrients) {
  ViewMultiColumn();
  CRecipeDoc document(Chili());
  CRecipeNutrientsReportHandler handler;
  EXPECT_EQ(TextOf(handler, document), Golden("Multi-Column\n"
                                              "Nutrients|Per Serving||Nutrients|Per Serving\n"
                                              "Calories (kcal)|196.05||Sodium (mg)|1004.88\n"
                                              "Total Fat (g)|15.10||Weight (g)|113.79\n"
                                              "Water (g)|80.69|\n"
                                              "\n"
                                              "\n"));
}

TEST_F(analysis_text, PersonMultiColumn) {
  ViewMultiColumn();
  CPersonDoc document(Ann());
  CPersonMultiColumnReportHandler handler;
  EXPECT_EQ(TextOf(handler, document), Golden("Multi-Column\n"
                                              "Nutrients|Value|Rcmd|% Rcmd||Nutrients|Value|Rcmd|% Rcmd\n"
                                              "Calories (kcal)|214.50|2000.00|10.72%||Sodium (mg)|60.00|2300.00|2.61%\n"
                                              "Total Fat (g)|15.30|65.00|23.54%||Weight (g)|225.00||\n"
                                              "Water (g)|186.00|2700.00|6.89%|\n"
                                              "\n"
                                              "\n"));
}

TEST_F(analysis_text, Recommendations) {
  ViewMultiColumn();
  CPersonDoc document(Ann());
  CRecommendationsReportHandler handler;
  // Neither the weight nor the cost is recommended.
  EXPECT_EQ(TextOf(handler, document), Golden("Recommendations\n"
                                              "Nutrients|Rcmd||Nutrients|Rcmd\n"
                                              "Calories (kcal)|2000.00||Water (g)|2700.00\n"
                                              "Total Fat (g)|65.00||Sodium (mg)|2300.00\n"
                                              "\n"
                                              "\n"));
}
