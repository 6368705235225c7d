#pragma once
// Paints a grid model on any QPainter without a widget: an image, a PDF page, a printer. It
// lays the visible columns out at their widths from the left, draws the header, then the shown
// rows (children below expanded records, indented in the tree column with their expand glyphs),
// all through the grid's paint manager, so the result matches the screen.
//
// A printer lays a long grid over pages with PaintRows: each call paints the rows from a first
// one down the area while whole rows fit and answers where the next page starts.
#include <QPoint>
#include <QRect>
#include <QSize>
#include <vector>

#include "report/framework/ReportModel.h"

class CTARQReportPaintManager;
class QPainter;

namespace reportframework {

class ReportPainter {
 public:
  ReportPainter(const ReportModel& model, const CTARQReportPaintManager& paint);

  // The widths of the columns in column order (0 for a hidden column).
  const std::vector<int>& ColumnWidths() const { return m_widths; }
  int TotalWidth() const;
  int HeaderHeight() const;
  // The rows shown (ReportModel::GetVisibleRows at construction).
  const std::vector<ReportVisibleRow>& Rows() const { return m_rows; }
  int RowHeight(int row) const;
  // Header and every row.
  QSize SizeHint() const;

  // Paints the header with its top left at the point.
  void PaintHeader(QPainter& painter, const QPoint& topLeft) const;
  // Paints rows from firstRow on, from the area's top down, while whole rows fit (at least one
  // is painted when the area has any height); answers the index of the first row not painted
  // (Rows().size() when every row was).
  int PaintRows(QPainter& painter, const QRect& area, int firstRow) const;
  // The header, then the rows that fit below it.
  int Paint(QPainter& painter, const QRect& area) const;

 private:
  void PaintRow(QPainter& painter, const ReportVisibleRow& row, int top, int height) const;

  const ReportModel& m_model;
  const CTARQReportPaintManager& m_paint;
  std::vector<int> m_widths;
  std::vector<ReportVisibleRow> m_rows;
};

}  // namespace reportframework
