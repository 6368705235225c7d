/*
 * Prints, previews and exports the chosen sections of a document's report, using the section list
 * and print range held by its report handler. For a print job, OnPreparePrinting settles the title
 * and range, OnBeginPrinting readies the sections, PrintSections draws them and OnEndPrinting
 * finishes. Without a report handler, preparation is refused and the export text is empty.
 */
#include "report/framework/DocumentReportControlView.h"

#include "app/BaseFoodDocument.h"
#include "food/BaseFoodInterface.h"
#include "platform/Prompt.h"
#include "report/framework/DocumentReportHandler.h"
#include "report/framework/ExportItemDataFile.h"
#include "report/framework/ReportControl.h"
#include "report/framework/ReportPrintPreparation.h"
#include "report/framework/ReportSectionList.h"

using reportframework::ReportPrintInfo;

CDocumentReportControlView::CDocumentReportControlView(int leadingColumns, QWidget* parent)
    : CReportControlView(1, leadingColumns, parent) {
  Commands().On(kCommandExportXml, [this] { ExportToXml(); });
}

CDocumentReportControlView::~CDocumentReportControlView() = default;

bool CDocumentReportControlView::PrintsHeaderFooter(int sectionId) {
  // The two calories-and-fats pie charts and the label display fill their pages themselves.
  return sectionId != 17 && sectionId != 46 && sectionId != 52;
}

CLongVector CDocumentReportControlView::ExpandChosenSectionIds(const CLongVector& ids) {
  CLongVector expanded;
  for (const int id : ids) {
    // Each pair takes the place of its single id, so the printing order is kept: {3, 18, 7}
    // becomes {3, 19, 20, 7}.
    if (id == 18) {
      expanded.Add(19);
      expanded.Add(20);
    } else if (id == 53) {
      expanded.Add(54);
      expanded.Add(55);
    } else {
      expanded.Add(id);
    }
  }
  return expanded;
}

CLongVector CDocumentReportControlView::GetChosenSectionIds() {
  // The base class is named explicitly; a plain call would come back to this override and never
  // end.
  return ExpandChosenSectionIds(IPrintReportView::GetChosenSectionIds());
}

void CDocumentReportControlView::SetPrintRange(int firstPage, int lastPage) { StorePrintRange(firstPage, lastPage); }

void CDocumentReportControlView::FillSectionList(reportframework::IReportSectionListBox& listBox) {
  if (CDocumentReportHandler* handler = GetReportHandler())
    FillReportSectionListBox(handler->GetPrintRange(), listBox, GetObjectType(), GetSectionListIds());
}

void CDocumentReportControlView::UpdatePageCount(ReportPrintInfo& info, reportframework::IReportTextField& fromField,
                                                 reportframework::IReportTextField& toField,
                                                 reportframework::IReportTextField* counter) {
  CountPrintPages(info, fromField, toField, counter);
}

bool CDocumentReportControlView::OnPreparePrinting(ReportPrintInfo& info) {
  SetDocumentTitle(GetViewDocument());
  CDocumentReportHandler* handler = GetReportHandler();
  if (!handler) return false;
  // Either the view's own preview state or the flag of the print job makes this count as a
  // preview.
  if (!PrepareReportPrinting(handler->GetPrintRange(), info, this, IsInPrintPreview() || info.preview, GetCaption()))
    return false;
  // The grid's selection is cleared only when the job is not a preview, so previewing leaves the
  // user's selected rows alone.
  if (!info.preview)
    if (CReportControl* grid = GetReportControl()) grid->GetModel().ClearSelection();
  return true;
}

void CDocumentReportControlView::OnBeginPrinting(ReportPrintInfo& info) {
  if (CDocumentReportHandler* handler = GetReportHandler()) {
    CReportSectionList& list = handler->GetReportSectionList();
    // With the recount flag set, the sections are built anew for the printable page of this job.
    // Otherwise only the pie chart section is prepared.
    if (handler->GetPrintRange().GetPrintRangeRecount()) {
      QRect rect = PrintablePageRect(info);
      list.BuildSectionsForView(info, *this, rect);
    } else {
      list.PreparePieChartSection(*this);
    }
  }
  BeginPrintingPages(info);
}

int CDocumentReportControlView::PrintSections(ReportPrintInfo& info, QRect& rect, int* foundId) {
  return PrintSectionList(info, rect, false, foundId);
}

void CDocumentReportControlView::OnEndPrinting(ReportPrintInfo& info) { EndSectionListPrinting(info); }

void CDocumentReportControlView::OnEndPrintPreview() {
  CReportControlView::OnEndPrintPreview();
  // The preview state is dropped only when the preview is really closing; after any other end of a
  // preview the view still counts as being in one.
  if (IsClosingPreview()) SetInPrintPreview(false);
}

QString CDocumentReportControlView::GetExportText(QChar delimiter) {
  CDocumentReportHandler* handler = GetReportHandler();
  if (!handler) return QString();
  // No print job exists here, so a default print info supplies the page rectangle that the export
  // asks for.
  ReportPrintInfo info;
  return handler->ExportText(&info, PrintablePageRect(info), delimiter.unicode());
}

void CDocumentReportControlView::ExportToXml() {
  // A document that is not a CBaseFoodDocument has no item to export, so nothing happens.
  if (auto* document = dynamic_cast<CBaseFoodDocument*>(GetViewDocument()))
    reportframework::ExportItemDataFile(*document, document->GetBaseFood());
}

bool CDocumentReportControlView::RefusePreviewWithoutSections() {
  // Expansion replaces an id by one or two ids, never by none, so this list is empty only when the
  // user chose no section.
  if (!GetChosenSectionIds().IsEmpty()) return false;
  platform::ShowMessage(QString::fromLatin1(kNoSectionsText), platform::PromptIcon::None);
  return true;
}
