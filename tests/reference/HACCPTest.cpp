/*
 * Checks HACCP points, the trees they form and an item's selection of them against a test
 * database. Rows go in through SQL or SaveToDB and come back through LoadFromDB, LoadTree or the
 * shared tree that LoadPrimaryRecipeHACCPs fills, while direct row counts show what was really
 * written. A point is spread over three tables: its own row in URecipeHACCPInfo, its name in HACCP
 * and the link to its parent in URecipeHACCPTree. Low keys such as 2, 20 and 40 are rows the tests
 * expect to find already there.
 */
#include <gtest/gtest.h>

#include "RefTestSupport.h"
#include "reference/HACCPInfo.h"
#include "reference/ReferenceLoaders.h"
#include "reference/ReferenceLookups.h"
#include "reference/RemovedRows.h"
#include "support/DbTest.h"
#include "util/LongVector.h"

using daxLayer::ExecuteSQLnoResults;

class HACCPTest : public DbTest {};

// The data set's trees: type 1 below point 2 in process order, type 2 below point 1.
TEST_P(HACCPTest, TreesLoadInLinkOrder) {
  auto conn = Connect();
  CLongVector types;
  types.Add(1);
  types.Add(2);
  QString error;
  ASSERT_TRUE(kvb::LoadPrimaryRecipeHACCPs(conn, types, error)) << error.toStdString();
  // Loading the same types a second time must still leave two top points, not four.
  ASSERT_TRUE(kvb::LoadPrimaryRecipeHACCPs(conn, types, error));
  ASSERT_EQ(GetHACCPCount(), 2);
  const CHACCPInfo ccp = GetHACCPInfo(2);
  QStringList folders;
  for (const CHACCPInfo& c : ccp.GetChildren()) folders << c.GetName();
  // Sorting by name would put Cooking first, so Receiving at the front shows that the links set
  // the order.
  EXPECT_EQ(folders, (QStringList{"Receiving", "Cooking", "Cooling", "Holding", "Reheating"}));
  CHACCPInfo found;
  ASSERT_TRUE(FindHACCPInTree(21, GetHACCPTree(), found));
  EXPECT_EQ(found.GetParentKey(), 20);
  EXPECT_EQ(found.GetHACCPtxtID(), 1021);
  EXPECT_FALSE(FindHACCPInTree(999, GetHACCPTree(), found));
}

// Links that loop back (a point below itself, or below its own child) end the walk: the point
// that would repeat is left out instead of being read again without end.
TEST_P(HACCPTest, LinksThatLoopBackEndTheWalk) {
  auto conn = Connect();
  // Both points have a NULL text ID, so the load must also cope with points that have no name row.
  ExecuteSQLnoResults(conn, QStringLiteral("INSERT INTO URecipeHACCPInfo (HACCPKey, IsHeading, HACCPType, HACCPtxtID) "
                                           "VALUES (2000700, 1, 1, NULL), (2000701, 1, 1, NULL)"));
  // The walk goes 2, 2000700, 2000701. From there one link leads back to 2000700 and the other to
  // 2000701 itself; both are already on the path, so 2000701 ends up with no children.
  ExecuteSQLnoResults(conn, QStringLiteral("INSERT INTO URecipeHACCPTree (ParentKey, ChildKey) VALUES "
                                           "(2, 2000700), (2000700, 2000701), (2000701, 2000700), (2000701, 2000701)"));
  CLongVector types;
  types.Add(1);
  QString error;
  ASSERT_TRUE(kvb::LoadPrimaryRecipeHACCPs(conn, types, error)) << error.toStdString();
  CHACCPInfo a;
  ASSERT_TRUE(FindHACCPInTree(2000700, GetHACCPTree(), a));
  ASSERT_EQ(a.GetChildren().size(), 1u);
  EXPECT_EQ(a.GetChildren()[0].GetKey(), 2000701);
  EXPECT_TRUE(a.GetChildren()[0].GetChildren().empty());
}

