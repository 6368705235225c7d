// The plain text of every analysis report handler over the fixture recipe, ingredient and
// person (AnalysisFixture.h), as the report views export it with a tab between cells.
//
// Expected texts are written with '|' for the tab and a line break for CR LF.
//
// Chili has a cooked yield of 80 % besides its moisture loss: a served portion weighs 91.03 g
// (364.14 g in all), and its Per 100g column is 100 g of that (215.36 kcal); its spreadsheet
// shows the cooked yield as a row under it, before the moisture loss.
#include "AnalysisFixture.h"
#include "app/IngredientDoc.h"
#include "labeloptions/LabelOption.h"
#include "report/analysis/IngredientMultiColumnReportHandler.h"
#include "report/analysis/PersonBarGraphReportHandler.h"
#include "report/analysis/PersonCaloriesAndFatsBarGraphReportHandler.h"
#include "report/analysis/PersonMultiColumnReportHandler.h"
#include "report/analysis/PersonSingleNutrientReportHandler.h"
#include "report/analysis/PersonSpreadsheetReportHandler.h"
#include "report/analysis/RecipeBarGraphReportHandler.h"
#include "report/analysis/RecipeCaloriesAndFatsBarGraphReportHandler.h"
#include "report/analysis/RecipeMultiColumnReportHandler.h"
#include "report/analysis/RecipeNutrientsReportHandler.h"
#include "report/analysis/RecipeSingleNutrientReportHandler.h"
#include "report/analysis/RecipeSpreadsheetReportHandler.h"
#include "report/analysis/RecommendationsReportHandler.h"

using namespace analysistest;

namespace {

// Turns a readable expected text into the exported form. Every '|' becomes a tab and every line
// feed becomes CR LF, so a cell that itself contains '|' cannot be written this way, and the text
// passed in must not already hold a carriage return.
QString Golden(const char* text) {
  QString golden = QString::fromUtf8(text);
  golden.replace(QLatin1Char('|'), QLatin1Char('\t'));
  golden.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
  return golden;
}

// Gives each test a grid and the helpers that fill it through a handler and return its text. The
// environment is installed before each test and put back after it, so a test may change the
// preferences, the nutrients to view or the stored names without affecting the next.
class analysis_text : public AnalysisTest {
 protected:
  // The handler's text after a first refresh of a grid over the document.
  template <class Handler>
  QString TextOf(Handler& handler, CTARQDocument& document) {
    // The grid has to be filled before the export is read, so every helper here attaches the
    // handler and fills the grid first.
    Refresh(handler, grid, document);
    return handler.GetExportText(QLatin1Char('\t'));
  }
  // The multi-column reports show five nutrients, the last group one short, and the
  // recommendation columns.
  void ViewMultiColumn() {
    // View replaces the selection and, without a second argument, lets all five keep their given
    // place, so no category headings come between them. Five nutrients in two groups make three
    // rows on the left and two on the right.
    View({kCalories, kFat, kWater, kSodium, kWeight});
    Prefs().ShowRecommendationCol = 1;
    Prefs().ShowPercentRecommendationCol = 1;
  }

  // The single nutrient reports of the nutrient.
  template <class Handler>
  QString SingleNutrientTextOf(Handler& handler, CTARQDocument& document, int nutrientKey) {
    // FillForNutrient takes the place of Populate here because the report needs to be told which
    // nutrient to show; attaching still comes first.
    handler.AttachReportControl(&grid, &document);
    handler.FillForNutrient(grid, nutrientKey, IReportHandler::kRebuildColumns);
    return handler.GetExportText(QLatin1Char('\t'));
  }
  // The bar graphs' texts as the document reports' sections take them.
  template <class Handler>
  QString ReportTextOf(Handler& handler, CTARQDocument& document) {
    Refresh(handler, grid, document);
    return handler.GetReportText(QLatin1Char('\t'));
  }
  // The names of the calorie sources, which the fixture's nutrients lack.
  static void NameCalorieSources() {
    // These sources are only named, not viewed, and the foods carry no amounts of them. The graphs
    // therefore have labels for their rows while the values stay at 0%.
    const std::pair<int, const char*> names[] = {{1, "Protein"},        {2, "Carbohydrate"}, {111, "Alcohol"},
                                                 {18, "Saturated Fat"}, {19, "Mono Fat"},    {20, "Poly Fat"},
                                                 {21, "Trans Fat"}};
    for (const auto& [key, name] : names) testReference::StoreNutrient(key, QString::fromLatin1(name));
  }

