#pragma once
// The page metrics of a canvas: the current printer's paper (physical page, unprintable margins,
// printable area) in the canvas's device units and in its logical units, scaled by a zoom.
// Label pages and nutrition facts panels size themselves with it; with the mapping it sets, 1440
// logical units are one inch. Part of the drawing (vardolin_drawing).
#include <QPoint>
#include <QRect>
#include <QRectF>
#include <QSize>
#include <array>
#include <optional>

#include "platform/PrinterPage.h"

namespace platform {

class Canvas;

struct PrintPageMetrics {
  // Target device units, scaled.
  QSize pageSize;
  QPoint unprintableOffset;
  QSize printableSize;
  QSize unitsPerInch;
  QSize pageInset;      // one sixteenth of an inch
  QRect printableRect;  // the printable area on a page whose corner is at the page inset
  // Logical units, scaled.
  QSize onePixel;  // one device unit, at least 1 in each direction
  QSize logPageSize;
  QPoint logUnprintableOffset;
  QSize logPrintableSize;
  QSize logUnitsPerInch;
  QSize logPageInset;
  QRect logPrintableRect;
  // Inches.
  double leftMargin = 0.0;
  double topMargin = 0.0;
  // Target device units, unscaled, as computed from the printer.
  QSize basePageSize;
  QPoint baseUnprintableOffset;
  QSize basePrintableSize;
  QSize baseUnitsPerInch;
  QSize basePageInset;
  double scale = 1.0;

  // The base values for a target of the given units per inch, from the current printer.
  void SetResolution(int unitsPerInchX, int unitsPerInchY);
  // A rectangle in inches from the paper's corner in logical units, from the origin (0, 0) when
  // fromOrigin is set, else from the printable origin (logical page inset + unprintable offset).
  QRect InchRectToLogical(bool fromOrigin, double left, double top, double width, double height) const;
  // A rectangle in device units in inches: left, top, width, height.
  QRectF DeviceRectToInches(const QRect& device) const;
  // Four inch values: the first two less the left margin, the last two less the top margin.
  std::array<double, 4> SubtractMargins(const std::array<double, 4>& inches) const;
};

// Fills the metrics for the canvas at the scale; the canvas's mapping is left as it was.
void ComputePrintPageMetrics(Canvas& canvas, double scale, PrintPageMetrics& metrics);

}  // namespace platform
