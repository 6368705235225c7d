// The grid model seen as a Qt item model: consistent through fills, sorts and clears, its
// roles, and in-place editing that only editable cells accept.
#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QColor>
#include <QFont>

#include "ReportGridFixture.h"
#include "report/framework/CompareReportRows.h"
#include "report/framework/ReportItemModel.h"
#include "support/PrintQString.h"

using reportframework::ReportItemModel;
using reportframework::ReportModel;
using reportframework::ReportRecordItem;

namespace {

// Sorts, clears and refills are watched by Qt's model tester while the test walks a tree of three
// top-level rows, one of which, Soup, has two children.
TEST(ReportItemModelTest, StaysConsistentThroughFillsSortsAndClears) {
  ReportModel model;
  ReportItemModel items(model);
  // The tester listens to the model's signals, so it must be attached before the fill. In Fatal
  // mode a broken rule, such as a row count that changes without the matching signals, aborts the
  // run at once.
  QAbstractItemModelTester tester(&items, QAbstractItemModelTester::FailureReportingMode::Fatal);
  reportgridtest::FillTreeGrid(model);
  ASSERT_EQ(items.rowCount(), 3);
  const QModelIndex soup = items.index(1, 0);
  EXPECT_EQ(soup.data().toString(), QStringLiteral("Soup"));
  EXPECT_EQ(items.rowCount(soup), 2);
  EXPECT_EQ(items.index(0, 1, soup).data().toString(), QStringLiteral("100"));
  // The parent of a child index must compare equal to the index the child was asked from; views
  // rely on this to find their way up the tree.
  EXPECT_EQ(items.parent(items.index(1, 0, soup)), soup);

  // The comparison is set before the sort, because the sort uses whichever one the model holds at
  // that moment.
  model.SetRowCompare(CompareReportRows);
  items.sort(1, Qt::AscendingOrder);
  EXPECT_EQ(items.index(0, 0).data().toString(), QStringLiteral("Soup"));
  // Children are sorted too: the first child's amount was 100 before and is 1 now.
  EXPECT_EQ(items.index(0, 1, items.index(0, 0)).data().toString(), QStringLiteral("1"));
  EXPECT_EQ(model.GetSortItemIndex(), 1);

  // GetRecord counts in the order of adding, not in the sorted order shown, so these two cells
  // need not be in rows 0 and 2.
  for (ReportRecordItem* item : {model.GetRecord(0)->GetItem(0), model.GetRecord(2)->GetItem(1)})
    item->SetCaption(item->GetCaption() + QStringLiteral("!"));
  model.NotifyItemsChanged();
  // The records are still there, but without a column no cell can be addressed, so even index(0,
  // 0) is invalid.
  model.ClearColumns();
  EXPECT_EQ(items.columnCount(), 0);
  EXPECT_FALSE(items.index(0, 0).isValid());
  model.RemoveAllRecords();
  EXPECT_EQ(items.rowCount(), 0);
}

TEST(ReportItemModelTest, RolesCarryTheItemsLook) {
  ReportModel model;
  ReportItemModel items(model);
  reportgridtest::FillTreeGrid(model);
  ReportRecordItem* item = model.GetRecord(0)->GetItem(1);
  // A COLORREF holds its bytes as 0x00BBGGRR, so 0x00C60000 is blue 0xC6, which is 198, and the
  // role must answer QColor(0, 0, 198).
  item->SetTextColor(0x00C60000);
  item->SetBackgroundColor(RGB(255, 255, 0));
  item->SetHasCheckBox(true);
  item->SetChecked(true);
  // IndexOf goes from a record to its shown row, so the test does not depend on where the record
  // stands.
  const QModelIndex index = items.IndexOf(model.GetRecord(0), 1);
  EXPECT_EQ(index.data(Qt::ForegroundRole).value<QColor>(), QColor(0, 0, 198));
  EXPECT_EQ(index.data(Qt::BackgroundRole).value<QColor>(), QColor(255, 255, 0));
  EXPECT_EQ(index.data(Qt::CheckStateRole).toInt(), Qt::Checked);
  EXPECT_EQ(index.data(Qt::TextAlignmentRole).toInt(), (Qt::AlignRight | Qt::AlignVCenter).toInt());
  // An item with no text colour of its own gives an invalid variant, which leaves the colour to
  // the view.
  EXPECT_FALSE(items.index(0, 0).data(Qt::ForegroundRole).isValid());
  EXPECT_EQ(items.headerData(1, Qt::Horizontal).toString(), QStringLiteral("Amount"));
}

TEST(ReportItemModelTest, OnlyEditableCellsTakeTypedTexts) {
  ReportModel model;
  ReportItemModel items(model);
  reportgridtest::FillTreeGrid(model);
  int edits = 0;
  // Column 1 counts as 1 and other columns as 100, so the final value of 1 proves a single edit,
  // and that it was in the amount column.
  model.SetItemEditedHandler([&edits](ReportRecordItem&, int column) { edits += column == 1 ? 1 : 100; });
  const QModelIndex name = items.index(0, 0);
  const QModelIndex amount = items.index(0, 1);
  EXPECT_FALSE(items.flags(amount) & Qt::ItemIsEditable);
  // A refused edit returns false and must not reach the handler either; the count at the end
  // covers this.
  EXPECT_FALSE(items.setData(amount, QStringLiteral("5")));
  // The flag is set on one item, so the name cell in the same row stays read-only.
  model.GetRecord(0)->GetItem(1)->SetEditable(true);
  EXPECT_TRUE(items.flags(amount) & Qt::ItemIsEditable);
  EXPECT_FALSE(items.flags(name) & Qt::ItemIsEditable);
  EXPECT_TRUE(items.setData(amount, QStringLiteral("5")));
  EXPECT_EQ(amount.data().toString(), QStringLiteral("5"));
  EXPECT_FALSE(items.setData(name, QStringLiteral("Rye")));
  EXPECT_EQ(edits, 1);
}

}  // namespace