  // A member rather than a local of the helpers: the handlers live in the test bodies and are
  // destroyed before the fixture, so the grid is still there when they go. A second handler in the
  // same test refills it.
  reportframework::ReportGrid grid;
};

}  // namespace

TEST_F(analysis_text, RecipeSpreadsheet) {
  CRecipeDoc document(Chili());
  CRecipeSpreadsheetReportHandler handler(false);
  // Amounts are per serving: 300 g of beef over 4 servings is 75 g, or 187.50 kcal. The sauce's
  // 200 g are its whole batch, so its tomato is 190 / 4 = 47.5 g. The total counts the sauce once,
  // not its items again: 187.50 + 8.55 = 196.05. Moisture loss takes 10 percent of the 89.65 g of
  // water, 8.965 g, and leaves 80.685 g. The cooked yield row changes no nutrient.
  EXPECT_EQ(TextOf(handler, document),
            Golden("Spreadsheet\n"
                   "Item Name|Quantity|Measure|Calories (kcal)|Total Fat (g)|Water (g)|Sodium (mg)\n"
                   "Chili||||||\n"
                   "Beef|75|Gram|187.50|15.00|45.00|52.50\n"
                   "Tomato Sauce|50|Gram|8.55|0.10|44.65|952.38\n"
                   "Tomato|47.5|Gram|8.55|0.10|44.65|2.38\n"
                   "Salt|2.5|Gram|0|0|0|950.00\n"
                   "Cooked Yield|80.00|Percent||||\n"
                   "Moisture Adjustment: Loss|10.00|Percent|||- 8.96|\n"
                   "Total|||196.05|15.10|80.69|1004.88\n"
                   "% Recommendation (DRI Male (31-50 years))|||7.61|18.83|2.18|66.99\n"
                   "\n"
                   "\n"));
}

TEST_F(analysis_text, LabelRoundedRecipeSpreadsheet) {
  std::unique_ptr<CRecipe> chili = Chili();
  // The label option is set while the test still owns the recipe, before the document takes it
  // over. Each row is rounded from its own unrounded amount: beef goes from 187.50 to 190 kcal and
  // from 52.50 to 55 mg of sodium, and the sauce from 952.38 to 950 mg. Small amounts drop to 0,
  // as the tomato's 2.38 mg does.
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
  // Meals stand in the order of the day, Lunch before Dinner, although Ann's beef was entered
  // first. The average divides by the two included days: (411 + 18) / 2 = 214.50 kcal, which is
  // 10.72 percent of her 2000. Her own recommendations name no water, yet it has a percentage: 186
  // g of the 2700 g that the Recommendations test shows.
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
  // The list runs down the left group and then down the right one. Where the right group is a row
  // short, the line ends after the separator's tab, without empty cells for the missing nutrient.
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
  // The weight of 91.03 g comes from 125 g of ingredients per serving: 80 percent of that is 100
  // g, less the 8.965 g of moisture lost, which gives 91.035 g. Per 100g divides by this final
  // weight, so 196.05 kcal become 196.05 / 0.91035 = 215.36. Weight has no recommendation, and its
  // two cells stay empty but keep their tabs, unlike the missing sixth nutrient.
  EXPECT_EQ(TextOf(handler, document),
            Golden("Multi-Column\n"
                   "Nutrients|Per Serving|Per 100g|Rcmd|% Rcmd||Nutrients|Per Serving|Per 100g|Rcmd|% Rcmd\n"
                   "Calories (kcal)|196.05|215.36|2577.16|7.61%||Sodium (mg)|1004.88|1103.83|1500.00|66.99%\n"
                   "Total Fat (g)|15.10|16.58|80.18|18.83%||Weight (g)|91.03|100.00||\n"
                   "Water (g)|80.69|88.63|3700.00|2.18%|\n"
                   "\n"
                   "\n"));
}

