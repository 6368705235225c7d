// The report grid widgets under the offscreen platform: the context menus of a right click,
// sorting by a header click, check boxes, and the read-only edit.
#include <gtest/gtest.h>

#include <QApplication>
#include <QHeaderView>
#include <QMenu>
#include <QTest>
#include <QWheelEvent>

#include "ReportGridFixture.h"
#include "report/framework/CompareReportRows.h"
#include "report/framework/FoodlistReportControl.h"
#include "report/framework/NutrientListReportControl.h"
#include "report/framework/ReadOnlyEdit.h"
#include "report/framework/TARQReportPaintManager.h"
#include "support/PrintQString.h"

using reportframework::ReportRecord;

namespace {

// A grid that keeps the ids of the menus it would show instead of showing them.
template <class Grid>
class MenuRecorder : public Grid {
 public:
  MenuRecorder() : Grid(nullptr) {
    reportgridtest::FillTreeGrid(this->GetModel());
    this->resize(300, 200);
    this->show();
    QApplication::processEvents();
  }
  std::vector<std::vector<int>> menus;

 protected:
  void ExecContextMenu(QMenu& menu, const QPoint&) override {
    std::vector<int> ids;
    for (QAction* action : menu.actions()) ids.push_back(action->isSeparator() ? 0 : action->data().toInt());
    menus.push_back(ids);
  }
};

QPoint RowPoint(CReportControl& grid, int row) { return grid.visualRect(grid.GetItemModel().index(row, 1)).center(); }

TEST(ReportControlTest, ARightClickOnTheHeaderOpensNoMenu) {
  MenuRecorder<CNutrientListReportControl> grid;
  QHeaderView* header = grid.header();
  QTest::mouseClick(header->viewport(), Qt::RightButton, {}, QPoint(20, header->height() / 2));
  QContextMenuEvent menuEvent(QContextMenuEvent::Mouse, QPoint(20, 5), header->mapToGlobal(QPoint(20, 5)));
  QApplication::sendEvent(header->viewport(), &menuEvent);
  EXPECT_TRUE(grid.menus.empty());
}

TEST(ReportControlTest, ARightClickOnARowSelectsItAndOpensTheGridsMenu) {
  MenuRecorder<CNutrientListReportControl> nutrients;
  QTest::mouseClick(nutrients.viewport(), Qt::RightButton, {}, RowPoint(nutrients, 2));
  ASSERT_EQ(nutrients.menus.size(), 1u);
  EXPECT_EQ(nutrients.menus[0], (std::vector<int>{56019, 56020}));
  const auto selected = nutrients.GetModel().GetSelectedRecords();
  ASSERT_EQ(selected.size(), 1u);
  EXPECT_EQ(selected[0]->GetItem(0)->GetCaption(), QStringLiteral("Apple"));
  EXPECT_FALSE(nutrients.CanPaste());

  MenuRecorder<CFoodlistReportControl> foodlist;
  QTest::mouseClick(foodlist.viewport(), Qt::RightButton, {}, RowPoint(foodlist, 0));
  ASSERT_EQ(foodlist.menus.size(), 1u);
  EXPECT_EQ(foodlist.menus[0], (std::vector<int>{32963, 32964, 0, 56019, 56020, 0, 33240}));

  // A handler that takes the click keeps the menu shut; a plain grid has no menu.
  foodlist.SetRightClickHandler([](ReportRecord*, int, const QPoint&) { return true; });
  QTest::mouseClick(foodlist.viewport(), Qt::RightButton, {}, RowPoint(foodlist, 0));
  EXPECT_EQ(foodlist.menus.size(), 1u);
  MenuRecorder<CReportControl> plain;
  QTest::mouseClick(plain.viewport(), Qt::RightButton, {}, RowPoint(plain, 0));
  EXPECT_TRUE(plain.menus.empty());
}

TEST(ReportControlTest, AHeaderClickSortsByThatColumnAndAgainTheOtherWay) {
  MenuRecorder<CReportControl> grid;
  grid.GetModel().SetRowCompare(CompareReportRows);
  auto* header = grid.header();
  const QPoint amount(header->sectionViewportPosition(1) + 10, header->height() / 2);
  QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, amount);
  EXPECT_EQ(grid.GetSortItemIndex(), 1);
  EXPECT_TRUE(grid.IsSortIncreasing());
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
  EXPECT_TRUE(grid.isExpanded(grid.GetItemModel().index(1, 0)));
  grid.collapse(grid.GetItemModel().index(1, 0));
  EXPECT_FALSE(grid.GetModel().GetRecord(1)->IsExpanded());
  grid.GetModel().SelectRecord(grid.GetModel().GetRecord(2), true);
  grid.Populate();
  EXPECT_TRUE(grid.selectionModel()->isRowSelected(2, {}));
}

TEST(ReportControlTest, TheScreenShowsTheSameExpandButtonsAsThePage) {
  MenuRecorder<CReportControl> grid;
  const auto darkIn = [](const QImage& image, const QRect& rect) {
    int dark = 0;
    for (int y = rect.top(); y <= rect.bottom(); ++y)
      for (int x = rect.left(); x <= rect.right(); ++x)
        if (qGray(image.pixel(x, y)) < 96) ++dark;
    return dark;
  };
  const auto branchOf = [&grid](int row) {
    const QRect cell = grid.visualRect(grid.GetItemModel().index(row, 0));
    return QRect(grid.columnViewportPosition(0), cell.top(), CTARQReportPaintManager::kTreeIndent, cell.height());
  };
  QImage collapsed = grid.viewport()->grab().toImage();
  EXPECT_EQ(darkIn(collapsed, branchOf(0)), 0);
  const int plus = darkIn(collapsed, branchOf(1));
  EXPECT_GT(plus, 0);
  grid.ExpandAll();
  QApplication::processEvents();
  QImage expanded = grid.viewport()->grab().toImage();
  const int minus = darkIn(expanded, branchOf(1));
  EXPECT_GT(minus, 0);
  EXPECT_LT(minus, plus);
}

TEST(ReportControlTest, ACheckBoxOfAnEditableCellTogglesOnAClick) {
  MenuRecorder<CReportControl> grid;
  auto& model = grid.GetModel();
  model.GetRecord(0)->GetItem(1)->SetHasCheckBox(true);
  model.GetRecord(2)->GetItem(1)->SetHasCheckBox(true);
  model.GetRecord(2)->GetItem(1)->SetEditable(true);
  model.NotifyItemsChanged();
  for (int row : {0, 2}) {
    const QRect cell = grid.visualRect(grid.GetItemModel().index(row, 1));
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, QPoint(cell.left() + 6, cell.center().y()));
  }
  EXPECT_FALSE(model.GetRecord(0)->GetItem(1)->IsChecked());
  EXPECT_TRUE(model.GetRecord(2)->GetItem(1)->IsChecked());
}

TEST(ReadOnlyEditTest, IgnoresTypingClicksAndTheWheel) {
  QWidget window;
  auto* edit = new CReadOnlyEdit(&window);
  edit->setText(QStringLiteral("C:/data/export.txt"));
  window.show();
  edit->setFocus();
  QApplication::processEvents();
  QTest::keyClicks(edit, QStringLiteral("abc"));
  QTest::keyClick(edit, Qt::Key_Backspace);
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
