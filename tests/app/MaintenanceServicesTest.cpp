// The changes of the modify-database pages on both backends: each one transaction, subtrees
// removed children first and all or nothing, the group name check, and the allergen's
// descriptions and selected-allergens entry.
#include <gtest/gtest.h>

#include "app/MaintenanceServices.h"
#include "database/PersistBaseFood.h"
#include "database/PersistProcedures.h"
#include "reference/GroupInfo.h"
#include "reference/HACCPInfo.h"
#include "settings/Preferences.h"
#include "support/DbTest.h"

namespace {

// Returns the number of rows in the result set, so callers pass a plain SELECT; a COUNT(*) query
// would give 1 whatever the count. The params fill the ? marks in order.
int CountRows(const daxLayer::ConnectionPtr& conn, const QString& sql, const QVariantList& params = {}) {
  return daxLayer::ExecuteSQLwithResults(conn, sql, params)->RecordCount();
}

// Each test works on a single connection, used both by the service calls and by the queries that
// check them. Rows of a transaction left open would show up in those queries too, which is why the
// tests also look at TransactionLevel.
class MaintenanceServicesTest : public DbTest {
 protected:
  void SetUp() override {
    DbTest::SetUp();
    // A skip or fatal failure in the base SetUp returns only from that function, so it has to be
    // tested here before connecting.
    if (IsSkipped() || HasFatalFailure()) return;
    CPersist::RegisterPersistProcedures();
    conn = Connect();
  }
  void TearDown() override {
    conn.reset();
    DbTest::TearDown();
  }

  QString AllergenText(int key, int language) {
    QString text;
    GetAllergenText(conn, text, key, language);
    return text;
  }
  bool HACCPExists(int key) {
    // The key must match exactly one row; none or several both give false.
    return CountRows(conn, QStringLiteral("SELECT * FROM URecipeHACCPInfo WHERE HACCPKey = ?"), {key}) == 1;
  }
  bool GroupStored(int key) {
    return CountRows(conn, QStringLiteral("SELECT * FROM UBaseFoodGroupInfo WHERE GroupKey = ?"), {key}) == 1;
  }
  // A new user group (or folder) below the parent, saved through the service.
  std::unique_ptr<CBaseFoodGroupInfo> NewGroup(const char* name, bool heading, int type, int parent) {
    // Key -1 goes in for a group not yet stored. After the save, callers use GetKey() as the
    // stored key, for parents and for queries.
    auto group = std::make_unique<CBaseFoodGroupInfo>(-1, QString::fromUtf8(name), heading, type);
    group->SetParentKey(parent);
    const CMaintenanceResult result = maintenance::SaveGroup(conn, *group);
    // EXPECT rather than ASSERT, because the ASSERT macros return without a value and do not
    // compile in a function that returns a pointer.
    EXPECT_TRUE(result.Succeeded()) << result.reason.toStdString() << " " << result.details.toStdString();
    return group;
  }

