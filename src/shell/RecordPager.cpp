/*
 * Works out paging from two numbers, the total and a zero-based page index; counts, ranges and
 * texts are computed anew on each call. GetPageRowCount is the base of the rest: GetFirst, GetLast
 * and PageRows rely on its 0 for a page that holds nothing. GoToRecord turns typed text into a
 * page and a row on it.
 */
#include "shell/RecordPager.h"

#include <algorithm>
#include <climits>

// Adding 199 before the division rounds up: 400 records give 599 / 200 = 2 pages, 401 give 600 /
// 200 = 3.
int RecordPager::GetPageCount() const { return (m_total + RecordsPerPage - 1) / RecordsPerPage; }

int RecordPager::GetLastPageIndex() const {
  const int pages = GetPageCount();
  return pages > 0 ? pages - 1 : 0;
}

int RecordPager::GetPageRowCount() const {
  if (m_total == 0 || m_pageIndex < 0) return 0;
  const int start = m_pageIndex * RecordsPerPage;
  if (start >= m_total) return 0;
  // With 450 records, page index 2 starts at 400 and holds 50 rows, which GetFirst and GetLast
  // report as 401 and 450.
  return std::min(RecordsPerPage, m_total - start);
}

int RecordPager::GetFirst() const { return GetPageRowCount() > 0 ? m_pageIndex * RecordsPerPage + 1 : 0; }

int RecordPager::GetLast() const {
  const int count = GetPageRowCount();
  return count > 0 ? m_pageIndex * RecordsPerPage + count : 0;
}

QString RecordPager::RangeText() const { return QStringLiteral("%1 to %2").arg(GetFirst()).arg(GetLast()); }

QString RecordPager::CountText() const { return QStringLiteral("of %1 records").arg(m_total); }

int RecordPager::LeadingNumber(const QString& text) {
  // Leading blanks and a sign are taken as the C library's number reading takes them.
  qsizetype i = 0;
  while (i < text.size() && text.at(i).isSpace()) ++i;
  bool negative = false;
  if (i < text.size() && (text.at(i) == QLatin1Char('-') || text.at(i) == QLatin1Char('+'))) {
    negative = text.at(i) == QLatin1Char('-');
    ++i;
  }
  qint64 value = 0;
  for (; i < text.size() && text.at(i) >= QLatin1Char('0') && text.at(i) <= QLatin1Char('9'); ++i) {
    value = value * 10 + (text.at(i).unicode() - '0');
    // Capping after each digit keeps the 64-bit value from overflowing and makes the final cast to
    // int fit.
    if (value > INT_MAX) value = INT_MAX;  // a long run of digits is simply beyond every list
  }
  return static_cast<int>(negative ? -value : value);
}

int RecordPager::GoToRecord(const QString& text) {
  const int record = LeadingNumber(text);
  if (record >= 1 && record <= m_total)
    m_pageIndex = (record - 1) / RecordsPerPage;
  else
    m_pageIndex = GetLastPageIndex();
  // Record numbers start at 1 and rows at 0. Record 401 of 450 is row 0 of page index 2; record
  // 400 leaves no remainder and is row 199 of page index 1.
  const int rest = record % RecordsPerPage;
  return rest <= 0 ? RecordsPerPage - 1 : rest - 1;
}

CProxyBaseFoodList RecordPager::PageRows(const CProxyBaseFoodList& source) const {
  CProxyBaseFoodList rows;
  const int start = m_pageIndex * RecordsPerPage;
  const int count = GetPageRowCount();
  CProxyBaseFood row;
  // A row the source does not give is skipped, and a repeated key is added once, so the result can
  // be shorter than the page's row count.
  for (int i = 0; i < count; ++i)
    if (source.GetAt(start + i, row)) rows.AddUnique(row);
  return rows;
}
