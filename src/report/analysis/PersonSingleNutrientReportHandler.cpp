/*
 * Adds an Average row below the days of a single nutrient report once the diet log includes at
 * least two.
 */
#include "report/analysis/PersonSingleNutrientReportHandler.h"

#include "food/Foodlist.h"
#include "food/FoodlistItem.h"
#include "food/NutrientFormatOption.h"
#include "report/analysis/AnalysisGrid.h"
#include "util/DisplayTexts.h"

const QString CPersonSingleNutrientReportHandler::kAverageCaption = QStringLiteral("Average");

void CPersonSingleNutrientReportHandler::AddSummaryRows(reportframework::ReportModel& grid) {
  const CFoodlist* log = GetFoodlist();
  if (!log || log->GetIncludedItemCount() <= 1) return;
  QStringList captions{kAverageCaption};
  const double average =
      GetRootItem()->GetAverageNutrientValue(GetNutrientKey(), CNutrientFormatOption::kStoredElseComputed);
  // Two blanks put the number in the fourth column; an average of -1 or less leaves the caption
  // alone in its row.
  if (average > -1.0) captions << QString() << QString() << FormatNumberOrNoData(average, -1, false);
  reportanalysis::AddSummaryRow(grid, captions);
}
