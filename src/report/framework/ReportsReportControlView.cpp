/*
 * Shows one section of a document report in a window of its own and prints it through that
 * document's report handler. The handler makes the grid, which this view owns in m_sectionGrid and
 * also sets as its report control. A print job is prepared against the handler's print range, and
 * its sections are built when printing begins. The page work itself is passed on to the base view
 * and shared report functions.
 */
#include "report/framework/ReportsReportControlView.h"

#include "app/TARQDocument.h"
#include "platform/Prompt.h"
#include "report/framework/DocumentReportHandler.h"
#include "report/framework/IDocumentReportView.h"
#include "report/framework/ReportControl.h"
#include "report/framework/ReportPrintPreparation.h"
#include "report/framework/ReportSectionList.h"

using reportframework::ReportPrintInfo;

CReportsReportControlView::CReportsReportControlView(int leadingColumns, QWidget* parent)
    : CReportControlView(0, leadingColumns, parent) {}

CReportsReportControlView::~CReportsReportControlView() {
  // The grid belongs to this view, not to the window's widgets.
  if (m_sectionGrid && dynamic_cast<QWidget*>(m_sectionGrid.get())) {
    takeCentralWidget();
  }
}

// The id is 0 unless a derived view overrides GetSectionId.
void CReportsReportControlView::AddOwnSectionId(CLongVector& ids) { ids.Add(GetSectionId()); }

// A missing handler, a null grid and a grid that is no CReportControl all end in the message and
// null, and an earlier grid then stays in place. The returned pointer is not the caller's to
// delete; it is valid until the next successful call or the end of the view.
CReportControl* CReportsReportControlView::CreateSectionReportControl(int sectionId) {
  IDocumentReportHandler* handler = GetDocumentReportHandler();
  std::unique_ptr<reportframework::IReportGrid> grid = handler ? handler->CreateReportControl(sectionId) : nullptr;
  auto* control = dynamic_cast<CReportControl*>(grid.get());
  if (!control) {
    platform::ShowMessage(QString::fromLatin1(kCreateFailedText), platform::PromptIcon::Error);
    return nullptr;
  }
  // The old grid must leave the window before the assignment below destroys it.
  if (m_sectionGrid) takeCentralWidget();
  m_sectionGrid = std::move(grid);
  SetReportControl(control);
  return control;
}

int CReportsReportControlView::GetObjectType() {
  CDocumentReportHandler* handler = GetReportHandler();
  // The handler's document comes first and the view's own is used only without a handler; with no
  // document the type is 0.
  CTARQDocument* document = handler ? handler->GetDocument() : GetViewDocument();
  return document ? document->GetDocumentType() : 0;
}

void CReportsReportControlView::SetPrintRange(int firstPage, int lastPage) { StorePrintRange(firstPage, lastPage); }

void CReportsReportControlView::FillSectionList(reportframework::IReportSectionListBox& listBox) {
  // Without a handler the list box is left as it is.
  if (CDocumentReportHandler* handler = GetReportHandler())
    FillReportSectionListBox(handler->GetPrintRange(), listBox, GetObjectType(), nullptr);
}

void CReportsReportControlView::UpdatePageCount(ReportPrintInfo& info, reportframework::IReportTextField& fromField,
                                                reportframework::IReportTextField& toField,
                                                reportframework::IReportTextField* counter) {
  CountPrintPages(info, fromField, toField, counter);
}

bool CReportsReportControlView::OnPreparePrinting(ReportPrintInfo& info) {
  SetDocumentTitle(GetViewDocument());
  CDocumentReportHandler* handler = GetReportHandler();
  if (!handler) return false;
  if (!PrepareReportPrinting(handler->GetPrintRange(), info, this, IsInPrintPreview() || info.preview, GetCaption()))
    return false;
  // This tests the job's own flag and not the view's state, so a real print started while the
  // preview is open still clears the selection and reads the PDF setting. A preview job changes
  // neither.
  if (!info.preview) {
    if (CReportControl* grid = GetReportControl()) grid->GetModel().ClearSelection();
    m_printToPdf = GetPdfPrinter().IsPrintToPDF() ? 1 : 0;
  }
  return true;
}

void CReportsReportControlView::OnBeginPrinting(ReportPrintInfo& info) {
  CLongVector ids;
  AddOwnSectionId(ids);
  CDocumentReportHandler* handler = GetReportHandler();
  if (handler) {
    // Sections are rebuilt only when the print range asks for a recount, and then for this view's
    // own id. This comes before BeginPrintingPages, so that the pages start from the new sections.
    if (handler->GetPrintRange().GetPrintRangeRecount())
      handler->GetReportSectionList().BuildSections(&info, GetDocumentReportHandler(), PrintablePageRect(info), ids);
  }
  BeginPrintingPages(info);
}

void CReportsReportControlView::OnEndPrinting(ReportPrintInfo& info) { EndSectionListPrinting(info); }

// Takes the first report view that answers a handler; a report view without one is passed over and
// the search goes on. The answer is null when there is no document or no view has a handler.
IDocumentReportHandler* CReportsReportControlView::GetDocumentReportHandler() {
  CTARQDocument* document = GetViewDocument();
  if (!document) return nullptr;
  for (IDocumentView* view : document->GetViews())
    if (auto* reportView = dynamic_cast<IDocumentReportView*>(view))
      if (IDocumentReportHandler* handler = reportView->GetDocumentReportHandler()) return handler;
  return nullptr;
}

int CReportsReportControlView::PrintSections(ReportPrintInfo& info, QRect& rect, int* foundId) {
  return PrintSectionList(info, rect, true, foundId);
}

void CReportsReportControlView::OnEndPrintPreview() {
  CReportControlView::OnEndPrintPreview();
  // The PDF flag survives a preview that ends without being closed.
  if (IsClosingPreview()) m_printToPdf = 0;
}
