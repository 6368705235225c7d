#pragma once
// The recommendations report of a person (section 8): each nutrient's name and the person's
// recommended amount, without the weight and cost pseudo-nutrients.
#include "report/analysis/PersonMultiColumnReportHandler.h"

class CRecommendationsReportHandler : public CPersonMultiColumnReportHandler {
 public:
  static constexpr int kRecommendationsSectionId = 8;

  CRecommendationsReportHandler();

  int GetReportSectionId() const override { return kRecommendationsSectionId; }
  // 1001 (weight) and 1000 (cost).
  const CLongVector* GetExcludedNutrients() const override { return &m_excluded; }
  int GetColumnsPerGroup() override { return 2; }
  // Nutrients, then Rcmd.
  bool AddColumnGroup(reportframework::ReportModel& grid) override;
  int ShowsRecommendationOptions() override { return 0; }
  QString GetExportTitle() const override { return QStringLiteral("Recommendations"); }

 private:
  CLongVector m_excluded;
};
