/*
 * Fills a report grid through its handler and carries column widths over a rebuild of the columns.
 * Refresh works on the attached grid, so until one is attached it does nothing. Column questions
 * go to whichever column handler is current, and new grids come from the print view's document
 * report handler. At most one set of widths is kept at a time, guarded by a token.
 */
#include "report/framework/ReportControlHandler.h"

#include <algorithm>

#include "food/FoodlistItem.h"
#include "report/framework/IDocumentReportHandler.h"
#include "report/framework/IPrintReportView.h"
#include "report/framework/IReportGrid.h"
#include "report/framework/ReportSaveToken.h"
#include "report/framework/TARQReportPaintManager.h"

using reportframework::IReportGrid;
using reportframework::ReportModel;

CReportControlHandler::CReportControlHandler() = default;

CReportControlHandler::~CReportControlHandler() = default;

void CReportControlHandler::Refresh(int flags) { Populate(m_grid, flags); }

void CReportControlHandler::AttachReportControl(IReportGrid* grid, CTARQDocument* document) {
  m_grid = grid;
  if (grid) InstallPaintManager(*grid, document);
}

int CReportControlHandler::Populate(IReportGrid* grid, int flags) {
  // Only the value 1 locks; a lock of 2 would let the populate run.
  if (m_populateLock == 1 || !grid) return 0;
  OnRefresh(*grid, flags);
  grid->Populate();
  return 1;
}

std::unique_ptr<CTARQReportPaintManager> CReportControlHandler::CreatePaintManager() {
  return std::make_unique<CTARQReportPaintManager>();
}

void CReportControlHandler::InstallPaintManager(IReportGrid& grid, CTARQDocument*) {
  if (m_paintManagerInstalled) return;
  if (std::unique_ptr<CTARQReportPaintManager> paint = CreatePaintManager()) {
    paint->SetColumnStyle(CTARQReportPaintManager::kColumnStyleOffice2007);
    // The settings are made before the move, since the grid owns the paint manager afterwards.
    paint->SetFixedRowHeight(false);
    grid.SetPaintManager(std::move(paint));
    grid.ApplyPaintSettings();
  }
  // Set even when CreatePaintManager gave null, so a failed creation is not tried again.
  m_paintManagerInstalled = true;
}

std::unique_ptr<IReportGrid> CReportControlHandler::CreateReportControl(int sectionId) {
  IDocumentReportHandler* handler = GetPrintView() ? GetPrintView()->GetDocumentReportHandler() : nullptr;
  return handler ? handler->CreateReportControl(sectionId) : nullptr;
}

void CReportControlHandler::OnRefresh(IReportGrid& grid, int flags) {
  if (flags & kRebuildColumns) BuildColumns(grid);
  // Counted after the rebuild, so columns just built get their rows in the same refresh.
  if (grid.GetModel().GetColumnCount() >= 1) FillRows(grid);
}

int CReportControlHandler::GetColumnCount() { return GetColumnHandler().GetColumnCount(); }

IColumnProperties* CReportControlHandler::GetColumnProperties(int index) {
  return GetColumnHandler().GetColumnProperties(index);
}

bool CReportControlHandler::IsRowIncluded(CFoodlistItem* item) { return item && item->GetIncludeInAnalysis(); }

int CReportControlHandler::SaveColumnWidths(ReportModel& grid) {
  // A nested save gets -1, which its own restore ignores, so the outer save's widths survive.
  if (m_widthToken != -1) return -1;
  m_savedWidths.Clear();
  for (int i = 0; i < grid.GetColumnCount(); ++i) m_savedWidths.Add(grid.GetColumn(i)->GetWidth());
  m_widthToken = reportframework::NextSaveToken();
  return m_widthToken;
}

void CReportControlHandler::RestoreColumnWidths(ReportModel& grid, int token) {
  if (token == -1 || token != m_widthToken) return;
  // Widths match by position: with 5 saved and 3 columns now, only the first 3 are used.
  const int count = std::min(grid.GetColumnCount(), m_savedWidths.GetCount());
  for (int i = 0; i < count; ++i) grid.GetColumn(i)->SetWidth(m_savedWidths.GetAt(i));
  m_savedWidths.Clear();
  m_widthToken = -1;
}

void CReportControlHandler::DropColumnWidths(int token) {
  if (token == -1 || token != m_widthToken) return;
  m_savedWidths.Clear();
  m_widthToken = -1;
}
