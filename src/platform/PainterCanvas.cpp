#include "platform/PainterCanvas.h"

#include <QPainter>
#include <QTransform>
#include <cmath>

#include "platform/MonoBitmap.h"

namespace platform {

PainterCanvas::PainterCanvas(QSize pixels, int pixelsPerInch)
    : Canvas(pixelsPerInch, pixelsPerInch), m_image(pixels.expandedTo(QSize(1, 1)), QImage::Format_Grayscale8) {
  m_image.fill(Qt::white);
  SetImageResolution(m_image, pixelsPerInch, pixelsPerInch);
}

PainterCanvas::~PainterCanvas() = default;

QPainter& PainterCanvas::Painter() {
  if (!m_painter) {
    m_painter = std::make_unique<QPainter>(&m_image);
    m_painter->setRenderHint(QPainter::Antialiasing, false);
    m_painter->setRenderHint(QPainter::TextAntialiasing, false);
    m_painter->setRenderHint(QPainter::SmoothPixmapTransform, false);
  }
  return *m_painter;
}

const QImage& PainterCanvas::Image() {
  m_painter.reset();  // ends painting, so that every drawn pixel is in the image
  return m_image;
}

QImage PainterCanvas::ToMonochrome() { return ToMonochromeImage(Image()); }

QTransform PainterCanvas::LogicalTransform() const {
  QPointF one = LogicalToDevice(QPointF(1.0, 1.0));
  return QTransform::fromScale(one.x(), one.y());
}

QRect PainterCanvas::ToDevice(const QRect& logical) const {
  // Each edge goes to the nearest pixel edge; the right and bottom edges stay outside.
  QPointF tl = LogicalToDevice(QPointF(logical.x(), logical.y()));
  QPointF br = LogicalToDevice(QPointF(logical.x() + logical.width(), logical.y() + logical.height()));
  int l = static_cast<int>(std::lround(tl.x())), t = static_cast<int>(std::lround(tl.y()));
  int r = static_cast<int>(std::lround(br.x())), b = static_cast<int>(std::lround(br.y()));
  return QRect(QPoint(qMin(l, r), qMin(t, b)), QSize(std::abs(r - l), std::abs(b - t)));
}

void PainterCanvas::FillRect(const QRect& rect, QColor color) {
  QRect device = ToDevice(rect);
  if (device.isEmpty()) return;
  QPainter& p = Painter();
  p.setClipping(false);
  p.resetTransform();
  p.fillRect(device, color);
}

void PainterCanvas::Polyline(const std::vector<QPoint>& points, int penWidth, QColor color) {
  if (points.size() < 2) return;
  QPainter& p = Painter();
  p.setClipping(false);
  p.setTransform(LogicalTransform());
  QPen pen(color, qMax(1, penWidth), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
  p.setPen(pen);
  p.setBrush(Qt::NoBrush);
  p.drawPolyline(points.data(), static_cast<int>(points.size()));
}

void PainterCanvas::StretchCopy(const QRect& source, const QRect& target) {
  QRect from = ToDevice(source).intersected(m_image.rect());
  QRect to = ToDevice(target);
  if (from.isEmpty() || to.isEmpty()) return;
  QImage strip = m_image.copy(from);
  QPainter& p = Painter();
  p.setClipping(false);
  p.resetTransform();
  p.drawImage(to, strip);
}

void PainterCanvas::DrawBitmap(const QImage& bitmap, const QRect& target, StretchMode mode) {
  const QRect to = ToDevice(target);
  if (bitmap.isNull() || to.isEmpty()) return;
  QPainter& p = Painter();
  p.setClipping(false);
  p.resetTransform();
  if (mode == StretchMode::BlackOnWhite) {
    p.drawImage(to.topLeft(), ScaleMonochrome(bitmap, to.size()));
    return;
  }
  p.setRenderHint(QPainter::SmoothPixmapTransform, true);
  p.drawImage(to, bitmap);
  p.setRenderHint(QPainter::SmoothPixmapTransform, false);
}

void PainterCanvas::DrawTextLine(QPoint topLeft, const QString& line, const QRect& clip) {
  QPainter& p = Painter();
  p.setTransform(LogicalTransform());
  if (clip.isNull()) {
    p.setClipping(false);
  } else {
    p.setClipRect(clip);
  }
  p.setFont(MakeQFont(Font()));
  p.setPen(TextColor());
  p.drawText(QPointF(topLeft.x(), topLeft.y() + TextMetrics().ascent), line);
  p.setClipping(false);
}

}  // namespace platform
