/*
 * Checks which keys a nutrient selection shows, flat or under category headings, which nutrients
 * are still on offer, and what name is displayed for a key. Categories are loaded from a created
 * database into a global list, and then each test works with a few made-up nutrients in another
 * global list. A selection accepts only keys that have a nutrient definition, so the definitions
 * must be stored before any key is added.
 */
#include <gtest/gtest.h>

#include "RefTestSupport.h"
#include "reference/NutrientSelection.h"
#include "reference/ReferenceLists.h"
#include "reference/ReferenceLoaders.h"
#include "support/DbTest.h"

namespace {
// Category and rank vary here because grouping and ordering are under test; the unit is needed
// only for display names.
CNutrientInfo Nutrient(int key, const char* name, int category, int rank, const char* unit = "") {
  CNutrientInfo n;
  n.Set(key, false, false, QString::fromUtf8(name), QString(), QString::fromUtf8(unit), category, rank);
  return n;
}
}  // namespace

// Categories come from a created database; the nutrients are made up for each test.
class NutrientSelectionTest : public DbTest {
 protected:
  void SetUp() override {
    DbTest::SetUp();
    // A skip or fatal failure in the base SetUp does not end this method by itself, so it has to
    // return before using the database.
    if (IsSkipped() || HasFatalFailure()) return;
    QString error;
    ASSERT_TRUE(kvb::LoadNutrientCategoryInfoList(Connect(), error)) << error.toStdString();
    ClearNutrientInfoList();
    // Alpha has rank 5 and Gamma rank 1 in the same category, so ordering by rank and ordering by
    // selection give different results.
    StoreNutrientInfo(Nutrient(A, "Alpha", 60001, 5));
    StoreNutrientInfo(Nutrient(B, "Beta", 60002, 1));
    StoreNutrientInfo(Nutrient(C, "Gamma", 60001, 1, "mg"));
    StoreNutrientInfo(Nutrient(D, "Delta", 60010, 1));
  }
  void TearDown() override {
    ClearNutrientInfoList();
    DbTest::TearDown();
  }
  static constexpr int A = 2000101, B = 2000102, C = 2000103, D = 2000104;
};

TEST_P(NutrientSelectionTest, KeysToViewByCategory) {
  CNutrientSelection selection;
  EXPECT_EQ(selection.GetCount(), 0);
  EXPECT_TRUE(selection.GetNutrientsToView(true, nullptr).IsEmpty());
  EXPECT_TRUE(selection.GetNutrientsToView(false, nullptr).IsEmpty());
  // A category key and a key without a definition are both passed over silently.
  selection.AddNutrient(60003);
  selection.AddNutrient(12345);
  EXPECT_EQ(selection.GetCount(), 0);

  for (int key : {A, B, C, D}) selection.AddNutrient(key);
  // The selection's order within a category, not the rank; 60010 is never shown by category.
  EXPECT_EQ(selection.GetNutrientsToView(true, nullptr), Keys({60001, A, C, 60002, B}));
  selection.SetMaxCount(1);
  // The leading run of one puts A above the headings; the remaining keys are grouped as before.
  EXPECT_EQ(selection.GetNutrientsToView(true, nullptr), Keys({A, 60001, C, 60002, B}));
  const CLongVector excluded = Keys({C, B});
  // Excluding C and B empties both categories, and a heading without rows is dropped. D shows up
  // only in the flat view.
  EXPECT_EQ(selection.GetNutrientsToView(true, &excluded), Keys({A}));
  EXPECT_EQ(selection.GetNutrientsToView(false, &excluded), Keys({A, D}));
  // A leading run longer than the selection stops at its end.
  selection.SetMaxCount(9);
  // All four keys fall in the leading run, so D appears even with categories on and no heading is
  // left.
  EXPECT_EQ(selection.GetNutrientsToView(true, nullptr), Keys({A, B, C, D}));

  CNutrientSelection unlimited(false);
  // A selection built with false takes no limit, so the count stays 0.
  unlimited.SetMaxCount(3);
  EXPECT_EQ(unlimited.GetMaxCount(), 0);
  unlimited.AddNutrient(C);
  // C is already there and is not repeated; the others follow in the source's order.
  unlimited.AddMissingFrom(selection);
  EXPECT_EQ(unlimited.GetKeysText(), QStringLiteral("%1,%2,%3,%4").arg(C).arg(A).arg(B).arg(D));
  EXPECT_TRUE(unlimited.IsValid());
}

TEST_P(NutrientSelectionTest, AvailableNutrients) {
  ClearNutrientInfoList();
  StoreNutrientInfo(Nutrient(A, "Zinc", 60001, 3));
  StoreNutrientInfo(Nutrient(B, "iron", 60001, 1));
  StoreNutrientInfo(Nutrient(C, "Calcium", 60002, 2));
  // Names compare without regard to case: Calcium, iron, Zinc. A case-sensitive order would put
  // iron last.
  EXPECT_EQ(GetAvailableNutrientKeys({.GroupByCategory = false, .Ascending = true}, nullptr, nullptr), Keys({C, B, A}));
  EXPECT_EQ(GetAvailableNutrientKeys({.GroupByCategory = false, .Ascending = false}, nullptr, nullptr),
            Keys({A, B, C}));
  EXPECT_EQ(GetAvailableNutrientKeys({.GroupByCategory = true}, nullptr, nullptr), Keys({60001, B, A, 60002, C}));

  CNutrientSelection selection;
  selection.AddNutrient(B);
  NutrientListSource source{&selection, nullptr};
  EXPECT_EQ(GetAvailableNutrientKeys({.Ascending = true}, &source, nullptr), Keys({C, A}));
  CLongVector listed = Keys({A});
  // ListedKeys takes the place of the selection: A is now left out and B is on offer again, while
  // C falls to the exclusion.
  source.ListedKeys = &listed;
  const CLongVector excluded = Keys({C});
  EXPECT_EQ(GetAvailableNutrientKeys({.Ascending = true}, &source, &excluded), Keys({B}));
}

TEST_P(NutrientSelectionTest, DisplayNames) {
  CNutrientInfo info = Nutrient(1, "kept", 0, 0);
  // A category key leaves the passed record as it was; the nutrient key below fills it, and a null
  // record is accepted.
  EXPECT_EQ(GetNutrientDisplayName(60001, true, &info), QStringLiteral("Energy"));
  EXPECT_EQ(info.GetName(), QStringLiteral("kept"));
  EXPECT_EQ(GetNutrientDisplayName(C, true, &info), QStringLiteral("Gamma (mg)"));
  EXPECT_EQ(GetNutrientDisplayName(C, false, nullptr), QStringLiteral("Gamma"));
  EXPECT_EQ(info.GetNutrientKey(), C);
  EXPECT_TRUE(IsNutrientCategoryKey(60014));
  EXPECT_FALSE(IsNutrientCategoryKey(60000));
}

VARDOLIN_DB_TEST_SUITE(NutrientSelectionTest);
