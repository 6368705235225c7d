#pragma once
// A canvas that draws through a painter already open on a device (a printer or a PDF page):
// text and lines stay vectors. Nothing can be read back from such a device, so copying from
// one part of it to another draws nothing.
#include "platform/Canvas.h"

class QPainter;
class QTransform;

namespace labelview {

class DeviceCanvas : public platform::Canvas {
 public:
  // The painter stays the caller's; the device's resolution is the canvas's.
  explicit DeviceCanvas(QPainter& painter);
  // The logical point drawn at the device's origin (the printable area's corner of a printer).
  void SetLogicalOrigin(QPoint origin) { m_origin = origin; }

  void FillRect(const QRect& rect, QColor color) override;
  void Polyline(const std::vector<QPoint>& points, int penWidth, QColor color) override;
  void StretchCopy(const QRect&, const QRect&) override {}
  void DrawBitmap(const QImage& bitmap, const QRect& target, StretchMode mode) override;

 protected:
  void DrawTextLine(QPoint topLeft, const QString& line, const QRect& clip) override;

 private:
  QTransform LogicalTransform() const;

  QPainter& m_painter;
  QPoint m_origin;
};

}  // namespace labelview
