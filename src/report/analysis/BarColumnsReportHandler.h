#pragma once
// The base of the bar reports of this folder: each says which of its drawers draws which grid
// column (by the column's position), and the paint manager's hook draws the header and the
// cells of those columns with it; every other column the grid draws itself.
#include "report/analysis/BarGraphReportColItemBarDrawer.h"
#include "report/framework/BargraphReportControlHandler.h"

class CBarColumnsReportHandler : public CBargraphReportControlHandler {
 public:
  // The drawer of the column at the position; null for a column without bars.
  virtual CBarGraphReportColItemBarDrawer* GetColumnBarDrawer(int position) = 0;

  // The scale laid out in the header of a bar column, with its labels.
  bool DrawColumnHeader(QPainter& painter, const reportframework::ReportColumn& column, const QRect& rect) override;
  // One cell of a bar column.
  bool DrawItem(QPainter& painter, const reportframework::ReportCellPaint& cell) override;

 protected:
  // Whether the position is the grid's last column and not its first.
  bool IsLastColumn(int position) { return position > 0 && position + 1 == GetColumnCount(); }
};
