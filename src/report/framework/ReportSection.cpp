/*
 * Keeps where a section stands in the page run and decides, page by page, whether it starts, goes
 * on, is drawn again or gives way. The first pass records the pages, through BeginOnPage and the
 * done answer of PrintOnPage. Once m_lastPage is set, PrintPart works from that recorded range, so
 * a page can be drawn again without a new Prepare.
 */
#include "report/framework/ReportSection.h"

namespace {
bool IsMyPlateSection(int id) { return id == 21 || id == 56; }
}  // namespace

CReportSection::CReportSection(int id, const QString& title, int flags)
    : m_id(id), m_flags(IsMyPlateSection(id) ? flags | kStartsPage : flags), m_title(title) {
  // The base CanStartOnPage refuses until the section list calls SetCanStart(1) at the top of a
  // page.
  if (m_flags & kStartsPage) m_canStart = 0;
}

void CReportSection::Prepare(CTARQDocument*, int) {
  m_firstPage = 0;
  m_lastPage = 0;
  m_startFlag = 1;
}

void CReportSection::GetExportText(QString& text, int) { text.clear(); }

bool CReportSection::CanStartOnPage(reportframework::ReportPrintInfo&, const QRect&, int&) { return m_canStart != 0; }

void CReportSection::BeginOnPage(reportframework::ReportPrintInfo& info, const QRect&, int&) {
  m_firstPage = info.currentPage;
}

int CReportSection::PrintPart(reportframework::ReportPrintInfo& info, QRect& rect, bool recount, int pageTop,
                              int& result, int* foundId) {
  const unsigned page = info.currentPage;
  if (m_lastPage == 0) {
    if (m_firstPage == 0) {
      if (!CanStartOnPage(info, rect, result)) return kPageDone;
      // Find mode answers before BeginOnPage, so asking does not start the section.
      if (foundId) {
        *foundId = m_id;
        return kFoundPage;
      }
      BeginOnPage(info, rect, result);
    }
    if (page >= m_firstPage) {
      if (foundId) {
        *foundId = m_id;
        return kFoundPage;
      }
      bool done = false;
      result = PrintOnPage(info, pageTop, rect, done);
      if (!done) return kPageDone;
      m_lastPage = page;
      return kNextSection;
    }
    return kNextSection;
  }

  if (m_firstPage == 0) return kNeverStarted;
  const bool inRange = page >= m_firstPage && page <= m_lastPage;
  if (foundId) {
    if (!inRange) return kNextSection;
    *foundId = m_id;
    return kFoundPage;
  }
  if (info.preview || recount) {
    if (inRange) {
      bool done = false;
      result = PrintOnPage(info, pageTop, rect, done);
    }
    return kNextSection;
  }
  if (inRange) {
    bool done = false;
    result = PrintOnPage(info, pageTop, rect, done);
    return done ? kNextSection : kPageDone;
  }
  // With recorded pages 2 to 4, page 1 stops the page here and page 5 passes on to the next
  // section.
  return page < m_firstPage ? kPageDone : kNextSection;
}
