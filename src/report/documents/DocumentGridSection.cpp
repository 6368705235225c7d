/*
 * Builds a report section's grid through an embedded handler and fits its auto-sized columns to
 * the printed page. Prepare stores the page width, SetupReportControl applies the look,
 * BuildColumns has the handler make the columns before they are fitted, and FillRows leaves the
 * rows to the handler. Until a page width above 0 is known, the columns keep the handler's widths.
 */
#include "report/documents/DocumentGridSection.h"

#include <QHeaderView>
#include <QTreeView>
#include <algorithm>
#include <new>
#include <vector>

#include "platform/Prompt.h"
#include "report/framework/IReportGrid.h"
#include "report/framework/ReportColumn.h"
#include "report/framework/ReportControlHandler.h"
#include "report/framework/ReportModel.h"
#include "report/framework/TARQReportPaintManager.h"
#include "settings/Preferences.h"
#include "settings/Product.h"

using reportframework::ReportColumn;

namespace reportdocuments {

// An id without a section comes back from make as null, and lack of memory as bad_alloc; both end
// in the same message and a null result. Other exceptions pass through to the caller.
std::unique_ptr<CReportSection> CreateSectionOrRefuse(std::unique_ptr<CReportSection> (*make)(CDocumentReportHandler*,
                                                                                               int),
                                                      CDocumentReportHandler* owner, int id) {
  std::unique_ptr<CReportSection> section;
  try {
    section = make(owner, id);
  } catch (const std::bad_alloc&) {
    section.reset();
  }
  if (!section) platform::ShowMessage(QString::fromLatin1(kSectionFailedText), platform::PromptIcon::Error);
  return section;
}

bool IsSectionChosen(int reportKind, int id) {
  return util::Preferences().GetSelectedReportSections(reportKind).Contains(id);
}

// A page 750 units wide gives (750 - 2) * 96 / 100 = 718 pixels, rounded down; a page of 2 units
// or less gives 0.
int PrintedGridWidth(int pageWidth) {
  // The grid's rows lie one print unit inside each side of the page; a grid pixel prints as
  // 100/96 of a print unit.
  return std::max(0, (pageWidth - 2) * 96 / 100);
}

// Hidden columns neither use up width nor receive any. With a width of 718, fixed columns of 118
// and auto-sized ones of 100 and 200, the room is 600 and the two become 200 and 400.
void FitColumnsToWidth(reportframework::ReportModel& model, int width) {
  std::vector<ReportColumn*> fitted;
  int fixed = 0;
  int fittedTotal = 0;
  for (int i = 0; i < model.GetColumnCount(); ++i) {
    ReportColumn* column = model.GetColumn(i);
    if (!column->IsVisible()) continue;
    if (column->IsAutoSize()) {
      fitted.push_back(column);
      fittedTotal += std::max(0, column->GetWidth());
    } else {
      fixed += column->GetWidth();
    }
  }
  const int room = width - fixed;
  // When the fixed columns already fill the width, the auto-sized ones keep the widths they had.
  if (fitted.empty() || room <= 0) return;
  int left = room;
  for (size_t i = 0; i < fitted.size(); ++i) {
    // The product of room and width is taken in 64 bits, as it could pass the int range before the
    // division.
    ReportColumn* column = fitted[i];
    // Columns without a width share the room alike; the last takes what rounding left.
    int share = fittedTotal > 0
                    ? static_cast<int>(static_cast<long long>(room) * std::max(0, column->GetWidth()) / fittedTotal)
                    : room / static_cast<int>(fitted.size());
    // With a room of 100 and three equal columns, the first two get 33 each and the last gets 34,
    // so the shares add up exactly.
    if (i + 1 == fitted.size()) share = left;
    column->SetWidth(share);
    left -= share;
  }
}

void ApplyGridLook(reportframework::IReportGrid& grid, GridLook look) {
  if (look == GridLook::Base) return;
  // Only a grid window has a header to show or hide.
  if (auto* view = dynamic_cast<QTreeView*>(&grid)) view->setHeaderHidden(look == GridLook::FitHeaderHidden);
}

}  // namespace reportdocuments

// The derived class's handler is constructed after this base, so GetGridHandler must not be called
// from here.
CDocumentGridSection::CDocumentGridSection(CDocumentReportHandler* owner, int reportKind,
                                           const reportdocuments::SectionSpec& spec)
    : CReportControlSection(owner, spec.id, QString::fromUtf8(spec.title), spec.leadingColumns, spec.drawHeaders,
                            spec.drawFrame),
      m_reportKind(reportKind),
      m_look(spec.look) {}

CDocumentGridSection::~CDocumentGridSection() = default;

bool CDocumentGridSection::IsSelected(int) { return IsChosen(GetId()); }

void CDocumentGridSection::Prepare(CTARQDocument* document, int pageWidth) {
  // Both values are stored before the base call, so that anything it builds already sees this
  // page's width and not the previous one.
  m_document = document;
  m_pageWidth = pageWidth;
  CReportControlSection::Prepare(document, pageWidth);
}

void CDocumentGridSection::SetupReportControl() {
  CReportControlSection::SetupReportControl();
  if (reportframework::IReportGrid* grid = GetReportControl()) reportdocuments::ApplyGridLook(*grid, m_look);
}

void CDocumentGridSection::BuildColumns() {
  reportframework::IReportGrid* grid = GetReportControl();
  if (!grid) return;
  // The columns must exist before the fit, which reads their visibility, auto-size flag and width.
  GetGridHandler().BuildColumns(*grid);
  const bool fits =
      m_look == reportdocuments::GridLook::FitHeaderHidden || m_look == reportdocuments::GridLook::FitHeaderShown;
  // A refresh between builds (a document update) keeps the widths of the last build.
  if (fits && m_pageWidth > 0)
    reportdocuments::FitColumnsToWidth(grid->GetModel(), reportdocuments::PrintedGridWidth(m_pageWidth));
}

void CDocumentGridSection::FillRows() {
  if (reportframework::IReportGrid* grid = GetReportControl()) GetGridHandler().FillRows(*grid);
}

// The text margin comes off both sides, and no other column is allowed for, so this holds only
// where the text column has the whole grid width. Before the first Prepare the result is 1.
int CDocumentGridSection::GetParagraphWidth() const {
  return std::max(1, reportdocuments::PrintedGridWidth(m_pageWidth) - 2 * CTARQReportPaintManager::kTextMargin);
}
