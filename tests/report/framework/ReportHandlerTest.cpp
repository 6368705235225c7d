#include <gtest/gtest.h>

#include "ReportCoreFakes.h"
#include "report/framework/DocumentReportColumnHandler.h"
#include "report/framework/ExpandedRowsKeeper.h"
#include "report/framework/ReportControlHandler.h"
#include "report/framework/TreeViewReportHandler.h"
#include "support/PrintQString.h"

using namespace reportcoretest;
using reportframework::ReportColumn;
using reportframework::ReportGrid;
using reportframework::ReportModel;
using reportframework::ReportRecord;

namespace {

// Counts what a refresh asked of it; builds two columns and a row.
class CountingHandler : public CReportControlHandler {
 public:
  void BuildColumns(IReportGrid& grid) override {
    ++built;
    grid.GetModel().ClearColumns();
    grid.GetModel().AddColumn(std::make_unique<ReportColumn>(0, QStringLiteral("A"), 50));
  }
  void FillRows(IReportGrid& grid) override {
    ++filled;
    grid.GetModel().AddRecord()->AddItem(QStringLiteral("x"));
  }
  int built = 0;
  int filled = 0;
};

void AddColumns(ReportModel& model, std::initializer_list<int> widths) {
  model.ClearColumns();
  int index = 0;
  for (const int width : widths) model.AddColumn(std::make_unique<ReportColumn>(index++, QStringLiteral("C"), width));
}

QString Widths(const ReportModel& model) { return model.FormatColumnWidths(); }

// A section list that notes its destruction.
class NotingList : public CReportSectionList {
 public:
  explicit NotingList(int* deleted) : m_deleted(deleted) {}
  ~NotingList() override { ++*m_deleted; }

 private:
  int* m_deleted;
};

}  // namespace

TEST(ReportHandlerTest, ThePopulateLockFillsNothing) {
  CountingHandler handler;
  ReportGrid grid;
  handler.AttachReportControl(&grid, nullptr);
  handler.SetPopulateLock(1);
  EXPECT_EQ(handler.Populate(&grid, IReportHandler::kRebuildColumns), 0);
  handler.Refresh(IReportHandler::kRebuildColumns);
  EXPECT_EQ(handler.built + handler.filled, 0);
  EXPECT_EQ(grid.GetModel().GetColumnCount(), 0);

  handler.SetPopulateLock(0);
  // Without columns and without the rebuild flag nothing is built or filled.
  EXPECT_EQ(handler.Populate(&grid, 0), 1);
  EXPECT_EQ(handler.built + handler.filled, 0);
  EXPECT_EQ(handler.Populate(&grid, IReportHandler::kRebuildColumns), 1);
  EXPECT_EQ(handler.built, 1);
  EXPECT_EQ(handler.filled, 1);
  EXPECT_EQ(grid.GetModel().GetRows().size(), 1u);  // the grid populated
  EXPECT_EQ(handler.Populate(nullptr, 0), 0);
}

TEST(ReportHandlerTest, ColumnWidthsSurviveARebuildAndPairByToken) {
  CountingHandler handler;
  ReportModel model;
  AddColumns(model, {100, 80, 60});
  const int token = handler.SaveColumnWidths(model);
  EXPECT_NE(token, -1);
  AddColumns(model, {40, 50, 60});
  model.GetColumn(2)->SetWidth(61);
  EXPECT_EQ(handler.SaveColumnWidths(model), -1);  // a save is pending
  handler.RestoreColumnWidths(model, -1);
  handler.RestoreColumnWidths(model, token + 1);
  EXPECT_EQ(Widths(model), QStringLiteral("40 50 61"));
  handler.RestoreColumnWidths(model, token);
  EXPECT_EQ(Widths(model), QStringLiteral("100 80 60"));
  // The token is spent.
  AddColumns(model, {21, 22, 23});
  handler.RestoreColumnWidths(model, token);
  EXPECT_EQ(Widths(model), QStringLiteral("21 22 23"));

  // Fewer columns after the rebuild: only those get their widths; a new save gets a new token.
  const int second = handler.SaveColumnWidths(model);
  EXPECT_NE(second, token);
  EXPECT_NE(second, -1);
  AddColumns(model, {7});
  handler.RestoreColumnWidths(model, second);
  EXPECT_EQ(Widths(model), QStringLiteral("21"));
}

