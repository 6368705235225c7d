/*
 * Passes header and cell painting on to the bar drawer of the column concerned, answering true
 * when the drawer has painted and false when the column has none.
 */
#include "report/analysis/BarColumnsReportHandler.h"

#include "report/framework/IReportCellDrawer.h"
#include "report/framework/ReportColumn.h"

bool CBarColumnsReportHandler::DrawColumnHeader(QPainter& painter, const reportframework::ReportColumn& column,
                                                const QRect& rect) {
  // The bar reports' columns never move: a column's item is its position.
  CBarGraphReportColItemBarDrawer* drawer = GetColumnBarDrawer(column.GetItemIndex());
  if (!drawer) return false;
  drawer->LayoutScale(painter, rect, false);
  return true;
}

// A cell without a column is answered like a column without bars.
bool CBarColumnsReportHandler::DrawItem(QPainter& painter, const reportframework::ReportCellPaint& cell) {
  CBarGraphReportColItemBarDrawer* drawer = cell.column ? GetColumnBarDrawer(cell.column->GetItemIndex()) : nullptr;
  if (!drawer) return false;
  drawer->DrawCell(painter, cell);
  return true;
}
