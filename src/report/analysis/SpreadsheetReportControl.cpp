/*
 * Sets the row comparison on the grid's model at construction, once the base class is built.
 */
#include "report/analysis/SpreadsheetReportControl.h"

#include "report/framework/CompareReportRows.h"

CSpreadsheetReportControl::CSpreadsheetReportControl(IReportControlHandler* handler, QWidget* parent)
    : CFoodlistReportControl(handler, parent) {
  GetModel().SetRowCompare(CompareReportRows);
}
