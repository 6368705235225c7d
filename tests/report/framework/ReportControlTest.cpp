// The report grid widgets under the offscreen platform: the context menus of a right click,
// sorting by a header click, check boxes, and the read-only edit.
#include <gtest/gtest.h>

#include <QApplication>
#include <QHeaderView>
#include <QMenu>
#include <QScrollBar>
#include <QTest>
#include <QWheelEvent>

#include "ReportGridFixture.h"
#include "report/framework/CompareReportRows.h"
#include "report/framework/FoodlistReportControl.h"
#include "report/framework/NutrientListReportControl.h"
#include "report/framework/ReadOnlyEdit.h"
#include "report/framework/TARQReportPaintManager.h"
#include "support/EventWait.h"
#include "support/PrintQString.h"

using reportframework::ReportRecord;

namespace {

// A grid that keeps the ids of the menus it would show instead of showing them.
template <class Grid>
class MenuRecorder : public Grid {
 public:
  // The grid is filled, sized and shown, and pending events are run, so that rows have real
  // positions before a test asks for visualRect or clicks. The this-> is needed because the base
  // class depends on the template argument.
  MenuRecorder() : Grid(nullptr) {
    reportgridtest::FillTreeGrid(this->GetModel());
    this->resize(300, 200);
    this->show();
    QApplication::processEvents();
  }
  std::vector<std::vector<int>> menus;

 protected:
  // Takes the place of the call that would open the menu and wait for the user, which would hang a
  // test. A separator is kept as 0, so the recorded list also shows the grouping.
  void ExecContextMenu(QMenu& menu, const QPoint&) override {
    std::vector<int> ids;
    for (QAction* action : menu.actions()) ids.push_back(action->isSeparator() ? 0 : action->data().toInt());
    menus.push_back(ids);
  }
};

// Aims at column 1 to stay clear of the expand button, which sits in column 0. It reaches
// top-level rows only.
QPoint RowPoint(CReportControl& grid, int row) { return grid.visualRect(grid.GetItemModel().index(row, 1)).center(); }

TEST(ReportControlTest, ARightClickOnTheHeaderOpensNoMenu) {
  MenuRecorder<CNutrientListReportControl> grid;
  QHeaderView* header = grid.header();
  QTest::mouseClick(header->viewport(), Qt::RightButton, {}, QPoint(20, header->height() / 2));
  // A context menu event is sent as well as the plain click, so neither way of asking for a menu
  // on the header goes untested.
  QContextMenuEvent menuEvent(QContextMenuEvent::Mouse, QPoint(20, 5), header->mapToGlobal(QPoint(20, 5)));
  QApplication::sendEvent(header->viewport(), &menuEvent);
  EXPECT_TRUE(grid.menus.empty());
}

TEST(ReportControlTest, ARightClickOnARowSelectsItAndOpensTheGridsMenu) {
  MenuRecorder<CNutrientListReportControl> nutrients;
  QTest::mouseClick(nutrients.viewport(), Qt::RightButton, {}, RowPoint(nutrients, 2));
  ASSERT_EQ(nutrients.menus.size(), 1u);
  EXPECT_EQ(nutrients.menus[0], (std::vector<int>{56019, 56020}));
  // Nothing was selected beforehand, so the selected record can only come from the right click on
  // row 2.
  const auto selected = nutrients.GetModel().GetSelectedRecords();
  ASSERT_EQ(selected.size(), 1u);
  EXPECT_EQ(selected[0]->GetItem(0)->GetCaption(), QStringLiteral("Apple"));
  EXPECT_FALSE(nutrients.CanPaste());

  MenuRecorder<CFoodlistReportControl> foodlist;
  QTest::mouseClick(foodlist.viewport(), Qt::RightButton, {}, RowPoint(foodlist, 0));
  ASSERT_EQ(foodlist.menus.size(), 1u);
  // Three groups parted by separators; the middle one is the same pair that the nutrient list
  // offers.
  EXPECT_EQ(foodlist.menus[0], (std::vector<int>{32963, 32964, 0, 56019, 56020, 0, 33240}));

  // A handler that takes the click keeps the menu shut; a plain grid has no menu.
  foodlist.SetRightClickHandler([](ReportRecord*, int, const QPoint&) { return true; });
  QTest::mouseClick(foodlist.viewport(), Qt::RightButton, {}, RowPoint(foodlist, 0));
  // The count still includes the menu from the first click; a second one would make it 2.
  EXPECT_EQ(foodlist.menus.size(), 1u);
  MenuRecorder<CReportControl> plain;
  QTest::mouseClick(plain.viewport(), Qt::RightButton, {}, RowPoint(plain, 0));
  EXPECT_TRUE(plain.menus.empty());
}

TEST(ReportControlTest, AHeaderClickSortsByThatColumnAndAgainTheOtherWay) {
  MenuRecorder<CReportControl> grid;
  // Gives the model the comparison that the header clicks below sort by.
  grid.GetModel().SetRowCompare(CompareReportRows);
  auto* header = grid.header();
  // Ten pixels into the section keeps the click off its edge, where a header starts a resize
  // instead.
  const QPoint amount(header->sectionViewportPosition(1) + 10, header->height() / 2);
  QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, amount);
  EXPECT_EQ(grid.GetSortItemIndex(), 1);
  EXPECT_TRUE(grid.IsSortIncreasing());
  // Increasing order puts Soup first and the second click puts Apple first, so the rows really
  // move and not just the sort flag.
  EXPECT_EQ(grid.GetItemModel().index(0, 0).data().toString(), QStringLiteral("Soup"));
  QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, amount);
  EXPECT_FALSE(grid.IsSortIncreasing());
  EXPECT_EQ(grid.GetItemModel().index(0, 0).data().toString(), QStringLiteral("Apple"));
  EXPECT_FALSE(header->sectionsMovable());
  EXPECT_EQ(header->sectionResizeMode(0), QHeaderView::Interactive);
}

