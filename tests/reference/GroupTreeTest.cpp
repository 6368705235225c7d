#include <gtest/gtest.h>

#include <tuple>
#include <utility>

#include "RefTestSupport.h"
#include "database/StatementsRun.h"
#include "reference/GroupInfo.h"
#include "reference/ReferenceLoaders.h"
#include "reference/ReferenceLookups.h"
#include "support/DbTest.h"
#include "util/LongVector.h"

using daxLayer::ExecuteSQLnoResults;

class GroupTreeTest : public DbTest {
 protected:
  void TearDown() override {
    ClearBaseFoodGroupTree(true);
    ClearAllergenGroupTree();
    DbTest::TearDown();
  }
};

TEST_P(GroupTreeTest, SavingNewAndExistingGroups) {
  auto conn = Connect();
  // A new group always gets a new key, whatever it carried, and its link below its parent.
  CBaseFoodGroupInfo group(5, QStringLiteral("Party Platters"), false, 1);
  group.SetParentKey(220000);
  QString error;
  ASSERT_EQ(group.SaveToDB(conn, error), 0) << error.toStdString();
  EXPECT_GE(group.GetKey(), 2000000);
  EXPECT_EQ(
      CountRows(conn, QStringLiteral("SELECT * FROM UBaseFoodGroupTree WHERE ParentKey = 220000 AND ChildKey = ?"),
                {group.GetKey()}),
      1);
  EXPECT_TRUE(CBaseFoodGroupInfo::GroupExists(conn, QStringLiteral("PARTY PLATTERS"), 1));
  EXPECT_FALSE(CBaseFoodGroupInfo::GroupExists(conn, QStringLiteral("Party Platters"), 3));

  // An existing group changes its name only: its type and heading flag stay as stored.
  group.SetName(QStringLiteral("Sweets and Desserts"));
  group.SetGroupType(3);
  group.SetIsHeading(true);
  ASSERT_EQ(group.SaveToDB(conn, error), 0) << error.toStdString();
  CBaseFoodGroupInfo loaded;
  loaded.SetKey(group.GetKey());
  ASSERT_EQ(loaded.LoadFromDB(conn, error), 0);
  EXPECT_EQ(loaded.GetName(), QStringLiteral("Sweets and Desserts"));
  EXPECT_EQ(loaded.GetGroupType(), 1);
  EXPECT_FALSE(loaded.IsHeading());
  EXPECT_EQ(loaded.GetParentKey(), 220000);
  EXPECT_EQ(CountRows(conn, QStringLiteral("SELECT * FROM UBaseFoodGroupTree WHERE ChildKey = ?"), {group.GetKey()}),
            1);

  // A name that the type already has is refused with the duplicate message.
  CBaseFoodGroupInfo twin(-1, QStringLiteral("sweets and desserts"), false, 1);
  EXPECT_EQ(twin.SaveToDB(conn, error), 2);
  EXPECT_TRUE(error.endsWith(QStringLiteral(" Saving group \"sweets and desserts\" failed. Group already exists.")))
      << error.toStdString();
}

TEST_P(GroupTreeTest, LoadingOneGroup) {
  auto conn = Connect();
  CBaseFoodGroupInfo root;
  root.SetKey(200000);
  QString error;
  // A group at the top of its tree loads with parent -1; the entry text stays.
  ASSERT_EQ(root.LoadFromDB(conn, error), 0) << error.toStdString();
  EXPECT_EQ(error, QStringLiteral("CBaseFoodGroupInfo::LoadFromDB "));
  EXPECT_EQ(root.GetName(), QStringLiteral("Databases"));
  EXPECT_EQ(root.GetParentKey(), -1);
  EXPECT_TRUE(root.IsHeading());

  CBaseFoodGroupInfo missing;
  missing.SetKey(1234567);
  error.clear();
  EXPECT_EQ(missing.LoadFromDB(conn, error), 1);
  EXPECT_TRUE(error.startsWith(QStringLiteral("CBaseFoodGroupInfo::LoadFromDB dax")));
}

