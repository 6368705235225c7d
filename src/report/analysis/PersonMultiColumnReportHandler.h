#pragma once
// The multi-column report of a person (section 14): per nutrient the diet log's average per
// included day and, for a valid person, the person's recommendation and the percent of it.
#include "report/analysis/FoodlistDocumentMultiColumnReportHandler.h"
#include "report/framework/ReportPersonDocumentHandler.h"

class CPerson;

class CPersonMultiColumnReportHandler : public CFoodlistDocumentMultiColumnReportHandler {
 public:
  static constexpr int kSectionId = 14;

  explicit CPersonMultiColumnReportHandler(int columnFlags = kPreferenceColumns);

  CReportFoodlistDocumentHandler& GetReportFoodlistDocumentHandler() override { return m_document; }
  int GetReportSectionId() const override { return kSectionId; }
  // Nutrients, Value, then for a valid person the recommendation columns.
  bool AddColumnGroup(reportframework::ReportModel& grid) override;
  // The person is valid.
  int HasProfile() override;
  int ConfirmProfile(const QString&) override { return 1; }
  // The person document's name as its windows show it.
  QString GetProfileName() override;

  // INutrientListRecommendationReport: the diet log's average per included day (never a stored
  // value); the person's recommendation.
  double GetNutrientValue(int nutrientKey, bool& stored, bool& missing) const override;
  double GetAnalysisValue(int nutrientKey, bool& override) const override;
  double GetRecommendation(int nutrientKey) const override;

 private:
  const CPerson* GetPerson() const;

  CReportPersonDocumentHandler m_document;
};