TEST(ReportHandlerTest, APaintManagerIsInstalledOnce) {
  CountingHandler handler;
  ReportGrid grid, other;
  handler.AttachReportControl(&grid, nullptr);
  handler.AttachReportControl(&other, nullptr);
  handler.InstallPaintManager(grid, nullptr);
  EXPECT_EQ(grid.GetPaintManagerChanges(), 1);
  EXPECT_EQ(other.GetPaintManagerChanges(), 0);
  EXPECT_EQ(grid.GetPaintManager().GetColumnStyle(), 4);
  EXPECT_FALSE(grid.GetPaintManager().IsFixedRowHeight());
  EXPECT_EQ(handler.GetReportControl(), &other);
  // A section's grid is kept without a paint manager.
  ReportGrid section;
  handler.SetReportControl(&section);
  EXPECT_EQ(section.GetPaintManagerChanges(), 0);
}

TEST(ReportHandlerTest, SettingASecondSectionListDeletesTheFirst) {
  // Before the handler: the handler deletes the second list, which counts here, as it goes.
  int deleted = 0;
  CountingHandler handler;
  CReportSectionList& embedded = handler.GetReportSectionList();
  auto first = std::make_unique<NotingList>(&deleted);
  CReportSectionList* firstPtr = first.get();
  handler.SetReportSectionList(std::move(first));
  EXPECT_EQ(&handler.GetReportSectionList(), firstPtr);
  EXPECT_NE(&handler.GetReportSectionList(), &embedded);
  handler.SetReportSectionList(std::make_unique<NotingList>(&deleted));
  EXPECT_EQ(deleted, 1);
}

TEST(ReportHandlerTest, WithoutAPrintViewNoSectionOrGridIsMade) {
  CountingHandler handler;
  EXPECT_EQ(handler.CreateSection(31), nullptr);
  EXPECT_EQ(handler.CreateReportControl(31), nullptr);
}

TEST(ReportHandlerTest, TheDocumentHandlerWorksOnTheRefreshingSection) {
  FakeDocumentReportHandler handler;
  CReportSectionList& list = handler.GetReportSectionList();
  auto* section = static_cast<FakeGridSection*>(list.GetOrCreateSection(33, &handler));
  ASSERT_NE(section, nullptr);
  IReportGrid& grid = *section->GetReportControl();
  // No section of the refreshing id: nothing changes.
  list.SetRefreshingId(40);
  handler.OnRefresh(grid, IReportHandler::kRebuildColumns);
  handler.FillRows(grid);
  EXPECT_EQ(grid.GetModel().GetColumnCount(), 0);
  list.SetRefreshingId(33);
  handler.OnRefresh(grid, IReportHandler::kRebuildColumns);
  EXPECT_EQ(grid.GetModel().GetColumnCount(), 1);
  EXPECT_EQ(grid.GetModel().GetRecordCount(), 3);
  EXPECT_EQ(handler.GetReportKind(), 0);
}

TEST(ReportHandlerTest, TheDocumentColumnHandlerBuildsTheRefreshingSectionsColumnsOnly) {
  FakeDocumentReportHandler handler;
  handler.SetColumnHandler(std::make_unique<CDocumentReportColumnHandler>(&handler));
  CReportSectionList& list = handler.GetReportSectionList();
  auto* section = static_cast<FakeGridSection*>(list.GetOrCreateSection(33, &handler));
  ASSERT_NE(section, nullptr);
  const ReportModel& sectionGrid = section->GetReportControl()->GetModel();
  // The handler's own grid (a view's) keeps no columns: the section builds those of its grid.
  reportframework::ReportGrid viewGrid;
  viewGrid.GetModel().AddColumn(std::make_unique<reportframework::ReportColumn>(0, QStringLiteral("Old"), 50));
  const struct {
    int refreshing;
    int sectionColumns;
  } cases[] = {{0, 0}, {40, 0}, {33, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.refreshing);
    list.SetRefreshingId(c.refreshing);
    handler.BuildColumns(viewGrid);
    EXPECT_EQ(sectionGrid.GetColumnCount(), c.sectionColumns);
    EXPECT_EQ(viewGrid.GetModel().GetColumnCount(), 0);
  }
  // Without an owner it builds nothing.
  CDocumentReportColumnHandler alone(nullptr);
  alone.BuildColumns(viewGrid.GetModel());
  EXPECT_EQ(viewGrid.GetModel().GetColumnCount(), 0);
}

