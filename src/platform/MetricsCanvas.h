#pragma once
// A canvas that measures and draws nothing: the memory device context compatible with the
// screen, on which layouts are made before they are drawn elsewhere.
#include "platform/Canvas.h"

namespace platform {

class MetricsCanvas : public Canvas {
 public:
  static constexpr int kScreenPixelsPerInch = 96;
  explicit MetricsCanvas(int pixelsPerInch = kScreenPixelsPerInch) : Canvas(pixelsPerInch, pixelsPerInch) {}

  void FillRect(const QRect&, QColor) override {}
  void Polyline(const std::vector<QPoint>&, int, QColor) override {}
  void StretchCopy(const QRect&, const QRect&) override {}
  void DrawBitmap(const QImage&, const QRect&, StretchMode) override {}

 protected:
  void DrawTextLine(QPoint, const QString&, const QRect&) override {}
};

}  // namespace platform
