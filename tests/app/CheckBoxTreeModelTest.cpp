// The check-box tree's logic: checks, greying beneath a checked heading, folder images, the
// press and the space bar, and the group selection's load lists and offered groups.
#include "app/CheckBoxTreeModel.h"

#include <gtest/gtest.h>

#include <memory>

#include "app/SelectGroupsTreeModel.h"
#include "reference/GroupInfo.h"
#include "reference/ReferenceLookups.h"
#include "support/DbTest.h"

namespace {

using M = CCheckBoxTreeModel;

// Food (1): Dairy (11), Cereals (12), Baked (2): Bread (21); Drinks (3, a leaf); Mine (2000001).
std::vector<std::unique_ptr<CTreeItemInfo>> MakeNodes() {
  std::vector<std::unique_ptr<CTreeItemInfo>> roots;
  auto food = std::make_unique<CTreeItemInfo>(1, QStringLiteral("Food"), true);
  food->AddChild(std::make_unique<CTreeItemInfo>(11, QStringLiteral("Dairy"), false));
  food->AddChild(std::make_unique<CTreeItemInfo>(12, QStringLiteral("Cereals"), false));
  auto baked = std::make_unique<CTreeItemInfo>(2, QStringLiteral("Baked"), true);
  baked->AddChild(std::make_unique<CTreeItemInfo>(21, QStringLiteral("Bread"), false));
  food->AddChild(std::move(baked));
  roots.push_back(std::move(food));
  roots.push_back(std::make_unique<CTreeItemInfo>(3, QStringLiteral("Drinks"), false));
  roots.push_back(std::make_unique<CTreeItemInfo>(2000001, QStringLiteral("Mine"), false));
  return roots;
}

// A tree over the nodes above whose headings carry a box as well.
class TestTree : public CCheckBoxTreeModel {
 public:
  explicit TestTree(bool readOnly = false, bool headingBoxes = true)
      : CCheckBoxTreeModel(readOnly), Nodes(MakeNodes()), HeadingBoxes(headingBoxes) {}
  // Hands out plain pointers while Nodes keeps the ownership, so they hold only as long as Nodes
  // is left alone.
  std::vector<const CTreeItemInfo*> GetTreeItems() const override {
    std::vector<const CTreeItemInfo*> out;
    for (const auto& n : Nodes) out.push_back(n.get());
    return out;
  }
  // With boxes on, a heading takes its state by the rule for leaves; with NoBox it cannot be
  // toggled, though its folder image still shows whether something beneath it is checked.
  int GetHeadingState(const CTreeItemInfo& node) const override { return HeadingBoxes ? GetLeafState(node) : NoBox; }
  // Turns a node's key into its index in the filled tree, which is what the model's methods take.
  // Populate must have run; State and Image need a key that is in the tree.
  int At(int key) const { return FindItemByKey(key); }
  int State(int key) const { return GetItem(At(key)).state; }
  int Image(int key) const { return GetItem(At(key)).image; }

  std::vector<std::unique_ptr<CTreeItemInfo>> Nodes;
  bool HeadingBoxes;
};

CLongVector Keys(std::initializer_list<int> keys) {
  CLongVector v;
  for (int k : keys) v.Add(k);
  return v;
}

}  // namespace

