/*
 * Lays out and paints a titled pie chart with its legend. Drawing runs in two stages: LayOutPie
 * turns the slices and the rectangle into a PieLayout, then PieWedges and LayOutPieLegend turn
 * that layout into shapes to paint. The renderer keeps the last layout in m_layout and holds a
 * reference to the graph's slice list, so Layout must run before its Draw and again after the
 * slices change. The slice count it shares with other graphs decides how many legend rows are
 * reserved, and so how much room is left for the pie.
 */
#include "report/analysis/PieChartGraph.h"

#include <QPainter>
#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/MetricsCanvas.h"
#include "util/DisplayTexts.h"

using reportanalysis::GraphBody;
using reportanalysis::GraphTitleBand;

namespace {

// The angles of the layout, as the chart has always used them.
constexpr double kPi = 3.1415926535;
// Half of kPi digit for digit, so the quadrant tests of PieBoundaryPoint line up with the angles
// LayOutPie builds from kPi.
constexpr double kQuarterTurn = 1.57079632675;
// A slice of this angle or less (radians) gets no wedge.
constexpr double kSmallestWedge = 0.001;
// The gap between the pie and the sides and bottom of its area.
constexpr int kPieMargin = 10;

// The integer part of v + 0.5.
int NearestInt(double v) { return static_cast<int>(v + 0.5); }

// A rectangle filled with the colour and outlined in black, right and bottom edges excluded.
void DrawFilledRectangle(QPainter& painter, const QRect& rect, QColor fill) {
  // An empty rectangle must stop here, since taking one off its sides below would turn it inside
  // out.
  if (rect.width() <= 0 || rect.height() <= 0) return;
  painter.save();
  painter.setPen(QPen(Qt::black, 1));
  painter.setBrush(fill);
  // Qt's one-unit outline reaches one past the right and bottom of the rectangle it is given, so a
  // 10 by 10 rectangle is passed as 9 by 9 to cover 10 by 10.
  painter.drawRect(rect.adjusted(0, 0, -1, -1));
  painter.restore();
}

// The label with the most characters (the first of several as long).
QString LongestLabel(const std::vector<PieSlice>& slices) {
  QString longest;
  for (const PieSlice& slice : slices)
    if (slice.label.size() > longest.size()) longest = slice.label;
  return longest;
}

// The angle of a point seen from the centre, in degrees counter-clockwise from 3 o'clock.
double DegreesOf(QPoint centre, QPoint point) {
  // Screen y grows downwards, so y is subtracted the other way round to make angles grow
  // counter-clockwise. The result lies between -180 and 180: 12 o'clock gives 90 and 6 o'clock
  // -90.
  return std::atan2(static_cast<double>(centre.y() - point.y()), static_cast<double>(point.x() - centre.x())) * 180.0 /
         std::numbers::pi;
}

}  // namespace

