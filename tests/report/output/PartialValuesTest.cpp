// A value that is a partial sum (an item that should add to it has none) is marked the same way
// wherever a recipe's values are shown or written, as the FlagMissingValues preference asks:
// the Nutrients section's grid, its plain text and the command-line analysis export.
#include "ReportTextFixture.h"
#include "app/RecipeDoc.h"
#include "food/Recipe.h"
#include "importexport/ExportFormatOptions.h"
#include "importexport/ExportWriters.h"
#include "report/analysis/RecipeNutrientsReportHandler.h"
#include "report/output/ExportRecipeReport.h"
#include "support/ItemBuilders.h"

using namespace reporttexttest;

namespace {

class partial_values : public ReportTextTest {};

// Broth, 2 servings: stock with 2.22 mg of sodium in all, and herbs whose sodium is blank.
std::unique_ptr<CRecipe> Broth() {
  return RecipeBuilder()
      .Name(QStringLiteral("Broth"))
      .Servings(2)
      .Item(IngredientBuilder()
                .Name(QStringLiteral("Stock"))
                .Basis(100)
                .Nutrient(kCalories, 10)
                .Nutrient(kSodium, 2.22)
                .Build(),
            100, kGram)
      .Item(IngredientBuilder().Name(QStringLiteral("Herbs")).Basis(100).Nutrient(kCalories, 40).Build(), 10, kGram)
      .Recalculated()
      .Build();
}

// The sodium cell of the grid's one group: "Sodium (mg)" and its value.
QString GridSodium(reportframework::ReportGrid& grid) {
  const reportframework::ReportModel& model = grid.GetModel();
  for (int row = 0; row < model.GetRecordCount(); ++row) {
    const reportframework::ReportRecord* record = model.GetRecord(row);
    if (record->GetItemCount() >= 2 && record->GetItem(0)->GetCaption().startsWith(QStringLiteral("Sodium")))
      return record->GetItem(1)->GetCaption();
  }
  return QStringLiteral("(no row)");
}

// The analysis export's field of the nutrient for the recipe, as a command-line run writes it.
QString Exported(CRecipe& recipe, int nutrientKey) {
  CLongVector keys;
  keys.Add(nutrientKey);
  const auto options = CreateExportFormatOptions(QLatin1Char(','), QChar(), false, 2, QString(), &keys);
  CExportRecipeAnalysisToASCII exporter(&recipe, nullptr, options.get());
  QString text;
  CVDFieldInfo info;
  exporter.FieldText(nutrientKey, text, info);
  return text;
}

// The sodium line of the Nutrients block: "Sodium", its value, its unit.
QString TextSodium(const QString& block) {
  for (const QString& line : block.split(QStringLiteral("\r\n")))
    if (line.startsWith(QStringLiteral("Sodium") + kSeparator)) return line.section(kSeparator, 1, 1);
  return QStringLiteral("(no line)");
}

}  // namespace

TEST_F(partial_values, APartialValueIsMarkedAlikeInTheGridThePlainTextAndTheExport) {
  Prefs().ReportColCount = 1;
  Prefs().ShowNutrientCategories = 0;
  const struct {
    int flag;
    const char* sodium;
  } cases[] = {{0, "1.11"}, {1, "> 1.11"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.flag);
    Prefs().FlagMissingValues = c.flag;
    CRecipeDoc document(Broth());

    CRecipeNutrientsReportHandler nutrients;
    reportframework::ReportGrid grid;
    nutrients.AttachReportControl(&grid, &document);
    nutrients.Populate(&grid, IReportHandler::kRebuildColumns);

    TestReportHandler owner;
    owner.Initialize(&document);
    CExportRecipeReport text(&owner);

    const QString expected = QString::fromLatin1(c.sodium);
    EXPECT_EQ(GridSodium(grid), expected);
    EXPECT_EQ(TextSodium(text.ExportNutrients(kSeparator)), expected);
    EXPECT_EQ(Exported(*document.GetRecipe(), kSodium), expected);
  }
}

TEST_F(partial_values, AWholeValueIsNeverMarked) {
  Prefs().FlagMissingValues = 1;
  CRecipeDoc document(Broth());
  EXPECT_EQ(Exported(*document.GetRecipe(), kCalories), QStringLiteral("7.00"));
}
