#include "report/framework/GridPrintList.h"

#include <QAbstractPrintDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <QProgressDialog>

#include "report/framework/IReportGrid.h"
#include "report/framework/PrinterPageInstall.h"
#include "report/framework/ReportGridPrintJob.h"
#include "report/framework/ReportGridPrintMeasure.h"
#include "report/framework/ReportsPrinter.h"
#include "settings/AppContext.h"
#include "settings/Preferences.h"

namespace reportframework {

bool PrintGridList(QWidget* parent, IReportGrid& grid, const QString& title) {
  ReportModel& model = grid.GetModel();
  ReportGridPrintMeasure measure(model, grid.GetPaintManager());
  CReportsPrinter printer;
  printer.Setup(0, 1.0, true, true, 1);
  printer.SetPrintDirection(util::GetAppContext().GetPreferences().PrintDirection);

  QPrinter device(QPrinter::HighResolution);
  QPrintDialog dialog(&device, parent);
  dialog.setOption(QAbstractPrintDialog::PrintSelection, !model.GetSelectedRecords().empty());
  dialog.setOption(QAbstractPrintDialog::PrintToFile, true);
  dialog.setMinMax(1, 0xFFFF);
  if (dialog.exec() != QDialog::Accepted) return false;
  InstallPrinterPage(device);
  printer.SetSelectionOnly(device.printRange() == QPrinter::Selection);
  // The range is ours: a range printed backwards stays backwards.
  int from = 1, to = 0xFFFF;
  if (device.printRange() == QPrinter::PageRange) {
    from = device.fromPage();
    to = device.toPage();
  }
  device.setPrintRange(QPrinter::AllPages);
  device.setFromTo(0, 0);
  if (!device.outputFileName().isEmpty()) device.setOutputFormat(QPrinter::PdfFormat);

  ReportGridPrintJob job(printer, measure, util::GetAppContext().GetPreferences());
  job.SetTitle(title);
  job.SetColorTarget(device.colorMode() == QPrinter::Color);
  const int count = job.CountPages(device);

  QProgressDialog box(QStringLiteral("Printing"), QStringLiteral("Cancel"), 0, 0, parent);
  box.setWindowModality(Qt::WindowModal);
  box.setMinimumDuration(0);
  box.show();
  job.SetCancelCheck([&box] { return box.wasCanceled(); });
  const bool done = job.Print(device, ReportGridPrintJob::PageSequence(from, to, 1, count));
  box.close();
  return done;
}

}  // namespace reportframework
