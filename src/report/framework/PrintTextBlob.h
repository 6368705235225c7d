#pragma once
// A long text spread over pages under a centred heading (" cont." on every page after the
// first): wrapped to the drawing rectangle's width, paginated from the current page, and drawn
// page by page. The drawing rectangle's top is the running line position.
#include <QString>
#include <vector>

#include "platform/Canvas.h"
#include "report/framework/ReportPrintInfo.h"

class CPrintTextBlob {
 public:
  // Lines a blob keeps together at its start: fewer below the position start it a page later.
  static constexpr int kLinesKeptTogether = 7;

  CPrintTextBlob() = default;
  virtual ~CPrintTextBlob() = default;

  // Breaks the text into lines of the rectangle's width (words end at a blank, a CR or the end;
  // a CR and the character after it break the line). Answers the line count.
  int WrapText(platform::Canvas& dc, reportframework::ReportPrintInfo& info, const QString& text);
  // Wraps and lays the lines on pages from the current page; answers the last page.
  int Paginate(platform::Canvas& dc, reportframework::ReportPrintInfo& info, const QString& text, int currentPage,
               int lineHeight, int newPageTop);
  // Draws the heading and the lines of the current page when it is one of the blob's.
  void DrawOnPage(platform::Canvas& dc, reportframework::ReportPrintInfo& info, int lineHeight, const QString& heading,
                  int drawRule);

  int GetFirstPage() const { return m_firstPage; }
  int GetLastPage() const { return m_lastPage; }
  const std::vector<int>& GetPageFirstLines() const { return m_pageFirstLines; }
  const std::vector<QString>& GetLines() const { return m_lines; }

 private:
  int m_firstPage = 0;
  int m_lastPage = 0;
  std::vector<int> m_pageFirstLines;
  std::vector<QString> m_lines;
};
