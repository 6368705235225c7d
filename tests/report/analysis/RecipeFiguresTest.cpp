// A recipe's figures agree with each other in every output, whatever its cooked yield and its
// yield adjustments: the serving that Recipe Info describes is the serving the Weight row weighs,
// and Per 100g is 100 g of that finished recipe (a serving's value x 100 / its weight). The
// fixture's chili in its four variants: no yield, a cooked yield of 80 %, a moisture loss of
// 10 %, both; in the multi-column grid, its plain text and the analysis export.
#include <QRegularExpression>

#include "AnalysisFixture.h"
#include "food/ItemCaptions.h"
#include "importexport/ExportFormatOptions.h"
#include "importexport/ExportWriters.h"
#include "importexport/ReportAnalysisRow.h"
#include "report/analysis/RecipeMultiColumnReportHandler.h"

using namespace analysistest;

namespace {

// One nutrient's line: its name and its Per Serving and Per 100g texts.
struct FigureLine {
  QString name, perServing, per100g;
};

// The lines of a one-group multi-column text: "Name|Per Serving|Per 100g".
std::vector<FigureLine> LinesOf(const QString& text) {
  std::vector<FigureLine> lines;
  for (const QString& line : text.split(QStringLiteral("\r\n")).mid(2)) {
    const QStringList cells = line.split(QLatin1Char('\t'));
    if (cells.size() == 3) lines.push_back({cells[0], cells[1], cells[2]});
  }
  return lines;
}

// The grid's rows as the same lines.
std::vector<FigureLine> LinesOf(const reportframework::ReportModel& model) {
  std::vector<FigureLine> lines;
  for (int row = 0; row < model.GetRecordCount(); ++row) {
    const reportframework::ReportRecord* record = model.GetRecord(row);
    if (record->GetItemCount() == 3)
      lines.push_back(
          {record->GetItem(0)->GetCaption(), record->GetItem(1)->GetCaption(), record->GetItem(2)->GetCaption()});
  }
  return lines;
}

// The serving weight in Recipe Info: "Number of Servings: 4  (91.03 g per serving)".
double RecipeInfoServingGrams(const CRecipe& recipe) {
  static const QRegularExpression grams(QStringLiteral("\\(([0-9.]+) g per serving\\)"));
  const QRegularExpressionMatch match = grams.match(GetServingsText(recipe));
  return match.hasMatch() ? match.captured(1).toDouble() : -1.0;
}

// Per Serving x 100 / serving weight, from texts of two decimals, is Per 100g to within what
// the rounding of the three texts allows.
void ExpectPer100gFollows(const FigureLine& line, double servingGrams) {
  const double perServing = line.perServing.toDouble();
  const double per100g = line.per100g.toDouble();
  const double slack = 0.005 * 100.0 / servingGrams + per100g * 0.005 / servingGrams + 0.005;
  EXPECT_NEAR(perServing * 100.0 / servingGrams, per100g, slack) << line.name.toStdString();
}

class recipe_figures : public AnalysisTest {};

}  // namespace

TEST_F(recipe_figures, PerServingPer100gWeightAndRecipeInfoAgreeOnTheServedRecipe) {
  View({kCalories, kFat, kSodium, kWeight});
  Prefs().ReportColCount = 1;
  Prefs().ShowPerServingCol = 1;
  Prefs().ShowPer100gCol = 1;
  Prefs().ShowRecommendationCol = 0;
  Prefs().ShowPercentRecommendationCol = 0;
  const struct {
    const char* variant;
    bool cookedYield, moistureLoss;
    // Recipe Info's serving, and Calories, Sodium and Weight per serving and per 100 g.
    const char* recipeInfo;
    FigureLine calories, sodium, weight;
  } cases[] = {
      {"no yield",
       false,
       false,
       "Number of Servings: 4  (125 g per serving)",
       {"Calories (kcal)", "196.05", "156.84"},
       {"Sodium (mg)", "1004.88", "803.90"},
       {"Weight (g)", "125.00", "100.00"}},
      {"cooked yield 80 %",
       true,
       false,
       "Number of Servings: 4  (100 g per serving)",
       {"Calories (kcal)", "196.05", "196.05"},
       {"Sodium (mg)", "1004.88", "1004.88"},
       {"Weight (g)", "100.00", "100.00"}},
      {"moisture loss 10 %",
       false,
       true,
       "Number of Servings: 4  (116.03 g per serving)",
       {"Calories (kcal)", "196.05", "168.96"},
       {"Sodium (mg)", "1004.88", "866.01"},
       {"Weight (g)", "116.03", "100.00"}},
      {"both",
       true,
       true,
       "Number of Servings: 4  (91.03 g per serving)",
       {"Calories (kcal)", "196.05", "215.36"},
       {"Sodium (mg)", "1004.88", "1103.83"},
       {"Weight (g)", "91.03", "100.00"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.variant);
    CRecipeDoc document(Chili(c.cookedYield, c.moistureLoss));
    const CRecipe& recipe = *document.GetRecipe();
    EXPECT_EQ(GetServingsText(recipe), QString::fromLatin1(c.recipeInfo));
    const double servingGrams = RecipeInfoServingGrams(recipe);

    CRecipeMultiColumnReportHandler handler;
    reportframework::ReportGrid grid;
    Refresh(handler, grid, document);
    const std::vector<FigureLine> fromGrid = LinesOf(grid.GetModel());
    const std::vector<FigureLine> fromText = LinesOf(handler.GetExportText(QLatin1Char('\t')));

    // The analysis export: a serving's values and the analysis rows' Per 100g.
    CLongVector keys;
    for (const int key : {kCalories, kFat, kSodium, kWeight}) keys.Add(key);
    const auto options = CreateExportFormatOptions(QLatin1Char('\t'), QChar(), false, 2, QStringLiteral("--"), &keys);
    auto copy = recipe.Clone();
    CExportRecipeAnalysisToASCII exporter(dynamic_cast<CRecipe*>(copy.get()), nullptr, options.get());
    std::vector<FigureLine> fromExport;
    for (const int key : {kCalories, kFat, kSodium, kWeight}) {
      QString value;
      CVDFieldInfo info;
      exporter.FieldText(key, value, info);
      ReportAnalysisRow row(GetNutrientInfo(key));
      FillReportAnalysisRow(exporter, row);
      fromExport.push_back({row.Nutrient.GetNameWithUnit(), value, row.Per100gValue});
    }

    for (const auto& [output, lines] :
         {std::pair{"grid", &fromGrid}, {"plain text", &fromText}, {"export", &fromExport}}) {
      SCOPED_TRACE(output);
      ASSERT_EQ(lines->size(), 4u);
      for (const FigureLine& expected : {c.calories, c.sodium, c.weight}) {
        const auto found = std::find_if(lines->begin(), lines->end(),
                                        [&](const FigureLine& line) { return line.name == expected.name; });
        ASSERT_NE(found, lines->end()) << expected.name.toStdString();
        EXPECT_EQ(found->perServing, expected.perServing) << expected.name.toStdString();
        EXPECT_EQ(found->per100g, expected.per100g) << expected.name.toStdString();
      }
      for (const FigureLine& line : *lines) {
        if (line.name == c.weight.name)
          EXPECT_NEAR(line.perServing.toDouble(), servingGrams, 0.005);
        else
          ExpectPer100gFollows(line, servingGrams);
      }
    }
  }
}
