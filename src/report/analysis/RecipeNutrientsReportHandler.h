#pragma once
// The recipe report's Nutrients section (34): the recipe's multi-column report with the
// Per Serving column only.
#include "report/analysis/RecipeMultiColumnReportHandler.h"

class CRecipeNutrientsReportHandler : public CRecipeMultiColumnReportHandler {
 public:
  static constexpr int kNutrientsSectionId = 34;

  CRecipeNutrientsReportHandler() : CRecipeMultiColumnReportHandler(kPerServingColumn) {}
  int GetReportSectionId() const override { return kNutrientsSectionId; }
};
