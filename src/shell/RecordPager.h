#pragma once
// The paging of a long list of found items, 200 rows to a page, as the export documents page
// and the selected records dialog show it: which rows the current page holds, the "first to
// last" and "of n records" texts, which paging buttons are usable, and the jump to a typed
// record number.
#include <QString>

#include "food/ProxyBaseFood.h"

class RecordPager {
 public:
  static constexpr int RecordsPerPage = 200;

  void SetTotal(int total) { m_total = total < 0 ? 0 : total; }
  int GetTotal() const { return m_total; }
  int GetPageIndex() const { return m_pageIndex; }
  void SetPageIndex(int index) { m_pageIndex = index; }

  // Total divided by 200, rounded up; 0 for an empty list.
  int GetPageCount() const;
  // The page count less 1; 0 for an empty list.
  int GetLastPageIndex() const;
  // The rows of the current page: 200, or the rest on the last page; 0 beyond the last page.
  int GetPageRowCount() const;
  // First and last record number of the page (1-based); both 0 when the page holds no row.
  int GetFirst() const;
  int GetLast() const;
  // "%d to %d" and "of %d records".
  QString RangeText() const;
  QString CountText() const;

  bool CanGoBack() const { return m_pageIndex > 0; }
  bool CanGoForward() const { return m_pageIndex < GetLastPageIndex(); }
  void First() { m_pageIndex = 0; }
  void Previous() { --m_pageIndex; }
  void Next() { ++m_pageIndex; }
  void Last() { m_pageIndex = GetLastPageIndex(); }

  // Goes to the page of the record whose number leads the text (0 when it starts with no
  // digit); a number outside 1..total goes to the last page. Answers the index on the page of
  // the row to select (199 when the number is a multiple of 200 or not positive); the caller
  // selects it only when the page has that row.
  int GoToRecord(const QString& text);

  // The rows of the current page copied from the source, each key once.
  CProxyBaseFoodList PageRows(const CProxyBaseFoodList& source) const;

  // The leading decimal number of a text (0 when it starts with no digit).
  static int LeadingNumber(const QString& text);

 private:
  int m_total = 0;
  int m_pageIndex = 0;
};