namespace reportanalysis {

// Each quadrant reduces the angle to g, measured from the nearer horizontal radial, so sine and
// cosine stay non-negative and NearestInt, which rounds correctly only upwards of zero, can be
// used. The signs then place the point. A quarter of the pie has m at kQuarterTurn, so g is 0 and
// the point is one radius left of the centre, at 9 o'clock.
QPoint PieBoundaryPoint(QPoint centre, double radius, double m) {
  if (m < kQuarterTurn) {
    const double g = kQuarterTurn - m;
    return {centre.x() - NearestInt(radius * std::cos(g)), centre.y() - NearestInt(radius * std::sin(g))};
  }
  if (m < kPi) {
    const double g = m - kQuarterTurn;
    return {centre.x() - NearestInt(radius * std::cos(g)), centre.y() + NearestInt(radius * std::sin(g))};
  }
  if (m < 3 * kQuarterTurn) {
    const double g = 3 * kQuarterTurn - m;
    return {centre.x() + NearestInt(radius * std::cos(g)), centre.y() + NearestInt(radius * std::sin(g))};
  }
  const double g = m - 3 * kQuarterTurn;
  return {centre.x() + NearestInt(radius * std::cos(g)), centre.y() - NearestInt(radius * std::sin(g))};
}

// With a 300 by 400 rectangle at 0,0, a label height of 12 and a largest count of 5, rows are 13
// high and the legend 78. The pie's area is then 280 by 312, so its side is 280, its top moves
// down 16 to 94 and its centre is (150, 234).
PieLayout LayOutPie(const std::vector<PieSlice>& slices, const QRect& rect, int largestSliceCount, QSize longestLabel) {
  PieLayout layout;
  layout.client = rect;
  for (const PieSlice& slice : slices) layout.total += slice.value;

  int left = rect.left() + kPieMargin;
  int right = rect.left() + rect.width() - kPieMargin;
  int top = rect.top();
  int bottom = rect.top() + rect.height() - kPieMargin;

  layout.rowHeight = longestLabel.height() + 1;
  // The reserve follows the largest count, not this pie's own, so the pie does not grow when it
  // has fewer slices than another.
  const int legendHeight = layout.rowHeight * (largestSliceCount + 1);
  layout.legend = QRect(left, rect.top(), legendHeight + longestLabel.width(), legendHeight);
  top = rect.top() + legendHeight;

  // The longer side gives up half the difference at each end.
  const int side = std::max(0, std::min(right - left, bottom - top));
  left += (right - left - side) / 2;
  top += std::max(0, bottom - top - side) / 2;
  right = left + side;
  bottom = top + side;
  layout.pie = QRect(left, top, side, side);
  layout.radius = side / 2.0;
  layout.centre = QPoint((left + right) / 2, (top + bottom) / 2);

  // Slices start without a point, so those skipped below, or all of them when the total is zero,
  // are recognised by PieWedges. The early return also avoids dividing by zero.
  layout.boundary.assign(slices.size(), PieLayout::NoPoint());
  if (layout.total == 0.0) return layout;
  double running = 0.0;
  // Runs from the last slice to the first, the order in which PieWedges reads the points. Testing
  // before decrementing keeps the unsigned index from wrapping, also for an empty list.
  for (std::size_t i = slices.size(); i-- > 0;) {
    const double angle = slices[i].value / layout.total * 2 * kPi;
    // Skipped before running is advanced, so the next wedge starts where the previous one ended. A
    // negative angle is skipped too.
    if (angle <= kSmallestWedge) continue;
    running += angle;
    layout.boundary[i] = PieBoundaryPoint(layout.centre, layout.radius, running);
  }
  return layout;
}

// From 12 o'clock to 9 o'clock is 90 to 180 degrees, so start and span are both 1440. From 6
// o'clock to 12 o'clock the start of -1440 becomes 4320 and the span is 2880.
void QtPieAngles(QPoint centre, QPoint from, QPoint to, int& startAngle, int& spanAngle) {
  constexpr int kFullCircle = 360 * 16;
  const int start = static_cast<int>(std::lround(DegreesOf(centre, from) * 16));
  const int end = static_cast<int>(std::lround(DegreesOf(centre, to) * 16));
  // The remainder keeps the sign of its left side in C++, so a full circle is added and the
  // remainder taken again to land in 0 to 5759.
  startAngle = (start % kFullCircle + kFullCircle) % kFullCircle;
  spanAngle = ((end - start) % kFullCircle + kFullCircle) % kFullCircle;
  // Two different points can still round to the same sixteenth of a degree; that also counts as
  // the whole circle.
  if (from == to || spanAngle == 0) spanAngle = kFullCircle;
}

std::vector<PieWedge> PieWedges(const PieLayout& layout, const std::vector<PieSlice>& slices) {
  std::vector<PieWedge> wedges;
  const int count = static_cast<int>(slices.size());
  // The size test catches a layout made for another number of slices, whose points could not be
  // matched by index.
  if (count < 1 || count > kMaxPieSlices || static_cast<int>(layout.boundary.size()) != count) return wedges;
  QPoint previous = layout.Top();
  for (int i = count - 1; i >= 0; --i) {
    const QPoint own = layout.boundary[static_cast<std::size_t>(i)];
    if (own == PieLayout::NoPoint()) continue;
    PieWedge wedge;
    wedge.slice = i;
    wedge.from = previous;
    // The first slice closes the circle at 12 o'clock, whatever its own point rounded to.
    wedge.to = i == 0 ? layout.Top() : own;
    // Moved on before the skip below, so that a sliver left out still hands its end point to the
    // next wedge.
    previous = own;
    const bool halfOrMore = slices[static_cast<std::size_t>(i)].value / layout.total > 0.5;
    // A lone slice runs from Top() to Top() with a share of 1, so it passes and becomes the full
    // circle. A slice of exactly half is not over 0.5, but its ends differ unless the pie is tiny.
    if (wedge.from == wedge.to && !halfOrMore) continue;
    QtPieAngles(layout.centre, wedge.from, wedge.to, wedge.startAngle, wedge.spanAngle);
    wedges.push_back(wedge);
  }
  return wedges;
}

platform::CanvasFont PieLegendFont() {
  constexpr int kLegendPointSize = 80;
  return {QStringLiteral("Arial"), PointSizeToUnits(kLegendPointSize), 400};
}

std::vector<PieLegendRow> LayOutPieLegend(const PieLayout& layout, const std::vector<PieSlice>& slices, int decimals,
                                          platform::Canvas& measure) {
  std::vector<PieLegendRow> rows;
  // The font has to be selected before the TextExtent calls below, which measure in the canvas's
  // current font.
  platform::ScopedCanvasFont scoped(measure, PieLegendFont());
  const QRect& legend = layout.legend;
  const int rowHeight = measure.TextExtent(QStringLiteral("MM")).height() + 1;
  const int right = legend.left() + legend.width();
  int top = legend.top() + 1;
  for (const PieSlice& slice : slices) {
    PieLegendRow row;
    row.swatch = QRect(legend.left(), top, rowHeight, rowHeight).adjusted(2, 2, -2, -2);
    row.labelAt = QPoint(legend.left() + rowHeight, top);
    row.value = FormatNumberText(slice.value, decimals, false) + QStringLiteral(" %");
    // Right-aligned by measuring: with the right edge at 200 and a text 30 wide, the value starts
    // at 170.
    row.valueAt = QPoint(right - measure.TextExtent(row.value).width(), top);
    rows.push_back(row);
    top += rowHeight;
  }
  return rows;
}

QRect GraphTitleBand(const QRect& rect) {
  return {rect.left(), rect.top(), rect.width(), CPieChartGraph::kTitleBandHeight};
}

QRect GraphBody(const QRect& rect) {
  // One unit is left between band and body for the title's rule. A graph 300 high from 0 gets a
  // body from 33, 267 high.
  const int top = rect.top() + CPieChartGraph::kTitleBandHeight + 1;
  return {rect.left(), top, rect.width(), rect.top() + rect.height() - top};
}

}  // namespace reportanalysis

