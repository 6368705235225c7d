/*
 * Runs CPersist's search and replace, its circular-reference check, group deletion and a few
 * base-food lookups against a database, and judges them by the rows left behind. SetUp opens one
 * connection and stores a small web of recipes, meals and one menu plan, which the replacement
 * tests then change through it. Results come back as an int code, as text in the caller's QString
 * and in output arguments. The code does not mean the same in every function, so the tests check
 * it together with text and rows. Some tests drop a table to force a database failure.
 */
#include <gtest/gtest.h>

#include "PersistTestSupport.h"

using namespace persisttest;
using CPersist::SearchReplaceItem;

namespace {
// Compared for exact equality, both for a recipe that would nest in itself and for a refused menu
// plan replacement.
const QString kCircular = QStringLiteral("This search and replace function would create a circular reference.");
}

// Ingredients A (1001) and B (1002); recipe R (2000001) holds A, recipe S (2000002) holds R,
// recipe T (2000003) holds A twice, recipe U (2000004) holds A in yield 2. Meals 60 and 61 hold
// A; menu plan 70 holds A.
class PersistBaseFoodTest : public PersistTest {
 protected:
  void SetUp() override {
    PersistTest::SetUp();
    // A skip raised in the base SetUp only returns from that function; without this check the code
    // below would still connect and insert.
    if (IsSkipped()) return;
    c = Connect();
    // One counter feeds both tables: the five recipe rows take keys 1 to 5 and the two meal rows 6
    // and 7.
    int row = 1;
    auto recipeItem = [&](int recipe, int item, int yield) {
      Exec(c,
           "INSERT INTO RecipeItem (RecipeItemKey, RecipeKey, ItemName, ItemTarqCode, ItemDataType, ItemYieldKey, "
           "ItemKey) "
           "VALUES (?, ?, 'old', 0, 1, ?, ?)",
           {row++, recipe, yield, item});
    };
    recipeItem(R, A, 1);
    recipeItem(S, R, 1);
    recipeItem(T, A, 1);
    recipeItem(T, A, 1);
    recipeItem(U, A, 2);
    for (int meal : {60, 61})
      Exec(c, "INSERT INTO MealItem (MealItemKey, MealKey, ItemName, ItemYieldKey, ItemKey) VALUES (?, ?, 'old', 1, ?)",
           {row++, meal, A});
    Exec(c,
         "INSERT INTO MenuPlanMealItem (MenuPlanMealItemKey, MenuPlanKey, ItemYieldKey, ItemKey) VALUES (1, 70, 1, ?)",
         {A});
  }
  // Counts rows holding the item whatever their yield, so A starts at 4 in RecipeItem: one in R,
  // two in T and one in U.
  int Rows(const char* table, int item) { return Count(c, QString::fromLatin1(table), "ItemKey=?", {item}); }
  // The braces fill name, tarq code, data type, yield key and item key in that order; swapping
  // yield and key would still compile, since both are ints.
  static SearchReplaceItem Item(int key, int yield, const char* name = "x", int type = 1) {
    return SearchReplaceItem{QString::fromUtf8(name), 77, type, yield, key};
  }

  static constexpr int A = 1001, B = 1002, R = 2000001, S = 2000002, T = 2000003, U = 2000004;
  daxLayer::ConnectionPtr c;
};

// Putting R in place of A would make R hold itself, and putting S there would make R hold S, which
// holds R. Both are refused with code 1, with the rows as they were and no transaction left open.
TEST_P(PersistBaseFoodTest, ReplacementThatWouldNestARecipeInItselfChangesNothing) {
  for (int replacing : {R, S}) {  // R holds A directly, S through R
    QString error;
    EXPECT_EQ(CPersist::SearchAndReplace(c, Item(A, 1), Item(replacing, 1, "Recipe", 2), error, 2, 0), 1);
    EXPECT_EQ(error, kCircular);
    EXPECT_EQ(Rows("RecipeItem", A), 4);
    EXPECT_EQ(c->TransactionLevel(), 0);
  }
  // The message is only added to an empty text.
  QString error = QStringLiteral("earlier");
  // The refusal shows in the code even when the text does not change, so a caller must test the
  // code.
  EXPECT_EQ(CPersist::SearchAndReplace(c, Item(A, 1), Item(R, 1), error, 2, 0), 1);
  EXPECT_EQ(error, QStringLiteral("earlier"));
}

