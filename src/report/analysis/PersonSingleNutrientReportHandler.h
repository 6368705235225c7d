#pragma once
// The single nutrient report of a person's diet log (section 15): the included days, and an
// Average row with the average per included day when there are several.
#include "report/analysis/SingleNutrientReportHandler.h"
#include "report/framework/ReportPersonDocumentHandler.h"

class CPersonSingleNutrientReportHandler : public CSingleNutrientReportHandler {
 public:
  static constexpr int kSectionId = 15;
  static const QString kAverageCaption;

  CReportFoodlistDocumentHandler& GetReportDocumentHandler() override { return m_document; }

 protected:
  void AddSummaryRows(reportframework::ReportModel& grid) override;

 private:
  CReportPersonDocumentHandler m_document;
};
