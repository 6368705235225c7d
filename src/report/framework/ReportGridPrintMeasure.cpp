/*
 * Presents a grid model to the printer in units of 1/100 inch and draws it through the paint
 * manager, which works in pixels. Column widths are therefore kept twice: m_widths for the
 * printer, m_pixelWidths for measuring row and header heights. Drawing scales the painter by
 * 100/96 and divides the rectangles by the same factor, so cells land where the printer put them.
 * The list of visible rows is taken once in the constructor, so rows shown or hidden later are not
 * followed, and the model must outlive this object.
 */
#include "report/framework/ReportGridPrintMeasure.h"

#include <QPainter>

#include "report/framework/TARQReportPaintManager.h"

namespace reportframework {
namespace {
constexpr double kUnitsPerPixel = 100.0 / 96.0;

// Rounds to the nearest unit for sizes from 0 up: 96 pixels give 100 units, 20 pixels give 21.
int ToUnits(int pixels) { return static_cast<int>(pixels * kUnitsPerPixel + 0.5); }
QRectF ToPixels(const QRect& rect) {
  return {rect.x() / kUnitsPerPixel, rect.y() / kUnitsPerPixel, rect.width() / kUnitsPerPixel,
          rect.height() / kUnitsPerPixel};
}
}  // namespace

ReportGridPrintMeasure::ReportGridPrintMeasure(const ReportModel& model, const CTARQReportPaintManager& paint)
    : m_model(model), m_paint(paint), m_rows(model.GetVisibleRows()) {
  for (int i = 0; i < model.GetColumnCount(); ++i) {
    const ReportColumn* column = model.GetColumn(i);
    // A hidden column keeps its place with width 0, so the indexes here match the model's columns.
    m_pixelWidths.push_back(column->IsVisible() ? column->GetWidth() : 0);
    m_widths.push_back(ToUnits(m_pixelWidths.back()));
  }
}

void ReportGridPrintMeasure::FitColumnsToWidth(int width) {
  if (!m_model.IsAutoColumnSizing() || width <= 0 || width == m_fittedWidth) return;
  m_fittedWidth = width;
  long long total = 0;
  for (int i = 0; i < m_model.GetColumnCount(); ++i)
    if (m_model.GetColumn(i)->IsVisible()) total += m_model.GetColumn(i)->GetWidth();
  if (total <= 0) return;
  for (int i = 0; i < m_model.GetColumnCount(); ++i) {
    const ReportColumn* column = m_model.GetColumn(i);
    // The shares come from the model's own widths, not from an earlier fit, so rounding does not
    // build up over repeated fits. Widths of 100 and 300 on 780 units become 195 and 585, which
    // are 187 and 561 pixels. Rounding down keeps the sum within the width.
    const int units = column->IsVisible() ? static_cast<int>(column->GetWidth() * width / total) : 0;
    m_widths[static_cast<size_t>(i)] = units;
    m_pixelWidths[static_cast<size_t>(i)] = static_cast<int>(units / kUnitsPerPixel);
  }
}

int ReportGridPrintMeasure::GetColumnCount() const { return static_cast<int>(m_widths.size()); }
bool ReportGridPrintMeasure::IsColumnVisible(int column) const { return m_model.GetColumn(column)->IsVisible(); }
bool ReportGridPrintMeasure::IsColumnAutoSize(int column) const { return m_model.GetColumn(column)->IsAutoSize(); }
int ReportGridPrintMeasure::GetPrintWidth(int column, int) const { return m_widths[static_cast<size_t>(column)]; }
void ReportGridPrintMeasure::SetPrintWidth(int column, int width) { m_widths[static_cast<size_t>(column)] = width; }
int ReportGridPrintMeasure::GetRowCount() const { return static_cast<int>(m_rows.size()); }

int ReportGridPrintMeasure::GetRowHeight(int row, int) const {
  if (row < 0 || row >= GetRowCount()) return 0;
  return ToUnits(m_paint.MeasureRowHeight(m_model, *m_rows[static_cast<size_t>(row)].record, m_pixelWidths));
}

bool ReportGridPrintMeasure::IsRowSelected(int row) const {
  return row >= 0 && row < GetRowCount() && m_rows[static_cast<size_t>(row)].record->IsSelected();
}

int ReportGridPrintMeasure::GetHeaderRowHeight(int) const {
  if (!m_model.IsHeaderVisible()) return 0;
  return ToUnits(m_paint.MeasureHeaderHeight(m_model, m_pixelWidths));
}

void ReportGridPrintMeasure::DrawHeaderCell(QPainter* painter, const ReportPrintCell& cell) {
  if (!painter) return;
  ReportColumn* column = m_model.GetColumn(cell.column);
  const QString caption = column->GetCaption();
  // The caption belongs to the model's column, so it is blanked for this one draw and put back
  // below.
  if (cell.filler) column->SetCaption(QString());
  painter->save();
  painter->scale(kUnitsPerPixel, kUnitsPerPixel);
  m_paint.DrawColumnHeader(*painter, *column, ToPixels(cell.rect).toRect());
  painter->restore();
  if (cell.filler) column->SetCaption(caption);
}

void ReportGridPrintMeasure::DrawRow(QPainter* painter, int row, const QRect&,
                                     const std::vector<ReportPrintCell>& cells) {
  if (!painter || row < 0 || row >= GetRowCount()) return;
  const ReportVisibleRow& shown = m_rows[static_cast<size_t>(row)];
  painter->save();
  painter->scale(kUnitsPerPixel, kUnitsPerPixel);
  for (const ReportPrintCell& c : cells) {
    if (c.rect.width() <= 0) continue;
    ReportCellPaint cell;
    cell.model = &m_model;
    cell.record = shown.record;
    cell.column = m_model.GetColumn(c.column);
    cell.columnIndex = c.column;
    cell.item = c.filler ? nullptr : shown.record->GetItem(cell.column->GetItemIndex());
    // A cell 100 units wide becomes 96 pixels, which the painter's scale turns back into 100
    // units.
    cell.rect = ToPixels(c.rect).toRect();
    if (c.filler)
      painter->fillRect(cell.rect, Qt::white);
    else
      m_paint.DrawCell(*painter, cell);
  }
  painter->restore();
}

void ReportGridPrintMeasure::DrawFrame(QPainter* painter, const QRect& frame) {
  if (!painter) return;
  painter->save();
  painter->setPen(Qt::black);
  painter->setBrush(Qt::NoBrush);
  // The outline of drawRect reaches one past the rectangle's width and height, so one less keeps
  // the right and bottom lines inside the frame.
  painter->drawRect(frame.adjusted(0, 0, -1, -1));
  painter->restore();
}

}  // namespace reportframework
