/*
 * Checks which items are reported as users of an item, of items whose name contains given words,
 * or of a nutrient. The fixture builds a small web of rows in which one item is reached by every
 * kind of use and another by none. The tests then compare the counts and names that the CPersist
 * functions return, and finally drop the view those queries read to see how a failure is reported.
 */
#include <gtest/gtest.h>

#include "PersistTestSupport.h"

using namespace persisttest;

// Apple (1001) is used by two recipes, a menu plan, a label, a person's meal and, as the
// substitute of a retired item, by that item; Pear (1002) by nothing.
class PersistItemsUsedTest : public PersistTest {
 protected:
  void SetUp() override {
    PersistTest::SetUp();
    if (IsSkipped()) return;
    c = Connect();
    AddBaseFood(c, 1001, QStringLiteral("Apple, raw"), 1);
    AddBaseFood(c, 1002, QStringLiteral("Pear 100%"), 1);
    AddBaseFood(c, 1003, QStringLiteral("Apple, retired"), 1);
    AddBaseFood(c, 2000001, QStringLiteral("Zesty pie"), 2);
    AddBaseFood(c, 2000002, QStringLiteral("apple crumble"), 2);
    AddBaseFood(c, 2000003, QStringLiteral("Week menu"), 4);
    AddBaseFood(c, 2000004, QStringLiteral("Pie label"), 18);
    AddBaseFood(c, 2000005, QStringLiteral("Ann Lee"), 3);
    // Runs on across both recipes, giving rows 1 to 4, because the key must be unique in the whole
    // table.
    int rowKey = 1;
    for (int recipe : {2000001, 2000002})
      for (int twice = 0; twice < 2; ++twice)  // one recipe holding the item twice still counts once
        Exec(c, "INSERT INTO RecipeItem (RecipeItemKey, RecipeKey, ItemKey, ItemYieldKey) VALUES (?, ?, 1001, 1)",
             {rowKey++, recipe});
    Exec(c, "INSERT INTO MenuPlanMealItem (MenuPlanMealItemKey, MenuPlanKey, ItemKey) VALUES (1, 2000003, 1001)");
    Exec(c, "INSERT INTO LabelItem (LabelItemKey, LabelKey, BaseFoodKey) VALUES (1, 2000004, 1001)");
    // The person is linked to the apple only through a chain: log 2000005 holds intake 50, intake
    // 50 holds meal 60, and meal 60 holds item 1001.
    Exec(c, "INSERT INTO DietLogItem (DietLogItemKey, DietLogKey, IntakeKey) VALUES (1, 2000005, 50)");
    Exec(c, "INSERT INTO IntakeItem (IntakeItemKey, IntakeKey, MealKey) VALUES (1, 50, 60)");
    Exec(c, "INSERT INTO MealItem (MealItemKey, MealKey, ItemKey) VALUES (1, 60, 1001)");
    Exec(c, "INSERT INTO BaseFoodSubstitutions (RetiredPrimaryKey, SubstitutePrimaryKey) VALUES (1003, 1001)");
  }
  daxLayer::ConnectionPtr c;
};

TEST_P(PersistItemsUsedTest, ItemUsersAreCountedAndNamedOnceEach) {
  int count = -1;
  QStringList names{QStringLiteral("already there")};
  EXPECT_EQ(CPersist::GetItemsUsingItem(c, count, names, 1001), 0);
  // Two recipes, the menu plan, the label, the person and the retired item make 6. The doubled
  // recipe rows add nothing, and the name already in the list is not counted.
  EXPECT_EQ(count, 6);
  // New names follow the existing entry and are sorted without regard to case, so "apple crumble"
  // stands before "Apple, retired".
  EXPECT_EQ(names, (QStringList{"already there", "Ann Lee", "apple crumble", "Apple, retired", "Pie label", "Week menu",
                                "Zesty pie"}));
  names.clear();
  EXPECT_EQ(CPersist::GetItemsUsingItem(c, count, names, 1002), 0);
  EXPECT_EQ(count, 0);
  EXPECT_TRUE(names.isEmpty());
}

// The words may come in any order and case, but all of them must occur in the name. Two empty
// words count nothing rather than everything. "retired" finds item 1003, which nobody uses, and
// "a%e" would find the apple only if the percent sign were a wildcard.
TEST_P(PersistItemsUsedTest, TextNamesTheUsedItemsWords) {
  struct Case {
    const char* c1;
    const char* c2;
    int expected;
  } cases[] = {{"apple", "", 6}, {"RAW", "apple", 6}, {"apple", "cooked", 0}, {"", "", 0},
               {"100%", "", 0},  {"pear", "", 0},     {"retired", "", 0},     {"a%e", "", 0}};
  for (const Case& k : cases) {
    int count = -1;
    EXPECT_EQ(
        CPersist::GetItemsUsingText(c, count, QString::fromUtf8(k.c1), QString::fromUtf8(k.c2), QString(), QString()),
        0);
    EXPECT_EQ(count, k.expected) << k.c1 << " " << k.c2;
  }
}

TEST_P(PersistItemsUsedTest, NutrientUsersAreTheItemsWithASupplementLine) {
  for (int item : {2000001, 2000004}) {
    Exec(c, "INSERT INTO SupplementLabel (SupplementLabelKey, PrimaryKey) VALUES (?, ?)", {item + 10, item});
    Exec(c,
         "INSERT INTO SupplementLabelItem (SupplementLabelItemKey, SupplementLabelKey, NutrientKey) VALUES (?, ?, 301)",
         {item + 20, item + 10});
  }
  int count = -1;
  QStringList names;
  EXPECT_EQ(CPersist::GetItemsUsingNutrient(c, count, names, 301), 0);
  EXPECT_EQ(count, 2);
  // Sorted here so that the check does not depend on the order in which the names arrive.
  names.sort();
  EXPECT_EQ(names, (QStringList{"Pie label", "Zesty pie"}));
  EXPECT_EQ(CPersist::GetItemsUsingNutrient(c, count, names, 999), 0);
  EXPECT_EQ(count, 0);
}

TEST_P(PersistItemsUsedTest, FailureGivesOneAndKeepsNoText) {
  Exec(c, "DROP VIEW vw_BaseFoodSearch");
  int count = 5;
  QStringList names;
  EXPECT_EQ(CPersist::GetItemsUsingItem(c, count, names, 1001), 1);
  EXPECT_EQ(CPersist::GetItemsUsingNutrient(c, count, names, 301), 1);
  // Neither failed call touched the count, so a caller must look at the return value before using
  // it.
  EXPECT_EQ(count, 5);
  EXPECT_EQ(daxLayer::TraceADOErrors(c), QStringLiteral("ADO Errors: 0\r\n"));  // reported and cleared
}

VARDOLIN_DB_TEST_SUITE(PersistItemsUsedTest);
