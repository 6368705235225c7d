/*
 * Lays a scale out across a grid column and draws its labels, grid lines and bars from it. The
 * maximum and division count must be set first; a layout then fills the tick positions and the
 * division width, which the label, bar length and band calculations read. Header and cell drawing
 * both overwrite that shared layout, so a position read from the drawer belongs to the column
 * edges laid out last. Cell drawing paints from back to front: background, grid lines, bar, 100
 * line.
 */
#include "report/analysis/BarGraphReportColItemBarDrawer.h"

#include <QGuiApplication>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPalette>
#include <algorithm>
#include <vector>

#include "reference/NutrientSelection.h"
#include "report/framework/IReportCellDrawer.h"
#include "report/framework/ReportColumn.h"
#include "report/framework/ReportFonts.h"
#include "report/framework/ReportRecordItem.h"
#include "report/framework/TARQReportPaintManager.h"

namespace {

int StepToward(int from, int to) { return from < to ? 1 : (from > to ? -1 : 0); }

// Axis-parallel lines through the points, each point but the last drawn, as a pen moved from
// point to point draws them.
void DrawOpenPolyline(QPainter& painter, const std::vector<QPoint>& points) {
  for (size_t i = 0; i + 1 < points.size(); ++i) {
    const QPoint& a = points[i];
    const QPoint& b = points[i + 1];
    // drawLine paints both end points, so each line stops one pixel short: from (0,0) to (5,0) it
    // ends at (4,0), and the corner belongs to the next line.
    const QPoint end(b.x() - StepToward(a.x(), b.x()), b.y() - StepToward(a.y(), b.y()));
    painter.drawLine(a, end);
  }
}

}  // namespace

void CBarGraphReportColItemBarDrawer::SetDivisionCount(int divisions) {
  // The lower limit keeps the divisions by this count from dividing by zero; the upper one keeps
  // the last tick inside the tick array.
  m_divisions = std::clamp(divisions, 1, kMaxDivisions);
}

// The fraction is dropped: a maximum of 50 in 4 divisions gives 12, so the labels run 0, 12, 24,
// 36, 48.
int CBarGraphReportColItemBarDrawer::GetScaleStep() const { return static_cast<int>(m_maximum / m_divisions); }

int CBarGraphReportColItemBarDrawer::SetTickPosition(int tick, int x) {
  if (tick >= 0 && tick <= m_divisions) m_ticks[static_cast<size_t>(tick)] = x;
  return tick;
}

int CBarGraphReportColItemBarDrawer::GetTickPosition(int tick) const {
  return tick >= 0 && tick <= m_divisions ? m_ticks[static_cast<size_t>(tick)] : 0;
}

int CBarGraphReportColItemBarDrawer::GetHundredTick() const {
  const int step = GetScaleStep();
  // A maximum smaller than the division count gives step 0, which must be caught before the
  // remainder is taken. A maximum of 150 in 3 divisions has step 50 and answers tick 2; 50 in 5
  // has step 10, and tick 10 lies off the scale.
  if (step <= 0 || 100 % step != 0) return -1;
  const int tick = 100 / step;
  return tick <= m_divisions ? tick : -1;
}

void CBarGraphReportColItemBarDrawer::LayoutTicks(int left, int right, int xWidth) {
  // Example: edges 0 and 200, an "X" of 8 and 5 divisions give 176 / 5 = 35, so the ticks stand at
  // 8, 43, 78, 113, 148 and 184, while the last label is centred on 183.
  m_division = (right - left - 3 * xWidth) / m_divisions;
  // Tick 0 has to be set before the loop, because the label positions are counted from it.
  SetTickPosition(0, left + xWidth);
  for (int tick = 1; tick < m_divisions; ++tick) SetTickPosition(tick, GetLabelPosition(tick));
  SetTickPosition(m_divisions, right - 2 * xWidth);
}

int CBarGraphReportColItemBarDrawer::GetLabelPosition(int tick) const { return GetTickPosition(0) + m_division * tick; }

// Needs the ticks laid out. With a span of 176 and a maximum of 50, the value 25 gives 88 pixels;
// with a maximum of 500, the value 1 would round to 0 and is raised to 1 so that it stays visible.
int CBarGraphReportColItemBarDrawer::GetBarLength(double value) const {
  if (m_maximum <= 0.0) return 0;
  const double ratio = std::min(value / m_maximum, 1.0);
  int length = static_cast<int>(ratio * (GetLastTickPosition() - GetTickPosition(0)) + 0.5);
  if (value >= 1.0 && length < 1) length = 1;
  return length;
}