// Kind 2 selects recipe rows, and a row matches on item key and yield together. For A in yield 1
// that gives 3: one row in R and two in T.
TEST_P(PersistBaseFoodTest, ReplacementRewritesEveryUseOfTheItemAndYield) {
  int count = -1;
  QString error;
  EXPECT_EQ(CPersist::GetReplacementCount(c, Item(A, 1), Item(B, 1), error, count, 2), 0);
  EXPECT_EQ(count, 3);
  // The apostrophe, the new tarq code and the new yield let the query below prove that these
  // columns were written, not just the key.
  EXPECT_EQ(CPersist::SearchAndReplace(c, Item(A, 1), SearchReplaceItem{QStringLiteral("Bob's pear"), 42, 1, 3, B},
                                       error, 2, 0),
            0);
  EXPECT_TRUE(error.isEmpty());
  EXPECT_EQ(Rows("RecipeItem", A), 1);  // U's row in yield 2 stays
  auto rs = daxLayer::ExecuteSQLwithResults(c,
                                            "SELECT * FROM RecipeItem WHERE ItemKey=? AND ItemName=? AND "
                                            "ItemTarqCode=42 AND ItemDataType=1 AND ItemYieldKey=3",
                                            {B, QStringLiteral("Bob's pear")});
  EXPECT_EQ(rs->RecordCount(), 3);
  EXPECT_EQ(Rows("MealItem", A), 2);  // recipes only
}

// The last argument narrows the replacement to one container, and 0 means all of them. T changes
// its two rows and leaves A in R and U. Kind 7 means meals, so 61 changes one row and the later 0
// takes the one left in meal 60.
TEST_P(PersistBaseFoodTest, ContainerKeyLimitsTheReplacement) {
  QString error;
  EXPECT_EQ(CPersist::SearchAndReplace(c, Item(A, 1), Item(B, 1), error, 2, T), 0);
  EXPECT_EQ(Count(c, "RecipeItem", "ItemKey=? AND RecipeKey=?", {B, T}), 2);
  EXPECT_EQ(Rows("RecipeItem", A), 2);
  EXPECT_EQ(CPersist::SearchAndReplace(c, Item(A, 1), Item(B, 1), error, 7, 61), 0);
  EXPECT_EQ(Count(c, "MealItem", "ItemKey=? AND MealKey=61", {B}), 1);
  EXPECT_EQ(Rows("MealItem", A), 1);
  EXPECT_EQ(CPersist::SearchAndReplace(c, Item(A, 1), Item(B, 1), error, 7, 0), 0);
  EXPECT_EQ(Rows("MealItem", A), 0);
  EXPECT_TRUE(error.isEmpty());
}

// Kind 4 counts the one row of plan 70, but a replacement there is refused with the circular text,
// although B is in no recipe. Counting with kind 3 returns 1 and sets no text.
TEST_P(PersistBaseFoodTest, MenuPlansAreCountedButNeverReplaced) {
  int count = -1;
  QString error;
  EXPECT_EQ(CPersist::GetReplacementCount(c, Item(A, 1), Item(B, 1), error, count, 4), 0);
  EXPECT_EQ(count, 1);
  EXPECT_EQ(CPersist::GetReplacementCount(c, Item(A, 1), Item(B, 1), error, count, 3), 1);
  EXPECT_TRUE(error.isEmpty());
  EXPECT_EQ(CPersist::SearchAndReplace(c, Item(A, 1), Item(B, 1), error, 4, 0), 1);
  EXPECT_EQ(error, kCircular);
  EXPECT_EQ(Rows("MenuPlanMealItem", A), 1);
}

