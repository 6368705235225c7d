// The trees of groups, HACCP points and allergens as the maintenance pages and the item pages
// show them: the permission and kind filters of the group tree at every depth, the allergen
// names and order, the HACCP tree in its two forms, and the login's group permissions.
#include <gtest/gtest.h>

#include <memory>
#include <tuple>

#include "app/AllergenTreeModel.h"
#include "app/AppTestSupport.h"
#include "app/GroupSecurity.h"
#include "app/HACCPTreeModel.h"
#include "app/ModifyGroupsTreeModel.h"
#include "app/SelectGroupsTreeModel.h"
#include "reference/GroupInfo.h"
#include "reference/ReferenceLookups.h"
#include "support/DbTest.h"

namespace {

using M = CCheckBoxTreeModel;

// Databases (200000): Reference (10), Example (11), User (12), Imported (13), Secured (14);
// Food Groups (210000): Dairy (101); People (230000): Clients (301).
class KindsGroupTreeFixture {
 public:
  // Builds the process-wide group tree that the models under test read in Populate, so it must be
  // constructed before any fill. The first clear drops whatever an earlier test left there.
  KindsGroupTreeFixture() {
    ClearBaseFoodGroupTree(true);
    auto databases = Group(200000, "Databases", true, 2);
    databases->AddChild(Group(10, "Reference Items", false, 2));
    databases->AddChild(Group(11, "Example Items", false, 2));
    databases->AddChild(Group(12, "User Items", false, 2));
    databases->AddChild(Group(13, "Imported Items", false, 2));
    // Type 4 where its siblings are type 2: at level 0 both types are refused, so this group goes
    // with the database groups when security blocks by default.
    databases->AddChild(Group(14, "Secured Items", false, 4));
    auto food = Group(210000, "Food Groups", true, 1);
    food->AddChild(Group(101, "Dairy", false, 1));
    auto people = Group(230000, "People", true, 3);
    people->AddChild(Group(301, "Clients", false, 3));
    // The tree takes ownership through the moves, and the order of these three calls is the order
    // in which the expected key lists name the folders.
    GetBaseFoodGroupTree().push_back(std::move(databases));
    GetBaseFoodGroupTree().push_back(std::move(food));
    GetBaseFoodGroupTree().push_back(std::move(people));
  }
  // The tree outlives the fixture object, so it is emptied here; otherwise these groups would
  // still be there for the next test.
  ~KindsGroupTreeFixture() { ClearBaseFoodGroupTree(true); }
};

// Flattens a model to its keys in row order, a parent before its children. Rows below a closed
// folder count too, so the expected lists don't depend on what is expanded.
std::vector<int> KeysOf(const CCheckBoxTreeModel& tree) {
  std::vector<int> keys;
  for (const auto& item : tree.Items()) keys.push_back(item.key);
  return keys;
}

}  // namespace

TEST(GroupSecurity, LevelsAndWhatTheyOffer) {
  CGroupSecurity security;
  // Levels set while security is off are kept but not applied: group 5 reads as 2 first and as the
  // stored 0 once security is switched on.
  security.SetLevel(5, 0);
  security.SetDefaultLevel(1);
  EXPECT_EQ(security.GetAccessLevel(5), 2) << "security off: full access everywhere";
  security.SetEnabled(true);
  EXPECT_EQ(security.GetAccessLevel(5), 0);
  EXPECT_EQ(security.GetAccessLevel(6), 1) << "no row: the default level";

  // Types 1 and 3 pass from level 0 upward, while type 2 passes at 1 and 2 only. Level -1 refuses
  // even type 1, and the unlisted level 3 refuses type 2 but still lets type 3 through, so the
  // check for type 2 is not simply "at least 1".
  const struct {
    int level, type;
    bool offered;
  } cases[] = {{2, 2, true}, {1, 2, true},   {0, 2, false},  {0, 4, false}, {0, 1, true},
               {0, 3, true}, {-1, 1, false}, {-1, 2, false}, {3, 2, false}, {3, 3, true}};
  for (const auto& c : cases)
    EXPECT_EQ(CGroupSecurity::IsOffered(c.level, c.type), c.offered) << c.level << " " << c.type;
}

