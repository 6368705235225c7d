/*
 * Ties the bar graph windows to their handler: an update runs the base view's part first and then
 * refills the grid, and the sections named for the report are the two narrow ones, not the wide
 * grid's own.
 */
#include "report/analysis/CaloriesAndFatsBarGraphReportView.h"

#include "food/Foodlist.h"
#include "report/framework/ReportControl.h"

CBaseFoodInterface* CCaloriesAndFatsBarGraphReportView::GetExportAnalysisItem() { return GetCaloriesHandler().GetFood(); }

void CCaloriesAndFatsBarGraphReportView::OnUpdate(int hint) {
  CAnalysisReportView::OnUpdate(hint);
  // Without a grid there is nothing to fill, and the handler is left alone.
  if (CReportControl* grid = GetReportControl()) GetCaloriesHandler().Populate(grid, hint);
}

void CRecipeCaloriesAndFatsBarGraphReportView::AddOwnSectionId(CLongVector& ids) {
  ids.Add(CRecipeSourceOfTotalCaloriesBarGraphReportHandler::kSectionId);
  ids.Add(CRecipeSourceOfCaloriesFromFatBarGraphReportHandler::kSectionId);
}

void CPersonCaloriesAndFatsBarGraphReportView::AddOwnSectionId(CLongVector& ids) {
  ids.Add(CPersonSourceOfTotalCaloriesBarGraphReportHandler::kSectionId);
  ids.Add(CPersonSourceOfCaloriesFromFatBarGraphReportHandler::kSectionId);
}
