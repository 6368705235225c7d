/*
 * Prints the calories-and-fats pie charts as a report section of one page and supplies their text
 * for export. Printing and export share one handler, which is made with its graphs when first
 * needed and kept until EndPrint drops it. Prepare records the document that the graphs are made
 * from, so it should run before either of them.
 */
#include "report/documents/CaloriesAndFatsPieChartReportSection.h"

#include <new>

#include "report/analysis/CaloriesAndFatsPieChartReportHandler.h"
#include "report/documents/DocumentGridSection.h"
#include "report/documents/DrawnPageSection.h"
#include "report/documents/RecipeReportSections.h"
#include "report/framework/DocumentReportHandler.h"

CCaloriesAndFatsPieChartReportSection::CCaloriesAndFatsPieChartReportSection(CDocumentReportHandler* owner,
                                                                             int reportKind, int id,
                                                                             const QString& title)
    : CReportSection(id, title, kStartsPage), m_owner(owner), m_reportKind(reportKind) {}

CCaloriesAndFatsPieChartReportSection::~CCaloriesAndFatsPieChartReportSection() = default;

bool CCaloriesAndFatsPieChartReportSection::IsSelected(int) {
  return reportdocuments::IsSectionChosen(m_reportKind, GetId());
}

void CCaloriesAndFatsPieChartReportSection::Prepare(CTARQDocument* document, int pageWidth) {
  m_document = document;
  CReportSection::Prepare(document, pageWidth);
}

CCaloriesAndFatsPieChartReportHandler* CCaloriesAndFatsPieChartReportSection::GetOrMakeHandler() {
  // A handler that exists is returned as it is, with the graphs it was given; the document is read
  // just once, when the handler is made.
  if (m_handler) return m_handler.get();
  try {
    m_handler = MakeHandler();
  } catch (const std::bad_alloc&) {
    // Running out of memory here leaves the section without a handler: the page then prints
    // without pies and the export text is empty.
    m_handler.reset();
  }
  if (!m_handler) return nullptr;
  // The prepared document comes first, and the owner's stands in when Prepare has not set one.
  CTARQDocument* document = m_document ? m_document : (m_owner ? m_owner->GetDocument() : nullptr);
  // No window: the graphs are placed on the page they print on.
  m_handler->CreateGraphs(document, QRect());
  return m_handler.get();
}

int CCaloriesAndFatsPieChartReportSection::PrintOnPage(reportframework::ReportPrintInfo& info, int, QRect& rect,
                                                       bool& done) {
  // A page count needs no pies: the section takes its page whatever they show.
  reportdocuments::PrintRestOfPage(info, rect, [this](reportframework::ReportPrintInfo& page) {
    if (CCaloriesAndFatsPieChartReportHandler* handler = GetOrMakeHandler()) handler->PrintPage(page);
  });
  // The section is finished after this one call, whether or not a handler could be made.
  done = true;
  return 0;
}

// Releases the graphs after printing; the next print or export makes a new handler from the
// document known by then.
void CCaloriesAndFatsPieChartReportSection::EndPrint(reportframework::ReportPrintInfo*) { m_handler.reset(); }

void CCaloriesAndFatsPieChartReportSection::GetExportText(QString& text, int flag) {
  CCaloriesAndFatsPieChartReportHandler* handler = GetOrMakeHandler();
  text = handler ? handler->GetReportText(QChar(flag)) : QString();
}

// The title is looked up by the same id, 52, that the base receives. The entry must exist, as the
// result is used without a null check.
CRecipeCaloriesAndFatsPieChartReportSection::CRecipeCaloriesAndFatsPieChartReportSection(CDocumentReportHandler* owner)
    : CCaloriesAndFatsPieChartReportSection(owner, reportdocuments::kRecipeReportKind, 52,
                                            QString::fromUtf8(reportdocuments::RecipeSectionSpec(52)->title)) {}

// Called from GetOrMakeHandler and not from the base constructor, where a call could not yet reach
// this override.
std::unique_ptr<CCaloriesAndFatsPieChartReportHandler> CRecipeCaloriesAndFatsPieChartReportSection::MakeHandler() {
  return std::make_unique<CRecipeCaloriesAndFatsPieChartReportHandler>();
}
