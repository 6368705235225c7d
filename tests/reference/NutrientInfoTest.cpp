/*
 * Checks a single nutrient record and the shared in-memory list of them, without a database.
 * Records are built by the Nutrient helper, put in with StoreNutrientInfo and read back by key,
 * name or position. The fixture empties the list before and after each test because it outlives
 * them.
 */
#include <gtest/gtest.h>

#include "reference/NutrientInfo.h"
#include "reference/ReferenceLists.h"
#include "support/PrintQString.h"

namespace {
// Builds a record with both flags false and fixed groups, so that tests state only what they look
// at.
CNutrientInfo Nutrient(int key, const char* name, const char* abbreviation, const char* unit) {
  CNutrientInfo info;
  info.Set(key, false, false, QString::fromLatin1(name), QString::fromLatin1(abbreviation), QString::fromLatin1(unit),
           60002, 3);
  return info;
}

class NutrientInfoTest : public ::testing::Test {
 protected:
  void SetUp() override { ClearNutrientInfoList(); }
  void TearDown() override { ClearNutrientInfoList(); }
};
}  // namespace

TEST_F(NutrientInfoTest, DefaultsAndValidity) {
  CNutrientInfo none;
  EXPECT_EQ(none.GetNutrientKey(), -1);
  EXPECT_EQ(none.GetPrimaryGroup(), 60000);
  EXPECT_EQ(none.GetSecondaryGroup(), 0);
  EXPECT_FALSE(none.IsCalculated());
  EXPECT_TRUE(none.IsUserCreated());
  EXPECT_FALSE(none.IsValid());
  // Validity hangs on the key: -1 means none, while 0 is a real key.
  none.SetNutrientKey(0);
  EXPECT_TRUE(none.IsValid());
}

TEST_F(NutrientInfoTest, KeysOf1015And1016AreAlwaysCalculated) {
  CNutrientInfo info = Nutrient(1016, "Net carbohydrate", "Net carb", "g");
  EXPECT_TRUE(info.IsCalculated());
  info.SetNutrientKey(1015);
  EXPECT_TRUE(info.IsCalculated());
  // The flag was never set, only implied by the key, so leaving 1015 for 1014 turns it off again.
  info.SetNutrientKey(1014);
  EXPECT_FALSE(info.IsCalculated());
  info.SetIsCalculated(true);
  EXPECT_TRUE(info.IsCalculated());
}

TEST_F(NutrientInfoTest, ResetKeepsUnitAndFlags) {
  CNutrientInfo info = Nutrient(401, "Vitamin C", "Vit C", "g");
  info.SetIsCalculated(true);
  // A reset record is not the same as a new one: it keeps its unit and both flags. A new record
  // counts as user created, but this one was built with that flag false and stays so.
  info.Reset();
  EXPECT_EQ(info.GetNutrientKey(), -1);
  EXPECT_TRUE(info.GetName().isEmpty());
  EXPECT_TRUE(info.GetAbbreviatedName().isEmpty());
  EXPECT_EQ(info.GetPrimaryGroup(), 60000);
  EXPECT_EQ(info.GetSecondaryGroup(), 0);
  EXPECT_EQ(info.GetUnitOfMeasure(), QStringLiteral("g"));
  EXPECT_TRUE(info.IsCalculated());
  EXPECT_FALSE(info.IsUserCreated());
}

TEST_F(NutrientInfoTest, NamesWithUnitAndComparisons) {
  CNutrientInfo c = Nutrient(401, "Vitamin C", "Vit C", "mg");
  EXPECT_EQ(c.GetNameWithUnit(), QStringLiteral("Vitamin C (mg)"));
  EXPECT_EQ(c.GetAbbreviatedNameWithUnit(), QStringLiteral("Vit C (mg)"));
  // Without a unit the brackets are left out as well.
  c.SetUnitOfMeasure(QString());
  EXPECT_EQ(c.GetNameWithUnit(), QStringLiteral("Vitamin C"));

  CNutrientInfo lower = Nutrient(402, "vitamin c", "", "");
  EXPECT_TRUE(c.HasSameName(lower));
  // The order is strict: names that differ only in case are equal, so neither comes before the
  // other.
  EXPECT_FALSE(c.IsNameBefore(lower));
  // By character code V (86) precedes c (99), so calcium comes first only because case is ignored.
  EXPECT_TRUE(Nutrient(1, "calcium", "", "").IsNameBefore(c));
}