TEST(SelectGroupsTree, KindAndPermissionFiltersApplyAtEveryDepth) {
  KindsGroupTreeFixture groups;
  // An ingredient's groups: 10 (recipes only) and 13 (persons only) are left out, 12 stays,
  // even below a folder.
  CSelectGroupsTreeModel ingredient(0x4);
  // No permission source is installed here, so only the mask removes groups, and 14 stays although
  // it is a secured one.
  ingredient.Populate();
  EXPECT_EQ(KeysOf(ingredient), (std::vector<int>{200000, 11, 12, 14, 210000, 101, 230000, 301}));
  CSelectGroupsTreeModel any(0);
  // The ten are three folders plus five, one and one groups below them.
  any.Populate();
  EXPECT_EQ(any.GetCount(), 10) << "a mask of 0 leaves nothing out";

  // Security on, everything blocked by default: database and security groups go, the
  // ingredient and people groups stay, an unknown level drops even those; folders stay.
  CSelectGroupsTreeModel secured(0x7);
  // Keeps the levels set by hand below in force, where a fill would otherwise ask the installed
  // source for them. All settings must come before Populate, because the filter works while the
  // rows are made.
  secured.SetReadsSecurity(false);
  secured.Security().SetEnabled(true);
  secured.Security().SetDefaultLevel(0);
  secured.Security().SetLevel(11, 1);
  secured.Security().SetLevel(301, -1);
  secured.Populate();
  // Mask 0x7 removes none of these groups, as the unfiltered count below shows, so every gap comes
  // from permissions: 10, 12, 13 and 14 fall to the default 0, 11 passes with its own level 1, and
  // 301 goes with -1. Folder 230000 is kept even though nothing is left below it.
  EXPECT_EQ(KeysOf(secured), (std::vector<int>{200000, 11, 210000, 101, 230000}));

  // Without the filter every group of the mask is listed.
  CSelectGroupsTreeModel unfiltered(0x7, false, false);
  unfiltered.Populate();
  EXPECT_EQ(unfiltered.GetCount(), 10);
}

TEST(SelectGroupsTree, AnInstalledSourceGivesTheLoginsPermissionsToEveryFill) {
  KindsGroupTreeFixture groups;
  int loads = 0;
  // The source is static and so shared by all models, and this lambda holds a reference to the
  // local loads.
  CGroupSecurity::SetSource([&](CGroupSecurity& security) {
    ++loads;
    security.SetEnabled(true);
    security.SetDefaultLevel(2);
    security.SetLevel(12, 0);
    return true;
  });
  CSelectGroupsTreeModel tree(0x4);
  tree.Populate();
  tree.Populate();
  // Must happen before the test returns: a later fill would otherwise call the lambda after loads
  // is gone.
  CGroupSecurity::SetSource({});
  // One call for each Populate: permissions are not cached between fills, so a changed login shows
  // at the next one.
  EXPECT_EQ(loads, 2);
  // Mask 0x4 alone lets 12 through, so its absence comes from level 0. A missing key gives -1, and
  // any row from 0 up is a hit.
  EXPECT_EQ(tree.FindItemByKey(12), -1);
  EXPECT_GE(tree.FindItemByKey(11), 0);
}

TEST(ModifyGroupsTree, AllGroupsBelowOneOpenFolderWithoutBoxes) {
  KindsGroupTreeFixture groups;
  CModifyGroupsTreeModel tree;
  tree.Populate();
  // The ten groups of the fixture plus the added root with key 0. An assertion, because the rows
  // are read by index next.
  ASSERT_EQ(tree.GetCount(), 11);
  EXPECT_EQ(tree.GetItem(0).name, QStringLiteral("Groups"));
  EXPECT_EQ(tree.GetItem(0).key, 0);
  EXPECT_TRUE(tree.GetItem(0).expanded);
  EXPECT_EQ(tree.GetItem(1).parent, 0);
  for (const auto& item : tree.Items()) EXPECT_EQ(item.state, M::NoBox) << item.key;
  // A press and a direct toggle are separate ways in, and a row without a box must ignore both.
  tree.OnItemPressed(tree.FindItemByKey(101));
  tree.Toggle(tree.FindItemByKey(101));
  EXPECT_EQ(tree.GetCheckedCount(), 0);
}

