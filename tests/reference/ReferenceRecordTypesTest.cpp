/*
 * Checks the reference records in memory, without a database. Validity comes first: which keys,
 * names and types a record accepts. Next come the trees, whose headings alone take children, and
 * the mapping from field keys to nutrient keys. The last tests cover the text list and the claim
 * groups, where a claim's group depends on the nutrient and a group's offer on the flags passed
 * in.
 */
#include <gtest/gtest.h>

#include "RefTestSupport.h"
#include "reference/ApplicationText.h"
#include "reference/ClaimGroups.h"
#include "reference/FatBlend.h"
#include "reference/FieldInfo.h"
#include "reference/GroupInfo.h"
#include "reference/HACCPInfo.h"
#include "reference/ProductInfo.h"
#include "util/LongVector.h"

TEST(ReferenceRecords, DefaultsAndValidity) {
  EXPECT_EQ(CProductInfo().GetProductKey(), -1);
  EXPECT_FALSE(CProductInfo(5, QString()).IsValid());
  // Key 0 counts as valid in memory although the database refuses such a product on saving; the
  // two checks are separate.
  EXPECT_TRUE(CProductInfo(0, QStringLiteral("none")).IsValid());
  EXPECT_FALSE(CSupplierInfo(-1, QStringLiteral("Acme")).IsValid());

  CFatBlend blend;
  blend.SetFatBlendName(QStringLiteral("Butter blend"));
  blend.SetLowFatItemId(10);
  blend.SetHighFatItemId(11);
  EXPECT_TRUE(blend.IsValid());  // type 0 needs no water item
  blend.SetFatBlendType(1);
  EXPECT_FALSE(blend.IsValid());
  blend.SetWaterItemId(12);
  EXPECT_TRUE(blend.IsValid());

  CTreeItemInfo node;
  EXPECT_EQ(node.GetKey(), -1);
  EXPECT_EQ(node.GetParentKey(), -1);
  EXPECT_TRUE(node.IsHeading());
  EXPECT_FALSE(node.IsValid());
  node.SetName(QStringLiteral("Desserts"));
  EXPECT_TRUE(node.IsValid());
  // A tree item takes -1 or a positive key, but not 0. The HACCP record below differs: it accepts
  // 0 as well.
  node.SetKey(0);
  EXPECT_FALSE(node.IsValid());
  node.SetKey(-2);
  EXPECT_FALSE(node.IsValid());
  // Key and name are fine here; the 0 as fourth argument alone makes the group invalid.
  EXPECT_FALSE(CBaseFoodGroupInfo(5, QStringLiteral("x"), false, 0).IsValid());
  EXPECT_TRUE(CBaseFoodGroupInfo(5, QStringLiteral("x"), false, 6).IsValid());

  CHACCPInfo point;
  EXPECT_EQ(point.GetHACCPtxtID(), -1);
  EXPECT_FALSE(point.IsValid());
  point.SetName(QStringLiteral("Cooling"));
  point.SetHACCPType(2);
  EXPECT_TRUE(point.IsValid());
  point.SetKey(0);
  EXPECT_TRUE(point.IsValid());
  point.SetKey(-2);
  EXPECT_FALSE(point.IsValid());
  // The key is put back to a valid one so that only type 3 can make the check fail.
  point.SetKey(1);
  point.SetHACCPType(3);
  EXPECT_FALSE(point.IsValid());
}

TEST(ReferenceRecords, ChildrenOnlyUnderHeadings) {
  CBaseFoodGroupInfo folder(1, QStringLiteral("Folder"), true, 1);
  CBaseFoodGroupInfo group(2, QStringLiteral("Group"), false, 1);
  EXPECT_TRUE(folder.AddChild(std::make_unique<CBaseFoodGroupInfo>(3, QStringLiteral("A"), false, 1)));
  EXPECT_FALSE(group.AddChild(std::make_unique<CBaseFoodGroupInfo>(4, QStringLiteral("B"), false, 1)));
  EXPECT_EQ(folder.GetChildCount(), 1);
  EXPECT_EQ(group.GetChildCount(), 0);
  EXPECT_EQ(folder.GetChild(1), nullptr);

  CHACCPInfo haccpFolder(1, QStringLiteral("Cooking"), true, 1), leaf(2, QStringLiteral("Poultry"), false, 1);
  // This AddChild is checked through the child list: a record that is no heading stays without
  // children.
  leaf.AddChild(haccpFolder);
  EXPECT_TRUE(leaf.GetChildren().empty());
  haccpFolder.AddChild(leaf);
  // Filled beforehand to show that a GetChild with an index past the end leaves the output record
  // untouched.
  CHACCPInfo out(9, QStringLiteral("kept"), false, 1);
  EXPECT_FALSE(haccpFolder.GetChild(1, out));
  EXPECT_EQ(out.GetName(), QStringLiteral("kept"));
  ASSERT_TRUE(haccpFolder.GetChild(0, out));
  EXPECT_EQ(out.GetKey(), 2);
  // Copies carry the whole subtree.
  CHACCPInfo copy = haccpFolder;
  copy.GetChildren()[0].SetName(QStringLiteral("changed"));
  EXPECT_EQ(haccpFolder.GetChildren()[0].GetName(), QStringLiteral("Poultry"));
}

