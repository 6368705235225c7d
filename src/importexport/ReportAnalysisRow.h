#pragma once
// The record of one ReportAnalysis row while it is filled: the nutrient, its type and the six
// value texts, as the analysis exporter of the report's item gives them.
#include <QString>
#include <optional>

#include "reference/NutrientInfo.h"

class CExportBaseFoodAnalysis;

struct ReportAnalysisRow {
  explicit ReportAnalysisRow(const CNutrientInfo& info) : Nutrient(info) {}

  std::optional<int> NutrientType;  // unset for a person's rows
  CNutrientInfo Nutrient;
  QString DisplayValue;
  QString Per100gValue;
  QString LabelValue;
  QString LabelPercent;
  QString RDI;
  QString PercentRDI;
};

// Fills the row for its nutrient from the exporter of a recipe or a person, numbers formatted
// with the exporter's options (the options' no-data text where a value is missing).
//   recipe: NutrientType (2 when the recipe's label shows the nutrient, else 1), the value of
//           one serving, of 100 g, the label's amount (as the label-rounded grid lists it: a
//           vitamin or mineral, whose amount no label prints, with the options' decimals) and
//           %DV, the compare-to profile's
//           recommendation and the value as a percentage of it;
//   person: the intake (the average of the included days), the recommendation and the
//           percentage; the other texts stay empty and NutrientType unset.
// Any other exporter leaves the row as it is.
void FillReportAnalysisRow(const CExportBaseFoodAnalysis& exporter, ReportAnalysisRow& row);
