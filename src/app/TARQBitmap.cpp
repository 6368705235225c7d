/*
 * Holds one decoded picture and answers size questions by switching the canvas, for the length of
 * one call, to a mapping in which a logical inch covers a device inch. Each conversion opens that
 * mapping, works from the metrics and puts the caller's mapping back. The two mapping calls must
 * stay paired and must not nest, because there is room for one saved mapping.
 */
#include "app/TARQBitmap.h"

#include <algorithm>
#include <cmath>

#include "platform/ImageFile.h"

CTARQBitmap::CTARQBitmap() = default;

CTARQBitmap::~CTARQBitmap() = default;

bool CTARQBitmap::Load(const QString& path) {
  QImage picture = platform::ReadImageFile(path);
  if (picture.isNull()) return false;
  m_picture = std::move(picture);
  return true;
}

bool CTARQBitmap::Draw(platform::Canvas& canvas, const QRect& rect) const {
  if (m_picture.isNull()) return false;
  canvas.DrawBitmap(m_picture, rect, platform::Canvas::StretchMode::Halftone);
  return true;
}

bool CTARQBitmap::PrepareMetrics(platform::Canvas& canvas, double zoom) {
  if (!m_metrics) m_metrics = std::make_unique<platform::PrintPageMetrics>();
  // m_metricsZoom starts at 0.0, so the first request at zoom 1.0 computes the metrics and later
  // ones at that zoom reuse them.
  if (m_metricsZoom != zoom || m_metrics->logUnitsPerInch.isEmpty()) {
    platform::ComputePrintPageMetrics(canvas, zoom, *m_metrics);
    m_metricsZoom = zoom;
  }
  return true;
}

void CTARQBitmap::BeginInchMapping(platform::Canvas& canvas) {
  PrepareMetrics(canvas, 1.0);
  platform::CanvasMapping inch;
  inch.anisotropic = true;
  inch.window = m_metrics->logUnitsPerInch;
  inch.viewport = QSize(canvas.PixelsPerInchX(), canvas.PixelsPerInchY());
  // Saved before the switch, since this is what EndInchMapping compares with and restores.
  m_savedMapping = canvas.Mapping();
  if (!(inch == canvas.Mapping())) canvas.SetMapping(inch);
}

void CTARQBitmap::EndInchMapping(platform::Canvas& canvas) {
  if (!m_savedMapping) return;
  if (!(*m_savedMapping == canvas.Mapping())) canvas.SetMapping(*m_savedMapping);
  m_savedMapping.reset();
}

QPointF CTARQBitmap::DeviceToInches(platform::Canvas& canvas, int x, int y) {
  BeginInchMapping(canvas);
  // With a window of 1440 and a viewport of 96, x = 48 gives 48 * 1440 / 96 = 720 logical units,
  // and 720 / 1440 = 0.5 inch.
  const platform::CanvasMapping& m = canvas.Mapping();
  // Device to logical in the inch mapping, then logical units to inches.
  const double logicalX = double(x) * m.window.width() / std::max(1, m.viewport.width());
  const double logicalY = double(y) * m.window.height() / std::max(1, m.viewport.height());
  const QPointF inches(logicalX / std::max(1, m_metrics->logUnitsPerInch.width()),
                       logicalY / std::max(1, m_metrics->logUnitsPerInch.height()));
  EndInchMapping(canvas);
  return inches;
}

QSizeF CTARQBitmap::GetSizeInches(platform::Canvas& canvas) {
  // The size is passed as a point measured from the origin, so without a picture the result is 0
  // by 0.
  const QPointF inches = DeviceToInches(canvas, m_picture.width(), m_picture.height());
  return QSizeF(inches.x(), inches.y());
}

QPoint CTARQBitmap::InchesToUnits(platform::Canvas& canvas, double xInches, double yInches) {
  BeginInchMapping(canvas);
  const QPoint units(static_cast<int>(std::trunc(m_metrics->logUnitsPerInch.width() * xInches)),
                     static_cast<int>(std::trunc(m_metrics->logUnitsPerInch.height() * yInches)));
  EndInchMapping(canvas);
  return units;
}
