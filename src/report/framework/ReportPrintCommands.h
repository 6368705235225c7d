#pragma once
// The print commands of every printing window (report views, label views, a grid printed on its
// own): the print dialog first, then what it chose: the pages on the chosen printer, the pages
// in a PDF file, or the print preview.
//
//   PrintJobTargets targets;
//   targets.toPrinter = [this](QPrinter& printer, int from, int to) { return PrintTo(printer, from, to); };
//   targets.toPdf = [this](int from, int to) { return PrintToPdf(from, to); };
//   targets.preview = [this] { PostPreviewCommand(); };
//   RunPrintCommand(*this, direct, targets, this);
#include <functional>

class IPrintReportView;
class QPrinter;
class QWidget;

namespace reportframework {

class CPrintReportDialogModel;

struct PrintJobTargets {
  // The pages from .. to on the printer set up for the job.
  std::function<bool(QPrinter& printer, int fromPage, int toPage)> toPrinter;
  // The pages from .. to in a PDF file that the job asks for.
  std::function<bool(int fromPage, int toPage)> toPdf;
  // Opens the print preview once the dialog has gone.
  std::function<void()> preview;
};

// The print command of a printing view: the dialog over the view (locked to PDF while its PDF
// printer has the request), then the job. A direct print (command 57608) goes to the current
// printer without the dialog; without a printer it shows the dialog. False when nothing was
// printed or previewed.
bool RunPrintCommand(IPrintReportView& view, bool direct, const PrintJobTargets& targets, QWidget* parent);
// What the ended dialog chose, carried out.
bool CarryOutPrintDialog(const CPrintReportDialogModel& model, const PrintJobTargets& targets);

}  // namespace reportframework