TEST(ReferenceRecords, FieldInfoNutrientKeys) {
  // Keys up to 9999, negative ones included, stand for themselves, as do user keys from 2000001.
  // Between them an offset is taken off: 20129 gives 129 and 40018 gives 18. Keys such as 10000,
  // 50129 and 2000000 name no nutrient.
  struct Case {
    int fieldKey;
    bool nutrient;
    int nutrientKey;
  } cases[] = {{205, true, 205},   {-4, true, -4},       {9999, true, 9999},      {10000, false, -1},
               {20129, true, 129}, {30129, true, 129},   {40018, true, 18},       {50129, false, -1},
               {65000, false, -1}, {2000000, false, -1}, {2000001, true, 2000001}};
  for (const Case& c : cases) {
    // A value that no case expects, so a refused field is seen to write -1 rather than leave the
    // key as it was.
    int key = 77;
    EXPECT_EQ(CVDFieldInfo(c.fieldKey, QString(), 0, 0).GetNutrientKey(key), c.nutrient) << c.fieldKey;
    EXPECT_EQ(key, c.nutrientKey) << c.fieldKey;
  }
  int key = 0;
  EXPECT_FALSE(CVDFieldInfo(20129, QString(), 0, 5).GetLabelDVNutrientKey(key));
  EXPECT_EQ(key, -1);
  EXPECT_TRUE(CVDFieldInfo(2000001, QString(), 0, 1).IsUserNutrientField());
  const CVDFieldInfo undefined = CVDFieldInfo::Undefined();
  EXPECT_EQ(undefined.GetFieldKey(), 0);
  EXPECT_EQ(undefined.GetFieldDesc(), QStringLiteral("Undefined"));
  EXPECT_EQ(CVDFieldInfo().GetFieldKey(), -1);
}

TEST(ApplicationTexts, AddFindAndGetOrAdd) {
  CApplicationTextList list;
  EXPECT_FALSE(list.IsValid());
  EXPECT_TRUE(list.Add(std::make_unique<CApplicationText>(5, QStringLiteral("first"))));
  EXPECT_TRUE(list.Add(std::make_unique<CApplicationText>(5, QStringLiteral("second"))));
  // Only the pair of key and text must be unique: key 5 may carry two texts, but not "first"
  // twice.
  EXPECT_FALSE(list.Add(std::make_unique<CApplicationText>(5, QStringLiteral("first"))));
  EXPECT_EQ(list.GetCount(), 2);
  EXPECT_EQ(list.GetOrAdd(5)->GetText(), QStringLiteral("first"));
  // A missing key is added with a single blank as its text, and asking again returns the same
  // entry.
  CApplicationText* added = list.GetOrAdd(9);
  EXPECT_EQ(added->GetText(), QStringLiteral(" "));
  EXPECT_EQ(list.GetOrAdd(9), added);
  EXPECT_EQ(list.GetCount(), 3);
  EXPECT_TRUE(list.IsValid());
  list.Add(std::make_unique<CApplicationText>(-1, QStringLiteral("x")));
  EXPECT_FALSE(list.IsValid());
}

TEST(ClaimGroups, GroupOfAClaimForANutrient) {
  CNutrientContentClaimGroups groups;
  // Group 0 means that the claim belongs to no group for that nutrient. Claim 103 shows the
  // dependence: group 3 for nutrient 0, none for 17.
  struct Case {
    int claim, nutrient, group;
  } cases[] = {{6, 17, 0},   {7, 17, 1},   {59, 17, 2}, {150, 60, 0}, {151, 60, 4}, {156, 60, 4},
               {202, 60, 5}, {12, 6, 1},   {52, 6, 0},  {251, 37, 6}, {353, 37, 8}, {301, 53, 7},
               {103, 0, 3},  {103, 17, 0}, {11, 60, 1}, {250, 0, 0},  {999, 37, 0}};
  for (const Case& c : cases)
    EXPECT_EQ(groups.GetClaimGroup(c.claim, c.nutrient), c.group) << c.claim << " for " << c.nutrient;
}

TEST(ClaimGroups, ClaimsAGroupOffers) {
  CNutrientContentClaimGroups groups;
  CLongVector keys;
  // Claim 6 belongs to no group of total fat, yet the free list offers it.
  EXPECT_TRUE(groups.GetGroupClaimIds({}, 1, 17, keys));
  EXPECT_EQ(keys.ToString(), QStringLiteral("2,1,3,4,5,6,7,8,9,10"));

  // GetGroupClaimIds appends to the vector, so it is emptied before each independent check.
  keys.Clear();
  groups.GetGroupClaimIds({.veryLow = true}, 2, 60, keys);
  EXPECT_EQ(keys.ToString(), QStringLiteral("52,57,54,55,50,51"));
  keys.Clear();
  groups.GetGroupClaimIds({.veryLow = false}, 2, 60, keys);
  EXPECT_EQ(keys.GetCount(), 4);

  keys.Clear();
  groups.GetGroupClaimIds({.half = true}, 5, 60, keys);
  // Claim 156 is offered by group 5 here although GetClaimGroup places it in group 4 for the same
  // nutrient.
  EXPECT_EQ(keys.ToString(), QStringLiteral("152,155,156,201,202,203"));

  // Groups 1 to 5 offer nothing for a vitamin; each key is added once.
  keys.Clear();
  for (int g = 1; g <= 5; ++g) EXPECT_FALSE(groups.GetGroupClaimIds({}, g, 37, keys));
  EXPECT_TRUE(groups.GetGroupClaimIds({}, 8, 37, keys));
  // The second call adds nothing yet still returns true: the result tells that the group has
  // claims, not that keys were added.
  EXPECT_TRUE(groups.GetGroupClaimIds({}, 8, 37, keys));
  EXPECT_EQ(keys.ToString(), QStringLiteral("350,351,352,353,354,355"));
}