TEST(CheckBoxTreeModel, FillingShowsTheChecksAndTheFoldersThatHoldThem) {
  TestTree tree;
  tree.SetCheckedKeys(Keys({21}));
  tree.Populate();
  ASSERT_EQ(tree.GetCount(), 7);
  EXPECT_EQ(tree.GetItem(0).name, QStringLiteral("Food"));
  // Children are held as indexes, not keys: Food is item 0, and Dairy, Cereals and Baked are items
  // 1 to 3, ahead of the roots Drinks and Mine.
  EXPECT_EQ(tree.GetItem(0).children, (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(tree.State(21), M::Checked);
  EXPECT_EQ(tree.State(11), M::Unchecked);
  // Only Bread (21) is checked. The mark climbs from it to Baked (2) and on to Food (1), while the
  // check itself stays with the leaf.
  EXPECT_EQ(tree.Image(1), M::ClosedFolderChecked);
  EXPECT_EQ(tree.Image(2), M::ClosedFolderChecked);
  EXPECT_EQ(tree.Image(11), M::LeafImage);

  TestTree readOnly(true);
  readOnly.SetCheckedKeys(Keys({21}));
  readOnly.Populate();
  EXPECT_EQ(readOnly.State(21), M::CheckedGreyed);
  EXPECT_EQ(readOnly.State(3), M::UncheckedGreyed);
  EXPECT_EQ(readOnly.State(2000001), M::UncheckedGreyed);
  // In a read-only tree a toggle is ignored: Drinks stays out of the checked keys.
  readOnly.Toggle(readOnly.At(3));
  EXPECT_EQ(readOnly.GetCheckedKeys(), Keys({21}));
}

TEST(CheckBoxTreeModel, CheckingAHeadingGreysItsDescendantsAndUncheckingRestoresThem) {
  TestTree tree;
  tree.SetCheckedKeys(Keys({12}));
  tree.Populate();
  tree.Toggle(tree.At(1));
  // Checking Food adds its own key alone. The keys beneath it are neither added nor removed, so 12
  // stays in the list and is merely shown greyed.
  EXPECT_EQ(tree.GetCheckedKeys(), Keys({12, 1}));
  EXPECT_EQ(tree.State(11), M::UncheckedGreyed);
  EXPECT_EQ(tree.State(12), M::CheckedGreyed);
  EXPECT_EQ(tree.State(2), M::UncheckedGreyed);
  // Bread lies two levels below Food, so the greying reaches further than the direct children.
  EXPECT_EQ(tree.State(21), M::UncheckedGreyed);
  EXPECT_EQ(tree.State(3), M::Unchecked);  // a sibling stays
  // A greyed item cannot be toggled, by press or by key.
  tree.OnItemPressed(tree.At(11));
  // True although nothing changes: the space bar counts as handled on a greyed item too.
  EXPECT_TRUE(tree.OnSpace(tree.At(21)));
  EXPECT_EQ(tree.GetCheckedKeys(), Keys({12, 1}));

  tree.Toggle(tree.At(1));
  // Since 12 never left the list, taking out key 1 is enough to bring the earlier checks back.
  EXPECT_EQ(tree.GetCheckedKeys(), Keys({12}));
  EXPECT_EQ(tree.State(11), M::Unchecked);
  EXPECT_EQ(tree.State(12), M::Checked);
  EXPECT_EQ(tree.State(21), M::Unchecked);
}

TEST(CheckBoxTreeModel, UncheckingTheLastLeafOpensTheEmptiedFoldersPlainly) {
  // The second argument takes the boxes from the headings, so that only leaves can be checked.
  TestTree tree(false, false);
  tree.SetCheckedKeys(Keys({21, 11}));
  tree.Populate();
  EXPECT_EQ(tree.State(1), M::NoBox);
  // Populate shows folders closed; after a toggle the folders above the leaf show open. Bread was
  // the only check in Baked, so Baked loses its mark, while Food keeps one through Dairy.
  tree.Toggle(tree.At(21));
  EXPECT_EQ(tree.Image(2), M::OpenFolder);         // Baked holds nothing checked now
  EXPECT_EQ(tree.Image(1), M::OpenFolderChecked);  // Food still holds Dairy
  tree.Toggle(tree.At(11));
  EXPECT_EQ(tree.Image(1), M::OpenFolder);
  EXPECT_TRUE(tree.GetCheckedKeys().IsEmpty());
  // Checking Bread again marks both folders above it, the reverse of the steps before.
  tree.Toggle(tree.At(21));
  EXPECT_EQ(tree.Image(2), M::OpenFolderChecked);
  EXPECT_EQ(tree.Image(1), M::OpenFolderChecked);
  // A heading without a box is not toggled.
  tree.Toggle(tree.At(2));
  EXPECT_EQ(tree.GetCheckedKeys(), Keys({21}));
  // Collapsing and expanding swap open and closed, keeping the checked mark.
  tree.HandleItemExpanded(tree.At(1), false);
  EXPECT_EQ(tree.Image(1), M::ClosedFolderChecked);
  tree.HandleItemExpanded(tree.At(1), true);
  EXPECT_EQ(tree.Image(1), M::OpenFolderChecked);
}

TEST(CheckBoxTreeModel, TheSpaceBarTogglesLeavesOnlyAndEveryToggleIsReported) {
  TestTree tree;
  tree.Populate();
  int reports = 0;
  // The callback captures the counter by reference and is set after Populate, so only the later
  // changes are counted.
  tree.CheckedKeysChanged = [&] { ++reports; };
  EXPECT_TRUE(tree.OnSpace(tree.At(3)));
  EXPECT_TRUE(tree.IsKeyChecked(3));
  EXPECT_TRUE(tree.OnSpace(tree.At(1)));  // a heading: not with the space bar
  EXPECT_FALSE(tree.IsKeyChecked(1));
  tree.OnItemPressed(tree.At(1));  // but with a press
  EXPECT_TRUE(tree.IsKeyChecked(1));
  // Two reports from three attempts: the space bar on Drinks and the press on Food. The refused
  // space bar on a heading reports nothing.
  EXPECT_EQ(reports, 2);
  // An item whose node has gone: the key is dropped.
  tree.Nodes.pop_back();
  // False here, unlike the heading above, where the space bar was handled without effect; the
  // report count stays at 2 as well.
  EXPECT_FALSE(tree.OnSpace(tree.At(2000001)));
  EXPECT_EQ(reports, 2);
}

TEST(CheckBoxTreeModel, UserKeysAndImageScaling) {
  // User keys start at 2000000 itself; 1999999 is the last key below them.
  EXPECT_TRUE(M::IsUserKey(2000000));
  EXPECT_FALSE(M::IsUserKey(1999999));
  EXPECT_FALSE(M::IsUserKey(0));
  EXPECT_EQ(M::ScaledImageSize(16, 96), 16);
  // Sizes scale with the resolution over 96: 16 * 120 / 96 = 20, and 16 * 144 / 96 = 24.
  EXPECT_EQ(M::ScaledImageSize(16, 120), 20);
  EXPECT_EQ(M::ScaledImageSize(16, 144), 24);
}

TEST(SelectGroupsTreeModel, TheMaskChoosesTheTreesAndTheOfferedGroups) {
  struct Case {
    int mask;
    bool security;
    CLongVector types;
    CLongVector excluded;
  };
  const Case cases[] = {
      {0x1, false, Keys({2, 3}), Keys({})},
      {0x2, false, Keys({2, 1}), Keys({600000})},
      {0x4, true, Keys({2, 1, 4}), Keys({})},
      {0x7, false, Keys({2, 1, 3}), Keys({600000})},
  };
  // In these rows type 2 is always loaded, bit 0x1 brings type 3, and bits 0x2 and 0x4 bring type
  // 1. Mask 0x7 joins them without repeating a type: 2, 1, 3. Type 4 comes only in the row with
  // security on, and 600000 is excluded only where bit 0x2 is set.
  for (const Case& c : cases) {
    CLongVector types, excluded;
    CSelectGroupsTreeModel::GetLoadLists(c.mask, c.security, types, excluded);
    EXPECT_EQ(types, c.types) << c.mask;
    EXPECT_EQ(excluded, c.excluded) << c.mask;
  }
  EXPECT_TRUE(CSelectGroupsTreeModel::IsGroupOffered(10, 0x2));
  // 0x5 is 0x1 and 0x4 together and lacks bit 0x2, under which group 10 was offered just above.
  EXPECT_FALSE(CSelectGroupsTreeModel::IsGroupOffered(10, 0x5));
  EXPECT_FALSE(CSelectGroupsTreeModel::IsGroupOffered(12, 0x3));
  EXPECT_TRUE(CSelectGroupsTreeModel::IsGroupOffered(13, 0x1));
  // With no bit set in the mask, group 11 is still offered.
  EXPECT_TRUE(CSelectGroupsTreeModel::IsGroupOffered(11, 0));
}

// Adds nothing to DbTest; the type gives the load test a suite of its own, to be run on the
// database backends.
class SelectGroupsLoadTest : public DbTest {};

TEST_P(SelectGroupsLoadTest, ThePressChecksGroupsOfTheLoadedTreeButNotFolders) {
  auto conn = Connect();
  QString error;
  // The groups must be loaded before the model is filled: the model is given only the mask, not
  // the connection, and reads the tree loaded here.
  ASSERT_TRUE(CSelectGroupsTreeModel::LoadGroups(conn, 0x2, false, error)) << error.toStdString();
  CSelectGroupsTreeModel tree(0x2);
  tree.SetCheckedKeys(Keys({101}));
  tree.Populate();
  ASSERT_GT(tree.GetCount(), 0);
  // Mask 0x2 excludes 600000, as in the load lists tested above, so looking for its key gives -1.
  EXPECT_EQ(tree.FindItemByKey(600000), -1);
  const int dairy = tree.FindItemByKey(101);
  ASSERT_GE(dairy, 0);
  EXPECT_EQ(tree.GetItem(dairy).state, M::Checked);
  const int folder = tree.GetItem(dairy).parent;
  ASSERT_GE(folder, 0);
  EXPECT_EQ(tree.GetItem(folder).image, M::ClosedFolderChecked);
  // A press on the folder changes nothing, whereas the headings of TestTree with boxes can be
  // checked by a press.
  tree.OnItemPressed(folder);
  EXPECT_EQ(tree.GetCheckedKeys(), Keys({101}));
  tree.OnItemPressed(dairy);
  EXPECT_TRUE(tree.GetCheckedKeys().IsEmpty());
  // The loaded group tree does not belong to the model or the connection, so it is emptied here
  // rather than left for later tests.
  ClearBaseFoodGroupTree(true);
}

VARDOLIN_DB_TEST_SUITE(SelectGroupsLoadTest);
