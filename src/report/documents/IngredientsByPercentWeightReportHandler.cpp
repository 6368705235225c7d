/*
 * Fills a two-column grid, percentage and then ingredient name, from the recipe's percent-weight
 * list. BuildColumns registers the columns with the column handler, and FillRows later gets them
 * back from it, so the columns have to be built before the rows are filled. Neither the recipe nor
 * the list is stored; both are fetched again when needed.
 */
#include "report/documents/IngredientsByPercentWeightReportHandler.h"

#include <memory>

#include "food/BaseFoodInterface.h"
#include "food/IngredientsByPercentWgtList.h"
#include "report/framework/ColumnHandler.h"
#include "report/framework/IReportGrid.h"
#include "report/framework/IngredientsByPercentWeightListColumnProperties.h"
#include "report/framework/ReportModel.h"
#include "report/framework/ReportRecord.h"
#include "settings/Preferences.h"
#include "settings/Product.h"

int CIngredientsByPercentWeightReportHandler::GetRowCount() {
  const CBaseFoodInterface* recipe = GetDocumentFood();
  if (!recipe) return 0;
  const bool upper = util::Preferences().GetIngredientStmtForceUpperCase() == 1;
  // The list is built only to be counted and is then discarded.
  return CIngredientsByPercentWgtList(*recipe, 1, upper).GetCount();
}

void CIngredientsByPercentWeightReportHandler::BuildColumns(reportframework::IReportGrid& grid) {
  reportframework::ReportModel& model = grid.GetModel();
  // The model and the column handler each keep columns, so both are cleared; otherwise a rebuild
  // would add to the earlier ones.
  model.ClearColumns();
  GetColumnHandler().ClearColumns();
  // The cells ask the owner's document for the recipe at the moment they are filled.
  const reportframework::ReportFoodSource recipe = [this]() -> const CBaseFoodInterface* { return GetDocumentFood(); };
  std::unique_ptr<IColumnProperties> columns[] = {
      std::make_unique<CIngredientsByPercentWeightListValueColumnProperties>(recipe),
      std::make_unique<CIngredientsByPercentWeightListNameColumnProperties>(recipe),
  };
  auto* handler = dynamic_cast<CColumnHandler*>(&GetColumnHandler());
  for (auto& column : columns) {
    // AddColumn reports failure as -1. A column handler of another type ends the build in the same
    // way, with the message.
    if (!handler || handler->AddColumn(model, std::move(column), false, false, false, false) == -1) {
      ShowColumnsFailed();
      return;
    }
  }
}

void CIngredientsByPercentWeightReportHandler::FillRows(reportframework::IReportGrid& grid) {
  reportframework::ReportModel& model = grid.GetModel();
  model.RemoveAllRecords();
  const int rows = GetRowCount();
  std::vector<reportframework::ReportRecord*> records;
  // All records are made first because the cells are filled column by column. With three rows, the
  // first column adds an item to records 0, 1 and 2, then the second column adds the next item to
  // each.
  for (int i = 0; i < rows; ++i) records.push_back(model.AddRecord());
  for (int column = 0; column < GetColumnHandler().GetColumnCount(); ++column) {
    auto* cells = dynamic_cast<CIngredientsByPercentWeightListColumnProperties*>(GetColumnProperties(column));
    if (!cells) continue;
    for (int i = 0; i < rows; ++i) cells->FillRecordItem(i, *records[static_cast<size_t>(i)]->AddItem());
  }
}