TEST(ReportControlTest, ExpansionAndSelectionFollowTheModel) {
  MenuRecorder<CReportControl> grid;
  const QModelIndex soup = grid.GetItemModel().index(1, 0);
  EXPECT_FALSE(grid.isExpanded(soup));
  grid.ExpandAll();
  // The index is looked up again, since a QModelIndex should not be kept across changes to the
  // model.
  EXPECT_TRUE(grid.isExpanded(grid.GetItemModel().index(1, 0)));
  grid.collapse(grid.GetItemModel().index(1, 0));
  // Collapsing in the view writes back to the record, so the state is held in the model and not in
  // the widget alone.
  EXPECT_FALSE(grid.GetModel().GetRecord(1)->IsExpanded());
  grid.GetModel().SelectRecord(grid.GetModel().GetRecord(2), true);
  // SelectRecord changes the model only; Populate carries that selection over to the view.
  grid.Populate();
  EXPECT_TRUE(grid.selectionModel()->isRowSelected(2, {}));
}

TEST(ReportControlTest, TheScreenShowsTheSameExpandButtonsAsThePage) {
  MenuRecorder<CReportControl> grid;
  // Counts the dark pixels, those with a grey value below 96, which tells the buttons apart
  // without a stored picture.
  const auto darkIn = [](const QImage& image, const QRect& rect) {
    int dark = 0;
    for (int y = rect.top(); y <= rect.bottom(); ++y)
      for (int x = rect.left(); x <= rect.right(); ++x)
        if (qGray(image.pixel(x, y)) < 96) ++dark;
    return dark;
  };
  // The strip where the expand button is drawn: as wide as the tree indent and as high as the row.
  // It starts at the column's own left edge because a tree view's visualRect leaves out the
  // indentation.
  const auto branchOf = [&grid](int row) {
    const QRect cell = grid.visualRect(grid.GetItemModel().index(row, 0));
    return QRect(grid.columnViewportPosition(0), cell.top(), CTARQReportPaintManager::kTreeIndent, cell.height());
  };
  QImage collapsed = grid.viewport()->grab().toImage();
  // Row 0 shows no button, so its strip must be free of dark pixels; this also shows that the
  // count is not picking up background or grid lines.
  EXPECT_EQ(darkIn(collapsed, branchOf(0)), 0);
  const int plus = darkIn(collapsed, branchOf(1));
  EXPECT_GT(plus, 0);
  grid.ExpandAll();
  QApplication::processEvents();
  QImage expanded = grid.viewport()->grab().toImage();
  const int minus = darkIn(expanded, branchOf(1));
  EXPECT_GT(minus, 0);
  // A minus is a plus without its upright stroke, so it must have fewer dark pixels, though not
  // none.
  EXPECT_LT(minus, plus);
}

