#pragma once
// The single nutrient report of a recipe (section 50): the recipe's items for one serving.
#include "report/analysis/SingleNutrientReportHandler.h"
#include "report/framework/ReportRecipeDocumentHandler.h"

class CRecipeSingleNutrientReportHandler : public CSingleNutrientReportHandler {
 public:
  static constexpr int kSectionId = 50;

  CReportFoodlistDocumentHandler& GetReportDocumentHandler() override { return m_document; }

 private:
  CReportRecipeDocumentHandler m_document;
};
