/*
 * Gives an ingredient one name and value pair per column group, and answers both value queries
 * through the base class helpers, which return -1 while there is no ingredient.
 */
#include "report/analysis/IngredientMultiColumnReportHandler.h"

#include "report/framework/NutrientListColumnProperties.h"

CIngredientMultiColumnReportHandler::CIngredientMultiColumnReportHandler(int columnFlags)
    : CMultiColumnReportHandler(columnFlags) {}

bool CIngredientMultiColumnReportHandler::AddColumnGroup(reportframework::ReportModel& grid) {
  // A refused name column stops here, so no group gets values without names.
  return AddNameColumn(grid) && AddGroupColumn(grid, std::make_unique<CNutrientListValueColumnProperties>(*this), true);
}

double CIngredientMultiColumnReportHandler::GetNutrientValue(int nutrientKey, bool& stored, bool& missing) const {
  return GetServingValue(m_document.GetIngredient(), nutrientKey, stored, missing);
}

double CIngredientMultiColumnReportHandler::GetAnalysisValue(int nutrientKey, bool& override) const {
  return GetDefaultAmountValue(m_document.GetIngredient(), nutrientKey, override);
}
