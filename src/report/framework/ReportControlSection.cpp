/*
 * Links a grid to the life cycle of a section: Rebuild and Refresh put data in, and
 * CanStartOnPage, BeginOnPage and PrintOnPage bring pages out by handing the layout to the printer
 * object. The methods work through m_grid whether the grid is owned or borrowed, while m_ownedGrid
 * just settles who deletes it. The grid and the printer may both be null, so their uses are
 * guarded. BeginOnPage has to run before rows are printed, because PrintRows passes the printer no
 * grid and relies on that earlier set-up.
 */
#include "report/framework/ReportControlSection.h"

#include "report/framework/DocumentReportHandler.h"
#include "report/framework/IReportHandler.h"
#include "report/framework/TARQReportPaintManager.h"
#include "settings/Preferences.h"
#include "settings/Product.h"

using reportframework::IReportGrid;
using reportframework::ReportPrintInfo;

CReportControlSection::CReportControlSection(CDocumentReportHandler* handler, int id, const QString& title,
                                             int leadingColumns, int printFlagA, int printFlagB)
    : CReportSection(id, title, kGridSection),
      m_handler(handler),
      m_leadingColumns(leadingColumns),
      m_printFlagB(printFlagB),
      m_printFlagA(printFlagA),
      m_printer(reportframework::CreateReportGridPrinter()) {}

CReportControlSection::~CReportControlSection() = default;

void CReportControlSection::SetReportControl(IReportGrid* grid) {
  // Passing the grid already owned keeps the ownership. A different pointer, null included,
  // deletes the owned grid, so pointers to it held elsewhere become invalid.
  if (m_ownedGrid && m_ownedGrid.get() != grid) m_ownedGrid.reset();
  m_grid = grid;
}

void CReportControlSection::AdoptReportControl(std::unique_ptr<IReportGrid> grid) {
  m_ownedGrid = std::move(grid);
  m_grid = m_ownedGrid.get();
}

bool CReportControlSection::HasData() {
  return m_grid && m_grid->GetModel().GetColumnCount() > 0 && m_grid->GetModel().GetRecordCount() > 0;
}

void CReportControlSection::Rebuild(int flags) {
  // Columns come first because the column count tested next decides whether rows are filled. The
  // grid is tested afterwards, so one set by BuildColumns is filled too.
  if (flags & IReportHandler::kRebuildColumns) BuildColumns();
  if (m_grid && m_grid->GetModel().GetColumnCount() >= 1) FillRows();
}

void CReportControlSection::Refresh(int flags) {
  Rebuild(flags);
  if (m_grid) {
    // The remembered sort column (the user's, or one copied from an analysis window) orders
    // the new rows.
    reportframework::ReportModel& model = m_grid->GetModel();
    // An index of -1 means no column is remembered, and no order is set here.
    if (model.GetSortItemIndex() != -1) model.SetSortOrder({{model.GetSortItemIndex(), model.IsSortIncreasing()}});
    m_grid->Populate();
  }
  // New rows can change the page breaks, so the old page count must not be reused.
  if (m_handler) m_handler->GetPrintRange().SetPrintRangeRecount(true);
}

void CReportControlSection::ApplyReportFont(IReportGrid& grid) {
  grid.GetPaintManager().ApplyReportFont(util::Preferences().ReportFont);
  grid.ApplyPaintSettings();
}

void CReportControlSection::Prepare(CTARQDocument* document, int pageWidth) {
  CReportSection::Prepare(document, pageWidth);
  if (m_grid) ApplyReportFont(*m_grid);
}

void CReportControlSection::SetupReportControl() {
  if (!m_grid) return;
  m_grid->GetPaintManager().ApplyReportSettings(util::Preferences().ReportFont);
  m_grid->GetModel().SetSelectionEnabled(false);
  m_grid->ApplyPaintSettings();
}

QString CReportControlSection::PageTitle(const ReportPrintInfo& info) {
  QString title;
  GetTitle(title);
  // For a section "Fats" that starts on page 2, page 2 shows "Fats" and page 3 "Fats cont."; an
  // empty title stays empty.
  if (!title.isEmpty() && GetFirstPage() != info.currentPage) title += QStringLiteral(" cont.");
  return title;
}

bool CReportControlSection::CanStartOnPage(ReportPrintInfo& info, const QRect& rect, int& result) {
  if (!CReportSection::CanStartOnPage(info, rect, result)) return false;
  if (m_printer && m_grid && !m_printer->FitsOnPage(*m_grid, info, rect, PageTitle(info), GetMinRowsOnFirstPage())) {
    result = 0;
    return false;
  }
  return true;
}

void CReportControlSection::BeginOnPage(ReportPrintInfo& info, const QRect& rect, int& result) {
  CReportSection::BeginOnPage(info, rect, result);
  if (m_printer && m_grid) {
    // The preference counts quarter steps from zero: 0 gives 0.25, 1 gives 0.5 and 3 gives full
    // size.
    const double scale = (util::Preferences().PrintScale + 1) * 0.25;
    m_printer->SetUp(*m_grid, m_leadingColumns, scale, m_printFlagA, m_printFlagB, GetFirstPage());
  }
}

int CReportControlSection::PrintOnPage(ReportPrintInfo& info, int pageTop, QRect& rect, bool& done) {
  // Compared before the title is drawn, because the top passed on below is read afterwards. If
  // pageTop is 100 and the title moves rect.top() to 130, a section opening the page passes 130;
  // one that starts at 400 passes 100.
  const bool opensPage = rect.top() == pageTop;
  if (m_printer) m_printer->DrawTitle(info, rect, PageTitle(info));
  return PrintRows(info, opensPage ? rect.top() : pageTop, rect, done);
}

int CReportControlSection::PrintRows(ReportPrintInfo& info, int top, QRect& rect, bool& done) {
  if (!m_printer || !m_grid) {
    // Nothing lays the grid out: the section ends here with nothing printed.
    done = true;
    return -1;
  }
  const int result = m_printer->PrintRows(info, top, rect, done);
  // A start page of -1 clears both page numbers, and a first page of 0 reads as not started.
  if (m_printer->GetStartPage() == -1) {
    SetFirstPage(0);
    SetLastPage(0);
  }
  return result;
}
