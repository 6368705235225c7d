#pragma once
// The single nutrient report of a recipe (section 50): the recipe's items for one serving.
#include "report/analysis/SingleNutrientReportHandler.h"
#include "report/framework/ReportRecipeDocumentHandler.h"

class CRecipeSingleNutrientReportHandler : public CSingleNutrientReportHandler {
 public:
  static constexpr int kSectionId = 50;

  CReportFoodlistDocumentHandler& GetReportDocumentHandler() override { return m_document; }
  // A recipe item for the copy in the amount of one serving's weight.
  std::unique_ptr<CFoodlistItem> CreateRootItem(std::unique_ptr<CBaseFoodInterface> copy) override;
  // One serving.
  CQuantityMeasure GetReportAmount() const override { return {1.0, CQuantityMeasure::kServingKey}; }

 private:
  CReportRecipeDocumentHandler m_document;
};
