#pragma once
// The print path's state that a report handler carries between the print dialog, the page
// count and the pages: whether the dialog lists the report sections, the page range chosen for
// the next preview, and the recount flag. The range of a document's report serves every window
// that prints through it, so it names none of them: a window that closes leaves nothing here.
class CReportPrintRange {
 public:
  // Whether the print dialog lists the report sections (on unless a view prints something
  // else for one job).
  bool GetPrintRangeShowSections() const { return m_showSections; }
  void SetPrintRangeShowSections(bool show) { m_showSections = show; }

  // The page range for the next preview; -1 for none.
  int GetFirstPage() const { return m_firstPage; }
  int GetLastPage() const { return m_lastPage; }
  void SetPrintRangePages(int firstPage, int lastPage) {
    m_firstPage = firstPage;
    m_lastPage = lastPage;
  }

  // Set while pages are counted or must be counted again (after every refresh of a section).
  bool GetPrintRangeRecount() const { return m_recount; }
  void SetPrintRangeRecount(bool recount) { m_recount = recount; }

 private:
  bool m_showSections = true;
  int m_firstPage = -1;
  int m_lastPage = -1;
  bool m_recount = true;
};
