#include "report/framework/GridPrintList.h"

#include <QGuiApplication>
#include <QPdfWriter>
#include <QPrinter>
#include <QProgressDialog>
#include <QWidget>

#include "platform/Prompt.h"
#include "platform/ReplacementFile.h"
#include "report/framework/IReportGrid.h"
#include "report/framework/PDFPrinter.h"
#include "report/framework/PrintReportDialog.h"
#include "report/framework/PrinterPageInstall.h"
#include "report/framework/ReportGridPrintJob.h"
#include "report/framework/ReportGridPrintMeasure.h"
#include "report/framework/ReportsPrinter.h"
#include "settings/Preferences.h"
#include "settings/Product.h"

namespace reportframework {

namespace {

// The job's pages on the device, with a cancel box while they go out.
bool PrintPages(QWidget* parent, ReportGridPrintJob& job, QPagedPaintDevice& device, int from, int to) {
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

}  // namespace

bool PrintGridList(QWidget* parent, IReportGrid& grid, const QString& title) {
  ReportModel& model = grid.GetModel();
  ReportGridPrintMeasure measure(model, grid.GetPaintManager());
  CReportsPrinter printer;
  printer.Setup(0, 1.0, true, true, 1);
  printer.SetPrintDirection(util::Preferences().PrintDirection);
  ReportGridPrintJob job(printer, measure, util::Preferences());
  job.SetTitle(title);
  // The list prints in the direction it is shown in: the grid's own, or its dialog's.
  const auto* shown = dynamic_cast<const QWidget*>(&grid);
  if (!shown) shown = parent;
  job.SetLayoutDirection(shown ? shown->layoutDirection() : QGuiApplication::layoutDirection());

  // The dialog of the printing windows without sections; the grid counts its own pages.
  CPrintReportDialogModel dialog(nullptr, false);
  dialog.SetSelectionAllowed(!model.GetSelectedRecords().empty());
  dialog.SetPreviewAllowed(false);
  dialog.SetStartRange(CPrintReportDialogModel::Range::All);
  dialog.SetPageCounter([&](QPagedPaintDevice& device) {
    printer.SetSelectionOnly(dialog.GetRange() == CPrintReportDialogModel::Range::Selection);
    return job.CountPages(device);
  });
  if (RunPrintReportDialog(dialog, parent) != CPrintReportDialogModel::kPrint) return false;
  printer.SetSelectionOnly(dialog.GetRange() == CPrintReportDialogModel::Range::Selection);

  QPrinter device(QPrinter::HighResolution);
  dialog.SetUpJobPrinter(device);
  job.SetColorTarget(device.colorMode() == QPrinter::Color);
  if (dialog.IsPdfJob()) {
    // The PDF's writer takes the place of the printer; its file replaces the chosen one only
    // when whole.
    const QString path = CPDFPrinter::ChoosePdfPath(title);
    if (path.isEmpty()) return false;
    platform::ReplacementFile file(path);
    QString why;
    if (file.Begin(why)) {
      const std::unique_ptr<QPdfWriter> writer = CPDFPrinter::MakePdfWriter(file);
      if (!PrintPages(parent, job, *writer, dialog.GetFromPage(), dialog.GetToPage())) return false;
      if (file.Commit(why)) return true;
    }
    platform::ShowMessage(CPDFPrinter::WriteFailedText(path, why), platform::PromptIcon::Error);
    return false;
  }
  InstallPrinterPage(device);
  return PrintPages(parent, job, device, dialog.GetFromPage(), dialog.GetToPage());
}

}  // namespace reportframework