  daxLayer::ConnectionPtr conn;
};

TEST_P(MaintenanceServicesTest, HACCPFolderAndPointAreSavedRenamedAndRemovedAsOneSubtree) {
  CHACCPInfo folder(-1, QStringLiteral("Our checks"), true, 1);
  folder.SetParentKey(10);
  ASSERT_TRUE(maintenance::SaveHACCP(conn, folder).Succeeded());
  CHACCPInfo point(-1, QStringLiteral("Probe the delivery"), false, 1);
  // The folder has to be saved first, since its key is needed here as the parent.
  point.SetParentKey(folder.GetKey());
  ASSERT_TRUE(maintenance::SaveHACCP(conn, point).Succeeded());
  EXPECT_EQ(conn->TransactionLevel(), 0);

  // The copy carries the stored key, so this save is an edit. The name is then read into a fresh
  // object, so it comes from the database and not from memory.
  CHACCPInfo renamed = point;
  renamed.SetName(QStringLiteral("Probe every delivery"));
  ASSERT_TRUE(maintenance::SaveHACCP(conn, renamed).Succeeded());
  CHACCPInfo reread;
  reread.SetKey(point.GetKey());
  QString error;
  ASSERT_EQ(reread.LoadFromDB(conn, error), 0);
  EXPECT_EQ(reread.GetName(), QStringLiteral("Probe every delivery"));

  // A duplicate name is refused with its own reason and writes nothing.
  CHACCPInfo twin(-1, QStringLiteral("Probe every delivery"), false, 1);
  twin.SetParentKey(folder.GetKey());
  const CMaintenanceResult duplicate = maintenance::SaveHACCP(conn, twin);
  EXPECT_FALSE(duplicate.Succeeded());
  EXPECT_EQ(duplicate.reason,
            QStringLiteral("Failed because there is possibly an existing HACCP in the database with the same name."));
  EXPECT_EQ(conn->TransactionLevel(), 0);

  // Attaching the child gives the folder object passed to RemoveHACCP both levels of the subtree.
  folder.AddChild(reread);
  // A failure on the child leaves everything in place, and the folder is never reached.
  std::vector<int> order;
  // The callback stands in for the removal of one entry. It really deletes the row and only then
  // reports 1, so the point can exist afterwards only if the delete was rolled back. A genuine
  // error returns earlier, without the "injected" text checked below.
  const CMaintenanceResult failed =
      maintenance::RemoveHACCP(conn, folder, [&](const daxLayer::ConnectionPtr& c, CHACCPInfo& r, QString& e) {
        order.push_back(r.GetKey());
        const int code = r.RemoveFromDB(c, e);
        if (code != 0) return code;
        e += QStringLiteral("injected");
        return 1;
      });
  EXPECT_FALSE(failed.Succeeded());
  EXPECT_TRUE(failed.details.contains(QStringLiteral("injected")));
  EXPECT_EQ(order, std::vector<int>{point.GetKey()});
  EXPECT_TRUE(HACCPExists(point.GetKey()));
  EXPECT_TRUE(HACCPExists(folder.GetKey()));
  EXPECT_EQ(conn->TransactionLevel(), 0);

  // The same folder object is used again, now with the service's own removal step.
  const CMaintenanceResult removed = maintenance::RemoveHACCP(conn, folder);
  ASSERT_TRUE(removed.Succeeded()) << removed.details.toStdString();
  EXPECT_FALSE(HACCPExists(point.GetKey()));
  EXPECT_FALSE(HACCPExists(folder.GetKey()));
  EXPECT_TRUE(HACCPExists(10)) << "the maker's parent stays";
}

TEST_P(MaintenanceServicesTest, GroupNamesAreCheckedWithinTheTypeAndTheGroupItselfIsLeftOut) {
  auto fruit = NewGroup("Fruit", false, 2, 0);
  // Counted with the first Fruit already stored; of the three attempts below only the type 1 group
  // adds a row, hence before + 1.
  const int before = CountRows(conn, QStringLiteral("SELECT * FROM UBaseFoodGroupInfo"));

  const struct {
    const char* name;
    int type;
    bool saved;
  } fresh[] = {{"Fruit", 2, false}, {"FRUIT", 2, false}, {"Fruit", 1, true}};
  for (const auto& c : fresh) {
    CBaseFoodGroupInfo group(-1, QString::fromUtf8(c.name), false, c.type);
    const CMaintenanceResult result = maintenance::SaveGroup(conn, group);
    EXPECT_EQ(result.Succeeded(), c.saved) << c.name << " " << c.type;
    if (!c.saved) {
      EXPECT_EQ(result.reason, QStringLiteral("Group already exists."));
      EXPECT_EQ(result.details,
                QStringLiteral("You're attempting to create a group which already exists in the database."));
    }
  }
  EXPECT_EQ(CountRows(conn, QStringLiteral("SELECT * FROM UBaseFoodGroupInfo")), before + 1);

  // An edit comes from the dialog as type 1; the check uses the stored type 2.
  auto vegetables = NewGroup("Vegetables", false, 2, 0);
  // The edits run in order on one stored group. Its own name passes, also in another case, and
  // Vegetables is taken by another type 2 group. Checking against type 1 would turn the results
  // round: "Fruit" would clash with the type 1 Fruit saved above, and "Vegetables" would be let
  // through.
  const struct {
    const char* name;
    bool saved;
  } edits[] = {{"Fruit", true}, {"fruit", true}, {"Vegetables", false}, {"Berries", true}};
  for (const auto& c : edits) {
    CBaseFoodGroupInfo edit(fruit->GetKey(), QString::fromUtf8(c.name), false, 1);
    EXPECT_EQ(maintenance::SaveGroup(conn, edit).Succeeded(), c.saved) << c.name;
  }
  CBaseFoodGroupInfo stored;
  stored.SetKey(fruit->GetKey());
  QString error;
  ASSERT_EQ(stored.LoadFromDB(conn, error), 0);
  EXPECT_EQ(stored.GetName(), QStringLiteral("Berries"));
  // The type 1 passed with the edits must not replace the stored type.
  EXPECT_EQ(stored.GetGroupType(), 2);

  // No connection: nothing is checked or written.
  CBaseFoodGroupInfo orphan(-1, QStringLiteral("Nuts"), false, 2);
  EXPECT_EQ(maintenance::SaveGroup(nullptr, orphan).reason, QStringLiteral("Failed to open the database connection."));
}

TEST_P(MaintenanceServicesTest, AGroupWithTwoLevelsBelowIsRemovedChildrenFirstOrNotAtAll) {
  auto top = NewGroup("Our groups", true, 2, 0);
  auto middle = NewGroup("Produce", true, 2, top->GetKey());
  auto leafA = NewGroup("Apples", false, 2, middle->GetKey());
  auto leafB = NewGroup("Pears", false, 2, middle->GetKey());
  // Keys are copied out before the moves below, which leave leafA, leafB and middle null.
  const std::vector<int> all{top->GetKey(), middle->GetKey(), leafA->GetKey(), leafB->GetKey()};
  const std::vector<int> bottomUp{leafA->GetKey(), leafB->GetKey(), middle->GetKey(), top->GetKey()};
  // The leaves go in while middle is still owned here; once it has moved into top, the pointer can
  // no longer be used.
  middle->AddChild(std::move(leafA));
  middle->AddChild(std::move(leafB));
  top->AddChild(std::move(middle));

  // Whichever removal fails, everything stays.
  for (std::size_t failAt = 0; failAt < bottomUp.size(); ++failAt) {
    std::vector<int> order;
    const CMaintenanceResult failed =
        maintenance::RemoveGroup(conn, *top, [&](const daxLayer::ConnectionPtr& c, int key, int type, QString& e) {
          order.push_back(key);
          const int code = CPersist::DeleteGroupFromDB(c, key, type, e);
          // The condition covers both tests: a real error or any other key returns code, and the
          // chosen key returns 3 after its row was deleted. With failAt = 2 both leaves return 0,
          // middle returns 3 and top is not reached, so order holds three keys.
          return code != 0 || key != bottomUp[failAt] ? code : 3;
        });
    EXPECT_EQ(failed.code, 3) << failAt;
    EXPECT_EQ(order, std::vector<int>(bottomUp.begin(), bottomUp.begin() + failAt + 1));
    for (int key : all) EXPECT_TRUE(GroupStored(key)) << failAt << " " << key;
    EXPECT_EQ(conn->TransactionLevel(), 0);
  }

  const CMaintenanceResult removed = maintenance::RemoveGroup(conn, *top);
  ASSERT_TRUE(removed.Succeeded()) << removed.details.toStdString();
  for (int key : all) EXPECT_FALSE(GroupStored(key)) << key;
  // Checks middle's links in both directions, to top as child and to the leaves as parent.
  EXPECT_EQ(CountRows(conn, QStringLiteral("SELECT * FROM UBaseFoodGroupTree WHERE ChildKey = ? OR ParentKey = ?"),
                      {all[1], all[1]}),
            0);
}

TEST_P(MaintenanceServicesTest, AllergenDescriptionsRoundTripAndTheKeyIsSelectedOnce) {
  CPreferences preferences;
  // Starting with one entry shows whether the save adds to the list or replaces it.
  preferences.SetSelectedAllergens(23, CLongVector(QStringLiteral("401")));
  CBaseFoodGroupInfo allergen(-1, QStringLiteral("Lupin"), false, 5);
  allergen.SetAllergenText(1, QStringLiteral("Lupin"));
  allergen.SetAllergenText(2, QStringLiteral("Lupin (fr)"));
  allergen.SetAllergenText(3, QStringLiteral("Altramuz"));
  ASSERT_TRUE(maintenance::SaveAllergen(conn, allergen, &preferences).Succeeded());

  const int key = allergen.GetKey();
  EXPECT_EQ(AllergenText(key, 2), QStringLiteral("Lupin (fr)"));
  EXPECT_EQ(AllergenText(key, 3), QStringLiteral("Altramuz"));

  // An edit that starts from the stored texts keeps those it does not change.
  CBaseFoodGroupInfo edit(allergen.GetKey(), QStringLiteral("Lupine"), false, 5);
  // The new object is built from key, name and type only, so the stored texts are copied in before
  // text 1 is changed.
  for (int language = 1; language <= 3; ++language) edit.SetAllergenText(language, AllergenText(key, language));
  edit.SetAllergenText(1, QStringLiteral("Lupine"));
  ASSERT_TRUE(maintenance::SaveAllergen(conn, edit, &preferences).Succeeded());
  CBaseFoodGroupInfo again;
  again.SetKey(key);
  QString error;
  ASSERT_EQ(again.LoadFromDB(conn, error), 0);
  EXPECT_EQ(again.GetName(), QStringLiteral("Lupine"));
  EXPECT_EQ(AllergenText(key, 1), QStringLiteral("Lupine"));
  EXPECT_EQ(AllergenText(key, 2), QStringLiteral("Lupin (fr)"));
  EXPECT_EQ(AllergenText(key, 3), QStringLiteral("Altramuz"));

  // Two saves with the same preferences must add the key once: 401 and the new key make 2, a
  // repeated entry would make 3.
  const CLongVector selected = preferences.GetSelectedAllergens(23);
  ASSERT_EQ(selected.GetCount(), 2);
  EXPECT_EQ(selected.GetAt(0), 401);
  EXPECT_EQ(selected.GetAt(1), allergen.GetKey());
}

}  // namespace

// TEST_P bodies run only when the suite is instantiated with parameters.
VARDOLIN_DB_TEST_SUITE(MaintenanceServicesTest);