TEST_F(analysis_text, RecipeNutrients) {
  ViewMultiColumn();
  CRecipeDoc document(Chili());
  CRecipeNutrientsReportHandler handler;
  // This handler shows the serving amounts alone: the recommendation columns are switched on by
  // ViewMultiColumn and still do not appear, nor does Per 100g. The amounts equal those of the
  // multi-column report, yield adjustments included.
  EXPECT_EQ(TextOf(handler, document), Golden("Multi-Column\n"
                                              "Nutrients|Per Serving||Nutrients|Per Serving\n"
                                              "Calories (kcal)|196.05||Sodium (mg)|1004.88\n"
                                              "Total Fat (g)|15.10||Weight (g)|91.03\n"
                                              "Water (g)|80.69|\n"
                                              "\n"
                                              "\n"));
}

TEST_F(analysis_text, PersonMultiColumn) {
  ViewMultiColumn();
  CPersonDoc document(Ann());
  CPersonMultiColumnReportHandler handler;
  // The values are daily averages over the included days. Weight shows it directly: 350 g on Day 1
  // and 100 g on Day 2 make 450 / 2 = 225 g. Day 3 with its 500 g of beef does not count.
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
  // Of the five viewed nutrients the weight is dropped before the groups are laid out, so the
  // remaining four fill two rows on each side and Water moves to the top of the right group.
  CRecommendationsReportHandler handler;
  // Neither the weight nor the cost is recommended.
  EXPECT_EQ(TextOf(handler, document), Golden("Recommendations\n"
                                              "Nutrients|Rcmd||Nutrients|Rcmd\n"
                                              "Calories (kcal)|2000.00||Water (g)|2700.00\n"
                                              "Total Fat (g)|65.00||Sodium (mg)|2300.00\n"
                                              "\n"
                                              "\n"));
}

TEST_F(analysis_text, RecipeSingleNutrient) {
  CRecipeDoc document(Chili());
  // Percentages are taken from the recipe total of 1004.875 mg: the sauce has 952.375 / 1004.875 =
  // 94.78 percent and the beef 5.22, which together make 100. The sauce's items repeat its share
  // in parts, 0.24 and 94.54, so adding up every row would count the sauce twice.
  CRecipeSingleNutrientReportHandler handler;
  // The items the most first; the sauce's own items stay in their order, in shares of the total.
  EXPECT_EQ(SingleNutrientTextOf(handler, document, kSodium),
            Golden("Single Nutrient Report\n"
                   "Item Name|Quantity|Measure|Sodium (mg)|Percent|\n"
                   "Tomato Sauce|50|Gram|952.38|94.78%|\n"
                   "Tomato|47.5|Gram|2.38|0.24%|\n"
                   "Salt|2.5|Gram|950.00|94.54%|\n"
                   "Beef|75|Gram|52.50|5.22%|\n"
                   "Total (Recipe Yield Adjustments are not applied)|||1004.88|\n"
                   "\n"
                   "\n"));
}

TEST_F(analysis_text, PersonSingleNutrient) {
  CPersonDoc document(Ann());
  CPersonSingleNutrientReportHandler handler;
  // Shares refer to the sum over the included days, 429 kcal, and not to the average: Day 1 has
  // 411 / 429 = 95.80 percent and Day 2 the other 4.20. Days, meals and foods each split the same
  // total, so a meal with a single food shows that food's figures again.
  EXPECT_EQ(SingleNutrientTextOf(handler, document, kCalories),
            Golden("Single Nutrient Report\n"
                   "Item Name|Quantity|Measure|Calories (kcal)|Percent|\n"
                   "Day 1|||411.00|95.80%|\n"
                   "Lunch|||36.00|8.39%|\n"
                   "Tomato|200|Gram|36.00|8.39%|\n"
                   "Dinner|||375.00|87.41%|\n"
                   "Beef|150|Gram|375.00|87.41%|\n"
                   "Day 2|||18.00|4.20%|\n"
                   "Lunch|||18.00|4.20%|\n"
                   "Tomato|100|Gram|18.00|4.20%|\n"
                   "Total|||429.00|\n"
                   "Average|||214.50|\n"
                   "\n"
                   "\n"));
}

TEST_F(analysis_text, RecipeBarGraph) {
  CRecipeDoc document(Chili());
  CRecipeBarGraphReportHandler handler;
  // The percentage is the serving amount over the recommendation, after yield adjustments: water
  // is 80.685 / 3700 = 2.18 percent, where the unadjusted 89.65 g would give 2.42.
  EXPECT_EQ(ReportTextOf(handler, document), Golden("Bar Graph Report\n"
                                                    "Nutrients|Per Serving|Rcmd|% Rcmd|\n"
                                                    "Calories (kcal)|196.05|2577.16|7.61%|\n"
                                                    "Total Fat (g)|15.10|80.18|18.83%|\n"
                                                    "Water (g)|80.69|3700.00|2.18%|\n"
                                                    "Sodium (mg)|1004.88|1500.00|66.99%|\n"
                                                    "\n"
                                                    "\n"));
}

