/*
 * Fits one line of text to a rectangle and draws it there. DrawFittedText finds a size by
 * measuring on the canvas, and DrawTextAtSize measures again at that size, aligns the text and
 * passes its top-left corner to DrawTextLine. Measuring and drawing both take their font from
 * FontAt, which keeps the drawn text as large as the measured one.
 */
#include "report/analysis/TextScribe.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

namespace {
// The size the fitting starts from (9 points) and its step (half a point).
constexpr int kFirstFitSize = 90;
constexpr int kFitStep = 5;
}  // namespace

namespace reportanalysis {

// There are 720 tenths of a point in an inch, so 90 gives 12 units. Rounding makes neighbouring
// steps coincide: 95 (12.67) and 100 (13.33) both give 13.
int PointSizeToUnits(int tenthsOfPoint) { return static_cast<int>(std::lround(tenthsOfPoint * 96.0 / 720.0)); }

void DrawTextLine(QPainter& painter, platform::Canvas& measure, const platform::CanvasFont& font, QPoint topLeft,
                  const QString& text) {
  // The font must be selected on the canvas before its ascent is read, because drawText at a point
  // takes the baseline and not the top.
  platform::ScopedCanvasFont scoped(measure, font);
  painter.save();
  painter.setFont(platform::MakeQFont(font));
  painter.setPen(Qt::black);
  painter.drawText(QPointF(topLeft.x(), topLeft.y() + measure.TextMetrics().ascent), text);
  painter.restore();
}

}  // namespace reportanalysis

bool CTextScribe::SetHorizontalAlignment(int alignment) {
  // The two alignment ranges do not overlap, so a vertical value such as 17 is refused here and
  // the stored alignment stays.
  if (alignment < kAlignCentre || alignment > kAlignRight) return false;
  m_horizontal = alignment;
  return true;
}

bool CTextScribe::SetVerticalAlignment(int alignment) {
  if (alignment < kAlignMiddle || alignment > kAlignBottom) return false;
  m_vertical = alignment;
  return true;
}

platform::CanvasFont CTextScribe::FontAt(int size) const {
  return platform::CanvasFont{m_face, reportanalysis::PointSizeToUnits(size), 400};
}

QSize CTextScribe::Measure(platform::Canvas& measure, const QString& text, int size) const {
  platform::ScopedCanvasFont scoped(measure, FontAt(size));
  return measure.TextExtent(text);
}

int CTextScribe::FitPointSize(platform::Canvas& measure, const QRect& rect, const QString& text, QSize* extent) const {
  int size = kFirstFitSize;
  QSize measured = Measure(measure, text, size);
  // Grows until the text touches or passes an edge, or the largest size is reached. The loop below
  // then takes back the step that went too far: if 120 fits and 125 does not, the result is 120.
  while (measured.width() < rect.width() && measured.height() < rect.height()) {
    if (size >= m_largest) {
      size = m_largest;
      break;
    }
    size += kFitStep;
    measured = Measure(measure, text, size);
  }
  // The smallest size is returned even when the text does not fit at it, which also ends the loop
  // for a rectangle without width.
  while (measured.width() >= rect.width() || measured.height() >= rect.height()) {
    if (m_smallest >= size) {
      size = m_smallest;
      break;
    }
    size -= kFitStep;
    measured = Measure(measure, text, size);
  }
  if (extent) *extent = measured;
  return size;
}

void CTextScribe::DrawTextAtSize(QPainter& painter, platform::Canvas& measure, const QRect& rect, const QString& text,
                                 int size) const {
  const QSize extent = Measure(measure, text, size);
  // With left 10, width 200 and a text 60 wide, x is 80 centred and 150 right-aligned. A text 240
  // wide would centre at -10; the max below moves it to 10, so the excess runs out on the right.
  int x = rect.left() + (rect.width() - extent.width()) / 2;
  if (m_horizontal == kAlignLeft) x = rect.left();
  if (m_horizontal == kAlignRight) x = rect.left() + rect.width() - extent.width();
  int y = rect.top() + (rect.height() - extent.height()) / 2;
  if (m_vertical == kAlignTop) y = rect.top();
  if (m_vertical == kAlignBottom) y = rect.top() + rect.height() - extent.height();
  reportanalysis::DrawTextLine(painter, measure, FontAt(size),
                               QPoint(std::max(x, rect.left()), std::max(y, rect.top())), text);
}

void CTextScribe::DrawFittedText(QPainter& painter, platform::Canvas& measure, const QRect& rect,
                                 const QString& text) const {
  if (rect.height() <= 0) return;
  DrawTextAtSize(painter, measure, rect, text, FitPointSize(measure, rect, text));
}
