// What the HACCP, Groups and Allergens pages offer for the selected entry, the records their
// New commands start from, and the Groups page under a login's role permissions.
#include <gtest/gtest.h>

#include "app/AppTestSupport.h"
#include "app/GroupSecurity.h"
#include "app/MaintenanceButtons.h"
#include "database/PersistLogins.h"
#include "database/PersistSecurity.h"
#include "reference/GroupInfo.h"
#include "reference/HACCPInfo.h"
#include "reference/ReferenceLookups.h"
#include "support/DbTest.h"
#include "support/TestRoles.h"

namespace {

// Maker's folder Databases (200000, type 2) with a user folder (2000100) and a user group
// (2000101); maker's Food Groups (210000, type 1) with a user group (2000300); a user group
// of type 2 without any permission row (2000200).
class GroupTreeFixture {
 public:
  GroupTreeFixture() {
    ClearBaseFoodGroupTree(true);
    auto databases = Group(200000, "Databases", true, 2);
    auto mine = Group(2000100, "Our databases", true, 2);
    mine->AddChild(Group(2000101, "Kitchen", false, 2));
    databases->AddChild(std::move(mine));
    databases->AddChild(Group(2000200, "Bakery", false, 2));
    auto food = Group(210000, "Food Groups", true, 1);
    food->AddChild(Group(2000300, "Fruit", false, 1));
    GetBaseFoodGroupTree().push_back(std::move(databases));
    GetBaseFoodGroupTree().push_back(std::move(food));
  }
  ~GroupTreeFixture() { ClearBaseFoodGroupTree(true); }
};

const CMaintenanceButtons kNone{};
const CMaintenanceButtons kNewOnly{true, false, false};
const CMaintenanceButtons kEditRemove{false, true, true};
const CMaintenanceButtons kAll{true, true, true};

}  // namespace

TEST(MaintenanceButtons, HACCPEntriesByKeyAndKind) {
  GetHACCPTree().clear();
  CHACCPInfo makers(2, QStringLiteral("Critical Control Points"), true, 1);
  CHACCPInfo folder(2000100, QStringLiteral("Our checks"), true, 1);
  folder.AddChild(CHACCPInfo(2000101, QStringLiteral("Probe"), false, 1));
  makers.AddChild(folder);
  makers.AddChild(CHACCPInfo(21, QStringLiteral("Cook poultry"), false, 1));
  GetHACCPTree().push_back(makers);

  const struct {
    int key;
    CMaintenanceButtons buttons;
  } cases[] = {{0, kNone}, {2, kNewOnly}, {21, kNone}, {2000100, kAll}, {2000101, kEditRemove}, {1999999, kNone}};
  for (const auto& c : cases) EXPECT_EQ(maintenance::HACCPButtons(c.key), c.buttons) << c.key;

  // A new entry is of its folder's type; without the folder it keeps type 0.
  CHACCPInfo point = maintenance::NewHACCPRecord(QStringLiteral("Chill"), false, 2000100);
  EXPECT_EQ(point.GetHACCPType(), 1);
  EXPECT_FALSE(point.IsHeading());
  EXPECT_EQ(point.GetParentKey(), 2000100);
  EXPECT_EQ(point.GetKey(), -1);
  EXPECT_EQ(maintenance::NewHACCPRecord(QStringLiteral("Lost"), true, 77).GetHACCPType(), 0);
  GetHACCPTree().clear();
}

TEST(MaintenanceButtons, GroupsUnderSecurity) {
  GroupTreeFixture groups;
  CGroupSecurity security;
  security.SetDefaultLevel(CGroupSecurity::ReadOnly);
  security.SetLevel(2000100, CGroupSecurity::Full);
  security.SetLevel(2000101, CGroupSecurity::ReadOnly);
  security.SetLevel(2000300, CGroupSecurity::Blocked);

  const struct {
    int key;
    bool enabled;
    bool permissionsRead;
    CMaintenanceButtons buttons;
  } cases[] = {
      {0, false, true, kNone},
      {200000, false, true, kNewOnly},
      {2000101, false, true, kEditRemove},  // security off: every user group
      {2000100, true, true, kAll},
      {2000101, true, true, kNone},        // read-only on a type-2 group
      {2000200, true, true, kNone},        // no row: the default level (read-only)
      {2000300, true, true, kEditRemove},  // type 1 is not governed
      {2000100, true, false, kNone},       // the permissions could not be read
      {210000, true, false, kNewOnly},
  };
  for (const auto& c : cases) {
    security.SetEnabled(c.enabled);
    EXPECT_EQ(maintenance::GroupButtons(c.key, security, c.permissionsRead), c.buttons)
        << c.key << " " << c.enabled << " " << c.permissionsRead;
  }

  CBaseFoodGroupInfo group;
  maintenance::SetUpNewGroup(group, QStringLiteral("Stews"), false, 2000100);
  EXPECT_EQ(group.GetGroupType(), 2);
  EXPECT_EQ(group.GetParentKey(), 2000100);
  EXPECT_FALSE(group.IsHeading());
}

