// The nutrient rows of the adult labels of both countries, as the field lists need them.
#include "importexport/FieldLists.h"
#include "labeloptions/LabelOption.h"

std::vector<LabelFieldRow> LabelFieldRows(int country) {
  std::vector<LabelFieldRow> rows;
  const std::unique_ptr<CLabelOption> option = CreateLabelOption(country, 1);
  if (!option) return rows;
  for (int i = 0;; ++i) {
    const CLabelNutrientDefinition row = option->GetNutrientDefinitionAt(i);
    if (row.NutrientKey < 0) break;
    rows.push_back({row.NutrientKey, static_cast<int>(row.Flags), option->HasDailyValue(row.NutrientKey)});
  }
  return rows;
}

void BuildFieldLists() { FieldLists().Build(LabelFieldRows(0), LabelFieldRows(1)); }
