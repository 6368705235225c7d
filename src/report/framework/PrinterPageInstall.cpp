/*
 * Translates between Qt printers and the platform's printer page, and remembers the printer
 * chosen. PrinterPageOf measures a printer in device pixels, and PrinterPageLayout turns such a
 * page back into a Qt layout. SetUpPrinter draws on both the name it is given and, for PDF output,
 * the installed page, so what was installed last decides the PDF paper.
 */
#include "report/framework/PrinterPageInstall.h"

#include <QPageSize>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>

#include "report/framework/PageSetupDialog.h"

namespace reportframework {

namespace {
// One name shared by the whole program, empty until a printer is set.
QString& ChosenPrinterName() {
  static QString name;
  return name;
}
}  // namespace

platform::PrinterPage PrinterPageOf(const QPrinter& printer) {
  platform::PrinterPage page;
  const int dpi = printer.resolution();
  page.pixelsPerInch = QSize(dpi, dpi);
  const QRect paper = printer.paperRect(QPrinter::DevicePixel).toRect();
  const QRect printable = printer.pageRect(QPrinter::DevicePixel).toRect();
  page.physicalPage = paper.size();
  // Measured from the paper's corner, so it is the unprintable strip at the left and top.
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

// Installs nothing itself; the caller decides what to do with the page returned.
std::optional<platform::PrinterPage> AskPrinterPage(QWidget* parent) {
  // The dialog starts on the paper every report prints on (a printer Qt makes up would bring
  // its own default paper); only what the user changes there differs.
  QPrinter printer(QPrinter::HighResolution);
  SetUpPrinter(printer, CurrentPrinterName());
  QPrintDialog dialog(&printer, parent);
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  return PrinterPageOf(printer);
}

bool RunPageSetup(QWidget* parent) {
  QPrinter printer(QPrinter::HighResolution);
  SetUpPrinter(printer, CurrentPrinterName());
  // Applied after SetUpPrinter, so editing starts from the installed page and not from the
  // printer's default paper. A cancelled edit returns before anything is installed.
  printer.setPageLayout(PrinterPageLayout(platform::CurrentPrinterPage()));
  if (!EditPageLayout(printer, parent)) return false;
  InstallPrinterPage(printer);
  return true;
}

QPageLayout PrinterPageLayout(const platform::PrinterPage& page) {
  // A page without a resolution is read at 600, which also avoids dividing by zero.
  const double ppiX = page.pixelsPerInch.width() > 0 ? page.pixelsPerInch.width() : 600;
  const double ppiY = page.pixelsPerInch.height() > 0 ? page.pixelsPerInch.height() : 600;
  QSizeF inches(page.physicalPage.width() / ppiX, page.physicalPage.height() / ppiY);
  // The stored size is the portrait one.
  if (page.landscape && inches.width() > inches.height()) inches.transpose();
  // Fuzzy matching lets a size slightly off through pixel rounding still be recognised as a
  // standard paper.
  const QPageSize size(inches, QPageSize::Inch, QString(), QPageSize::FuzzyMatch);
  // In points, 72 to the inch: an offset of 150 pixels at 600 gives 18. The left and top offsets
  // serve for right and bottom too.
  const QMarginsF margins(page.printingOffset.x() / ppiX * 72.0, page.printingOffset.y() / ppiY * 72.0,
                          page.printingOffset.x() / ppiX * 72.0, page.printingOffset.y() / ppiY * 72.0);
  return QPageLayout(size, page.landscape ? QPageLayout::Landscape : QPageLayout::Portrait, margins,
                     QPageLayout::Point);
}

QStringList AvailablePrinterNames() { return QPrinterInfo::availablePrinterNames(); }

QString CurrentPrinterName() {
  const QStringList printers = AvailablePrinterNames();
  // The remembered name is checked against the installed printers at each call, so a printer
  // removed meanwhile falls back to the system default.
  if (!ChosenPrinterName().isEmpty() && printers.contains(ChosenPrinterName())) return ChosenPrinterName();
  return printers.isEmpty() ? QString() : QPrinterInfo::defaultPrinterName();
}

void SetCurrentPrinterName(const QString& name) { ChosenPrinterName() = name; }

void SetUpPrinter(QPrinter& printer, const QString& name) {
  // An empty name makes a null info without a lookup, so it takes the same PDF path as an unknown
  // printer.
  const QPrinterInfo info = name.isEmpty() ? QPrinterInfo() : QPrinterInfo::printerInfo(name);
  if (!info.isNull()) {
    printer.setOutputFormat(QPrinter::NativeFormat);
    printer.setPrinterName(name);
    return;
  }
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setResolution(600);
  printer.setPageLayout(PrinterPageLayout(platform::CurrentPrinterPage()));
}

}  // namespace reportframework