TEST(MaintenanceButtons, AllergenEntries) {
  ClearAllergenGroupTree();
  auto allergens = Group(400000, "Allergens", true, 5);
  auto mine = Group(2000400, "Our allergens", true, 5);
  mine->AddChild(Group(2000401, "Lupin", false, 5));
  allergens->AddChild(std::move(mine));
  allergens->AddChild(Group(401, "Milk", false, 5));
  GetAllergenGroupTree().push_back(std::move(allergens));

  const struct {
    int key;
    CMaintenanceButtons buttons;
  } cases[] = {{0, kNone}, {400000, kNewOnly}, {401, kNone}, {2000400, kAll}, {2000401, kEditRemove}};
  for (const auto& c : cases) EXPECT_EQ(maintenance::AllergenButtons(c.key), c.buttons) << c.key;

  CBaseFoodGroupInfo allergen;
  maintenance::SetUpNewAllergen(allergen, QStringLiteral("Celery"), false, 400000);
  EXPECT_EQ(allergen.GetGroupType(), 5);
  ClearAllergenGroupTree();
}

class MaintenanceRolesTest : public DbTest {
 protected:
  TestRoles roles;  // dropped after the test's database
};

// A role's read-only permission on a type-2 group disables the buttons for its member; a type-1
// group is not restricted; a group without a row takes the default level. SQLite: security off.
TEST_P(MaintenanceRolesTest, TheLoginsRolesDecideTheGroupButtons) {
  GroupTreeFixture groups;
  auto c = Connect();
  auto exec = [&](const char* sql, const QVariantList& params = {}) {
    daxLayer::ExecuteSQLnoResults(c, QString::fromUtf8(sql), params);
  };
  const struct {
    int key, type, parent;
  } rows[] = {{2000100, 2, 0}, {2000101, 2, 2000100}, {2000200, 2, 0}, {2000300, 1, 0}};
  for (const auto& r : rows) {
    exec("INSERT INTO UBaseFoodGroupInfo (GroupKey, Name, IsHeading, GroupType) VALUES (?, ?, 0, ?)",
         {r.key, QStringLiteral("G%1").arg(r.key), r.type});
    if (r.parent) exec("INSERT INTO UBaseFoodGroupTree (ParentKey, ChildKey) VALUES (?, ?)", {r.parent, r.key});
  }
  daxLayer::ConnectionPtr session = c;
  if (IsPostgres()) {
    exec("UPDATE USecurity SET IsEnabled = 1, DefaultAccessLevel = 2");
    const QString login = roles.Name(QStringLiteral("Cook"));
    const QString reader = roles.Name(QStringLiteral("Readers"));
    QString error;
    ASSERT_EQ(CPersist::CreateSQLUserLogin(c, login, QStringLiteral("pw-cook"), error), 0) << error.toStdString();
    ASSERT_EQ(CPersist::AddRole(c, reader, error), 0) << error.toStdString();
    ASSERT_EQ(CPersist::AddUserToRole(c, login, reader, error), 0) << error.toStdString();
    ASSERT_EQ(CPersist::SaveGroupPermission(c, 2000100, reader, 1, error), 0) << error.toStdString();
    session = daxLayer::OpenConnection(AsLogin(Settings(), login));
    ASSERT_TRUE(session);
  }
  CGroupSecurity security;
  QString action, error;
  ASSERT_TRUE(security.Load(session, action, error)) << action.toStdString() << error.toStdString();
  EXPECT_EQ(security.IsEnabled(), IsPostgres());

  const CMaintenanceButtons restricted = IsPostgres() ? kNone : kEditRemove;
  EXPECT_EQ(maintenance::GroupButtons(2000101, security), restricted);
  EXPECT_EQ(maintenance::GroupButtons(2000100, security), IsPostgres() ? kNone : kAll);
  EXPECT_EQ(maintenance::GroupButtons(2000200, security), kEditRemove) << "no row: the default level (full)";
  EXPECT_EQ(maintenance::GroupButtons(2000300, security), kEditRemove) << "type 1 is not governed";
}

VARDOLIN_DB_TEST_SUITE(MaintenanceRolesTest);
