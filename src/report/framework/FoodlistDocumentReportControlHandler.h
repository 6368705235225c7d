#pragma once
// The handler of the foodlist sections of a document report (recipe items, recipe foodlist,
// person diet): the columns come from the user's primary displayed-columns choice and nutrient
// column keys. Refreshing such a section refreshes the whole document report. The concrete
// section handler fills the rows.
//
// Around a refill the selection survives:
//   int row = GetFirstSelectedRowIndex(grid);  ... refill ...  SelectRowAt(grid, row);
#include <memory>

#include "report/framework/DocumentReportControlHandler.h"

class CDisplayColsInfo;
class IColumnProperties;

namespace reportframework {
class ReportModel;
}

class CFoodlistDocumentReportControlHandler : public CDocumentReportControlHandler {
 public:
  using CDocumentReportControlHandler::CDocumentReportControlHandler;

  // The owner's refresh.
  void Refresh(int flags) override;
  // The shown primary columns in display order (the first is the tree column), then a nutrient
  // amount column per nutrient key that is no category key. A column that cannot be made or
  // added stops the build with a message; the columns added before stay.
  void BuildColumns(reportframework::IReportGrid& grid) override;

  // The column of a primary column index 0 to 21; null (after the message) for any other.
  std::unique_ptr<IColumnProperties> CreateColumn(const CDisplayColsInfo& choice, int columnIndex);

  // The index among the shown rows of the first selected one; 0 when none is selected.
  static int GetFirstSelectedRowIndex(reportframework::ReportModel& grid);
  // Makes the row at the index the only selected and the focused one.
  static void SelectRowAt(reportframework::ReportModel& grid, int index);

 protected:
  // Appends the columns of BuildColumns after those the grid has. A column that cannot be made
  // or added ends the build: the widths kept under the token are let go (the message shown)
  // and the answer is false; true when every column was added.
  bool AddDocumentColumns(reportframework::ReportModel& grid, int token);
};
