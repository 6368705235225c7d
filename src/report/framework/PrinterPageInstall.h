#pragma once
// The application's current printer: its name, which the print dialogs start on and print to,
// and its paper, handed to platform::SetCurrentPrinterPage so panels, label pages and PDF output
// fit it. The window program installs the default printer's page at start-up, and the print
// dialogs install theirs whenever the printer or its paper changes.
#include <QPageLayout>
#include <QString>
#include <optional>

#include "platform/PrintPageMetrics.h"

class QPrinter;
class QWidget;

namespace reportframework {

// The page of the printer: resolution, paper, unprintable margins, printable area, orientation.
platform::PrinterPage PrinterPageOf(const QPrinter& printer);
// Installs the printer's page.
void InstallPrinterPage(const QPrinter& printer);
// The page of the system's default printer; none when there is no printer.
std::optional<platform::PrinterPage> DefaultPrinterPage();
// The print dialog over the parent: the page of the printer the user chose; none when the user
// cancelled it.
std::optional<platform::PrinterPage> AskPrinterPage(QWidget* parent);
// Page Setup over the parent: the paper, orientation and margins of the current printer's page;
// after OK the page chosen becomes the current printer's, which the next print, preview and PDF
// file use. False when the user cancelled.
bool RunPageSetup(QWidget* parent);

// The paper of a printer page in points: its size (the portrait one turned when landscape) and
// its unprintable margins.
QPageLayout PrinterPageLayout(const platform::PrinterPage& page);

// The printers of the system, by name; empty without any.
QStringList AvailablePrinterNames();
// The printer chosen last in a print dialog while it is still installed, else the system's
// default printer; empty without printers.
QString CurrentPrinterName();
void SetCurrentPrinterName(const QString& name);
// Sets the printer up to print on the named printer; an empty or unknown name gives a PDF
// device on the current printer page (what stands in without printers), at 600 to the inch.
void SetUpPrinter(QPrinter& printer, const QString& name);

}  // namespace reportframework
