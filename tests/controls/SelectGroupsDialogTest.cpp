// The check-box tree and the group selection dialog under the offscreen platform.
#include "controls/SelectGroupsDialog.h"

#include <gtest/gtest.h>

#include <QTest>

#include "app/GroupSecurity.h"
#include "reference/GroupInfo.h"
#include "reference/ReferenceLookups.h"
#include "support/PrintQString.h"

namespace {

CLongVector Keys(std::initializer_list<int> keys) {
  CLongVector v;
  for (int k : keys) v.Add(k);
  return v;
}

// Food Groups (210000): Dairy (101), Mine (2000100); Recipes (10); Persons (13).
struct SelectGroupsDialogTest : ::testing::Test {
  SelectGroupsDialogTest() {
    // The group tree is shared by the whole process, so it is emptied before it is filled; groups
    // left by another test would otherwise be found by the key searches.
    ClearBaseFoodGroupTree(true);
    auto food = std::make_unique<CBaseFoodGroupInfo>(210000, QStringLiteral("Food Groups"), true, 2);
    food->AddChild(std::make_unique<CBaseFoodGroupInfo>(101, QStringLiteral("Dairy"), false, 2));
    food->AddChild(std::make_unique<CBaseFoodGroupInfo>(2000100, QStringLiteral("Mine"), false, 2));
    // The children are added first because the move hands the folder over and leaves the local
    // pointer null.
    AddBaseFoodGroup(std::move(food));
    AddBaseFoodGroup(std::make_unique<CBaseFoodGroupInfo>(10, QStringLiteral("Recipes"), false, 2));
    AddBaseFoodGroup(std::make_unique<CBaseFoodGroupInfo>(13, QStringLiteral("Persons"), false, 2));
  }
  // Empties the shared tree again, so that later tests do not see these groups.
  ~SelectGroupsDialogTest() override { ClearBaseFoodGroupTree(true); }

  static void Open(CSelectGroupsDialog& dialog) {
    dialog.SetGroupLoader([](int, QString&) { return true; });
    dialog.show();
  }
};

}  // namespace

TEST_F(SelectGroupsDialogTest, OffersTheGroupsOfTheMaskWithTheSelectedOnesChecked) {
  CSelectGroupsDialog dialog(0x2, Keys({2000100}));
  Open(dialog);
  EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Select Groups "));
  CSelectGroupsTreeCtrl& tree = dialog.Tree();
  const CCheckBoxTreeModel& model = tree.Model();
  // FindItemByKey returns an index, or -1 when the key is not listed. The same index serves
  // GetItem on the model and ItemAt on the tree.
  EXPECT_GE(model.FindItemByKey(10), 0);
  EXPECT_EQ(model.FindItemByKey(13), -1);  // persons are not in the mask
  const int mine = model.FindItemByKey(2000100);
  ASSERT_GE(mine, 0);
  EXPECT_EQ(model.GetItem(mine).state, CCheckBoxTreeModel::Checked);
  // Mine has this blue and Dairy, checked next, does not, so the colour sets one group apart
  // rather than being the tree's general text colour.
  EXPECT_EQ(tree.ItemAt(mine)->foreground(0).color(), QColor(0, 0, 198));
  EXPECT_NE(tree.ItemAt(model.FindItemByKey(101))->foreground(0).color(), QColor(0, 0, 198));
  EXPECT_FALSE(tree.ItemAt(mine)->icon(0).isNull());
}

TEST_F(SelectGroupsDialogTest, ASpaceBarTickCountsAtOnceAndAPressOnAFolderDoesNothing) {
  CSelectGroupsDialog dialog(0x7, CLongVector());
  Open(dialog);
  CSelectGroupsTreeCtrl& tree = dialog.Tree();
  // The children need a place on screen: visualItemRect gives an empty rectangle for an item
  // inside a collapsed folder, and the click on Dairy below would miss.
  tree.expandAll();
  const int dairy = tree.Model().FindItemByKey(101);
  tree.setCurrentItem(tree.ItemAt(dairy));
  // The selection is read straight after the key, without the dialog being accepted.
  QTest::keyClick(&tree, Qt::Key_Space);
  EXPECT_EQ(dialog.GetSelectedKeys(), Keys({101}));

  const int folder = tree.Model().FindItemByKey(210000);
  QTest::mouseClick(tree.viewport(), Qt::LeftButton, {}, tree.visualItemRect(tree.ItemAt(folder)).center());
  EXPECT_EQ(dialog.GetSelectedKeys(), Keys({101}));
  // The folder's image combines two things, whether it is expanded and whether a child is ticked.
  // Here it goes from OpenFolderChecked to OpenFolder when Dairy is cleared, then to ClosedFolder
  // on collapsing.
  EXPECT_EQ(tree.Model().GetItem(folder).image, CCheckBoxTreeModel::OpenFolderChecked);
  QTest::mouseClick(tree.viewport(), Qt::LeftButton, {}, tree.visualItemRect(tree.ItemAt(dairy)).center());
  EXPECT_TRUE(dialog.GetSelectedKeys().IsEmpty());
  EXPECT_EQ(tree.Model().GetItem(folder).image, CCheckBoxTreeModel::OpenFolder);
  tree.collapseItem(tree.ItemAt(folder));
  EXPECT_EQ(tree.Model().GetItem(folder).image, CCheckBoxTreeModel::ClosedFolder);
}

TEST_F(SelectGroupsDialogTest, WithoutAConnectionTheTreeStaysEmpty) {
  CSelectGroupsDialog dialog(0x7, Keys({101}));
  // A loader that fails leaves the tree without items, yet the keys given to the constructor are
  // still returned, so a failed load does not wipe the caller's selection.
  dialog.SetGroupLoader([](int, QString&) { return false; });
  dialog.show();
  EXPECT_EQ(dialog.Tree().topLevelItemCount(), 0);
  EXPECT_EQ(dialog.GetSelectedKeys(), Keys({101}));
}

TEST_F(SelectGroupsDialogTest, WithSecurityOnABlockedDatabaseGroupIsNotOffered) {
  // The source has to be installed before the dialog opens, as the levels decide which groups are
  // listed. Level 0 blocks Dairy (101), while Mine (2000100) has no level of its own and gets the
  // default of 2.
  CGroupSecurity::SetSource([](CGroupSecurity& security) {
    security.SetEnabled(true);
    security.SetDefaultLevel(2);
    security.SetLevel(101, 0);
    return true;
  });
  CSelectGroupsDialog dialog(0x2, CLongVector());
  Open(dialog);
  // The source is static and would outlive this test, so it is removed as soon as the tree is
  // filled; otherwise later tests would run with security on.
  CGroupSecurity::SetSource({});
  const CCheckBoxTreeModel& model = dialog.Tree().Model();
  EXPECT_EQ(model.FindItemByKey(101), -1);
  EXPECT_GE(model.FindItemByKey(2000100), 0);
  EXPECT_GE(model.FindItemByKey(210000), 0) << "folders are always listed";
}
