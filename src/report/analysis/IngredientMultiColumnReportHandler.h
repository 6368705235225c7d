#pragma once
// The multi-column report of an ingredient (the ingredient report's Nutrients section): each
// nutrient's name and its value for one serving; no profile, so no recommendation columns.
#include "report/analysis/MultiColumnReportHandler.h"
#include "report/framework/ReportIngredientDocumentHandler.h"

class CIngredientMultiColumnReportHandler : public CMultiColumnReportHandler {
 public:
  explicit CIngredientMultiColumnReportHandler(int columnFlags = kPreferenceColumns);

  CReportDocumentHandler& GetReportDocumentHandler() override { return m_document; }
  // Nutrients, then Value, both auto-sized.
  bool AddColumnGroup(reportframework::ReportModel& grid) override;
  int HasProfile() override { return 0; }
  int ConfirmProfile(const QString&) override { return 0; }
  QString GetProfileName() override { return QString(); }

  // INutrientListRecommendationReport: the ingredient's value for one serving.
  double GetNutrientValue(int nutrientKey, bool& stored, bool& missing) const override;
  double GetAnalysisValue(int nutrientKey, bool& override) const override;
  double GetRecommendation(int) const override { return -1.0; }

 private:
  CReportIngredientDocumentHandler m_document;
};