namespace {

// A grid of keyed rows: each record's first item carries its key.
ReportRecord* AddKeyed(ReportRecord* record, int key) {
  record->AddItem(QString::number(key))->SetItemData(key);
  return record;
}
ReportRecord* AddKeyedChild(ReportRecord* parent, int key) {
  return AddKeyed(parent->AddChild(std::make_unique<ReportRecord>()), key);
}

QString Expanded(const ReportModel& model) {
  QStringList keys;
  for (const auto& row : model.GetVisibleRows())
    if (row.record->IsExpanded()) keys << row.record->GetItem(0)->GetCaption();
  return keys.join(QLatin1Char(','));
}

}  // namespace

TEST(ReportHandlerTest, ExpandedRowsReopenByKeyAfterARebuild) {
  CTreeViewReportHandler tree;
  CExpandedRowsKeeper& keeper = tree.GetExpandedRowsKeeper();
  ReportModel model;
  model.AddColumn(std::make_unique<ReportColumn>(0, QStringLiteral("Name"), 100));
  const auto fill = [&](bool withSeven) {
    model.RemoveAllRecords();
    ReportRecord* day = AddKeyed(model.AddRecord(), 1);
    AddKeyedChild(AddKeyedChild(day, 5), 9);  // 5 holds 9
    ReportRecord* other = AddKeyed(model.AddRecord(), 5);
    AddKeyedChild(other, 6);
    if (withSeven) AddKeyedChild(AddKeyed(model.AddRecord(), 7), 8);
    model.Populate();
  };
  fill(true);
  model.ExpandAll(true);
  EXPECT_EQ(Expanded(model), QStringLiteral("1,5,5,7"));
  const int token = keeper.SaveExpandedReportRows(model);
  EXPECT_EQ(keeper.GetKeyCount(), 4);
  EXPECT_EQ(keeper.SaveExpandedReportRows(model), -1);
  // The update rebuilds the rows without 7; the first restore with -1 changes nothing.
  fill(false);
  keeper.RestoreExpandedReportRows(model, -1);
  EXPECT_EQ(Expanded(model), QString());
  keeper.RestoreExpandedReportRows(model, token);
  // Key 5 was saved twice and reopens both rows; 7 is gone and its key dropped.
  EXPECT_EQ(Expanded(model), QStringLiteral("1,5,5"));
  EXPECT_EQ(keeper.GetKeyCount(), 0);
  EXPECT_EQ(keeper.GetToken(), -1);

  // Saved once, a key reopens only the first row met with it; children of a row left shut are
  // not visited.
  model.ExpandAll(false);
  keeper.AddKey(5);
  const int again = keeper.SaveExpandedReportRows(model);
  EXPECT_EQ(keeper.GetKeyCount(), 0);  // the save starts afresh
  keeper.RestoreExpandedReportRows(model, again);
  EXPECT_EQ(Expanded(model), QString());
}

TEST(ReportHandlerTest, AKeySavedOnceReopensOnlyTheFirstRowMet) {
  CTreeViewReportHandler tree;
  CExpandedRowsKeeper& keeper = tree.GetExpandedRowsKeeper();
  ReportModel model;
  model.AddColumn(std::make_unique<ReportColumn>(0, QStringLiteral("Name"), 100));
  ReportRecord* first = AddKeyed(model.AddRecord(), 5);
  AddKeyedChild(first, 6);
  ReportRecord* second = AddKeyed(model.AddRecord(), 5);
  AddKeyedChild(second, 6);
  model.Populate();
  second->SetExpanded(true);
  const int token = keeper.SaveExpandedReportRows(model);
  keeper.RestoreExpandedReportRows(model, token);
  EXPECT_TRUE(first->IsExpanded());
  EXPECT_FALSE(second->IsExpanded());
  // A row without items has key 0.
  ReportRecord empty;
  EXPECT_EQ(tree.GetRowKey(empty), 0);
}
