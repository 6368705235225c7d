// The HACCP and allergen trees as the pages show them: a press on a HACCP point counts only on
// its box; the maintenance trees open their root folders and never toggle.
#include <gtest/gtest.h>

#include <QTest>

#include "controls/ModifyDatabaseHACCPTreeCtrl.h"
#include "controls/SelectHACCPTreeCtrl.h"
#include "support/PrintQString.h"

namespace {
std::vector<CHACCPInfo> Points() {
  CHACCPInfo receiving(1010, QStringLiteral("Receiving"), true, 1);
  receiving.AddChild(CHACCPInfo(1011, QStringLiteral("Receive cold foods cold"), false, 1));
  return {receiving};
}
}  // namespace

TEST(HACCPTreeCtrl, APressCountsOnlyOnThePointsBox) {
  const std::vector<CHACCPInfo> points = Points();
  CSelectHACCPTreeCtrl tree(false);
  static_cast<CHACCPTreeModel&>(tree.Model()).SetSourceTree(&points);
  tree.resize(300, 200);
  tree.show();
  tree.Populate();
  tree.expandAll();
  QTreeWidgetItem* point = tree.ItemAt(1);
  ASSERT_NE(point, nullptr);
  const QRect rect = tree.visualItemRect(point);
  QTest::mouseClick(tree.viewport(), Qt::LeftButton, {}, QPoint(rect.right() - 4, rect.center().y()));
  EXPECT_EQ(tree.Model().GetCheckedCount(), 0) << "a press on the text";
  QTest::mouseClick(tree.viewport(), Qt::LeftButton, {}, QPoint(rect.left() + 4, rect.center().y()));
  EXPECT_TRUE(tree.Model().IsKeyChecked(1011));

  CModifyDatabaseHACCPTreeCtrl maintain;
  static_cast<CHACCPTreeModel&>(maintain.Model()).SetSourceTree(&points);
  maintain.show();
  maintain.Populate();
  ASSERT_EQ(maintain.topLevelItemCount(), 1);
  EXPECT_EQ(maintain.topLevelItem(0)->text(0), QStringLiteral("HACCP"));
  EXPECT_TRUE(maintain.topLevelItem(0)->isExpanded());
  maintain.PressItem(2);
  maintain.PressSpace();
  EXPECT_EQ(maintain.Model().GetCheckedCount(), 0);
}