// A cycle already stored (X holds Y, Y holds X) ends the walk instead of looping.
TEST_P(PersistBaseFoodTest, CircularCheckSurvivesAStoredCycle) {
  // Going up from 1005 leads to 2000011, then to 2000010, and from there back to 2000011.
  Exec(c,
       "INSERT INTO RecipeItem (RecipeItemKey, RecipeKey, ItemKey) VALUES (100, 2000010, 2000011), (101, 2000011, "
       "2000010), "
       "(102, 2000011, 1005)");
  QString error;
  // The codes run the other way round here: 1 means no cycle was found and 0 refuses. B is nowhere
  // above 1005, while 2000010 is.
  EXPECT_EQ(CPersist::CheckCircularReference(c, 1005, B, error, 2), 1);
  EXPECT_EQ(CPersist::CheckCircularReference(c, 1005, 2000010, error, 2), 0);
  EXPECT_EQ(CPersist::CheckCircularReference(c, 1005, 2000010, error, 3), 0);
  EXPECT_TRUE(error.isEmpty());
  // A failed query also gives 0, so a database error blocks the replacement; the text tells it
  // apart from a cycle.
  Exec(c, "DROP TABLE MealItem");
  EXPECT_EQ(CPersist::CheckCircularReference(c, A, B, error, 7), 0);
  EXPECT_TRUE(error.contains(QStringLiteral(" SearchAndReplaceADO Errors: 1\r\n"))) << error.toStdString();
}

// A group that still has a child is refused with nothing deleted. Once the leaf and its tree row
// are gone the same call on the parent succeeds, so a tree has to be deleted from the bottom up.
TEST_P(PersistBaseFoodTest, GroupWithSubgroupsIsRefusedAndALeafGoesWithItsRows) {
  // Each group gets seven rows over six tables, two of them in BaseFoodGroup, so total() starts at
  // 14 and falls to 7 with the leaf.
  auto addGroup = [&](int key, int parent) {
    Exec(c, "INSERT INTO UBaseFoodGroupInfo (GroupKey, Name, IsHeading, GroupType) VALUES (?, ?, 0, 1)",
         {key, QStringLiteral("G%1").arg(key)});
    Exec(c, "INSERT INTO UBaseFoodGroupTree (ParentKey, ChildKey) VALUES (?, ?)", {parent, key});
    Exec(c, "INSERT INTO BaseFoodGroup (PrimaryKey, GroupKey) VALUES (1001, ?), (1002, ?)", {key, key});
    Exec(c, "INSERT INTO DefaultSecurityGroup (GroupID, RoleName) VALUES (?, 'cooks')", {key});
    Exec(c, "INSERT INTO GroupPermissions (GroupId, RoleName, Permission) VALUES (?, 'cooks', 2)", {key});
    Exec(c, "INSERT INTO UAllergenText (GroupKey, LanguageEnum, Description) VALUES (?, 1, 'x')", {key});
  };
  addGroup(2000010, 0);
  addGroup(2000011, 2000010);
  // The rows of these groups (the reference data has groups of its own).
  const QList<QPair<QString, QString>> tables{{"UBaseFoodGroupInfo", "GroupKey"}, {"UBaseFoodGroupTree", "ChildKey"},
                                              {"BaseFoodGroup", "GroupKey"},      {"DefaultSecurityGroup", "GroupID"},
                                              {"GroupPermissions", "GroupId"},    {"UAllergenText", "GroupKey"}};
  auto total = [&] {
    int n = 0;
    for (const auto& [t, column] : tables) n += Count(c, t, column + QStringLiteral(" >= 2000010"));
    return n;
  };
  const int all = total();
  QString error;
  EXPECT_EQ(CPersist::DeleteGroupFromDB(c, 2000010, 1, error), 1);
  EXPECT_FALSE(error.isEmpty());
  EXPECT_EQ(total(), all);
  error.clear();
  EXPECT_EQ(CPersist::DeleteGroupFromDB(c, 2000011, 1, error), 0);
  EXPECT_TRUE(error.isEmpty());
  EXPECT_EQ(total() * 2, all);
  EXPECT_EQ(Count(c, "UBaseFoodGroupTree", "ChildKey=2000011"), 0);
  EXPECT_EQ(CPersist::DeleteGroupFromDB(c, 2000010, 1, error), 0);
  EXPECT_EQ(total(), 0);
}