bool CBarGraphReportColItemBarDrawer::GetBarRect(double value, const QRect& band, int& length, QRect& bar) const {
  length = 0;
  if (value == -1.0) return false;
  length = GetBarLength(value);
  if (length <= 0) return false;
  bar = QRect(band.left(), band.top() + 2, length, band.height() - 4);
  return true;
}

QPolygon CBarGraphReportColItemBarDrawer::GetArrowHead(const QRect& band, int length) {
  // The base stands at the bar's end and is as high as the bar: in a band 20 high from y = 0 the
  // corners lie at 2 and 18 and the tip at 10.
  const int x = band.left() + length;
  QPolygon arrow;
  arrow << QPoint(x, band.top() + 2) << QPoint(x + kArrowLength, band.top() + band.height() / 2)
        << QPoint(x, band.top() + band.height() - 2);
  return arrow;
}

int CBarGraphReportColItemBarDrawer::XWidth(const QFont& font) {
  return reportframework::TextWidth(font, QStringLiteral("X"));
}

std::vector<int> CBarGraphReportColItemBarDrawer::LabelledTicks(const QFont& font) const {
  struct Extent {
    int left, right;
  };
  const int gap = XWidth(font) / 2;
  std::vector<Extent> extents;
  for (int tick = 0; tick <= m_divisions; ++tick) {
    const int width = reportframework::TextWidth(font, QString::number(tick * GetScaleStep()));
    const int left = GetLabelPosition(tick) - width / 2;
    extents.push_back({left, left + width});
  }
  std::vector<bool> kept(extents.size(), false);
  // Tells whether a label keeps the gap to every label kept so far. With a gap of 4 and a kept
  // label ending at 20, one to its right may start at 24 but not at 23.
  const auto clear = [&](size_t tick) {
    for (size_t other = 0; other < extents.size(); ++other) {
      if (!kept[other] || other == tick) continue;
      if (extents[tick].left < extents[other].right + gap && extents[other].left < extents[tick].right + gap)
        return false;
    }
    return true;
  };
  // Tick 0 and the 100 are placed before the left-to-right pass, so a neighbour that would touch
  // them gives way, not they.
  kept[0] = true;
  if (const int hundred = GetHundredTick(); hundred > 0 && clear(static_cast<size_t>(hundred)))
    kept[static_cast<size_t>(hundred)] = true;
  for (size_t tick = 1; tick < extents.size(); ++tick)
    if (!kept[tick] && clear(tick)) kept[tick] = true;
  std::vector<int> ticks;
  for (size_t tick = 0; tick < kept.size(); ++tick)
    if (kept[tick]) ticks.push_back(static_cast<int>(tick));
  return ticks;
}

void CBarGraphReportColItemBarDrawer::LayoutScale(QPainter& painter, const QRect& header, bool noLabels) {
  // The right edge is left plus width, because QRect::right() lies one pixel less. The ticks are
  // laid out even when no labels are wanted.
  LayoutTicks(header.left(), header.left() + header.width(), XWidth(painter.font()));
  if (noLabels) return;
  for (const int tick : LabelledTicks(painter.font())) DrawScaleLabel(painter, tick, header, GetLabelPosition(tick));
}

int CBarGraphReportColItemBarDrawer::DrawScaleLabel(QPainter& painter, int tick, const QRect& header, int x) {
  const QString label = QString::number(tick * GetScaleStep());
  const int halfWidth = reportframework::TextWidth(painter.font(), label) / 2;
  QRect text = header;
  // Only the left edge moves; the text is left-aligned from there, which centres it on x.
  text.setLeft(x - halfWidth);
  painter.drawText(text, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, label);
  return halfWidth;
}

void CBarGraphReportColItemBarDrawer::FillBar(QPainter& painter, const QRect& bar, BarColor color) const {
  // Inside the frames: 2 pixels in from the left and the top, 1 from the right and the bottom.
  const QRect inside(QPoint(bar.left() + 2, bar.top() + 2), QPoint(bar.right() - 1, bar.bottom() - 1));
  // A bar up to 3 pixels wide has no inside and shows its frame only.
  if (inside.isValid()) painter.fillRect(inside, platform::ColorFromColorRef(color.color));
}

