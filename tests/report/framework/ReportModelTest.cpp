// The grid model headless: the row comparison of the report grids, the remembered sort column,
// the record order that ties fall back to, and the rows shown of a tree.
#include <gtest/gtest.h>

#include <QStringList>

#include "report/framework/CompareReportRows.h"
#include "report/framework/ReportModel.h"
#include "support/PrintQString.h"

using reportframework::ReportColumn;
using reportframework::ReportModel;
using reportframework::ReportRecord;
using reportframework::ReportSortColumn;

namespace {

// A grid of one or two columns whose records read the given texts (a second text after '|').
void Fill(ReportModel& model, const QStringList& rows, int columns = 1) {
  // Column i shows item i and is 50 wide. Records may have more items than there are columns.
  for (int i = 0; i < columns; ++i)
    model.AddColumn(std::make_unique<ReportColumn>(i, QStringLiteral("C%1").arg(i), 50));
  for (const QString& row : rows) {
    ReportRecord* record = model.AddRecord();
    // "b|1" gives the items "b" and "1"; an empty text still gives one empty item, so item 0
    // exists for the item data below.
    for (const QString& text : row.split(QLatin1Char('|'))) record->AddItem(text);
    // Each record remembers where it was added: item data.
    record->GetItem(0)->SetItemData(record->GetIndex());
  }
}

// The first items' captions of the top-level rows, joined by ','.
QString Shown(const ReportModel& model, int item = 0) {
  // GetRows gives the rows in sorted order and is empty until Populate has run.
  QStringList texts;
  for (const ReportRecord* row : model.GetRows()) texts << row->GetItem(item)->GetCaption();
  return texts.join(QLatin1Char(','));
}

// Gives the rows by the number Fill stored in their first item, which tells apart records whose
// captions are equal.
QString ShownOrder(const ReportModel& model) {
  QStringList order;
  for (const ReportRecord* row : model.GetRows()) order << QString::number(row->GetItem(0)->GetItemData());
  return order.join(QLatin1Char(','));
}

// The comparison and the order only take effect in Populate, so that call comes last.
void SortBy(ReportModel& model, std::vector<ReportSortColumn> order) {
  model.SetRowCompare(CompareReportRows);
  model.SetSortOrder(std::move(order));
  model.Populate();
}

// Two captions that both read as numbers compare by value, so 9 comes before 10 and 100. A decimal
// comma is accepted: "10,5" is 10.5 and follows 10.2. In the expected texts a comma can therefore
// be part of a caption as well as the separator.
TEST(CompareReportRowsTest, OrdersNumbersByValueAndOtherTextsAsTheGridDoes) {
  const struct {
    QStringList rows;
    bool increasing;
    const char* expected;
  } cases[] = {
      {{"10", "9", "100"}, true, "9,10,100"},
      {{"10", "9", "100"}, false, "100,10,9"},
      {{"2.5", "10,5", "10.2"}, true, "2.5,10.2,10,5"},  // a decimal comma: 10.5
      // A pair with a text that is no number compares as text: "10" before "abc".
      {{"abc", "10"}, true, "10,abc"},
      {{"abc", "10"}, false, "abc,10"},
      // Texts compare without regard to case.
      {{"beta", "Alpha", "alpha2"}, true, "Alpha,alpha2,beta"},
      {{"", "5"}, true, ",5"},
  };
  for (const auto& c : cases) {
    ReportModel model;
    Fill(model, c.rows);
    SortBy(model, {{0, c.increasing}});
    EXPECT_EQ(Shown(model), QString::fromLatin1(c.expected)) << c.rows.join(QLatin1Char(' ')).toStdString();
  }
}

// Records with "a" were added as 1 and 3, those with "b" as 0, 2 and 4. Downwards the groups
// change places, but inside each the order of adding stays: 0,2,4,1,3 and not 4,2,0,3,1.
TEST(CompareReportRowsTest, TiesKeepTheRecordOrderInBothDirections) {
  for (bool increasing : {true, false}) {
    ReportModel model;
    Fill(model, {"b|1", "a|2", "b|3", "a|4", "b|5"}, 2);
    SortBy(model, {{0, increasing}});
    EXPECT_EQ(ShownOrder(model), increasing ? QStringLiteral("1,3,0,2,4") : QStringLiteral("0,2,4,1,3"));
    // The second sort column decides before the record order does.
    SortBy(model, {{0, true}, {1, false}});
    // The two "a" rows come first with their second items downwards, 4 and 2, then the "b" rows
    // with 5, 3 and 1.
    EXPECT_EQ(Shown(model, 1), QStringLiteral("4,2,5,3,1"));
  }
}

TEST(CompareReportRowsTest, SortPrioritiesKeepTheirOrderWhateverTheDirection) {
  for (bool increasing : {true, false}) {
    ReportModel model;
    Fill(model, {"a", "z", "m"});
    // Priority 1 before priority 2 though the texts would sort the other way, in both
    // directions; an item without one (-1) comes before both.
    model.GetRecord(0)->GetItem(0)->SetSortPriority(2);
    model.GetRecord(1)->GetItem(0)->SetSortPriority(1);
    SortBy(model, {{0, increasing}});
    EXPECT_EQ(Shown(model), QStringLiteral("m,z,a")) << increasing;
  }
}

// Equal captions are decided by the record order, so two different records never tie here. That
// gives the sort one definite result.
TEST(CompareReportRowsTest, ARecordEqualsOnlyItself) {
  ReportModel model;
  Fill(model, {"x", "x"});
  // The comparison reads the sort order from the model it is given, so it can be called directly
  // without Populate.
  model.SetSortOrder({{0, true}});
  const ReportRecord& a = *model.GetRecord(0);
  const ReportRecord& b = *model.GetRecord(1);
  EXPECT_EQ(CompareReportRows(model, a, a), 0);
  EXPECT_LT(CompareReportRows(model, a, b), 0);
  EXPECT_GT(CompareReportRows(model, b, a), 0);
}

// No comparison is set here, so the model uses its own, character by character: "10" is a prefix
// of "100", and both come before "9".
TEST(ReportModelTest, TheGridsOwnComparisonSortsTextsAsTexts) {
  ReportModel model;
  Fill(model, {"10", "9", "100"});
  model.SetSortOrder({{0, true}});
  model.Populate();
  EXPECT_EQ(Shown(model), QStringLiteral("10,100,9"));
}

TEST(ReportModelTest, PopulateRemembersTheOneSortColumn) {
  ReportModel model;
  Fill(model, {"a|1", "b|2"}, 2);
  // -1 stands for no sort column, both before the first Populate and after a sort that has no
  // single column.
  EXPECT_EQ(model.GetSortItemIndex(), -1);
  model.SetSortOrder({{1, false}});
  model.Populate();
  EXPECT_EQ(model.GetSortItemIndex(), 1);
  EXPECT_FALSE(model.IsSortIncreasing());
  // Two sort columns: no single column is remembered, and the direction stays.
  model.SetSortOrder({{1, true}, {0, true}});
  model.Populate();
  EXPECT_EQ(model.GetSortItemIndex(), -1);
  // The first of the two entries is increasing, yet the direction still reads as decreasing: it
  // was remembered from the last sort by one column.
  EXPECT_FALSE(model.IsSortIncreasing());
  model.SetSortOrder({{0, true}});
  model.Populate();
  EXPECT_EQ(model.GetSortItemIndex(), 0);
  model.ClearSortOrder();
  model.Populate();
  EXPECT_EQ(model.GetSortItemIndex(), -1);
}

// The sort order names items, not columns, so it stays in the model when the columns go and works
// again once a column shows that item.
TEST(ReportModelTest, TheSortOrderOutlivesAColumnRebuild) {
  ReportModel model;
  Fill(model, {"b|2", "a|1"}, 2);
  model.SetSortOrder({{1, true}});
  model.ClearColumns();
  model.Populate();
  // No column shows item 1 now: nothing sorts and nothing is remembered.
  EXPECT_EQ(Shown(model), QStringLiteral("b,a"));
  EXPECT_EQ(model.GetSortItemIndex(), -1);
  // Populate has to run again after the columns are back; adding a column does not sort the rows
  // in this test.
  for (int i = 0; i < 2; ++i) model.AddColumn(std::make_unique<ReportColumn>(i, QString(), 50));
  model.Populate();
  EXPECT_EQ(Shown(model), QStringLiteral("a,b"));
  EXPECT_EQ(model.GetSortItemIndex(), 1);
}

TEST(ReportModelTest, ChildrenSortWithinTheirParentAndShowWhenExpanded) {
  ReportModel model;
  Fill(model, {"2", "1"});
  ReportRecord* parent = model.GetRecord(0);
  // AddChild returns the record it has taken over, so the item can be added to it directly.
  for (const char* text : {"30", "4", "100"}) parent->AddChild(std::make_unique<ReportRecord>())->AddItem(text);
  SortBy(model, {{0, true}});
  ASSERT_EQ(model.GetRows().size(), 2u);
  // "1" sorts before "2", so the parent, added first, is now the second row. The rows list holds
  // top-level records only.
  EXPECT_EQ(model.GetRows()[1], parent);
  QStringList children;
  for (const ReportRecord* child : parent->GetChildRows()) children << child->GetItem(0)->GetCaption();
  EXPECT_EQ(children.join(QLatin1Char(',')), QStringLiteral("4,30,100"));

  // Rows start collapsed, so the three children are sorted but not yet visible.
  EXPECT_EQ(model.GetVisibleRows().size(), 2u);
  model.ExpandAll(true);
  const auto rows = model.GetVisibleRows();
  ASSERT_EQ(rows.size(), 5u);
  // The five visible rows are "1", the parent "2", then its children 4, 30 and 100. Index 2 is
  // therefore the first child, at depth 1.
  EXPECT_EQ(rows[2].record->GetItem(0)->GetCaption(), QStringLiteral("4"));
  EXPECT_EQ(rows[2].depth, 1);
  EXPECT_EQ(rows[2].record->GetParent(), parent);
  EXPECT_EQ(parent->GetParent(), nullptr);
}

// Follows selection and focus from the first Populate to the removal of the records they point to.
TEST(ReportModelTest, RecordsShowOnlyAfterPopulateAndGoWithTheirSelection) {
  ReportModel model;
  Fill(model, {"a", "b"});
  EXPECT_TRUE(model.GetRows().empty());
  model.Populate();
  model.SelectRecord(model.GetRecord(1), true);
  model.SetFocusedRecord(model.GetRecord(1));
  model.SelectRecord(model.GetRecord(0), false);  // single selection: replaces
  ASSERT_EQ(model.GetSelectedRecords().size(), 1u);
  EXPECT_EQ(model.GetSelectedRecords()[0], model.GetRecord(0));
  model.SetMultipleSelection(true);
  // With multiple selection on, the same false that replaced the selection above now adds record 1
  // to record 0.
  model.SelectRecord(model.GetRecord(1), false);
  EXPECT_EQ(model.GetSelectedRecords().size(), 2u);
  // Switching selection off also drops what was selected.
  model.SetSelectionEnabled(false);
  EXPECT_TRUE(model.GetSelectedRecords().empty());
  model.RemoveAllRecords();
  // The focused record goes with the others; keeping the pointer would leave it aimed at a deleted
  // record.
  EXPECT_EQ(model.GetFocusedRecord(), nullptr);
  EXPECT_TRUE(model.GetRows().empty());
  EXPECT_EQ(model.GetRecordCount(), 0);
}

// A cell is editable when its column or its item says so, but a record switched off overrides
// both.
TEST(ReportModelTest, CellsAreEditableByTheirColumnOrByThemselves) {
  ReportModel model;
  Fill(model, {"a|b"}, 2);
  model.GetColumn(1)->SetEditable(true);
  ReportRecord& record = *model.GetRecord(0);
  EXPECT_FALSE(model.IsCellEditable(record, 0));
  EXPECT_TRUE(model.IsCellEditable(record, 1));
  record.GetItem(0)->SetEditable(true);
  EXPECT_TRUE(model.IsCellEditable(record, 0));
  record.SetEditable(false);
  EXPECT_FALSE(model.IsCellEditable(record, 1));
  // A column the grid does not have answers false and is not looked up in the record.
  EXPECT_FALSE(model.IsCellEditable(record, 7));
  EXPECT_EQ(model.FormatRowText(record, QLatin1Char('\t')), QStringLiteral("a\tb"));
}

TEST(ReportModelTest, ColumnWidthsTravelAsTheTextOfTheIniFile) {
  ReportModel model;
  Fill(model, {"a|b"}, 2);
  model.GetColumn(1)->SetMinWidth(10);
  EXPECT_EQ(model.FormatColumnWidths(), QStringLiteral("50 50"));
  // The second width, 4, is raised to the column's minimum of 10, and the third is ignored because
  // there are only two columns.
  model.ApplyColumnWidths({120, 4, 99});
  EXPECT_EQ(model.FormatColumnWidths(), QStringLiteral("120 10"));
  // A list that is too short changes only the columns it reaches; the second keeps its 10.
  model.ApplyColumnWidths({70});
  EXPECT_EQ(model.FormatColumnWidths(), QStringLiteral("70 10"));
}

}  // namespace