TEST(AllergenTree, OrderKeepsHeadingsInPlaceAndSortsEntriesByName) {
  const struct {
    std::vector<std::tuple<int, const char*, bool>> nodes;  // key, name, heading
    std::vector<int> order;
  } cases[] = {
      // Entries by name; ties by key.
      {{{3, "Wheat", false}, {1, "Milk", false}, {2, "Eggs", false}, {4, "Eggs", false}}, {2, 4, 1, 3}},
      // A heading keeps its place (after sorting by key); entries around it are sorted among
      // themselves.
      {{{5, "Zeta", false}, {2, "Nuts", true}, {1, "Soy", false}, {9, "Almond", false}}, {9, 2, 1, 5}},
      // Byte order: capitals before small letters.
      {{{1, "almond", false}, {2, "Walnut", false}}, {2, 1}},
      {{}, {}},
  };
  for (const auto& c : cases) {
    // owned keeps the records alive while nodes holds bare pointers to them; the ordering only
    // rearranges those pointers.
    std::vector<std::unique_ptr<CTreeItemInfo>> owned;
    std::vector<const CTreeItemInfo*> nodes;
    for (const auto& [key, name, heading] : c.nodes) {
      owned.push_back(std::make_unique<CTreeItemInfo>(key, QString::fromUtf8(name), heading));
      nodes.push_back(owned.back().get());
    }
    // In the heading case, sorting by key gives 1, 2, 5, 9, which puts heading 2 in the second
    // place. The other places are then filled by name with Almond (9), Soy (1) and Zeta (5),
    // giving 9, 2, 1, 5.
    CAllergenTreeModel::OrderAllergens(nodes);
    std::vector<int> keys;
    for (const CTreeItemInfo* node : nodes) keys.push_back(node->GetKey());
    EXPECT_EQ(keys, c.order);
  }
}

TEST(AllergenTree, EntriesTakeTheirEnglishTextAndTheSelectFormTogglesOnlyEntries) {
  ClearAllergenGroupTree();
  auto major = Group(400, "Major", true, 5);
  auto milk = Group(401, "milk group", false, 5);
  milk->SetAllergenText(1, QStringLiteral("Milk"));
  milk->SetAllergenText(2, QStringLiteral("Lait"));
  auto eggs = Group(402, "egg group", false, 5);
  eggs->SetAllergenText(1, QStringLiteral("Eggs"));
  auto plain = Group(2000005, "Celery", false, 5);  // no English text: keeps its name
  major->AddChild(std::move(milk));
  major->AddChild(std::move(eggs));
  major->AddChild(std::move(plain));
  AddAllergenGroup(std::move(major));

  CAllergenTreeModel select(CAllergenTreeModel::Select);
  select.Populate();
  // Sorted by the text shown: Celery, Eggs, Milk, all below their heading.
  EXPECT_EQ(KeysOf(select), (std::vector<int>{400, 2000005, 402, 401}));
  EXPECT_EQ(select.GetItem(select.FindItemByKey(401)).name, QStringLiteral("Milk"));
  EXPECT_EQ(select.GetItem(select.FindItemByKey(401)).image, M::AllergenImage);
  EXPECT_TRUE(select.GetItem(0).expanded);
  // The process-wide record now carries the English name.
  EXPECT_EQ(GetAllergenGroupTree().front()->GetChild(0)->GetName(), QStringLiteral("Milk"));
  select.OnItemPressed(0);
  EXPECT_EQ(select.GetCheckedCount(), 0) << "a folder never toggles";
  select.OnItemPressed(select.FindItemByKey(402));
  EXPECT_TRUE(select.IsKeyChecked(402));
  // The heading's image follows its entries: checking 402 marks the open folder although the
  // folder itself was never checked.
  EXPECT_EQ(select.GetItem(0).image, M::OpenFolderChecked);

  CAllergenTreeModel maintain(CAllergenTreeModel::Maintain);
  maintain.Populate();
  EXPECT_EQ(maintain.GetItem(maintain.FindItemByKey(402)).state, M::NoBox);
  maintain.OnItemPressed(maintain.FindItemByKey(402));
  maintain.Toggle(maintain.FindItemByKey(402));
  EXPECT_EQ(maintain.GetCheckedCount(), 0);

  CAllergenTreeModel readOnly(CAllergenTreeModel::Select, true);
  readOnly.Populate();
  for (const auto& item : readOnly.Items()) {
    if (!item.heading) {
      EXPECT_EQ(item.state, M::UncheckedGreyed);
    }
  }
  // No fixture tidies the allergen tree, which is process-wide too, so the test empties it itself.
  ClearAllergenGroupTree();
}