TEST_P(GroupTreeTest, AllergenTextsAreAddedAndUpdatedNeverDeleted) {
  auto conn = Connect();
  CBaseFoodGroupInfo mustard(-1, QStringLiteral("Mustard"), false, 5);
  mustard.SetParentKey(600000);
  mustard.SetAllergenText(1, QStringLiteral("Mustard"));
  mustard.SetAllergenText(3, QStringLiteral("Mostaza"));
  QString error;
  ASSERT_EQ(mustard.SaveToDB(conn, error), 0) << error.toStdString();
  const QString sql = QStringLiteral("SELECT * FROM UAllergenText WHERE GroupKey = ?");
  EXPECT_EQ(CountRows(conn, sql, {mustard.GetKey()}), 2);
  mustard.SetAllergenText(2, QString());
  mustard.SetAllergenText(3, QStringLiteral("Mostaza blanca"));
  ASSERT_EQ(mustard.SaveToDB(conn, error), 0);
  EXPECT_EQ(CountRows(conn, sql, {mustard.GetKey()}), 2);
  QString spanish;
  GetAllergenText(conn, spanish, mustard.GetKey(), 3);
  EXPECT_EQ(spanish, QStringLiteral("Mostaza blanca"));
  GetAllergenText(conn, spanish, mustard.GetKey(), 2);
  EXPECT_EQ(spanish, QString());

  // Removing a group takes its rows; a folder's children and their links stay.
  ASSERT_EQ(mustard.RemoveFromDB(conn, error), 0);
  EXPECT_EQ(CountRows(conn, sql, {mustard.GetKey()}), 0);
  EXPECT_EQ(CountRows(conn, QStringLiteral("SELECT * FROM UBaseFoodGroupInfo WHERE GroupKey = ?"), {mustard.GetKey()}),
            0);
  CBaseFoodGroupInfo folder;
  folder.SetKey(600000);
  ASSERT_EQ(folder.LoadFromDB(conn, error), 0);
  ASSERT_EQ(folder.RemoveFromDB(conn, error), 0);
  EXPECT_EQ(CountRows(conn, QStringLiteral("SELECT * FROM UBaseFoodGroupTree WHERE ParentKey = 600000")), 9);
}

TEST_P(GroupTreeTest, TreesSkipExcludedKeysAndDropChildrenOfGroups) {
  auto conn = Connect();
  // A group linked below a non-heading group is read but left out of the tree.
  ExecuteSQLnoResults(conn, QStringLiteral("INSERT INTO UBaseFoodGroupInfo (GroupKey, IsHeading, GroupType, Name) "
                                           "VALUES (2000500, 0, 1, 'Stray')"));
  ExecuteSQLnoResults(conn,
                      QStringLiteral("INSERT INTO UBaseFoodGroupTree (ParentKey, ChildKey) VALUES (101, 2000500)"));
  QString error;
  ASSERT_TRUE(kvb::LoadPrimaryBasefoodGroup(conn, Keys({2, 1}), Keys({220000}), error)) << error.toStdString();
  EXPECT_EQ(GetBaseFoodGroupCount(), 2);  // Databases, Food Groups; Recipe Categories excluded
  EXPECT_NE(FindRootBaseFoodGroup(200000), nullptr);
  EXPECT_EQ(FindRootBaseFoodGroup(220000), nullptr);
  EXPECT_EQ(LookupGroupInTree(GetBaseFoodGroupTree(), 130), nullptr);
  CBaseFoodGroupInfo* dairy = nullptr;
  ASSERT_TRUE(FindGroupInTree(101, GetBaseFoodGroupTree(), dairy));
  EXPECT_EQ(dairy->GetChildCount(), 0);
  EXPECT_EQ(LookupGroupInTree(GetBaseFoodGroupTree(), 2000500), nullptr);
  EXPECT_EQ(dairy->GetParentKey(), 210000);
}

