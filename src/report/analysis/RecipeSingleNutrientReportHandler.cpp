/*
 * Makes the report's root item for one serving, handing ownership of the food copy on to
 * CreateServingRootItem.
 */
#include "report/analysis/RecipeSingleNutrientReportHandler.h"

#include "food/FoodlistItem.h"
#include "report/analysis/AnalysisGrid.h"

std::unique_ptr<CFoodlistItem> CRecipeSingleNutrientReportHandler::CreateRootItem(
    std::unique_ptr<CBaseFoodInterface> copy) {
  return reportanalysis::CreateServingRootItem(std::move(copy));
}
