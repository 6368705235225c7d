/*
 * Takes a snapshot of a grid's column widths and shown rows at construction, then measures and
 * paints from it, leaving the appearance of headers, cells and glyphs to the paint manager.
 * Painting walks the columns from left to right and skips those of width 0; rows are stacked by
 * their measured heights. Paging rests on the row index that one call returns and the next takes
 * as its start.
 */
#include "report/framework/ReportPainter.h"

#include <QPainter>

#include "report/framework/TARQReportPaintManager.h"

namespace reportframework {

// Model and paint manager are held by reference and the rows by record pointer, so all must
// outlive the painter. After the model's columns or rows change, build a new painter. Hidden
// columns keep an entry of 0, so widths and model columns share one index.
ReportPainter::ReportPainter(const ReportModel& model, const CTARQReportPaintManager& paint)
    : m_model(model), m_paint(paint), m_rows(model.GetVisibleRows()) {
  for (int i = 0; i < model.GetColumnCount(); ++i) {
    const ReportColumn* column = model.GetColumn(i);
    m_widths.push_back(column->IsVisible() ? column->GetWidth() : 0);
  }
}

int ReportPainter::TotalWidth() const {
  int width = 0;
  for (int w : m_widths) width += w;
  return width;
}

int ReportPainter::HeaderHeight() const { return m_paint.MeasureHeaderHeight(m_model, m_widths); }

int ReportPainter::RowHeight(int row) const {
  if (row < 0 || row >= static_cast<int>(m_rows.size())) return 0;
  return m_paint.MeasureRowHeight(m_model, *m_rows[static_cast<size_t>(row)].record, m_widths);
}

QSize ReportPainter::SizeHint() const {
  int height = HeaderHeight();
  for (int i = 0; i < static_cast<int>(m_rows.size()); ++i) height += RowHeight(i);
  return {TotalWidth(), height};
}

void ReportPainter::PaintHeader(QPainter& painter, const QPoint& topLeft) const {
  const int height = HeaderHeight();
  int left = topLeft.x();
  for (int i = 0; i < m_model.GetColumnCount(); ++i) {
    const int width = m_widths[static_cast<size_t>(i)];
    if (width <= 0) continue;
    m_paint.DrawColumnHeader(painter, *m_model.GetColumn(i), QRect(left, topLeft.y(), width, height));
    left += width;
  }
}

void ReportPainter::PaintRow(QPainter& painter, const ReportVisibleRow& row, int top, int height) const {
  int left = 0;
  for (int i = 0; i < m_model.GetColumnCount(); ++i) {
    const int width = m_widths[static_cast<size_t>(i)];
    if (width <= 0) continue;
    const ReportColumn* column = m_model.GetColumn(i);
    QRect rect(left, top, width, height);
    // At depth 2 the indent is three steps wide and the glyph sits in the third; records without
    // children keep that empty step, so captions on one level line up.
    if (i == m_model.GetTreeColumn()) {
      // The indent of the row's level, then the box of its expand glyph.
      const QRect indent(left, top, (row.depth + 1) * CTARQReportPaintManager::kTreeIndent, height);
      painter.fillRect(indent, Qt::white);
      if (row.record->HasChildren()) {
        const QRect glyphBox(left + row.depth * CTARQReportPaintManager::kTreeIndent, top,
                             CTARQReportPaintManager::kTreeIndent, height);
        m_paint.DrawTreeGlyph(painter, glyphBox, row.record->IsExpanded());
      }
      // QRect::right() is left + width - 1, hence the + 1. Only the left edge moves, so a deep
      // indent can use up a narrow column; the width check below then skips the cell.
      rect.setLeft(indent.right() + 1);
    }
    ReportCellPaint cell;
    cell.model = &m_model;
    cell.record = row.record;
    // Looked up by the column's item index, not its position, so moved columns still show their
    // own items.
    cell.item = row.record->GetItem(column->GetItemIndex());
    cell.column = column;
    cell.columnIndex = i;
    cell.rect = rect;
    if (rect.width() > 0) m_paint.DrawCell(painter, cell);
    left += width;
  }
}

int ReportPainter::PaintRows(QPainter& painter, const QRect& area, int firstRow) const {
  const int count = static_cast<int>(m_rows.size());
  int row = firstRow < 0 ? 0 : firstRow;
  int top = area.top();
  painter.save();
  // Only x is shifted, because PaintRow counts columns from 0 while row tops already include the
  // area's top.
  painter.translate(area.left(), 0);
  for (; row < count; ++row) {
    const int height = RowHeight(row);
    // With rows of 20 in an area of 50, two are painted and 2 is returned, as a third would end at
    // 60. The starting row is exempt, so an overlong row cannot stall paging.
    if (top + height > area.top() + area.height() && row > firstRow) break;
    if (area.height() <= 0) break;
    PaintRow(painter, m_rows[static_cast<size_t>(row)], top, height);
    top += height;
  }
  painter.restore();
  return row;
}

int ReportPainter::Paint(QPainter& painter, const QRect& area) const {
  PaintHeader(painter, area.topLeft());
  const int header = HeaderHeight();
  return PaintRows(painter, QRect(area.left(), area.top() + header, area.width(), area.height() - header), 0);
}

}  // namespace reportframework