void CBarGraphReportColItemBarDrawer::DrawBar(QPainter& painter, int nutrientKey,
                                              const IBarGraphColumnItemProperties& cell, const QRect& band,
                                              BarColor color) {
  if (IsNutrientCategoryKey(nutrientKey)) return;
  const double value = cell.GetBarPercent();
  int length = 0;
  QRect bar;
  // This also fills in the length, which places the arrow head further down.
  if (!GetBarRect(value, band, length, bar) || value <= 0.0) return;
  // The frame's edges as a pen goes round them: right and bottom one past the bar's pixels.
  const int left = bar.left();
  const int top = bar.top();
  const int right = bar.left() + bar.width();
  const int bottom = bar.top() + bar.height();
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing, false);
  painter.setBrush(Qt::NoBrush);
  painter.setPen(QPen(platform::ColorFromColorRef(kBarShadowColor), 1));
  // The shadow goes first, since the light lines cross it: at (left + 1, bottom - 1) both draw and
  // the light one must stay on top.
  DrawOpenPolyline(painter,
                   {{left + 1, bottom - 1}, {left + 1, top + 1}, {right, top + 1}, {right, bottom}, {left, bottom}});
  painter.setPen(QPen(platform::ColorFromColorRef(kBarLightColor), 1));
  DrawOpenPolyline(painter, {{left, bottom - 1}, {left, top}, {right, top}});
  DrawOpenPolyline(painter, {{right - 1, top + 1}, {right - 1, bottom - 1}, {left, bottom - 1}});
  FillBar(painter, bar, color);
  // The test is on the value, not the length, as a value exactly at the maximum has the same full
  // length but gets no arrow. The head is outlined in the light pen still set from the frame.
  if (value > m_maximum) {
    painter.setBrush(platform::ColorFromColorRef(color.color));
    painter.drawPolygon(GetArrowHead(band, length));
  }
  painter.restore();
}

// Reads tick 0, so the ticks must be laid out for this cell first. A cell 30 high leaves 5 pixels
// above and below the band.
QRect CBarGraphReportColItemBarDrawer::GetBand(const QRect& cell) const {
  const int left = GetTickPosition(0);
  const int right = cell.left() + cell.width();
  return {left, cell.top() + (cell.height() - kBandHeight) / 2, right - left, kBandHeight};
}

bool CBarGraphReportColItemBarDrawer::IsPrinterPainter(const QPainter& painter) {
  // QPrinter and QPdfWriter both derive from QPagedPaintDevice, so one cast covers paper and PDF.
  return dynamic_cast<const QPagedPaintDevice*>(painter.device()) != nullptr;
}

void CBarGraphReportColItemBarDrawer::DrawCell(QPainter& painter, const reportframework::ReportCellPaint& cell) {
  DrawCell(painter, cell, IsPrinterPainter(painter));
}

void CBarGraphReportColItemBarDrawer::DrawCell(QPainter& painter, const reportframework::ReportCellPaint& cell,
                                               bool printer) {
  const QRect& rect = cell.rect;
  if ((cell.column && cell.column->GetWidth() <= 0) || rect.width() <= 0) return;
  // The 100 line takes the pen that the painter had before the cell.
  const QPen entryPen = painter.pen();
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing, false);
  if (!printer) {
    const QColor window = QGuiApplication::palette().color(QPalette::Base);
    painter.fillRect(rect, window);
    painter.setBackground(window);
  }
  const QFont font = cell.paint ? cell.paint->GetCaptionFont() : painter.font();
  // The header measures its "X" in the painter's font, so the cell lines meet the header ticks
  // only if that font gives the same width as this one.
  LayoutTicks(rect.left(), rect.left() + rect.width(), XWidth(font));

  const int hundred = GetHundredTick();
  painter.setPen(QPen(platform::ColorFromColorRef(kGridLineColor), 1));
  for (int tick = 0; tick <= m_divisions; ++tick) {
    // Left out here so that it is drawn once, after the bar, and not hidden beneath it.
    if (tick == hundred) continue;
    const int x = GetTickPosition(tick);
    painter.drawLine(x, rect.top(), x, rect.bottom());
  }
  // A row without a bar item still gets its grid lines, so the scale runs on unbroken down the
  // column.
  if (const IBarGraphColumnItemProperties* bar = cell.item ? cell.item->GetBarCell() : nullptr)
    DrawBar(painter, bar->GetNutrientKey(), *bar, GetBand(rect), bar->GetBarColor());
  if (hundred >= 0) {
    painter.setPen(entryPen);
    const int x = GetTickPosition(hundred);
    painter.drawLine(x, rect.top(), x, rect.bottom());
  }
  painter.restore();
}
