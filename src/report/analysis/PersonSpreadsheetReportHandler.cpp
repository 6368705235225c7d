/*
 * Lays out a diet log as a spreadsheet with one column per viewed nutrient and closes it with
 * summary rows. The number of included days decides where the average stands: with two or more,
 * the root row is blank and an Average row is added; with one or none, neither happens. The
 * percent row comes last in both cases.
 */
#include "report/analysis/PersonSpreadsheetReportHandler.h"

#include "food/Foodlist.h"
#include "food/NutrientFormatOption.h"
#include "person/Person.h"
#include "report/analysis/AnalysisGrid.h"
#include "util/DisplayTexts.h"

using reportframework::ReportModel;

const QString CPersonSpreadsheetReportHandler::kAverageCaption = QStringLiteral("Average");

CPersonSpreadsheetReportHandler::CPersonSpreadsheetReportHandler() = default;

CPersonSpreadsheetReportHandler::~CPersonSpreadsheetReportHandler() = default;

CLongVector CPersonSpreadsheetReportHandler::GetNutrientKeys() {
  return reportanalysis::GetNutrientsToView(false, nullptr);
}

double CPersonSpreadsheetReportHandler::GetNutrientValue(int nutrientKey) {
  const CFoodlist* log = GetFoodlist();
  // Returns -1 when there is no log, as GetRecommendation does without a person.
  return log ? log->GetAverageNutrientValue(nutrientKey, CNutrientFormatOption::kStoredElseComputed) : -1.0;
}

double CPersonSpreadsheetReportHandler::GetRecommendation(int nutrientKey) {
  const auto* person = dynamic_cast<const CPerson*>(m_document.GetPerson());
  return person ? person->GetRecommendation(nutrientKey, RecommendUserElseCalculated) : -1.0;
}

int CPersonSpreadsheetReportHandler::GetIncludedDayCount() {
  const CFoodlist* log = GetFoodlist();
  return log ? log->GetIncludedItemCount() : 0;
}

int CPersonSpreadsheetReportHandler::IsRootRowBlank() { return GetIncludedDayCount() > 1 ? 1 : 0; }

void CPersonSpreadsheetReportHandler::AddSummaryRows(ReportModel& grid) {
  if (GetIncludedDayCount() > 1) {
    const CFoodlistItem* root = GetRootItem();
    // The caption and two blanks fill the first three columns, so the first nutrient lands in the
    // fourth.
    QStringList captions{kAverageCaption, QString(), QString()};
    for (const int key : GetNutrientKeys()) {
      const double average = root->GetAverageNutrientValue(key, CNutrientFormatOption::kStoredElseComputed);
      // A nutrient without an average still adds an empty text; skipping it would shift later
      // values one column left.
      captions << (average > -1.0 ? FormatNumberOrNoData(average, -1, false) : QString());
    }
    reportanalysis::AddSummaryRow(grid, captions);
  }
  AddPercentRecommendationRow(grid, kPercentRecommendationCaption);
}
