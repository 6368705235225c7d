/*
 * Turns the nutrient already set in a report row into its value texts, choosing the recipe or the
 * person route by the exporter's dynamic type. Both routes take the displayed value from the
 * exporter as text, and fetch the number separately because the percentage is computed from
 * numbers. A recipe's exporter may have no label: the row's label texts then stay untouched and
 * its type stays 1.
 */
#include "importexport/ReportAnalysisRow.h"

#include "food/Recipe.h"
#include "importexport/ExportFormatOptions.h"
#include "importexport/ExportLabel.h"
#include "importexport/ExportWriters.h"
#include "person/Person.h"
#include "util/NumberText.h"

namespace {

// The value as a percentage of the recommendation; missing without either.
double PercentOf(double value, double recommended) {
  // A value of 0 counts as present and gives 0, while a recommendation of 0 counts as missing,
  // which also avoids dividing by zero: 30 of 60 gives 50, 30 of 0 gives -1.
  return value < 0.0 || recommended <= 0.0 ? -1.0 : value / recommended * 100.0;
}

void FillRecipeRow(const CExportRecipeAnalysis& exporter, ReportAnalysisRow& row) {
  const ExportFormatOptions& options = *exporter.GetOptions();
  CRecipe& recipe = *exporter.GetRecipe();
  const int key = row.Nutrient.GetNutrientKey();
  row.NutrientType = 1;
  if (const IExportLabel* label = exporter.GetLabel()) {
    label->GetNutrientTexts(key, row.LabelValue, row.LabelPercent);
    // The label gives a value only for the nutrients it shows (else nothing or the no-data text).
    if (options.IsValueText(row.LabelValue) || options.IsValueText(row.LabelPercent)) row.NutrientType = 2;
    // Replaces the text fetched above, so it must follow the type test, which needs the label's
    // own value.
    row.LabelValue = label->GetListedAmountText(key, options.GetDecimalPlaces(), options.GetNoDataText());
  }
  CNutrientFormatOption serving(options);
  const double value = recipe.GetNutrientValue(key, serving);
  row.DisplayValue = exporter.GetValueText(key);
  CNutrientFormatOption hundredGrams(options);
  row.Per100gValue = options.NumberText(recipe.GetNutrientValuePer100g(key, hundredGrams));
  const double recommended = recipe.GetCompareValue(key);
  row.RDI = options.NumberText(recommended);
  row.PercentRDI = options.NumberText(PercentOf(value, recommended));
}

void FillPersonRow(const CExportPersonAnalysis& exporter, ReportAnalysisRow& row) {
  const ExportFormatOptions& options = *exporter.GetOptions();
  const int key = row.Nutrient.GetNutrientKey();
  CNutrientFormatOption request(options);
  const double value = exporter.GetPerson()->GetDietLogNutrientValue(key, -1, request);
  const double recommended = exporter.GetPerson()->GetRecommendation(key, RecommendUserElseCalculated);
  row.DisplayValue = exporter.GetValueText(key);
  row.RDI = options.NumberText(recommended);
  row.PercentRDI = options.NumberText(PercentOf(value, recommended));
}

}  // namespace

void FillReportAnalysisRow(const CExportBaseFoodAnalysis& exporter, ReportAnalysisRow& row) {
  if (const auto* recipe = dynamic_cast<const CExportRecipeAnalysis*>(&exporter))
    FillRecipeRow(*recipe, row);
  else if (const auto* person = dynamic_cast<const CExportPersonAnalysis*>(&exporter))
    FillPersonRow(*person, row);
}