TEST_F(NutrientInfoTest, ColumnTitles) {
  StoreNutrientInfo(Nutrient(401, "Vitamin C", "Vit C", "mg"));
  StoreNutrientInfo(Nutrient(1001, "Weight", "Wt", ""));
  // The second argument chooses the abbreviated name; the unit is added in both forms.
  EXPECT_EQ(GetNutrientColumnTitle(401, false), QStringLiteral("Vitamin C (mg)"));
  EXPECT_EQ(GetNutrientColumnTitle(401, true), QStringLiteral("Vit C (mg)"));
  EXPECT_EQ(GetNutrientColumnTitle(1001, true), QStringLiteral("Wt"));
  EXPECT_TRUE(GetNutrientColumnTitle(999, false).isEmpty());
}

TEST_F(NutrientInfoTest, NutrientListLookups) {
  EXPECT_TRUE(StoreNutrientInfo(Nutrient(401, "Vitamin C", "Vit C", "mg")));
  // Key 0 is an ordinary nutrient here, which is why a failed lookup answers with key -1 and not
  // 0.
  EXPECT_TRUE(StoreNutrientInfo(Nutrient(0, "Energy", "Energy", "kcal")));
  EXPECT_FALSE(StoreNutrientInfo(Nutrient(401, "Other", "", "")));  // the first record stays
  EXPECT_EQ(GetNutrientCount(), 2);
  EXPECT_EQ(GetNutrientInfo(401).GetName(), QStringLiteral("Vitamin C"));
  EXPECT_EQ(GetNutrientInfo(5).GetNutrientKey(), -1);
  EXPECT_TRUE(HasNutrientInfo(0));
  EXPECT_FALSE(HasNutrientInfo(5));
  EXPECT_EQ(GetNutrientInfoAt(0).GetNutrientKey(), 0);
  EXPECT_EQ(GetNutrientInfoAt(1).GetNutrientKey(), 401);
  // Positions outside the list, past the end or negative, give the default record.
  EXPECT_EQ(GetNutrientInfoAt(2).GetNutrientKey(), -1);
  EXPECT_EQ(GetNutrientInfoAt(-1).GetNutrientKey(), -1);

  // Blanks around the name and letter case are ignored.
  EXPECT_EQ(GetNutrientInfoByName(QStringLiteral("  VITAMIN c ")).GetNutrientKey(), 401);
  const CNutrientInfo none = GetNutrientInfoByName(QStringLiteral("Vitamin D"));
  EXPECT_EQ(none.GetNutrientKey(), -1);
  EXPECT_TRUE(none.GetName().isEmpty());
  EXPECT_TRUE(none.GetUnitOfMeasure().isEmpty());  // nothing carried over from another nutrient
  EXPECT_EQ(GetNutrientInfoByName(QString()).GetNutrientKey(), -1);
}

// Places follow the keys' order whatever order the nutrients came in, and a cleared list has none.
TEST_F(NutrientInfoTest, PlacesFollowTheKeysAfterEveryStore) {
  // Covers a store at the front (100), in the middle (200) and at the end (500 and 600).
  const int stored[] = {300, 100, 500, 200, 600};
  for (const int key : stored) StoreNutrientInfo(Nutrient(key, "N", "", ""));
  const int expected[] = {100, 200, 300, 500, 600};
  for (int i = 0; i < 5; ++i) EXPECT_EQ(GetNutrientInfoAt(i).GetNutrientKey(), expected[i]) << i;
  ClearNutrientInfoList();
  EXPECT_EQ(GetNutrientInfoAt(0).GetNutrientKey(), -1);
  // After clearing, the new record takes place 0 and nothing of the former five shows behind it.
  StoreNutrientInfo(Nutrient(7, "N", "", ""));
  EXPECT_EQ(GetNutrientInfoAt(0).GetNutrientKey(), 7);
  EXPECT_EQ(GetNutrientInfoAt(1).GetNutrientKey(), -1);
}
