#pragma once
// Hands the chosen printer's paper to platform::SetCurrentPrinterPage, so panels, label pages
// and PDF output fit it. The window program calls it at start-up with the default printer, and
// the print dialogs whenever the printer or its paper changes.
#include <optional>

#include "platform/PrintPageMetrics.h"

class QPrinter;

namespace reportframework {

// The page of the printer: resolution, paper, unprintable margins, printable area, orientation.
platform::PrinterPage PrinterPageOf(const QPrinter& printer);
// Installs the printer's page.
void InstallPrinterPage(const QPrinter& printer);
// Installs the system's default printer's page; none when there is no printer.
void InstallDefaultPrinterPage();

}  // namespace reportframework