TEST(ReportControlTest, ACheckBoxOfAnEditableCellTogglesOnAClick) {
  MenuRecorder<CReportControl> grid;
  auto& model = grid.GetModel();
  // Both rows get a check box but only row 2 becomes editable, so the difference in the outcome
  // comes from that flag.
  model.GetRecord(0)->GetItem(1)->SetHasCheckBox(true);
  model.GetRecord(2)->GetItem(1)->SetHasCheckBox(true);
  model.GetRecord(2)->GetItem(1)->SetEditable(true);
  // The items were changed directly, so the view has to be told before it is clicked.
  model.NotifyItemsChanged();
  for (int row : {0, 2}) {
    const QRect cell = grid.visualRect(grid.GetItemModel().index(row, 1));
    // Six pixels from the left edge lands on the check box and not on the cell's text.
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, QPoint(cell.left() + 6, cell.center().y()));
  }
  EXPECT_FALSE(model.GetRecord(0)->GetItem(1)->IsChecked());
  EXPECT_TRUE(model.GetRecord(2)->GetItem(1)->IsChecked());
}

// A grid too narrow and too low for its rows, its first column frozen: the frozen view stays
// over the grid's left edge while the grid scrolls sideways, follows its vertical scrolling row
// for row, and shares its expanded rows and its first column's width both ways.
TEST(ReportControlTest, AFrozenColumnStaysInPlaceAndFollowsTheGrid) {
  MenuRecorder<CReportControl> grid;
  auto& model = grid.GetModel();
  // Twelve more rows cannot fit into a height of 120, and a 400 wide second column cannot fit into
  // 250, so both scroll bars get a range.
  for (int i = 0; i < 12; ++i) {
    reportframework::ReportRecord* record = model.AddRecord();
    record->AddItem(QStringLiteral("Row %1").arg(i));
    record->AddItem(QString::number(i));
  }
  grid.Populate();
  grid.setColumnWidth(1, 400);
  grid.resize(250, 120);
  grid.SetFreezeColumnsCount(1);
  QApplication::processEvents();
  auto* frozen = grid.GetFrozenView();
  ASSERT_NE(frozen, nullptr);
  auto& items = grid.GetItemModel();
  // The two views have viewports of their own, so positions are compared in screen coordinates.
  const auto frozenAt = [frozen](const QModelIndex& index) {
    return frozen->viewport()->mapToGlobal(frozen->visualRect(index).topLeft());
  };
  const auto gridAt = [&grid](const QModelIndex& index) {
    return grid.viewport()->mapToGlobal(grid.visualRect(index).topLeft());
  };
  EXPECT_TRUE(QTest::qWaitFor([&] { return frozen->isVisible(); }, testsupport::kEventWaitMs));
  EXPECT_TRUE(frozen->isColumnHidden(1));
  // Exactly as wide as the first column, so the frozen view covers nothing of the second.
  EXPECT_EQ(frozen->width(), 120);
  EXPECT_EQ(frozen->model(), grid.model());
  // With one selection model for both, selecting a row in either view selects it in the other.
  EXPECT_EQ(frozen->selectionModel(), grid.selectionModel());
  EXPECT_EQ(frozenAt(items.index(1, 0)), gridAt(items.index(1, 0)));

  // Sideways the grid's first column goes, the frozen one stays.
  const QPoint before = frozenAt(items.index(0, 0));
  // Without a range, setValue would do nothing and the checks for staying in place would prove
  // nothing.
  ASSERT_GT(grid.horizontalScrollBar()->maximum(), 0);
  grid.horizontalScrollBar()->setValue(grid.horizontalScrollBar()->maximum());
  QApplication::processEvents();
  EXPECT_LT(grid.columnViewportPosition(0), 0);
  EXPECT_EQ(frozenAt(items.index(0, 0)), before);
  EXPECT_TRUE(frozen->isVisible());
  EXPECT_EQ(frozen->columnViewportPosition(0), 0);

  // Down, row for row; the wheel over the frozen column scrolls the grid.
  ASSERT_GT(grid.verticalScrollBar()->maximum(), 2);
  grid.verticalScrollBar()->setValue(2);
  QApplication::processEvents();
  // The bars count rows and not pixels, so an equal value means the same top row in both.
  EXPECT_EQ(frozen->verticalScrollBar()->value(), 2);
  EXPECT_EQ(frozen->indexAt(QPoint(5, 2)).row(), grid.indexAt(QPoint(5, 2)).row());
  // An angle of -120 is one notch of the wheel towards the user, which scrolls down.
  QWheelEvent wheel(QPointF(5, 5), frozen->viewport()->mapToGlobal(QPointF(5, 5)), {}, QPoint(0, -120), Qt::NoButton,
                    {}, Qt::NoScrollPhase, false);
  QApplication::sendEvent(frozen->viewport(), &wheel);
  EXPECT_GT(grid.verticalScrollBar()->value(), 2);
  EXPECT_EQ(frozen->verticalScrollBar()->value(), grid.verticalScrollBar()->value());

  // Expanding on either side, and after a refill.
  grid.verticalScrollBar()->setValue(0);
  const QModelIndex soup = items.index(1, 0);
  // Both directions are tried, and the record is checked too, because it is what keeps the
  // expansion through the refill below.
  grid.expand(soup);
  EXPECT_TRUE(frozen->isExpanded(soup));
  frozen->collapse(soup);
  EXPECT_FALSE(grid.isExpanded(soup));
  EXPECT_FALSE(model.GetRecord(1)->IsExpanded());
  frozen->expand(soup);
  EXPECT_TRUE(model.GetRecord(1)->IsExpanded());
  grid.Populate();
  QApplication::processEvents();
  EXPECT_TRUE(frozen->isExpanded(items.index(1, 0)));
  // Row for row still (the grid is scrolled sideways).
  EXPECT_EQ(frozenAt(items.index(0, 0, items.index(1, 0))).y(), gridAt(items.index(0, 0, items.index(1, 0))).y());
  // Only y is compared, since the grid is still scrolled to the right and x differs. Row 2 lies
  // below the expanded children, so a missing child row would shift it.
  EXPECT_EQ(frozenAt(items.index(2, 0)).y(), gridAt(items.index(2, 0)).y());
  // The model's selection shows after a refill in both.
  model.SelectRecord(model.GetRecord(2), true);
  grid.Populate();
  EXPECT_EQ(grid.selectionModel()->selectedRows(), QModelIndexList{items.index(2, 0)});

  // The width either way; none frozen: no frozen view.
  grid.setColumnWidth(0, 90);
  EXPECT_EQ(frozen->columnWidth(0), 90);
  EXPECT_EQ(frozen->width(), 90);
  // The other direction: a width dragged in the frozen view must reach the model's column.
  frozen->setColumnWidth(0, 100);
  EXPECT_EQ(model.GetColumn(0)->GetWidth(), 100);
  grid.SetFreezeColumnsCount(0);
  // The frozen pointer taken earlier must not be used from here on.
  EXPECT_EQ(grid.GetFrozenView(), nullptr);
}