TEST_F(analysis_text, PersonBarGraph) {
  CPersonDoc document(Ann());
  CPersonBarGraphReportHandler handler;
  // Without the recommendation column; the window's export is the grid alone.
  Prefs().ShowRcmdCol = 0;
  EXPECT_EQ(ReportTextOf(handler, document), Golden("Bar Graph Report\n"
                                                    "Nutrients|Value|% Rcmd|\n"
                                                    "Calories (kcal)|214.50|10.72%|\n"
                                                    "Total Fat (g)|15.30|23.54%|\n"
                                                    "Water (g)|186.00|6.89%|\n"
                                                    "Sodium (mg)|60.00|2.61%|\n"
                                                    "\n"
                                                    "\n"));
  // Reads the grid that ReportTextOf has just filled, so it must follow that call. The report text
  // puts the title line before the same rows and two empty lines after them.
  EXPECT_EQ(handler.GetGridText(QLatin1Char('\t')), Golden("Nutrients|Value|% Rcmd|\n"
                                                           "Calories (kcal)|214.50|10.72%|\n"
                                                           "Total Fat (g)|15.30|23.54%|\n"
                                                           "Water (g)|186.00|6.89%|\n"
                                                           "Sodium (mg)|60.00|2.61%|\n"));
}

TEST_F(analysis_text, RecipeCaloriesAndFatsBarGraphs) {
  // Stores the names before any handler fills the grid, since the rows are labelled with them.
  NameCalorieSources();
  CRecipeDoc document(Chili());
  // Only the fat of the chili's foods gives calories.
  CRecipeCaloriesAndFatsBarGraphReportHandler wide;
  // The left table has four sources and the right one five, so the last line begins with empty
  // cells before Other. No food gives amounts for the named kinds of fat, which leaves all the
  // calories from fat to Other.
  EXPECT_EQ(ReportTextOf(wide, document), Golden("Calories and Fats Bar Graph:\n"
                                                 "Source of Total Calories||||Source of Calories from Fat||\n"
                                                 "Protein|0%|||Saturated Fat|0%|\n"
                                                 "Carbohydrate|0%|||Mono Fat|0%|\n"
                                                 "Total Fat|100.00%|||Poly Fat|0%|\n"
                                                 "Alcohol|0%|||Trans Fat|0%|\n"
                                                 "||||Other|100.00%|\n"
                                                 "\n"
                                                 "\n"));
  // A second handler over the same document and grid. Its refresh asks for the columns to be
  // rebuilt, which it needs because the grid still has the wide layout with two tables.
  CRecipeSourceOfCaloriesFromFatBarGraphReportHandler fat;
  EXPECT_EQ(ReportTextOf(fat, document), Golden("Calories and Fats Bar Graph:\n"
                                                "Source of Calories from Fat||\n"
                                                "Saturated Fat|0%|\n"
                                                "Mono Fat|0%|\n"
                                                "Poly Fat|0%|\n"
                                                "Trans Fat|0%|\n"
                                                "Other|100.00%|\n"
                                                "\n"
                                                "\n"));
}

TEST_F(analysis_text, PersonCaloriesAndFatsBarGraph) {
  NameCalorieSources();
  CPersonDoc document(Ann());
  CPersonCaloriesAndFatsBarGraphReportHandler handler;
  // Beef and tomato carry fat but no protein, carbohydrate or alcohol amounts, so the shares equal
  // the chili's although the quantities differ: the graph shows proportions, not calories.
  EXPECT_EQ(ReportTextOf(handler, document), Golden("Calories and Fats Bar Graph:\n"
                                                    "Source of Total Calories||||Source of Calories from Fat||\n"
                                                    "Protein|0%|||Saturated Fat|0%|\n"
                                                    "Carbohydrate|0%|||Mono Fat|0%|\n"
                                                    "Total Fat|100.00%|||Poly Fat|0%|\n"
                                                    "Alcohol|0%|||Trans Fat|0%|\n"
                                                    "||||Other|100.00%|\n"
                                                    "\n"
                                                    "\n"));
}
