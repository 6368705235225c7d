/*
 * Checks the paging arithmetic without a window: how a total and a page index become a range text,
 * the possible moves, the row a typed number names and the rows of a page. Page and row indexes
 * count from zero, while the records shown to the user count from one. Each table case gets a
 * fresh pager, so no page index carries over to the next.
 */
#include "shell/RecordPager.h"

#include <gtest/gtest.h>

#include "support/PrintQString.h"

namespace {

// Gives each row a key of its own, so that AddUnique does not drop any as a duplicate.
CProxyBaseFoodList NumberedRows(int count, int firstKey = 1) {
  CProxyBaseFoodList list;
  for (int i = 0; i < count; ++i) {
    CProxyBaseFood row;
    row.SetObjectKey(ObjectKey(firstKey + i, 1, 1));
    row.SetName(QStringLiteral("Item %1").arg(firstKey + i));
    list.AddUnique(row);
  }
  return list;
}

struct PageCase {
  int total;
  int page;
  QString range;
  bool back, forward;
  int lastPage;
};

TEST(RecordPagerTest, PagesHold200RowsAndTheLastTheRest) {
  const PageCase cases[] = {
      {0, 0, "0 to 0", false, false, 0},      {200, 0, "1 to 200", false, false, 0},
      {201, 0, "1 to 200", false, true, 1},   {201, 1, "201 to 201", true, false, 1},
      {400, 1, "201 to 400", true, false, 1}, {450, 0, "1 to 200", false, true, 2},
      {450, 1, "201 to 400", true, true, 2},  {450, 2, "401 to 450", true, false, 2},
      {450, 3, "0 to 0", true, false, 2},  // a page index kept beyond a shorter new selection
  };
  for (const PageCase& c : cases) {
    RecordPager pager;
    pager.SetTotal(c.total);
    pager.SetPageIndex(c.page);
    SCOPED_TRACE(testing::Message() << c.total << " rows, page " << c.page);
    EXPECT_EQ(pager.RangeText(), c.range);
    EXPECT_EQ(pager.CountText(), QStringLiteral("of %1 records").arg(c.total));
    EXPECT_EQ(pager.CanGoBack(), c.back);
    EXPECT_EQ(pager.CanGoForward(), c.forward);
    EXPECT_EQ(pager.GetLastPageIndex(), c.lastPage);
  }
}

// The row is the zero-based record index modulo 200, even where the page is limited: 999 gives 998
// % 200 = 198 on last page 1. Zero and text without a leading number go to row 199 of the last
// page, and "1 to 200" is read as 1. The row is not held against the total: with no records, "5"
// still gives row 4.
TEST(RecordPagerTest, GoingToARecordOpensItsPageAndNamesItsRow) {
  struct GoCase {
    int total;
    const char* typed;
    int page;
    int row;
  } cases[] = {
      {400, "250", 1, 49}, {400, "999", 1, 198}, {400, "201", 1, 0},      {400, "400", 1, 199},
      {400, "0", 1, 199},  {400, "abc", 1, 199}, {450, "1 to 200", 0, 0}, {0, "5", 0, 4},
  };
  for (const GoCase& c : cases) {
    RecordPager pager;
    pager.SetTotal(c.total);
    SCOPED_TRACE(c.typed);
    EXPECT_EQ(pager.GoToRecord(QString::fromLatin1(c.typed)), c.row);
    EXPECT_EQ(pager.GetPageIndex(), c.page);
  }
}

TEST(RecordPagerTest, MovesStepThroughThePages) {
  RecordPager pager;
  pager.SetTotal(450);
  pager.Last();
  EXPECT_EQ(pager.GetPageIndex(), 2);
  pager.Previous();
  EXPECT_EQ(pager.GetPageIndex(), 1);
  pager.First();
  pager.Next();
  EXPECT_EQ(pager.RangeText(), QStringLiteral("201 to 400"));
}

TEST(RecordPagerTest, PageRowsAreTheSliceOfTheSource) {
  RecordPager pager;
  const CProxyBaseFoodList source = NumberedRows(450);
  pager.SetTotal(source.GetCount());
  // Page 2 starts after 2 * 200 rows. The keys count from 1, so its first key is 401 and its last
  // 450.
  pager.SetPageIndex(2);
  const CProxyBaseFoodList page = pager.PageRows(source);
  ASSERT_EQ(page.GetCount(), 50);
  CProxyBaseFood row;
  page.GetAt(0, row);
  EXPECT_EQ(row.GetKey(), 401);
  page.GetAt(49, row);
  EXPECT_EQ(row.GetKey(), 450);
}

}  // namespace