// Links that loop back (a group below itself, or below its own child) end the walk: the group
// that would repeat is left out instead of being read again without end.
TEST_P(GroupTreeTest, LinksThatLoopBackEndTheWalk) {
  auto conn = Connect();
  ExecuteSQLnoResults(conn,
                      QStringLiteral("INSERT INTO UBaseFoodGroupInfo (GroupKey, IsHeading, GroupType, Name) VALUES "
                                     "(2000600, 1, 1, 'Loop Root'), (2000601, 1, 1, 'Loop A'), "
                                     "(2000602, 1, 1, 'Loop B')"));
  ExecuteSQLnoResults(conn, QStringLiteral("INSERT INTO UBaseFoodGroupTree (ParentKey, ChildKey) VALUES "
                                           "(2000600, 2000601), (2000601, 2000602), (2000602, 2000601), "
                                           "(2000602, 2000602)"));
  QString error;
  ASSERT_TRUE(kvb::LoadPrimaryBasefoodGroup(conn, Keys({1}), Keys({}), error)) << error.toStdString();
  CBaseFoodGroupInfo* a = nullptr;
  ASSERT_TRUE(FindGroupInTree(2000601, GetBaseFoodGroupTree(), a));
  ASSERT_EQ(a->GetChildCount(), 1);
  EXPECT_EQ(a->GetChild(0)->GetKey(), 2000602);
  EXPECT_EQ(a->GetChild(0)->GetChildCount(), 0);
}

// The same two lists load once; another order of the types loads again.
TEST_P(GroupTreeTest, RepeatedLoadWithTheSameListsTouchesNothing) {
  auto conn = Connect();
  QString error;
  ASSERT_TRUE(kvb::LoadPrimaryBasefoodGroup(conn, Keys({2, 1}), Keys({600000}), error));
  const int count = GetBaseFoodGroupCount();
  ExecuteSQLnoResults(conn, QStringLiteral("DELETE FROM UBaseFoodGroupTree"));
  ExecuteSQLnoResults(conn, QStringLiteral("DELETE FROM UBaseFoodGroupInfo"));
  error.clear();
  ASSERT_TRUE(kvb::LoadPrimaryBasefoodGroup(conn, Keys({2, 1}), Keys({600000}), error));
  EXPECT_EQ(GetBaseFoodGroupCount(), count);
  EXPECT_TRUE(error.isEmpty());
  ASSERT_TRUE(kvb::LoadPrimaryBasefoodGroup(conn, Keys({1, 2}), Keys({600000}), error));
  EXPECT_EQ(GetBaseFoodGroupCount(), 0);
  EXPECT_EQ(error, QStringLiteral("kvb::LoadPrimaryBasefoodGroup"));
}

// Reloading the allergen tree replaces it.
TEST_P(GroupTreeTest, AllergenReloadReplacesTheTree) {
  auto conn = Connect();
  QString error;
  ASSERT_TRUE(kvb::LoadPrimaryAllergenGroup(conn, Keys({5}), error));
  ASSERT_TRUE(kvb::LoadPrimaryAllergenGroup(conn, Keys({5}), error));
  EXPECT_EQ(GetAllergenGroupCount(), 1);
  std::vector<CBaseFoodGroupInfo*> allergens;
  CollectAllergenGroups(allergens, 600000);
  EXPECT_EQ(allergens.size(), 9u);
  AddAllergenGroup(nullptr);
  EXPECT_EQ(GetAllergenGroupCount(), 1);
}