TEST(ReadOnlyEditTest, IgnoresTypingClicksAndTheWheel) {
  QWidget window;
  // The window is the parent and deletes the edit, so the test does not.
  auto* edit = new CReadOnlyEdit(&window);
  edit->setText(QStringLiteral("C:/data/export.txt"));
  window.show();
  // The edit gets the focus, so the keys that follow are refused by the edit itself and not lost
  // for want of focus.
  edit->setFocus();
  QApplication::processEvents();
  QTest::keyClicks(edit, QStringLiteral("abc"));
  QTest::keyClick(edit, Qt::Key_Backspace);
  // Selecting all with the keyboard and a word by double click are what an ordinary line edit
  // allows; here both must leave the selection empty.
  QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
  QTest::mouseDClick(edit, Qt::LeftButton);
  QWheelEvent wheel(QPointF(5, 5), edit->mapToGlobal(QPointF(5, 5)), {}, QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
                    Qt::NoScrollPhase, false);
  QApplication::sendEvent(edit, &wheel);
  EXPECT_EQ(edit->text(), QStringLiteral("C:/data/export.txt"));
  EXPECT_FALSE(edit->hasSelectedText());
  // The program still sets the text.
  edit->setText(QStringLiteral("other"));
  EXPECT_EQ(edit->text(), QStringLiteral("other"));
}

}  // namespace
