/*
 * Sends a one-page report to a printer, a PDF file or a preview, with Run as the common path: it
 * fetches the print range, lets ReportPrintDriver print the view, and finishes the PDF file if one
 * was opened. The public jobs differ in the device and flags they give to Run. The step methods
 * further down serve the same job from the view's side and fetch the range anew at each call,
 * because it can be null at one time and present at another. The PDF request and the open preview
 * are the state that lasts between calls.
 */
#include "report/framework/PageReportPrinting.h"

#include <QPrintPreviewDialog>
#include <QPrinter>

#include "report/framework/IPrintReportView.h"
#include "report/framework/PDFPrinter.h"
#include "report/framework/ReportPrintCommands.h"
#include "report/framework/ReportPrintDriver.h"
#include "report/framework/ReportPrintPreparation.h"
#include "report/framework/ReportPrintRange.h"
#include "report/framework/ReportSectionList.h"
#include "report/framework/TARQPreviewView.h"
#include "windowbase/CommandIds.h"
#include "windowbase/TARQView.h"

namespace reportframework {

CPageReportPrinting::CPageReportPrinting(QWidget& window, CTARQView& view, IPrintReportView& printView,
                                         CPDFPrinter& pdfPrinter, RangeSource range)
    : m_window(window), m_view(view), m_printView(printView), m_pdfPrinter(pdfPrinter), m_range(std::move(range)) {}

CPageReportPrinting::~CPageReportPrinting() {
  // The preview's callbacks capture this object, so a preview still open must not outlive it. The
  // QPointer is already null if the parent window deleted the dialog first.
  if (m_preview) delete m_preview.data();
}

bool CPageReportPrinting::Run(ReportPrintInfo& info, QPagedPaintDevice* device) {
  CReportPrintRange* range = m_range();
  if (!range) return false;
  ReportPrintDriver driver(m_printView, *range);
  const bool ok = driver.Run(info, device);
  // A PDF file is complete once its writer goes, after the painter ended on it; only then does
  // it take the chosen file's place.
  if (m_pdfPrinter.GetWriter()) return m_pdfPrinter.EndPrintToPDF(ok);
  return ok;
}

bool CPageReportPrinting::Print(bool direct) {
  PrintJobTargets targets;
  targets.toPrinter = [this](QPrinter& printer, int, int) { return PrintTo(printer); };
  targets.toPdf = [this](int, int) { return PrintToPdf(); };
  // The preview opens once the dialog has gone, as the view's command.
  targets.preview = [this] {
    // The queued call returns at once and is tied to m_window, so it is dropped if the window is
    // destroyed before the event is delivered.
    QMetaObject::invokeMethod(
        &m_window, [this] { m_view.Commands().OnCommand(windowbase::kCommandFilePrintPreview); },
        Qt::QueuedConnection);
  };
  return RunPrintCommand(m_printView, direct, targets, &m_window);
}

bool CPageReportPrinting::PrintThroughDialogToPdf() {
  if (!m_pdfPrinter.IsAvailable()) return false;
  // The request has to stay set for the whole of Print, since the dialog and the job both run
  // inside that call.
  m_pdfPrinter.SetPrintToPDF(true);
  const bool printed = Print();
  m_pdfPrinter.SetPrintToPDF(false);
  return printed;
}

bool CPageReportPrinting::PrintTo(QPagedPaintDevice& device) {
  ReportPrintInfo info;
  return Run(info, &device);
}

bool CPageReportPrinting::PrintToPdf() {
  if (!m_pdfPrinter.IsAvailable()) return false;
  // This can run inside PrintThroughDialogToPdf, where the request is already set, so the earlier
  // value is put back instead of plain false.
  const bool requested = m_pdfPrinter.IsPrintToPDF();
  m_pdfPrinter.SetPrintToPDF(true);
  ReportPrintInfo info;
  // No device is passed: the job's device is the writer that BeginPrintToPDF puts into info once
  // the user has chosen a file.
  const bool ok = Run(info, nullptr);
  m_pdfPrinter.SetPrintToPDF(requested);
  return ok;
}

QPrintPreviewDialog* CPageReportPrinting::GetPreviewDialog() const { return m_preview.data(); }

bool CPageReportPrinting::OpenPreview(std::function<void()> closed) {
  // A preview already open counts as success, and the new closed callback is then not kept.
  if (m_preview) return true;
  if (!m_range()) return false;
  m_preview = CTARQPreviewView::Open(
      &m_window, m_view.GetCaption(), [this](QPrinter* printer) { RunPreview(printer); },
      [this, closed = std::move(closed)] {
        // Cleared first, so that code run by the calls below sees no open preview. The closing
        // flag spans both EndPrintPreview and closed, and drops only after them.
        m_preview = nullptr;
        m_view.SetClosingPreview(true);
        m_view.EndPrintPreview();
        if (closed) closed();
        m_view.SetClosingPreview(false);
      });
  return true;
}

void CPageReportPrinting::ClosePreview() {
  if (m_preview) m_preview->close();
}

void CPageReportPrinting::RunPreview(QPrinter* printer) {
  if (!printer) return;
  ReportPrintInfo info;
  // Marks the job as a preview for PreparePrinting, which accepts either this flag or the view's
  // own preview state.
  info.preview = true;
  Run(info, printer);
}

bool CPageReportPrinting::PreparePrinting(ReportPrintInfo& info) {
  CReportPrintRange* range = m_range();
  if (!range) return false;
  m_view.SetDocumentTitle(m_view.GetViewDocument());
  if (!PrepareReportPrinting(*range, info, &m_printView, m_view.IsInPrintPreview() || info.preview,
                             m_view.GetCaption()))
    return false;
  // Set after the preparation, so they override whatever page range it left in info: a request for
  // pages 2 to 5 still prints page 1.
  info.minPage = 1;
  info.maxPage = 1;
  return true;
}

void CPageReportPrinting::PrepareDC(ReportPrintInfo& info) {
  // Page 1 leaves the flag as it was; on reaching page 2 it is cleared and the run ends.
  if (info.currentPage > 1) info.continuePrinting = false;
}

void CPageReportPrinting::BuildSection(ReportPrintInfo& info, CReportSectionList& list, int sectionId) {
  CLongVector ids;
  ids.Add(sectionId);
  // The page is the device's full drawing area in its own dots, from 0,0; without a device it is
  // an empty rectangle.
  const QRect page = info.device ? QRect(0, 0, info.device->width(), info.device->height()) : QRect();
  list.BuildSections(&info, m_printView.GetDocumentReportHandler(), page, ids);
  info.previewPages = 1;
  info.maxPage = 1;
}

void CPageReportPrinting::SetPrintRange(int firstPage, int lastPage) {
  // With no print range there is nothing to hold the pages, and the call does nothing.
  if (CReportPrintRange* range = m_range()) {
    range->SetPrintRangePages(firstPage, lastPage);
    range->SetPrintRangeRecount(false);
  }
}

void CPageReportPrinting::FillSectionList(IReportSectionListBox& listBox) {
  if (CReportPrintRange* range = m_range())
    FillReportSectionListBox(*range, listBox, m_printView.GetObjectType(), nullptr);
}

// Without a range the fields and the counter keep what they show.
void CPageReportPrinting::UpdatePageCount(ReportPrintInfo& info, IReportTextField& fromField, IReportTextField& toField,
                                          IReportTextField* counter) {
  if (CReportPrintRange* range = m_range()) CountReportPages(*range, &m_printView, info, fromField, toField, counter);
}

}  // namespace reportframework