TEST_P(HACCPTest, SavingPointsAndNames) {
  auto conn = Connect();
  QString error;
  // Key -1 marks a point that is not stored yet. SaveToDB then writes the name row, the point row
  // and the link, and puts the new keys, from 2000000 up, into the object.
  CHACCPInfo point(-1, QStringLiteral("Thaw in the refrigerator"), false, 1);
  point.SetParentKey(10);
  ASSERT_EQ(point.SaveToDB(conn, error), 0) << error.toStdString();
  EXPECT_GE(point.GetKey(), 2000000);
  EXPECT_GE(point.GetHACCPtxtID(), 2000000);
  EXPECT_EQ(CountRows(conn, QStringLiteral("SELECT * FROM HACCP WHERE HACCPtxtID = ?"), {point.GetHACCPtxtID()}), 1);
  EXPECT_EQ(CountRows(conn, QStringLiteral("SELECT * FROM URecipeHACCPTree WHERE ParentKey = 10 AND ChildKey = ?"),
                      {point.GetKey()}),
            1);

  // A new point cannot take a name in use, in any letter case; nothing is written.
  const int points = CountRows(conn, QStringLiteral("SELECT * FROM URecipeHACCPInfo"));
  CHACCPInfo twin(-1, QStringLiteral("THAW IN THE REFRIGERATOR"), false, 1);
  EXPECT_EQ(twin.SaveToDB(conn, error), 1);
  EXPECT_EQ(error, QStringLiteral("Duplicate HACCP name (key is less than 0)"));
  EXPECT_EQ(CountRows(conn, QStringLiteral("SELECT * FROM URecipeHACCPInfo")), points);

  // Renaming to another point's name is refused as well, and changes nothing.
  CHACCPInfo renamed = point;
  // Cooling is the name of stored point 30. The refusal carries the same text as for a new point,
  // although this key is a real one, so callers cannot tell the two cases apart by the message.
  renamed.SetName(QStringLiteral("Cooling"));
  EXPECT_EQ(renamed.SaveToDB(conn, error), 1);
  EXPECT_EQ(error, QStringLiteral("Duplicate HACCP name (key is less than 0)"));
  CHACCPInfo cooling;
  cooling.SetKey(30);
  ASSERT_EQ(cooling.LoadFromDB(conn, error), 0);
  EXPECT_EQ(cooling.GetName(), QStringLiteral("Cooling"));

  // Renaming to a new name links the point to a new name row; its type and heading stay.
  renamed = point;
  // Starting again from the saved point drops the refused name, so this save tests one valid
  // rename.
  renamed.SetName(QStringLiteral("Thaw below 41 F"));
  renamed.SetHACCPType(2);
  renamed.SetIsHeading(true);
  ASSERT_EQ(renamed.SaveToDB(conn, error), 0) << error.toStdString();
  EXPECT_NE(renamed.GetHACCPtxtID(), point.GetHACCPtxtID());
  CHACCPInfo reread;
  reread.SetKey(point.GetKey());
  ASSERT_EQ(reread.LoadFromDB(conn, error), 0);
  EXPECT_EQ(reread.GetName(), QStringLiteral("Thaw below 41 F"));
  EXPECT_EQ(reread.GetHACCPType(), 1);
  EXPECT_FALSE(reread.IsHeading());
  EXPECT_EQ(reread.GetParentKey(), 10);
  // The old name row outlives the rename: the point is linked to another row, and the first one is
  // neither overwritten nor deleted.
  EXPECT_EQ(CountRows(conn, QStringLiteral("SELECT * FROM HACCP WHERE HACCPtxtID = ?"), {point.GetHACCPtxtID()}), 1);

  // A point without a parent gets no link.
  CHACCPInfo top(-1, QStringLiteral("Top"), true, 2);
  ASSERT_EQ(top.SaveToDB(conn, error), 0);
  EXPECT_EQ(CountRows(conn, QStringLiteral("SELECT * FROM URecipeHACCPTree WHERE ChildKey = ?"), {top.GetKey()}), 0);
}

TEST_P(HACCPTest, LoadingKeepsApostrophesOfTheTree) {
  auto conn = Connect();
  // In SQL each doubled apostrophe stands for one, so the four written here store two: Chef''s
  // check.
  ExecuteSQLnoResults(conn, QStringLiteral("INSERT INTO HACCP (HACCPtxtID, Name) VALUES (5000, 'Chef''''s check')"));
  ExecuteSQLnoResults(conn, QStringLiteral("INSERT INTO URecipeHACCPInfo (HACCPKey, IsHeading, HACCPType, HACCPtxtID) "
                                           "VALUES (500, 0, 1, 5000)"));
  ExecuteSQLnoResults(conn, QStringLiteral("INSERT INTO URecipeHACCPTree (ParentKey, ChildKey) VALUES (40, 500)"));
  CHACCPInfo point;
  point.SetKey(500);
  QString error;
  ASSERT_EQ(point.LoadFromDB(conn, error), 0);
  // LoadFromDB turns the stored pair of apostrophes into one, while LoadTree below hands the pair
  // on unchanged. The same point can therefore show two different names, depending on how it was
  // read.
  EXPECT_EQ(point.GetName(), QStringLiteral("Chef's check"));
  CHACCPInfo holding(40, QStringLiteral("Holding"), true, 1);
  ASSERT_EQ(holding.LoadTree(conn, 1, error), 0);
  // Holding has two points of its own; the one linked above comes third, at index 2.
  ASSERT_EQ(holding.GetChildren().size(), 3u);
  EXPECT_EQ(holding.GetChildren()[2].GetName(), QStringLiteral("Chef''s check"));

  CHACCPInfo missing;
  missing.SetKey(12345);
  EXPECT_EQ(missing.LoadFromDB(conn, error), 1);
  EXPECT_TRUE(error.endsWith(QStringLiteral(" CHACCPInfo::LoadFromDB ")));
}

