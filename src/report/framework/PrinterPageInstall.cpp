#include "report/framework/PrinterPageInstall.h"

#include <QPrinter>
#include <QPrinterInfo>

namespace reportframework {

platform::PrinterPage PrinterPageOf(const QPrinter& printer) {
  platform::PrinterPage page;
  const int dpi = printer.resolution();
  page.pixelsPerInch = QSize(dpi, dpi);
  const QRect paper = printer.paperRect(QPrinter::DevicePixel).toRect();
  const QRect printable = printer.pageRect(QPrinter::DevicePixel).toRect();
  page.physicalPage = paper.size();
  page.printingOffset = printable.topLeft() - paper.topLeft();
  page.printableArea = printable.size();
  page.landscape = printer.pageLayout().orientation() == QPageLayout::Landscape;
  return page;
}

void InstallPrinterPage(const QPrinter& printer) { platform::SetCurrentPrinterPage(PrinterPageOf(printer)); }

std::optional<platform::PrinterPage> DefaultPrinterPage() {
  const QPrinterInfo info = QPrinterInfo::defaultPrinter();
  if (info.isNull()) return std::nullopt;
  const QPrinter printer(info, QPrinter::HighResolution);
  return PrinterPageOf(printer);
}

}  // namespace reportframework
