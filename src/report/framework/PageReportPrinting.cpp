#include "report/framework/PageReportPrinting.h"

#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>

#include "report/framework/IPrintReportView.h"
#include "report/framework/PDFPrinter.h"
#include "report/framework/ReportPrintDriver.h"
#include "report/framework/ReportPrintPreparation.h"
#include "report/framework/ReportPrintRange.h"
#include "report/framework/ReportSectionList.h"
#include "windowbase/TARQView.h"

namespace reportframework {

CPageReportPrinting::CPageReportPrinting(QWidget& window, CTARQView& view, IPrintReportView& printView,
                                         CPDFPrinter& pdfPrinter, RangeSource range)
    : m_window(window), m_view(view), m_printView(printView), m_pdfPrinter(pdfPrinter), m_range(std::move(range)) {}

CPageReportPrinting::~CPageReportPrinting() {
  if (m_preview) delete m_preview.data();
}

bool CPageReportPrinting::Run(ReportPrintInfo& info, QPagedPaintDevice* device) {
  CReportPrintRange* range = m_range();
  if (!range) return false;
  ReportPrintDriver driver(m_printView, *range);
  const bool ok = driver.Run(info, device);
  // A PDF file is complete once its writer goes, after the painter ended on it.
  if (m_pdfPrinter.GetWriter()) m_pdfPrinter.EndPrintToPDF();
  return ok;
}

bool CPageReportPrinting::Print() {
  QPrinter printer(QPrinter::HighResolution);
  QPrintDialog dialog(&printer, &m_window);
  dialog.setMinMax(1, 1);
  if (dialog.exec() != QDialog::Accepted) return false;
  return PrintTo(printer);
}

bool CPageReportPrinting::PrintTo(QPagedPaintDevice& device) {
  ReportPrintInfo info;
  return Run(info, &device);
}

bool CPageReportPrinting::PrintToPdf() {
  if (!m_pdfPrinter.IsAvailable()) return false;
  m_pdfPrinter.SetPrintToPDF(true);
  ReportPrintInfo info;
  const bool ok = Run(info, nullptr);
  m_pdfPrinter.SetPrintToPDF(false);
  return ok;
}

QPrintPreviewDialog* CPageReportPrinting::GetPreviewDialog() const { return m_preview.data(); }

bool CPageReportPrinting::OpenPreview(std::function<void()> closed) {
  if (m_preview) return true;
  if (!m_range()) return false;
  auto* dialog = new QPrintPreviewDialog(&m_window);
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  dialog->setWindowTitle(m_view.GetCaption());
  QObject::connect(dialog, &QPrintPreviewDialog::paintRequested, &m_window,
                   [this](QPrinter* printer) { RunPreview(printer); });
  QObject::connect(dialog, &QDialog::finished, &m_window, [this, closed = std::move(closed)] {
    m_preview = nullptr;
    m_view.SetClosingPreview(true);
    m_view.EndPrintPreview();
    if (closed) closed();
    m_view.SetClosingPreview(false);
  });
  m_preview = dialog;
  dialog->open();
  return true;
}

void CPageReportPrinting::ClosePreview() {
  if (m_preview) m_preview->close();
}

void CPageReportPrinting::RunPreview(QPrinter* printer) {
  if (!printer) return;
  ReportPrintInfo info;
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
  info.minPage = 1;
  info.maxPage = 1;
  return true;
}

void CPageReportPrinting::PrepareDC(ReportPrintInfo& info) {
  if (info.currentPage > 1) info.continuePrinting = false;
}

void CPageReportPrinting::BuildSection(ReportPrintInfo& info, CReportSectionList& list, int sectionId) {
  CLongVector ids;
  ids.Add(sectionId);
  const QRect page = info.device ? QRect(0, 0, info.device->width(), info.device->height()) : QRect();
  list.BuildSections(&info, m_printView.GetDocumentReportHandler(), page, ids);
  info.previewPages = 1;
  info.maxPage = 1;
}

void CPageReportPrinting::SetPrintRange(int firstPage, int lastPage) {
  if (CReportPrintRange* range = m_range()) {
    range->SetPrintRangePages(firstPage, lastPage);
    range->SetPrintRangeRecount(false);
  }
}

void CPageReportPrinting::FillSectionList(IReportSectionListBox& listBox) {
  if (CReportPrintRange* range = m_range())
    FillReportSectionListBox(*range, listBox, m_printView.GetObjectType(), nullptr);
}

void CPageReportPrinting::UpdatePageCount(ReportPrintInfo& info, IReportTextField& fromField, IReportTextField& toField,
                                          IReportTextField* counter) {
  if (CReportPrintRange* range = m_range()) CountReportPages(*range, info, fromField, toField, counter);
}

}  // namespace reportframework
