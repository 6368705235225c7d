// A value that is a partial sum (an item that should add to it has none) is marked the same way
// wherever a recipe's values are shown to people, as the FlagMissingValues preference asks: the
// Nutrients section's grid and its plain text. The command-line analysis export writes the
// number alone, whatever the preference: its fields are numbers to a spreadsheet.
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

// The value cell of a nutrient in the grid's one group: the row whose name starts with the
// nutrient's ("Sodium (mg)").
QString GridValue(reportframework::ReportGrid& grid, const QString& nutrient) {
  const reportframework::ReportModel& model = grid.GetModel();
  for (int row = 0; row < model.GetRecordCount(); ++row) {
    const reportframework::ReportRecord* record = model.GetRecord(row);
    if (record->GetItemCount() >= 2 && record->GetItem(0)->GetCaption().startsWith(nutrient))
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

// The value in a nutrient's line of the Nutrients block: its name, its value, its unit.
QString TextValue(const QString& block, const QString& nutrient) {
  for (const QString& line : block.split(QStringLiteral("\r\n")))
    if (line.startsWith(nutrient + kSeparator)) return line.section(kSeparator, 1, 1);
  return QStringLiteral("(no line)");
}

}  // namespace

TEST_F(partial_values, APartialValueIsMarkedInTheGridAndThePlainTextAndNeverInTheExport) {
  Prefs().ReportColCount = 1;
  Prefs().ShowNutrientCategories = 0;
  // Sodium is partial (the herbs have none); Calories is whole and never marked.
  const struct {
    int flag;
    int key;
    const char* name;
    const char* shown;
    const char* exported;
  } cases[] = {
      {0, kSodium, "Sodium", "1.11", "1.11"},
      {1, kSodium, "Sodium", "> 1.11", "1.11"},
      {1, kCalories, "Calories", "7.00", "7.00"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(QStringLiteral("%1, flag %2").arg(QLatin1String(c.name)).arg(c.flag).toStdString());
    Prefs().FlagMissingValues = c.flag;
    CRecipeDoc document(Broth());

    CRecipeNutrientsReportHandler nutrients;
    reportframework::ReportGrid grid;
    nutrients.AttachReportControl(&grid, &document);
    nutrients.Populate(&grid, IReportHandler::kRebuildColumns);

    TestReportHandler owner;
    owner.Initialize(&document);
    CExportRecipeReport text(&owner);

    const QString name = QString::fromLatin1(c.name);
    EXPECT_EQ(GridValue(grid, name), QString::fromLatin1(c.shown));
    EXPECT_EQ(TextValue(text.ExportNutrients(kSeparator), name), QString::fromLatin1(c.shown));
    EXPECT_EQ(Exported(*document.GetRecipe(), c.key), QString::fromLatin1(c.exported));
  }
}
