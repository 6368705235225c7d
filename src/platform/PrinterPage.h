#pragma once
// The current printer's paper, which label pages and nutrition facts panels fit
// (platform/PrintPageMetrics.h): the window program installs the printer's, and the fallback
// page stands in until then and in the programs without windows.
#include <QPoint>
#include <QSize>
#include <optional>

namespace platform {

// What the current printer reports of its paper, in printer pixels.
struct PrinterPage {
  QSize pixelsPerInch;
  QSize physicalPage;
  QPoint printingOffset;  // the left and top margins it cannot print
  QSize printableArea;
  bool landscape = false;  // the paper turned; the fallback page stays portrait
  bool operator==(const PrinterPage&) const = default;
};

// The page that stands in when no printer is known: US Letter at 600 pixels per inch with
// quarter-inch unprintable margins, so panels and label pages still have a page to fit.
PrinterPage FallbackPrinterPage();
// The application's current printer; the fallback page until the window program, which asks
// the printing service, installs one.
PrinterPage CurrentPrinterPage();
// Installs the current printer's page; none returns to the fallback page.
void SetCurrentPrinterPage(std::optional<PrinterPage> page);

}  // namespace platform
