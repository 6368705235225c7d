/*
 * Lays a long text out over pages and draws it one page at a time. Paginate wraps the text and
 * records the index of the first line on each page; DrawOnPage relies on those records, so it must
 * run after Paginate with the same line height. Both leave the rectangle's top below what they
 * placed, ready for whatever follows.
 */
#include "report/framework/PrintTextBlob.h"

using platform::Canvas;
using reportframework::ReportPrintInfo;

int CPrintTextBlob::WrapText(Canvas& dc, ReportPrintInfo& info, const QString& text) {
  m_lines.clear();
  const int width = info.drawRect.width();
  QString line;
  QString word;
  // Ends the current word: onto this line when it fits, else onto a new one.
  const auto placeWord = [&](bool spaceFollows) {
    // With a width of 100, a line of 60 and a word of 50 make 110, so the word starts a new line.
    // A word wider than the rectangle is not split.
    if (dc.TextExtent(line).width() + dc.TextExtent(word).width() > width) {
      m_lines.push_back(line);
      line = word;
    } else {
      line += word;
    }
    if (spaceFollows) line += QLatin1Char(' ');
    word.clear();
  };
  for (qsizetype i = 0; i < text.size(); ++i) {
    const QChar c = text.at(i);
    if (c == QLatin1Char(' ')) {
      placeWord(true);
    } else if (c == QLatin1Char('\r')) {
      placeWord(false);
      ++i;  // the line feed after it
      m_lines.push_back(line);
      line.clear();
    } else {
      word += c;
    }
  }
  if (!word.isEmpty()) placeWord(false);
  // Added even when empty, so an empty text still answers one line.
  m_lines.push_back(line);
  return static_cast<int>(m_lines.size());
}

int CPrintTextBlob::Paginate(Canvas& dc, ReportPrintInfo& info, const QString& text, int currentPage, int lineHeight,
                             int newPageTop) {
  WrapText(dc, info, text);
  // QRect's bottom is its last row, hence the 1. One line height stays free at the foot: top 0,
  // height 1000 and lines of 20 give 980.
  const int limit = info.drawRect.bottom() + 1 - lineHeight;
  int top = info.drawRect.top();
  if (top + kLinesKeptTogether * lineHeight > limit) {
    // Started as written: the page after next.
    m_firstPage = currentPage + 2;
    top = newPageTop;
  } else {
    m_firstPage = currentPage + 1;
  }
  m_lastPage = m_firstPage;
  // The gap, the heading and the blank line under it, matching the steps DrawOnPage takes before
  // its first text line.
  top += 3 * lineHeight;
  m_pageFirstLines.assign(1, 0);
  for (size_t i = 0; i < m_lines.size(); ++i) {
    if (top + lineHeight > limit) {
      ++info.currentPage;
      top = newPageTop + 3 * lineHeight;
      m_pageFirstLines.push_back(static_cast<int>(i));
      ++m_lastPage;
    }
    top += lineHeight;
  }
  info.drawRect.setTop(top);
  return m_lastPage;
}

void CPrintTextBlob::DrawOnPage(Canvas& dc, ReportPrintInfo& info, int lineHeight, const QString& heading,
                                int drawRule) {
  const int page = static_cast<int>(info.currentPage);
  if (page < m_firstPage || page > m_lastPage || m_pageFirstLines.empty()) return;
  QRect& rect = info.drawRect;
  int top = rect.top() + lineHeight;
  if (drawRule == 1)
    dc.Polyline({QPoint(rect.left(), top - lineHeight / 2), QPoint(rect.left() + rect.width(), top - lineHeight / 2)},
                1, Qt::black);
  const size_t index = static_cast<size_t>(page - m_firstPage);
  if (index >= m_pageFirstLines.size()) return;
  const size_t first = static_cast<size_t>(m_pageFirstLines[index]);
  // A page ends where the next one begins; the last page runs to the end of the text.
  const size_t end =
      index + 1 < m_pageFirstLines.size() ? static_cast<size_t>(m_pageFirstLines[index + 1]) : m_lines.size();
  const QString title = page == m_firstPage ? heading : heading + QStringLiteral(" cont.");
  QRect headingRect(rect.left(), top, rect.width(), lineHeight);
  dc.DrawText(title, headingRect, platform::DT_CENTER | platform::DT_NOPREFIX | platform::DT_SINGLELINE);
  top += 2 * lineHeight;
  for (size_t i = first; i < end && i < m_lines.size(); ++i) {
    QRect lineRect(rect.left(), top, rect.width(), lineHeight);
    dc.DrawText(m_lines[i], lineRect, platform::DT_NOPREFIX | platform::DT_SINGLELINE);
    top += lineHeight;
  }
  rect.setTop(top);
}
