#include "platform/PrintPageMetrics.h"

#include <cmath>

#include "platform/Canvas.h"

namespace platform {

namespace {

QSize Scaled(QSize s, double scale) {
  return {static_cast<int>(s.width() * scale), static_cast<int>(s.height() * scale)};
}
QPoint Scaled(QPoint p, double scale) { return {static_cast<int>(p.x() * scale), static_cast<int>(p.y() * scale)}; }
}  // namespace

void PrintPageMetrics::SetResolution(int unitsPerInchX, int unitsPerInchY) {
  PrinterPage printer = CurrentPrinterPage();
  const double rx = printer.pixelsPerInch.width() > 0 ? double(unitsPerInchX) / printer.pixelsPerInch.width() : 0.0;
  const double ry = printer.pixelsPerInch.height() > 0 ? double(unitsPerInchY) / printer.pixelsPerInch.height() : 0.0;
  auto size = [&](QSize s) { return QSize(int(s.width() * rx), int(s.height() * ry)); };
  basePageSize = size(printer.physicalPage);
  baseUnprintableOffset = QPoint(int(printer.printingOffset.x() * rx), int(printer.printingOffset.y() * ry));
  basePrintableSize = size(printer.printableArea);
  baseUnitsPerInch = QSize(unitsPerInchX, unitsPerInchY);
  basePageInset = QSize(unitsPerInchX / 16, unitsPerInchY / 16);
}

QRect PrintPageMetrics::InchRectToLogical(bool fromOrigin, double left, double top, double width, double height) const {
  QPoint origin = fromOrigin ? QPoint(0, 0)
                             : QPoint(logPageInset.width() + logUnprintableOffset.x(),
                                      logPageInset.height() + logUnprintableOffset.y());
  int l = origin.x() + int((left - leftMargin) * logUnitsPerInch.width());
  int t = origin.y() + int((top - topMargin) * logUnitsPerInch.height());
  int r = l + int(logUnitsPerInch.width() * width);
  int b = t + int(logUnitsPerInch.height() * height);
  return QRect(QPoint(l, t), QSize(r - l, b - t));
}

QRectF PrintPageMetrics::DeviceRectToInches(const QRect& device) const {
  const double ux = unitsPerInch.width(), uy = unitsPerInch.height();
  if (ux <= 0 || uy <= 0) return {};
  return {(device.x() - pageInset.width()) / ux, (device.y() - pageInset.height()) / uy, device.width() / ux,
          device.height() / uy};
}

std::array<double, 4> PrintPageMetrics::SubtractMargins(const std::array<double, 4>& inches) const {
  return {inches[0] - leftMargin, inches[1] - leftMargin, inches[2] - topMargin, inches[3] - topMargin};
}

void ComputePrintPageMetrics(Canvas& canvas, double scale, PrintPageMetrics& m) {
  const int x = canvas.PixelsPerInchX(), y = canvas.PixelsPerInchY();
  m.SetResolution(x, y);

  const CanvasMapping saved = canvas.Mapping();
  CanvasMapping mapping = saved;
  mapping.anisotropic = true;
  if (mapping.window.width() <= 1 || mapping.window.height() <= 1) mapping.window = QSize(1440, 1440);
  QSize viewport(int(x * scale), int(y * scale));
  if (mapping.viewport != viewport) mapping.viewport = viewport;
  canvas.SetMapping(mapping);

  // Device units to logical units, rounded to the nearest unit.
  auto toLogical = [&](double dx, double dy) {
    QPointF p = canvas.DeviceToLogical(QPointF(dx, dy));
    return QPoint(int(std::lround(p.x())), int(std::lround(p.y())));
  };
  auto sizeToLogical = [&](QSize s) {
    QPoint p = toLogical(s.width(), s.height());
    return QSize(p.x(), p.y());
  };
  m.pageSize = m.basePageSize;
  m.unprintableOffset = m.baseUnprintableOffset;
  m.printableSize = m.basePrintableSize;
  m.unitsPerInch = m.baseUnitsPerInch;
  m.pageInset = m.basePageInset;
  m.logPageSize = sizeToLogical(m.pageSize);
  m.logPrintableSize = sizeToLogical(m.printableSize);
  m.logUnprintableOffset = toLogical(m.unprintableOffset.x(), m.unprintableOffset.y());
  m.logUnitsPerInch = sizeToLogical(m.unitsPerInch);
  m.logPageInset = sizeToLogical(m.pageInset);
  QPointF pixel = canvas.DeviceToLogical(QPointF(1.0, 1.0));

  m.pageSize = Scaled(m.pageSize, scale);
  m.unprintableOffset = Scaled(m.unprintableOffset, scale);
  m.printableSize = Scaled(m.printableSize, scale);
  m.unitsPerInch = Scaled(m.unitsPerInch, scale);
  m.pageInset = Scaled(m.pageInset, scale);
  m.logPageSize = Scaled(m.logPageSize, scale);
  m.logUnprintableOffset = Scaled(m.logUnprintableOffset, scale);
  m.logPrintableSize = Scaled(m.logPrintableSize, scale);
  m.logUnitsPerInch = Scaled(m.logUnitsPerInch, scale);
  m.logPageInset = Scaled(m.logPageInset, scale);
  m.onePixel = QSize(qMax(1, int(pixel.x() * scale)), qMax(1, int(pixel.y() * scale)));
  m.printableRect =
      QRect(QPoint(m.pageInset.width() + m.unprintableOffset.x(), m.pageInset.height() + m.unprintableOffset.y()),
            m.printableSize);
  m.logPrintableRect = QRect(
      QPoint(m.logPageInset.width() + m.logUnprintableOffset.x(), m.logPageInset.height() + m.logUnprintableOffset.y()),
      m.logPrintableSize);
  m.leftMargin = m.unitsPerInch.width() > 0 ? double(m.unprintableOffset.x()) / m.unitsPerInch.width() : 0.0;
  m.topMargin = m.unitsPerInch.height() > 0 ? double(m.unprintableOffset.y()) / m.unitsPerInch.height() : 0.0;
  m.scale = scale;

  canvas.SetMapping(saved);
}

}  // namespace platform
