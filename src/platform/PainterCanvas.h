#pragma once
// The canvas that draws: QPainter on a QImage of device pixels, white to begin with, without
// antialiasing, so that a panel drawn on it turns into a black-and-white bitmap unchanged.
#include <QImage>
#include <memory>

#include "platform/Canvas.h"

class QPainter;

namespace platform {

class PainterCanvas : public Canvas {
 public:
  // A white surface of the size in device pixels at the pixels per inch.
  PainterCanvas(QSize pixels, int pixelsPerInch);
  ~PainterCanvas() override;

  // What was drawn, 8-bit grey, with its resolution set.
  const QImage& Image();
  // What was drawn as a 1-bit image (index 0 black, 1 white), a pixel black where the drawing
  // is darker than mid-grey, with its resolution set.
  QImage ToMonochrome();

  void FillRect(const QRect& rect, QColor color) override;
  void Polyline(const std::vector<QPoint>& points, int penWidth, QColor color) override;
  void StretchCopy(const QRect& source, const QRect& target) override;
  void DrawBitmap(const QImage& bitmap, const QRect& target, StretchMode mode) override;

 protected:
  void DrawTextLine(QPoint topLeft, const QString& line, const QRect& clip) override;

 private:
  QPainter& Painter();
  QRect ToDevice(const QRect& logical) const;
  QTransform LogicalTransform() const;

  QImage m_image;
  std::unique_ptr<QPainter> m_painter;
};

}  // namespace platform
