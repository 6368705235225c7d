/*
 * Draws fills, lines, images and text through an open painter in the canvas's logical units. Each
 * method that draws saves the painter, installs LogicalTransform, draws and restores, so the
 * caller's pen, clip and transform survive.
 */
#include "report/labelview/DeviceCanvas.h"

#include <QPaintDevice>
#include <QPainter>
#include <QTransform>

namespace labelview {

namespace {
// 96 dots per inch is used when the painter is not open on a device.
int DpiX(QPainter& p) { return p.device() ? p.device()->logicalDpiX() : 96; }
int DpiY(QPainter& p) { return p.device() ? p.device()->logicalDpiY() : 96; }
}  // namespace

DeviceCanvas::DeviceCanvas(QPainter& painter) : Canvas(DpiX(painter), DpiY(painter)), m_painter(painter) {}

QTransform DeviceCanvas::LogicalTransform() const {
  // Two mapped points one unit apart give the scale, and the mapped origin gives the shift. At a
  // scale of 0.5, origin (20, 40) maps to (10, 20), so that point lands at 20 * 0.5 - 10 = 0 and
  // 40 * 0.5 - 20 = 0.
  const QPointF one = LogicalToDevice(QPointF(m_origin) + QPointF(1.0, 1.0));
  const QPointF zero = LogicalToDevice(QPointF(m_origin));
  const QPointF unit = one - zero;
  return QTransform(unit.x(), 0, 0, unit.y(), -zero.x(), -zero.y());
}

void DeviceCanvas::FillRect(const QRect& rect, QColor color) {
  m_painter.save();
  m_painter.setClipping(false);
  m_painter.setTransform(LogicalTransform());
  m_painter.fillRect(QRectF(rect.x(), rect.y(), rect.width(), rect.height()), color);
  m_painter.restore();
}

void DeviceCanvas::Polyline(const std::vector<QPoint>& points, int penWidth, QColor color) {
  if (points.size() < 2) return;
  m_painter.save();
  m_painter.setClipping(false);
  m_painter.setTransform(LogicalTransform());
  // Qt treats pen width 0 as a one-pixel line at any scale, so the width is kept at one logical
  // unit or more.
  m_painter.setPen(QPen(color, qMax(1, penWidth), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  m_painter.setBrush(Qt::NoBrush);
  m_painter.drawPolyline(points.data(), static_cast<int>(points.size()));
  m_painter.restore();
}

void DeviceCanvas::DrawBitmap(const QImage& bitmap, const QRect& target, StretchMode mode) {
  if (bitmap.isNull() || target.isEmpty()) return;
  m_painter.save();
  m_painter.setTransform(LogicalTransform());
  m_painter.setRenderHint(QPainter::SmoothPixmapTransform, mode == StretchMode::Halftone);
  m_painter.drawImage(QRectF(target), bitmap);
  m_painter.restore();
}

void DeviceCanvas::DrawTextLine(QPoint topLeft, const QString& line, const QRect& clip) {
  m_painter.save();
  m_painter.setTransform(LogicalTransform());
  // A null clip means no limit, not an empty area.
  if (clip.isNull())
    m_painter.setClipping(false);
  else
    m_painter.setClipRect(clip);
  m_painter.setFont(platform::MakeQFont(Font()));
  m_painter.setPen(Qt::black);
  // Qt places text by its baseline, so the ascent is added to the top edge.
  m_painter.drawText(QPointF(topLeft.x(), topLeft.y() + TextMetrics().ascent), line);
  m_painter.restore();
}

}  // namespace labelview
