#pragma once
// Hands the chosen printer's paper to platform::SetCurrentPrinterPage, so panels, label pages
// and PDF output fit it. The window program installs the default printer's page at start-up,
// and the print dialogs install theirs whenever the printer or its paper changes.
#include <optional>

#include "platform/PrintPageMetrics.h"

class QPrinter;

namespace reportframework {

// The page of the printer: resolution, paper, unprintable margins, printable area, orientation.
platform::PrinterPage PrinterPageOf(const QPrinter& printer);
// Installs the printer's page.
void InstallPrinterPage(const QPrinter& printer);
// The page of the system's default printer; none when there is no printer.
std::optional<platform::PrinterPage> DefaultPrinterPage();

}  // namespace reportframework