// The allergen tree is read with a statement for each of its three tables (so that a table
// that cannot be read is named by its own statement) and made in memory: the groups below the
// top carry their names in the three statement languages, in the order of their names.
TEST_P(GroupTreeTest, TheAllergenTreeIsReadWithAStatementForEachTable) {
  auto conn = Connect();
  ExecuteSQLnoResults(conn, QStringLiteral("INSERT INTO UBaseFoodGroupInfo (GroupKey, IsHeading, GroupType, Name) "
                                           "VALUES (2000700, 0, 5, 'almonds')"));
  ExecuteSQLnoResults(conn,
                      QStringLiteral("INSERT INTO UBaseFoodGroupTree (ParentKey, ChildKey) VALUES (600000, 2000700)"));
  QString error;
  const qint64 before = daxLayer::StatementsRun();
  ASSERT_TRUE(kvb::LoadPrimaryAllergenGroup(conn, Keys({5}), error)) << error.toStdString();
  EXPECT_EQ(daxLayer::StatementsRun() - before, 3);
  ASSERT_EQ(GetAllergenGroupCount(), 1);
  const CBaseFoodGroupInfo* top = FindRootAllergenGroup(600000);
  ASSERT_NE(top, nullptr);
  EXPECT_EQ(top->GetAllergenText(1), QString());
  ASSERT_EQ(top->GetChildCount(), 10);
  const auto* almonds = static_cast<const CBaseFoodGroupInfo*>(top->GetChild(0));
  EXPECT_EQ(almonds->GetKey(), 2000700);  // before "Crustacean Shellfish": names compare without case
  EXPECT_EQ(almonds->GetParentKey(), 600000);
  EXPECT_EQ(almonds->GetAllergenText(1), QString());
  const auto* milk = static_cast<const CBaseFoodGroupInfo*>(LookupAllergenGroupInTree(GetAllergenGroupTree(), 401));
  ASSERT_NE(milk, nullptr);
  EXPECT_EQ(milk->GetAllergenText(1), QStringLiteral("Milk"));
  EXPECT_EQ(milk->GetAllergenText(2), QStringLiteral("Lait"));
  EXPECT_EQ(milk->GetAllergenText(3), QStringLiteral("Leche"));
}

// A group linked below two groups stands below each; a link back to a group above ends there
// instead of going round for ever.
TEST_P(GroupTreeTest, LinksBelowTwoParentsAndLoopsInTheAllergenTree) {
  auto conn = Connect();
  for (const auto& [key, heading, name] : {std::tuple{2000801, 1, "Loop A"}, {2000802, 1, "loop B"}, {2000803, 0, "Grain"}})
    ExecuteSQLnoResults(conn,
                        QStringLiteral("INSERT INTO UBaseFoodGroupInfo (GroupKey, IsHeading, GroupType, Name) "
                                       "VALUES (?, ?, 5, ?)"),
                        {key, heading, QString::fromLatin1(name)});
  for (const auto& [parent, child] : {std::pair{600000, 2000801}, {2000801, 2000802}, {2000802, 2000801},
                                      {2000801, 2000803}, {2000802, 2000803}})
    ExecuteSQLnoResults(conn, QStringLiteral("INSERT INTO UBaseFoodGroupTree (ParentKey, ChildKey) VALUES (?, ?)"),
                        {parent, child});
  QString error;
  ASSERT_TRUE(kvb::LoadPrimaryAllergenGroup(conn, Keys({5}), error)) << error.toStdString();
  ASSERT_EQ(GetAllergenGroupCount(), 1);
  const auto* a = static_cast<const CBaseFoodGroupInfo*>(LookupAllergenGroupInTree(GetAllergenGroupTree(), 2000801));
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->GetParentKey(), 600000);
  ASSERT_EQ(a->GetChildCount(), 2);
  EXPECT_EQ(a->GetChild(0)->GetKey(), 2000803);
  const auto* b = static_cast<const CBaseFoodGroupInfo*>(a->GetChild(1));
  EXPECT_EQ(b->GetKey(), 2000802);
  EXPECT_EQ(b->GetParentKey(), 2000801);
  ASSERT_EQ(b->GetChildCount(), 1);
  EXPECT_EQ(b->GetChild(0)->GetKey(), 2000803);
  EXPECT_EQ(static_cast<const CBaseFoodGroupInfo*>(b->GetChild(0))->GetParentKey(), 2000802);
}

VARDOLIN_DB_TEST_SUITE(GroupTreeTest);