// ---- The renderer ---------------------------------------------------------------------------------

const PieLayout& CMultiGraphPieChartRenderer::Layout(platform::Canvas& measure, const QRect& rect) {
  // Raised before Largest() is read, so the legend reserves at least this pie's own rows. A pie of
  // 4 laid out after one of 5 still reserves 6 rows.
  m_largestSliceCount.Raise(static_cast<int>(m_slices.size()));
  platform::ScopedCanvasFont font(measure, reportanalysis::PieLegendFont());
  m_layout = reportanalysis::LayOutPie(m_slices, rect, m_largestSliceCount.Largest(),
                                       measure.TextExtent(LongestLabel(m_slices)));
  return m_layout;
}

// Background and legend come before the wedge test, so a pie with too many slices or a zero total
// still shows its legend. Slices added since Layout make the point count differ, and no wedge is
// drawn.
bool CMultiGraphPieChartRenderer::Draw(QPainter& painter, platform::Canvas& measure) const {
  DrawFilledRectangle(painter, m_layout.client, Qt::white);
  DrawLegend(painter, measure);
  const std::vector<PieWedge> wedges = reportanalysis::PieWedges(m_layout, m_slices);
  if (wedges.empty()) return false;
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(Qt::black, 1));
  const QRectF circle = QRectF(m_layout.pie).adjusted(0, 0, -1, -1);
  for (const PieWedge& wedge : wedges) {
    painter.setBrush(platform::ColorFromColorRef(m_slices[static_cast<std::size_t>(wedge.slice)].colour));
    painter.drawPie(circle, wedge.startAngle, wedge.spanAngle);
  }
  painter.restore();
  return true;
}