TEST_P(HACCPTest, RemovingAFolderLeavesItsChildrensLinks) {
  auto conn = Connect();
  CHACCPInfo cooking;
  cooking.SetKey(20);
  QString error;
  ASSERT_EQ(cooking.LoadFromDB(conn, error), 0);
  // Names the text row that has to go together with the point; its removal is checked below.
  cooking.SetHACCPtxtID(1020);
  ASSERT_EQ(cooking.RemoveFromDB(conn, error), 0);
  EXPECT_EQ(CountRows(conn, QStringLiteral("SELECT * FROM URecipeHACCPInfo WHERE HACCPKey = 20")), 0);
  EXPECT_EQ(CountRows(conn, QStringLiteral("SELECT * FROM HACCP WHERE HACCPtxtID = 1020")), 0);
  // Links are removed by child, not by parent, so the three below 20 remain without a parent row.
  EXPECT_EQ(CountRows(conn, QStringLiteral("SELECT * FROM URecipeHACCPTree WHERE ParentKey = 20")), 3);
}

TEST_P(HACCPTest, SelectionsAndTheirGroups) {
  auto conn = Connect();
  CSelectedHACCPsList list;
  QString error;
  // An item with no stored selection loads as an empty list and counts as success.
  ASSERT_EQ(list.LoadHACCPs(conn, 2000777, error), 0);
  EXPECT_EQ(list.GetCount(), 0);

  for (int key : {21, 41, 22, 99999, 2}) list.AddKey(key);
  list.AddKey(21);  // a key chosen twice is stored once
  // A point of no row, chosen since the selection was read, refuses the save and writes nothing.
  EXPECT_EQ(list.SaveHACCPs(conn, 2000777, error), removedrows::kNamesRemovedRow);
  EXPECT_EQ(error, QStringLiteral("Another user or program removed from the database what the item names: the "
                                  "HACCP point of key 99999."));
  // One unknown key blocks the whole save, so it has to leave the list before the other points can
  // be stored.
  list.RemoveKey(99999);
  ASSERT_EQ(list.SaveHACCPs(conn, 2000777, error), 0) << error.toStdString();
  CSelectedHACCPsList loaded;
  ASSERT_EQ(loaded.LoadHACCPs(conn, 2000777, error), 0);
  // The list held 21, 41, 22, 2 and 21 again; the save wrote the four different keys.
  EXPECT_EQ(loaded.GetCount(), 4);
  // Adding a key makes the groups stale, and they stay so until BuildGroups runs.
  list.AddKey(99999);

  // Level 1: by the parent's name; the unknown point 99999 contributes nothing; a point at the
  // top has an empty heading.
  EXPECT_TRUE(list.AreGroupsStale());
  list.BuildGroups(conn);
  EXPECT_FALSE(list.AreGroupsStale());
  ASSERT_EQ(list.GetGroupCount(), 3);
  EXPECT_EQ(list.GetGroupHeading(0), QStringLiteral("Cooking : "));
  // The list in memory keeps the repeat that the save dropped: 21, 22 and 21 again all lie below
  // Cooking, which makes three items.
  EXPECT_EQ(list.GetGroupItemCount(0), 3);
  EXPECT_EQ(list.GetGroupItem(0, 1), QStringLiteral("Cook ground meat to 155 °F (68 °C) for 17 seconds"));
  EXPECT_EQ(list.GetGroupHeading(1), QStringLiteral("Holding : "));
  EXPECT_EQ(list.GetGroupHeading(2), QString());
  EXPECT_EQ(list.GetGroupItem(2, 0), QStringLiteral("Critical Control Points"));

  // The level is the number of ancestors named in the heading, the farthest first. The groups are
  // built again after each change of level.
  list.SetHeadingLevel(2);
  list.BuildGroups(conn);
  EXPECT_EQ(list.GetGroupHeading(0), QStringLiteral("Critical Control Points : Cooking : "));
  list.SetHeadingLevel(0);
  list.BuildGroups(conn);
  ASSERT_EQ(list.GetGroupCount(), 1);
  // Level 0 puts everything into one group: 21, 41, 22, 2 and the second 21 make five, and 99999
  // again adds nothing.
  EXPECT_EQ(list.GetGroupItemCount(0), 5);

  // Ten is the highest level accepted; the setter takes 11 as well, and only IsValid reports it.
  list.SetHeadingLevel(11);
  EXPECT_FALSE(list.IsValid());
  list.SetHeadingLevel(10);
  EXPECT_TRUE(list.IsValid());

  list.Clear();
  // Saving replaces the stored selection, so an empty list deletes the item's rows.
  ASSERT_EQ(list.SaveHACCPs(conn, 2000777, error), 0);
  EXPECT_EQ(CountRows(conn, QStringLiteral("SELECT * FROM BaseFoodHACCP WHERE PrimaryKey = 2000777")), 0);
}

VARDOLIN_DB_TEST_SUITE(HACCPTest);
