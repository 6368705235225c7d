#pragma once
// The bar graph of a recipe (section 51): per serving against the recipe's compare-to profile;
// never assessed.
#include "report/analysis/BarGraphReportHandler.h"
#include "report/framework/ReportRecipeDocumentHandler.h"

class CRecipeBarGraphReportHandler : public CBarGraphReportHandler {
 public:
  static constexpr int kSectionId = 51;

  CReportDocumentHandler& GetDocumentHandler() override { return m_document; }
  // "Per Serving".
  std::unique_ptr<IColumnProperties> CreateValueColumn() override;

  // One serving of the recipe, stored values first; -1 without a recipe.
  double GetAnalysisValue(int nutrientKey, bool& stored) const override;
  // The recommendation of the recipe's compare-to profile; -1 without a recipe or a profile.
  double GetRecommendation(int nutrientKey) const override;

 private:
  CReportRecipeDocumentHandler m_document;
};
