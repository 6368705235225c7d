/*
 * Passes report work on to the sections of a document's report. A refresh starts in the section
 * list, and the grid callbacks for rows and rebuilds then ask that list which section is being
 * refreshed, so their effect depends on the id it holds at that moment. Columns are built here
 * through the column handler, and text export goes to the section list with the user's selected
 * sections.
 */
#include "report/framework/DocumentReportHandler.h"

#include <exception>

#include "app/BaseFoodDocument.h"
#include "food/BaseFoodInterface.h"
#include "platform/Prompt.h"
#include "report/framework/IPrintReportView.h"
#include "report/framework/IReportGrid.h"
#include "report/framework/ReportControlSection.h"
#include "settings/Preferences.h"
#include "settings/Product.h"

using reportframework::IReportGrid;

CDocumentReportHandler::CDocumentReportHandler(IPrintReportView* view) : m_view(view) {}

CDocumentReportHandler::~CDocumentReportHandler() = default;

void CDocumentReportHandler::Refresh(int flags) { GetReportSectionList().RefreshSections(flags); }

CReportControlSection* CDocumentReportHandler::GetRefreshingSection() {
  CReportSectionList& list = GetReportSectionList();
  // The cast gives null both when no section has the id and when the section found is of another
  // class, so callers test one pointer for both cases.
  return dynamic_cast<CReportControlSection*>(list.FindSection(list.GetRefreshingId()));
}

void CDocumentReportHandler::BuildColumns(IReportGrid& grid) {
  reportframework::ReportModel& model = grid.GetModel();
  // The widths must be saved while the model still has its old columns; the token ties this save
  // to the restore after the rebuild.
  const int token = SaveColumnWidths(model);
  model.ClearColumns();
  IColumnHandler& columns = GetColumnHandler();
  columns.ClearColumns();
  columns.BuildColumns(model);
  RestoreColumnWidths(model, token);
}

void CDocumentReportHandler::FillRows(IReportGrid&) {
  if (CReportControlSection* section = GetRefreshingSection()) section->FillRows();
}

void CDocumentReportHandler::OnRefresh(IReportGrid&, int flags) {
  if (CReportControlSection* section = GetRefreshingSection()) section->Rebuild(flags);
}

int CDocumentReportHandler::GetReportKind() { return m_view ? m_view->GetObjectType() : 0; }

QString CDocumentReportHandler::ExportText(reportframework::ReportPrintInfo* info, const QRect& rect, int flag) {
  try {
    int type = 0;
    // A null document or one of another class fails the cast and leaves the type at 0, which is
    // then the kind used to look up the selection.
    if (const auto* document = dynamic_cast<const CBaseFoodDocument*>(GetDocument()))
      type = document->GetObjectKey().GetType();
    const CLongVector ids = util::Preferences().GetSelectedReportSections(type);
    return GetReportSectionList().ExportText(info, this, rect, ids, flag);
  } catch (const std::exception& error) {
    platform::ShowMessage(QString::fromLocal8Bit(error.what()), platform::PromptIcon::Error);
    return QString();
  }
}
