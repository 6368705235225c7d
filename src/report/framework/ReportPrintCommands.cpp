/*
 * Turns a print command into one call of a PrintJobTargets callback. RunPrintCommand either goes
 * straight to the current printer or runs the dialog and passes its model to CarryOutPrintDialog,
 * which picks the callback by the dialog's result. A callback that was not set makes its job
 * answer false.
 */
#include "report/framework/ReportPrintCommands.h"

#include <QPrinter>

#include "report/framework/IPrintReportView.h"
#include "report/framework/IReportPdfPrinter.h"
#include "report/framework/PrintReportDialog.h"
#include "report/framework/PrinterPageInstall.h"
#include "report/framework/ReportPrintInfo.h"

namespace reportframework {

bool CarryOutPrintDialog(const CPrintReportDialogModel& model, const PrintJobTargets& targets) {
  switch (model.GetResult()) {
    case CPrintReportDialogModel::kPreview:
      if (!targets.preview) return false;
      targets.preview();
      return true;
    case CPrintReportDialogModel::kPrint:
      // The PDF case comes first and needs no QPrinter.
      if (model.IsPdfJob()) return targets.toPdf && targets.toPdf(model.GetFromPage(), model.GetToPage());
      if (targets.toPrinter) {
        // This printer lives only until toPrinter returns, so the callback must finish with it by
        // then.
        QPrinter printer(QPrinter::HighResolution);
        model.SetUpJobPrinter(printer);
        return targets.toPrinter(printer, model.GetFromPage(), model.GetToPage());
      }
      return false;
    default:
      return false;
  }
}

bool RunPrintCommand(IPrintReportView& view, bool direct, const PrintJobTargets& targets, QWidget* parent) {
  IReportPdfPrinter* pdf = view.GetPDFPrinter();
  const bool toPdf = pdf && pdf->IsPrintToPDF();
  // A pending PDF request rules out the direct way, since the job would otherwise land on paper.
  if (direct && !toPdf && targets.toPrinter) {
    const QString name = CurrentPrinterName();
    if (!name.isEmpty()) {
      QPrinter printer(QPrinter::HighResolution);
      SetUpPrinter(printer, name);
      // The page count is not known yet, so 1 to 0xFFFF stands for every page.
      return targets.toPrinter(printer, 1, ReportPrintInfo::kUnknownPage);
    }
  }
  CPrintReportDialogModel model(&view, toPdf);
  RunPrintReportDialog(model, parent);
  return CarryOutPrintDialog(model, targets);
}

}  // namespace reportframework
