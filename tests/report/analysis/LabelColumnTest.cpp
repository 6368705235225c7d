// A recipe's label-rounded amounts read the same in the analysis window's label-rounded
// spreadsheet (its Total row, one serving) and in the Label column of the Analysis additional
// report, for both countries, nutrient by nutrient: a nutrient the panel prints by its rounding
// rule shows the rule's text, a vitamin or mineral, whose amount is not rounded and which the
// panel shows only as a %DV, its amount with the user's decimals (never the label's six).
#include "AnalysisFixture.h"
#include "importexport/ExportFormatOptions.h"
#include "importexport/ExportLabel.h"
#include "importexport/ExportWriters.h"
#include "importexport/ReportAnalysisRow.h"
#include "label/LabelTypes.h"
#include "labeloptions/LabelOption.h"
#include "labeloptions/LabelOptionTypes.h"
#include "report/analysis/RecipeSpreadsheetReportHandler.h"

using namespace analysistest;

namespace {

enum : int { kProtein = 1, kVitaminC = 37, kCalcium = 47, kIron = 53 };

struct LabelCase {
  int key;
  const char* name;
  const char* unit;
  double perServing;
  // The Label and % DV texts, United States then Canada.
  const char* us;
  const char* usPercent;
  const char* canada;
  const char* canadaPercent;
};

// One serving of 100 g holds these amounts.
constexpr LabelCase kCases[] = {
    // Energy: to the nearest 10 above 50, no %DV.
    {kCalories, "Calories", "kcal", 172.4, "170", "", "170", ""},
    // Fat to the nearest 1 from 5 g; %DV of the rounded 6 g of 65 g.
    {kFat, "Total Fat", "g", 6.47, "6", "9", "6", "9"},
    // Protein below 1 g: 0 in the United States; to the nearest 0.1 in Canada, without %DV.
    {kProtein, "Protein", "g", 0.44, "0", "", "0.4", ""},
    {kSodium, "Sodium", "mg", 119.95, "120", "5", "120", "5"},
    // Vitamins and minerals: the amount as any other number, the %DV in steps of 2 below 10 %.
    {kCalcium, "Calcium", "mg", 26.8363, "26.84", "2", "26.84", "2"},
    {kIron, "Iron", "mg", 0.93, "0.93", "6", "0.93", "6"},
    {kVitaminC, "Vitamin C", "mg", 1.1, "1.10", "2", "1.10", "2"},
};

class LabelColumnTest : public AnalysisTest {
 protected:
  void SetUp() override {
    AnalysisTest::SetUp();
    RegisterLabelObjectTypes();
    std::vector<int> keys;
    for (const LabelCase& c : kCases) {
      testReference::StoreNutrient(c.key, QString::fromLatin1(c.name), QString::fromLatin1(c.unit));
      keys.push_back(c.key);
    }
    View(keys);
    Prefs().ShowLabelNutrientsOnly = 0;
    Prefs().ShowTotalRow = 1;
    Prefs().ShowPercentRecommendationRow = 0;
  }

  static std::unique_ptr<CRecipe> Muffin(int country) {
    IngredientBuilder food;
    food.Name(QStringLiteral("Batter")).Basis(100).Measure(1, kGram, 1);
    for (const LabelCase& c : kCases) food.Nutrient(c.key, c.perServing);
    std::unique_ptr<CRecipe> recipe =
        RecipeBuilder().Name(QStringLiteral("Muffin")).Servings(1).Item(food.Build(), 100, kGram).Build();
    recipe->SetLabelOption(CreateLabelOption(country, 1));
    recipe->GetLabelOption()->SetDefaultNutrientLines();
    return recipe;
  }

  // The Analysis additional report's row of the nutrient, filled as the report's update fills it.
  static ReportAnalysisRow ReportRow(CRecipe& recipe, int key) {
    ReportAnalysisRow row(GetNutrientInfo(key));
    const std::unique_ptr<IExportLabel> label = MakeRecipeExportLabel(recipe);
    EXPECT_NE(label, nullptr);
    const std::unique_ptr<ExportFormatOptions> options =
        CreateExportFormatOptions(QLatin1Char('\t'), QChar(), false, 2, QStringLiteral("--"));
    const CExportRecipeAnalysis exporter(&recipe, label.get(), options.get());
    FillReportAnalysisRow(exporter, row);
    return row;
  }

  // The window's Total row: the cell of each nutrient column by its nutrient's key.
  std::map<int, QString> WindowTotals(std::unique_ptr<CRecipe> recipe) {
    CRecipeDoc document(std::move(recipe));
    CRecipeSpreadsheetReportHandler handler(true);
    reportframework::ReportGrid grid;
    Refresh(handler, grid, document);
    const QStringList lines = handler.GetExportText(QLatin1Char('\t')).split(QStringLiteral("\r\n"));
    std::map<int, QString> cells;
    for (const QString& line : lines) {
      const QStringList row = line.split(QLatin1Char('\t'));
      if (row.value(0) != CRecipeSpreadsheetReportHandler::kTotalCaption) continue;
      // Name, quantity and measure, then one column per nutrient to view.
      for (int i = 0; i < std::ssize(kCases); ++i) cells[kCases[i].key] = row.value(3 + i);
    }
    return cells;
  }
};

TEST_F(LabelColumnTest, TheWindowAndTheAdditionalReportShowEachNutrientAsTheLabelRulesSay) {
  for (const int country : {LabelCountryUS, LabelCountryCanada}) {
    SCOPED_TRACE(country == LabelCountryUS ? "United States" : "Canada");
    const std::map<int, QString> window = WindowTotals(Muffin(country));
    ASSERT_EQ(window.size(), std::size(kCases));

    const std::unique_ptr<CRecipe> recipe = Muffin(country);
    for (const LabelCase& c : kCases) {
      SCOPED_TRACE(c.name);
      const ReportAnalysisRow row = ReportRow(*recipe, c.key);
      const bool us = country == LabelCountryUS;
      EXPECT_EQ(row.LabelValue, QString::fromLatin1(us ? c.us : c.canada));
      EXPECT_EQ(row.LabelPercent, QString::fromLatin1(us ? c.usPercent : c.canadaPercent));
      EXPECT_EQ(window.at(c.key), row.LabelValue);
    }
  }
}

// A vitamin below 2 % of its daily value that the United States label marks with a footnote
// (rounding option 2) has no amount: both show the no-data text; with option 1 both show 0.
TEST_F(LabelColumnTest, AVitaminTheLabelLeavesOutReadsTheSameInBoth) {
  const struct {
    int option;
    const char* label;
  } options[] = {{1, "0"}, {2, "--"}};
  for (const auto& o : options) {
    SCOPED_TRACE(o.option);
    const auto made = [&] {
      std::unique_ptr<CRecipe> recipe = Muffin(LabelCountryUS);
      recipe->GetLabelOption()->SetRoundingOption(2007, o.option);
      return recipe;
    };
    const std::map<int, QString> window = WindowTotals(made());
    const ReportAnalysisRow row = ReportRow(*made(), kVitaminC);
    EXPECT_EQ(row.LabelValue, QString::fromLatin1(o.label));
    EXPECT_EQ(row.LabelPercent, QStringLiteral("0"));
    EXPECT_EQ(window.at(kVitaminC), row.LabelValue);
  }
}

}  // namespace
