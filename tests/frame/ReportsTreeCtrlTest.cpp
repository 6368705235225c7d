// The check-box tree of reports: a click or the space key turns a box from clear to set and
// back, and the entry follows it.
#include "frame/ReportsTreeCtrl.h"

#include <gtest/gtest.h>

#include <QTest>

#include "report/framework/MenuData.h"

TEST(ReportsTreeCtrl, TheBoxAndTheEntryFollowEachToggle) {
  CReportsTreeCtrl tree;
  tree.show();
  reportframework::CMenuData costs(33038, QStringLiteral("Costs"), QStringLiteral("/AR/Costs.rpt"), -1);
  reportframework::CMenuData diary(33039, QStringLiteral("Diary"), QStringLiteral("/AR/Diary.rpt"), -1);
  QTreeWidgetItem* folder = tree.InsertItem(QStringLiteral("Recipe"), {}, nullptr, 0);
  QTreeWidgetItem* first = tree.InsertItem(QStringLiteral("Costs"), {}, &costs, 1, folder);
  QTreeWidgetItem* second = tree.InsertItem(QStringLiteral("Diary"), {}, &diary, 5, folder, first);
  EXPECT_EQ(folder->child(1), second);
  EXPECT_EQ(CReportsTreeCtrl::GetCheck(folder), 0);
  EXPECT_EQ(CReportsTreeCtrl::GetCheck(nullptr), 0);

  tree.ToggleCheck(first);
  EXPECT_EQ(CReportsTreeCtrl::GetCheck(first), 2);
  EXPECT_EQ(first->checkState(0), Qt::Checked);
  EXPECT_EQ(costs.GetShown(), 1);
  tree.ToggleCheck(second);  // any state but 1 becomes 1
  EXPECT_EQ(CReportsTreeCtrl::GetCheck(second), 1);
  EXPECT_EQ(diary.GetShown(), 0);

  // The box clicked through the view, and the space key on the current item.
  first->setCheckState(0, Qt::Unchecked);
  EXPECT_EQ(CReportsTreeCtrl::GetCheck(first), 1);
  EXPECT_EQ(costs.GetShown(), 0);
  tree.setCurrentItem(second);
  QTest::keyClick(&tree, Qt::Key_Space);
  EXPECT_EQ(CReportsTreeCtrl::GetCheck(second), 2);
  EXPECT_EQ(diary.GetShown(), 1);
}