TEST_P(PersistBaseFoodTest, GroupDeleteIsAllOrNothing) {
  Exec(c, "INSERT INTO BaseFoodGroup (PrimaryKey, GroupKey) VALUES (1001, 2000012)");
  Exec(c, "INSERT INTO UBaseFoodGroupInfo (GroupKey, Name, GroupType) VALUES (2000012, 'G', 1)");
  // The missing table makes one step of the delete fail; the BaseFoodGroup row must still be there
  // afterwards.
  Exec(c, "DROP TABLE UAllergenText");
  QString error;
  EXPECT_EQ(CPersist::DeleteGroupFromDB(c, 2000012, 1, error), 1);
  EXPECT_TRUE(error.contains(QStringLiteral(" DeleteGroupFromDBADO Errors: 1\r\n"))) << error.toStdString();
  EXPECT_EQ(Count(c, "BaseFoodGroup"), 1);
  EXPECT_EQ(c->TransactionLevel(), 0);
}

TEST_P(PersistBaseFoodTest, BaseFoodQuestions) {
  // SYSTEMTIME lists year, month, day of week, day and then the time, so this is 2 January 2023,
  // 03:04:05.006.
  const SYSTEMTIME created{2023, 1, 0, 2, 3, 4, 5, 6};
  const SYSTEMTIME modified{2024, 7, 0, 8, 9, 10, 11, 12};
  Exec(c,
       "INSERT INTO BaseFoodName (PrimaryKey, Description, TarqCode, CreateDate, ModifyDate) VALUES (1001, 'Apple', "
       "55, ?, ?)",
       {daxLayer::DateValue(created), daxLayer::DateValue(modified)});
  SYSTEMTIME date{};
  QString description = QStringLiteral("old");
  QString error;
  EXPECT_EQ(CPersist::GetBaseFoodModifyDate(c, 1001, date, description, error), 0);
  EXPECT_EQ(description, QStringLiteral("Apple"));
  EXPECT_EQ(date.wYear, 2024);
  EXPECT_EQ(date.wMilliseconds, 12);
  description = QStringLiteral("old");
  // An unknown key is no error: the code stays 0 and the description is emptied.
  EXPECT_EQ(CPersist::GetBaseFoodModifyDate(c, 9, date, description, error), 0);
  EXPECT_TRUE(description.isEmpty());

  CPersist::BaseFoodInfoRecord info;
  EXPECT_EQ(CPersist::GetBaseFoodInfo(c, 1001, info, error), 0);
  EXPECT_EQ(info.TarqCode, 55);
  EXPECT_EQ(info.CreateDate.wYear, 2023);

  Exec(c, "INSERT INTO BaseFoodSubstitutions (RetiredPrimaryKey, SubstitutePrimaryKey) VALUES (1001, 1002)");
  int substitute = 0;
  // Code 0 covers both outcomes, so the answer lies in the key: 0 for no substitute, 1002 for the
  // retired 1001.
  EXPECT_EQ(CPersist::HasSubstitute(c, 1003, substitute, error), 0);
  EXPECT_EQ(substitute, 0);
  EXPECT_EQ(CPersist::HasSubstitute(c, 1001, substitute, error), 0);
  EXPECT_EQ(substitute, 1002);

  QString login;
  EXPECT_EQ(CPersist::GetDatabaseUserName(c, login, error), 0);
  EXPECT_FALSE(login.isEmpty());
  EXPECT_EQ(login, c->LoginName());
  EXPECT_TRUE(error.isEmpty());
}

VARDOLIN_DB_TEST_SUITE(PersistBaseFoodTest);
