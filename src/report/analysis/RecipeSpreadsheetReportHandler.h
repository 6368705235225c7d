#pragma once
// The spreadsheet of a recipe: one serving of the recipe (a copy scaled to one serving as
// served) with its items and sub-recipes, then the yield rows under the recipe (its cooked
// yield, moisture, fat and processing adjustments), a Total row and a % Recommendation row
// against the recipe's compare-to profile.
//
// The label-rounded variant shows the values as the recipe's nutrition label rounds them; its
// preferences decide what it shows: ShowLabelNutrientsOnly (only the label's nutrients, else the
// others with "*" after their captions), ShowTotalRow (the yield-adjustment rows and the Total
// row) and ShowPercentRecommendationRow.
#include "report/analysis/SpreadsheetReportHandler.h"
#include "report/framework/ReportRecipeDocumentHandler.h"

class CRecipe;

namespace reportframework {
class ReportRecord;
}

class CRecipeSpreadsheetReportHandler : public CSpreadsheetReportHandler {
 public:
  static const QString kTotalCaption;

  explicit CRecipeSpreadsheetReportHandler(bool labelRounded);
  ~CRecipeSpreadsheetReportHandler() override;

  CReportFoodlistDocumentHandler& GetReportDocumentHandler() override { return m_document; }
  bool IsLabelRounded() const override { return m_labelRounded; }
  // The nutrients to view; label-rounded with ShowLabelNutrientsOnly, only the label's.
  CLongVector GetNutrientKeys() override;
  // One serving of the document's recipe; -1 without one.
  double GetNutrientValue(int nutrientKey) override;
  // The recommendation of the recipe's compare-to profile; -1 without one.
  double GetRecommendation(int nutrientKey) override;

  // Whether the nutrient is one of the label nutrients of the recipe's label option.
  bool IsOnLabel(int nutrientKey);

 protected:
  std::unique_ptr<CFoodlistNutrientAmtColumnProperties> CreateNutrientColumn(int nutrientKey) override;
  // The yield rows and the Total row: not in the label-rounded variant unless ShowTotalRow.
  bool ShowsYieldRows() const override;
  void AddSummaryRows(reportframework::ReportModel& grid) override;

 private:
  CRecipe* GetRecipe();
  void AddTotalRow(reportframework::ReportModel& grid, CFoodlistItem& item);
  QString PercentRecommendationCaption();

  const bool m_labelRounded;
  CReportRecipeDocumentHandler m_document;
};