// Tree nuts hold the groups of their food sources (almonds): the sources show below them, opened,
// and each is checked on its own; a checked allergen greys none of them, and neither gets a
// folder's image.
TEST(AllergenTree, TheSourcesOfAnAllergenShowBelowItAndAreCheckedOnTheirOwn) {
  ClearAllergenGroupTree();
  auto major = Group(600000, "Allergens", true, 5);
  auto nuts = Group(405, "Tree Nuts", false, 5);
  // AddSourceChild, unlike AddChild on a heading, hangs groups below an entry that stays checkable
  // itself.
  nuts->AddSourceChild(Group(2000301, "Walnuts", false, 5));
  nuts->AddSourceChild(Group(2000302, "Almonds", false, 5));
  EXPECT_FALSE(nuts->AddSourceChild(Group(2000303, "A folder", true, 5))) << "a source is no folder";
  major->AddChild(std::move(nuts));
  major->AddChild(Group(401, "Milk", false, 5));
  AddAllergenGroup(std::move(major));

  CAllergenTreeModel select(CAllergenTreeModel::Select);
  select.Populate();
  // Sources are sorted by name among themselves, so Almonds (2000302) precede Walnuts (2000301),
  // and they follow directly after their allergen. The refused folder 2000303 does not appear.
  EXPECT_EQ(KeysOf(select), (std::vector<int>{600000, 401, 405, 2000302, 2000301}));
  // Row numbers stay valid for the rest of the test because the model is not filled again.
  const int nutsItem = select.FindItemByKey(405), almonds = select.FindItemByKey(2000302);
  EXPECT_EQ(select.GetItem(almonds).parent, nutsItem);
  EXPECT_TRUE(select.GetItem(nutsItem).expanded);
  EXPECT_EQ(select.GetItem(almonds).state, M::Unchecked);
  select.OnItemPressed(nutsItem);
  EXPECT_TRUE(select.IsKeyChecked(405));
  EXPECT_EQ(select.GetItem(almonds).state, M::Unchecked) << "the sources stay to be checked";
  select.OnItemPressed(almonds);
  EXPECT_TRUE(select.IsKeyChecked(2000302));
  EXPECT_EQ(select.GetItem(nutsItem).image, M::AllergenImage);
  EXPECT_EQ(select.GetItem(0).image, M::OpenFolderChecked);
  // The second press on each row takes its check away again; the top folder loses its mark once
  // neither is checked.
  select.OnItemPressed(nutsItem);
  select.OnItemPressed(almonds);
  EXPECT_EQ(select.GetCheckedCount(), 0);
  EXPECT_EQ(select.GetItem(nutsItem).image, M::AllergenImage);
  EXPECT_EQ(select.GetItem(0).image, M::OpenFolder);
  // The sources are found in the tree below their allergen.
  CBaseFoodGroupInfo* found = nullptr;
  // The search goes into the sources as well as the ordinary children. An assertion, since found
  // would still be null after a miss and is dereferenced next.
  ASSERT_TRUE(FindGroupInTree(2000301, GetAllergenGroupTree(), found));
  EXPECT_EQ(found->GetName(), QStringLiteral("Walnuts"));
  ClearAllergenGroupTree();
}

