/*
 * Shows lines of text as a grid of one column. The lines are handed to the column when it is
 * built, and the row fill later reads them back from that column, so the columns must be built
 * before the records are filled.
 */
#include "report/framework/DocumentStringListReportHandler.h"

#include <memory>

#include "report/framework/IReportGrid.h"
#include "report/framework/ReportModel.h"
#include "report/framework/ReportRecord.h"
#include "report/framework/TextListColumnProperties.h"

void CDocumentStringListReportHandler::AddTextColumn(reportframework::IReportGrid& grid, const TextListRows& rows) {
  auto* columns = dynamic_cast<CColumnHandler*>(&GetColumnHandler());
  auto column = std::make_unique<CTextListColumnProperties>();
  CTextListColumnProperties* added = column.get();
  // The raw pointer was taken beforehand because the move empties the unique_ptr. With no column
  // handler the move never happens and the column is freed on return.
  if (!columns || columns->AddColumn(grid.GetModel(), std::move(column), true, false, false, true) == -1) {
    ShowColumnsFailed();
    return;
  }
  added->SetRows(rows);
}

void CDocumentStringListReportHandler::FillTextRows(reportframework::IReportGrid& grid, int columnIndex) {
  auto* column = dynamic_cast<CTextListColumnProperties*>(GetColumnProperties(columnIndex));
  if (!column) return;
  for (int row = 0; row < column->GetRowCount(); ++row) {
    reportframework::ReportRecord* record = grid.GetModel().AddRecord();
    column->FillRecordItem(row, *record->AddItem());
  }
}

void CDocumentStringListReportHandler::BuildTextColumns(reportframework::IReportGrid& grid, const TextListRows& rows) {
  grid.GetModel().ClearColumns();
  GetColumnHandler().ClearColumns();
  if (rows.GetCount() > 0) AddTextColumn(grid, rows);
}

void CDocumentStringListReportHandler::FillTextRecords(reportframework::IReportGrid& grid, const TextListRows& rows) {
  grid.GetModel().RemoveAllRecords();
  // Index 0 is the text column, since the build clears the others first. The rows passed here only
  // decide whether to fill; the text comes from the column's own copy.
  if (rows.GetCount() > 0) FillTextRows(grid, 0);
}
