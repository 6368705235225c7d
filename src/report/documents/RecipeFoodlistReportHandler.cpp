/*
 * Fills a tree grid with a recipe's items and carries the view state across each refill. The
 * expanded rows and the selected index are saved, the model is emptied and filled again, the grid
 * is populated, and only then are both restored. The derived items handler inherits this filling
 * and replaces the column build with one that leaves no columns.
 */
#include "report/documents/RecipeFoodlistReportHandler.h"

#include "food/Foodlist.h"
#include "food/FoodlistItem.h"
#include "report/framework/DocumentReportHandler.h"
#include "report/framework/FoodlistReport.h"
#include "report/framework/IReportGrid.h"
#include "report/framework/ReportFoodlistDocumentHandler.h"
#include "report/framework/ReportModel.h"

CRecipeFoodlistReportHandler::CRecipeFoodlistReportHandler(CDocumentReportHandler* owner)
    : CFoodlistDocumentReportControlHandler(owner) {}

CRecipeFoodlistReportHandler::~CRecipeFoodlistReportHandler() = default;

// Null also when the owner's adaptor is not a foodlist one; FillRows then leaves the model without
// records.
CFoodlist* CRecipeFoodlistReportHandler::GetFoodlist() {
  CDocumentReportHandler* owner = GetDocumentReportHandler();
  auto* adaptor = owner ? dynamic_cast<CReportFoodlistDocumentHandler*>(owner->GetReportDocumentHandler()) : nullptr;
  return adaptor ? adaptor->GetFoodlist() : nullptr;
}

void CRecipeFoodlistReportHandler::FillRows(reportframework::IReportGrid& grid) {
  reportframework::ReportModel& model = grid.GetModel();
  CExpandedRowsKeeper& keeper = m_treeView.GetExpandedRowsKeeper();
  // Both states have to be read before RemoveAllRecords drops the rows they describe. The token
  // links this save to the restore after Populate.
  const int token = keeper.SaveExpandedReportRows(model);
  const int selected = GetFirstSelectedRowIndex(model);
  model.RemoveAllRecords();
  if (CFoodlist* recipe = GetFoodlist()) {
    for (int i = 0; i < recipe->GetItemCount(); ++i) {
      CFoodlistItem* item = recipe->GetItem(i);
      if (item && CFoodlistReport::PassesItemFilter(*this, *item))
        CFoodlistReport::AddFoodlistItemReportRecords(*this, model, item, true, false, -1, nullptr);
    }
  }
  grid.Populate();
  keeper.RestoreExpandedReportRows(model, token);
  SelectRowAt(model, selected);
}

void CRecipeItemsReportHandler::BuildColumns(reportframework::IReportGrid& grid) {
  if (!IsReadied()) return;
  reportframework::ReportModel& model = grid.GetModel();
  // The widths are saved while the columns still exist. The model and the column handler are both
  // cleared, so neither keeps columns the other lacks.
  const int token = SaveColumnWidths(model);
  model.ClearColumns();
  GetColumnHandler().ClearColumns();
  RestoreColumnWidths(model, token);
}