TEST(HACCPTree, SelectAndMaintenanceForms) {
  CHACCPInfo critical(1002, QStringLiteral("Critical Control Points"), true, 1);
  CHACCPInfo receiving(1010, QStringLiteral("Receiving"), true, 1);
  receiving.AddChild(CHACCPInfo(1011, QStringLiteral("Receive cold foods cold"), false, 1));
  receiving.AddChild(CHACCPInfo(2000100, QStringLiteral("My check"), false, 1));
  critical.AddChild(receiving);
  // The vector copies critical, so the branch has to be complete by now: children first, then
  // their parent.
  const std::vector<CHACCPInfo> source{critical};

  CHACCPTreeModel select(CHACCPTreeModel::Select);
  // The model is given a pointer; source is declared before both models and therefore outlives
  // them.
  select.SetSourceTree(&source);
  CLongVector checked;
  checked.Add(1011);
  // Set before Populate, so that the fill makes row 2 already checked and marks the folders above
  // it, here the top one two levels up.
  select.SetCheckedKeys(checked);
  select.Populate();
  EXPECT_EQ(KeysOf(select), (std::vector<int>{1002, 1010, 1011, 2000100}));
  EXPECT_EQ(select.GetItem(0).image, M::ClosedFolderChecked);
  EXPECT_EQ(select.GetItem(2).state, M::Checked);
  EXPECT_EQ(select.GetItem(2).image, M::HACCPImage);
  EXPECT_TRUE(select.PressNeedsBox());
  select.OnItemPressed(2);
  EXPECT_EQ(select.GetCheckedCount(), 0);
  // The folder's mark goes with its last checked entry. This folder starts open while the one
  // above it starts closed.
  EXPECT_EQ(select.GetItem(1).image, M::OpenFolder);
  EXPECT_TRUE(select.OnSpace(1));  // a heading: nothing
  EXPECT_EQ(select.GetCheckedCount(), 0);

  CHACCPTreeModel maintain(CHACCPTreeModel::Maintain);
  maintain.SetSourceTree(&source);
  maintain.SetCheckedKeys(checked);
  maintain.Populate();
  // The added root with key 0 moves every row down by one, so 1011 is row 3 here and not row 2.
  EXPECT_EQ(KeysOf(maintain), (std::vector<int>{0, 1002, 1010, 1011, 2000100}));
  EXPECT_EQ(maintain.GetItem(0).name, QStringLiteral("HACCP"));
  EXPECT_EQ(maintain.GetItem(1).image, M::ClosedFolder) << "maintenance folders show no checks";
  EXPECT_EQ(maintain.GetItem(3).state, M::NoBox);
  maintain.OnItemPressed(3);
  // The key handed in still counts as checked although its row has no box, and the press does not
  // remove it.
  EXPECT_EQ(maintain.GetCheckedCount(), 1);
}

class GroupSecurityLoadTest : public DbTest {};

TEST_P(GroupSecurityLoadTest, TheSessionsSettingsLoad) {
  auto conn = Connect();
  CGroupSecurity security;
  QString action, error;
  // Load names the step it was at in action and the reason in error, which is why both are printed
  // on failure.
  ASSERT_TRUE(security.Load(conn, action, error)) << action.toStdString() << error.toStdString();
  // With security off, every group gives Full whatever its key.
  if (!IsPostgres()) {
    EXPECT_FALSE(security.IsEnabled());
    EXPECT_EQ(security.GetAccessLevel(12), CGroupSecurity::Full);
  }
  // A connection that is gone fails the first step and leaves security off.
  CGroupSecurity failed;
  // Switched on first, so that finding it off afterwards proves the failed Load turned it off.
  failed.SetEnabled(true);
  EXPECT_FALSE(failed.Load(nullptr, action, error));
  EXPECT_EQ(action, QStringLiteral("retrieve database security settings."));
  EXPECT_FALSE(failed.IsEnabled());
}

// A TEST_P suite runs only once it is instantiated, so the name here must match the class above.
VARDOLIN_DB_TEST_SUITE(GroupSecurityLoadTest);
