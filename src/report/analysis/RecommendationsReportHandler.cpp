/*
 * Puts the weight and cost keys on the exclusion list at construction and builds each column group
 * as a name column, then a recommendation column only if the first was added.
 */
#include "report/analysis/RecommendationsReportHandler.h"

#include "reference/NutrientList.h"
#include "report/framework/NutrientListColumnProperties.h"

CRecommendationsReportHandler::CRecommendationsReportHandler()
    : CPersonMultiColumnReportHandler(kRecommendationColumn) {
  m_excluded.Add(nutrientKeys::Weight);
  m_excluded.Add(nutrientKeys::Cost);
}

bool CRecommendationsReportHandler::AddColumnGroup(reportframework::ReportModel& grid) {
  return AddNameColumn(grid) &&
         AddGroupColumn(grid, std::make_unique<CNutrientListRecommendationColumnProperties>(*this));
}
