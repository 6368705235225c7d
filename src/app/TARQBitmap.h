#pragma once
// CTARQBitmap: a picture file for the printed page header and the picture objects of label
// pages. It loads the file, draws it into a rectangle of a canvas and converts its size between
// device pixels and inches through the page metrics of the canvas.
#include <QImage>
#include <QRect>
#include <QSize>
#include <QSizeF>
#include <QString>
#include <memory>
#include <optional>

#include "platform/Canvas.h"
#include "platform/PrintPageMetrics.h"

class CTARQBitmap {
 public:
  CTARQBitmap();
  virtual ~CTARQBitmap();

  // Loads the picture file; false when it does not exist or cannot be read, and the picture
  // loaded before then stays.
  bool Load(const QString& path);
  bool IsLoaded() const { return !m_picture.isNull(); }
  const QImage& GetPicture() const { return m_picture; }
  // Draws the picture stretched into the rectangle (logical units of the canvas); false without
  // a picture.
  bool Draw(platform::Canvas& canvas, const QRect& rect) const;
  // The picture's width and height in pixels.
  QSize GetSizePixels() const { return m_picture.size(); }
  // The picture's size in inches on the canvas: its pixels taken as device pixels.
  QSizeF GetSizeInches(platform::Canvas& canvas);
  // A device point of the canvas in inches, horizontally and vertically.
  QPointF DeviceToInches(platform::Canvas& canvas, int x, int y);
  // Inches in logical units of the canvas (1440 per inch at zoom 1), rounded toward zero.
  QPoint InchesToUnits(platform::Canvas& canvas, double xInches, double yInches);

 private:
  // The metrics of the canvas at the zoom, made on first need.
  bool PrepareMetrics(platform::Canvas& canvas, double zoom);
  // One inch of logical units covers one inch of the device until EndInchMapping, which puts
  // back the canvas's own mapping.
  void BeginInchMapping(platform::Canvas& canvas);
  void EndInchMapping(platform::Canvas& canvas);

  QImage m_picture;
  std::unique_ptr<platform::PrintPageMetrics> m_metrics;
  double m_metricsZoom = 0.0;
  std::optional<platform::CanvasMapping> m_savedMapping;
};