void CMultiGraphPieChartRenderer::DrawLegend(QPainter& painter, platform::Canvas& measure) const {
  const platform::CanvasFont font = reportanalysis::PieLegendFont();
  // Rows come back in slice order, one for each slice, so the same index serves both lists below.
  const std::vector<PieLegendRow> rows = reportanalysis::LayOutPieLegend(m_layout, m_slices, m_decimals, measure);
  for (std::size_t i = 0; i < rows.size(); ++i) {
    DrawFilledRectangle(painter, rows[i].swatch, platform::ColorFromColorRef(m_slices[i].colour));
    reportanalysis::DrawTextLine(painter, measure, font, rows[i].labelAt, m_slices[i].label);
    reportanalysis::DrawTextLine(painter, measure, font, rows[i].valueAt, rows[i].value);
  }
}

// ---- The graph ------------------------------------------------------------------------------------

CPieChartGraph::CPieChartGraph(windowbase::PieSliceCount& largestSliceCount) : m_renderer(m_slices, largestSliceCount) {}

// The returned count is one more than the new slice's index. Labels are not checked for
// duplicates, and SetSliceValue reaches only the first of equal ones.
int CPieChartGraph::AddSlice(double value, const QString& label, COLORREF colour, int code) {
  m_slices.push_back(PieSlice{value, label, colour, code});
  return static_cast<int>(m_slices.size());
}

bool CPieChartGraph::SetSliceValue(const QString& label, double value) {
  const auto it =
      std::find_if(m_slices.begin(), m_slices.end(), [&label](const PieSlice& slice) { return slice.label == label; });
  if (it == m_slices.end()) return false;
  it->value = value;
  return true;
}

QString CPieChartGraph::GetSliceText(QChar delimiter) const {
  QString text;
  for (const PieSlice& slice : m_slices)
    text += slice.label + delimiter + FormatNumberText(slice.value, -1, false) + QStringLiteral("\r\n");
  return text;
}

void CPieChartGraph::DrawTitleBand(QPainter& painter, platform::Canvas& measure, const QRect& band) {
  DrawFilledRectangle(painter, band, Qt::white);
  painter.save();
  painter.setPen(QPen(Qt::black, 2));
  // This is the first unit below the filled band, so the rule separates it from the chart body.
  const int bottom = band.top() + band.height();
  painter.drawLine(QPoint(band.left(), bottom), QPoint(band.left() + band.width(), bottom));
  painter.restore();
  m_titleScribe.SetHorizontalAlignment(CTextScribe::kAlignCentre);
  m_titleScribe.SetVerticalAlignment(CTextScribe::kAlignMiddle);
  m_titleScribe.DrawFittedText(painter, measure, band, m_title);
}

void CPieChartGraph::Layout(const QRect& rect) {
  platform::MetricsCanvas measure;
  m_renderer.Layout(measure, GraphBody(rect));
}

void CPieChartGraph::Draw(QPainter& painter, const QRect& rect) {
  platform::MetricsCanvas measure;
  DrawTitleBand(painter, measure, GraphTitleBand(rect));
  // Laid out afresh for each drawing, because slice values or the shared largest count may have
  // changed since Layout.
  m_renderer.Layout(measure, GraphBody(rect));
  m_renderer.Draw(painter, measure);
}
