#pragma once
// The spreadsheet of a person's diet log: the days, meals and foods included in the analysis,
// then an Average row (with more than one included day; with one the log's root row shows the
// values) and a % Recommendation row against the person's recommendations.
#include "report/analysis/SpreadsheetReportHandler.h"
#include "report/framework/ReportPersonDocumentHandler.h"

class CPersonSpreadsheetReportHandler : public CSpreadsheetReportHandler {
 public:
  static const QString kAverageCaption;

  CPersonSpreadsheetReportHandler();
  ~CPersonSpreadsheetReportHandler() override;

  CReportFoodlistDocumentHandler& GetReportDocumentHandler() override { return m_document; }
  // Every nutrient to view.
  CLongVector GetNutrientKeys() override;
  // The diet log's average per included day; -1 without a log.
  double GetNutrientValue(int nutrientKey) override;
  // The person's recommendation (the user's value when set, else the calculated one).
  double GetRecommendation(int nutrientKey) override;
  // With more than one included day the root row shows only the name.
  int IsRootRowBlank() override;

 protected:
  void AddSummaryRows(reportframework::ReportModel& grid) override;

 private:
  int GetIncludedDayCount();

  CReportPersonDocumentHandler m_document;
};
