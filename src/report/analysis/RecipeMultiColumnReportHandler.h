#pragma once
// The multi-column report of a recipe (section 49): per nutrient its value for one serving, for
// 100 g and, when the recipe is compared with a profile, the profile's recommendation and the
// serving's percent of it.
#include "report/analysis/FoodlistDocumentMultiColumnReportHandler.h"
#include "report/framework/ReportRecipeDocumentHandler.h"

class CRecipeMultiColumnReportHandler : public CFoodlistDocumentMultiColumnReportHandler {
 public:
  static constexpr int kSectionId = 49;

  explicit CRecipeMultiColumnReportHandler(int columnFlags = kPreferenceColumns);

  CReportFoodlistDocumentHandler& GetReportFoodlistDocumentHandler() override { return m_document; }
  int GetReportSectionId() const override { return kSectionId; }
  int IsServingBasis() override { return 1; }
  // Nutrients, Per Serving and Per 100g as their tests say, then with a profile the
  // recommendation columns.
  bool AddColumnGroup(reportframework::ReportModel& grid) override;
  // The recipe is compared with a standard profile or a person.
  int HasProfile() override;
  // Without a profile the user is asked to choose one ("You must select a profile to add the "
  // what "."); 1 when the recipe has one after.
  int ConfirmProfile(const QString& what) override;
  // The compare-to profile's name; "None Selected" without one.
  QString GetProfileName() override;

  // INutrientListRecommendationReport: one serving of the recipe; the compare-to profile's
  // recommendation.
  double GetNutrientValue(int nutrientKey, bool& stored, bool& missing) const override;
  double GetAnalysisValue(int nutrientKey, bool& override) const override;
  double GetRecommendation(int nutrientKey) const override;

 private:
  CReportRecipeDocumentHandler m_document;
};
