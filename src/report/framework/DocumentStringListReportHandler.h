#pragma once
// The base of the text sections whose rows are lines of text: a one-column grid (a text list
// column) holding a copy of the handler's lines.
#include "report/framework/DocumentReportControlHandler.h"

class TextListRows;

class CDocumentStringListReportHandler : public CDocumentReportControlHandler {
 public:
  using CDocumentReportControlHandler::CDocumentReportControlHandler;

  // Adds a text list column (auto size, not sortable, not editable, wrap allowed) holding a
  // copy of the rows; the message when it cannot be added.
  void AddTextColumn(reportframework::IReportGrid& grid, const TextListRows& rows);
  // One record per line of the text list column at the index, filled by that column.
  void FillTextRows(reportframework::IReportGrid& grid, int columnIndex);

 protected:
  // The usual column build and row fill of a handler whose lines are these rows: no column and
  // no records without lines.
  void BuildTextColumns(reportframework::IReportGrid& grid, const TextListRows& rows);
  void FillTextRecords(reportframework::IReportGrid& grid, const TextListRows& rows);
};
