#pragma once
// The grid of the spreadsheet reports: it sorts with the report grids' row comparison, which
// keeps the summary rows last, and nothing can be pasted into it.
#include "report/framework/FoodlistReportControl.h"

class CSpreadsheetReportControl : public CFoodlistReportControl {
  Q_OBJECT
 public:
  explicit CSpreadsheetReportControl(IReportControlHandler* handler, QWidget* parent = nullptr);
  bool CanPaste() const override { return false; }
};
