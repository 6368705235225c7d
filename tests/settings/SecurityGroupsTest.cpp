// The check of an item's groups against the security settings before a save, on both backends;
// on PostgreSQL as a login of the system that the test makes.
#include "settings/SecurityGroups.h"

#include <gtest/gtest.h>

#include "database/Persist.h"
#include "platform/Prompt.h"
#include "support/DbTest.h"
#include "support/TestRoles.h"

namespace {

const QString kNoSave = QStringLiteral("Database security settings will not allow the document to save.");

class SecurityGroupsTest : public DbTest {
 protected:
  void SetUp() override {
    DbTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    CPersist::RegisterPersistProcedures();
    c = Connect();
    // Secured groups 2000100 (security) and 2000101 (database), and an ingredient group.
    for (auto [key, type] : {std::pair{2000100, 4}, {2000101, 2}, {2000102, 1}, {2000103, 4}})
      Exec("INSERT INTO UBaseFoodGroupInfo (GroupKey, Name, IsHeading, GroupType) VALUES (?, ?, 0, ?)",
           {key, QStringLiteral("G%1").arg(key), type});
  }
  void TearDown() override {
    c.reset();
    DbTest::TearDown();
  }
  void Exec(const QString& sql, const QVariantList& values = {}) { daxLayer::ExecuteSQLnoResults(c, sql, values); }
  // A login of the system in a role of its own.
  void MakeCook(QString& login, QString& role) {
    login = roles.Name(QStringLiteral("Cook"));
    role = roles.Name(QStringLiteral("Cooks"));
    QString error;
    ASSERT_EQ(CPersist::CreateSQLUserLogin(c, login, QStringLiteral("pw"), error), 0) << error.toStdString();
    ASSERT_EQ(CPersist::AddRole(c, role, error), 0) << error.toStdString();
    ASSERT_EQ(CPersist::AddUserToRole(c, login, role, error), 0) << error.toStdString();
  }

  daxLayer::ConnectionPtr c;
  TestRoles roles;
  platform::HeadlessPromptService prompts{nullptr};
  platform::ScopedPromptService scoped{&prompts};
};

TEST_P(SecurityGroupsTest, NoConnectionAndSecurityOffLeaveTheListsAlone) {
  CLongVector groups(QStringLiteral("2000100,2000101"));
  CLongVector blocked;
  QString error = QStringLiteral("x ");
  EXPECT_FALSE(ValidateSecurityGroups(nullptr, 1, QStringLiteral("u"), groups, blocked, error));
  EXPECT_EQ(error, QStringLiteral("x No connection to database."));
  // SQLite has no security whatever its settings row says.
  Exec("UPDATE USecurity SET IsEnabled = ?, DefaultAccessLevel = 0", {IsPostgres() ? 0 : 1});
  error.clear();
  EXPECT_TRUE(ValidateSecurityGroups(c, 1, c->LoginName(), groups, blocked, error));
  EXPECT_EQ(groups.ToString(), QStringLiteral("2000100,2000101"));
  EXPECT_TRUE(blocked.IsEmpty());
  EXPECT_TRUE(error.isEmpty());
}

TEST_P(SecurityGroupsTest, BlockedGroupsLeaveAndDefaultGroupsJoin) {
  if (!IsPostgres()) GTEST_SKIP() << "PostgreSQL only: SQLite has no security";
  Exec("UPDATE USecurity SET IsEnabled = 1, DefaultAccessLevel = 1");
  QString login, role, error;
  ASSERT_NO_FATAL_FAILURE(MakeCook(login, role));
  ASSERT_EQ(CPersist::SaveGroupPermission(c, 2000100, role, 2, error), 0) << error.toStdString();
  ASSERT_EQ(CPersist::SaveGroupPermission(c, 2000101, role, 1, error), 0) << error.toStdString();
  auto mine = daxLayer::OpenConnection(AsLogin(Settings(), login));

  // The read-only database group leaves; the ingredient group is not secured and stays.
  CLongVector groups(QStringLiteral("2000100,2000101,2000102"));
  CLongVector blocked;
  EXPECT_TRUE(ValidateSecurityGroups(mine, 1, login, groups, blocked, error));
  EXPECT_EQ(groups.ToString(), QStringLiteral("2000100,2000102"));
  EXPECT_EQ(blocked.ToString(), QStringLiteral("2000101"));

  // Nothing allowed and a read-only default: refused.
  groups.FromString(QStringLiteral("2000101,2000103"));
  blocked.Clear();
  error.clear();
  EXPECT_FALSE(ValidateSecurityGroups(mine, 1, login, groups, blocked, error));
  EXPECT_TRUE(error.startsWith(kNoSave)) << error.toStdString();
  EXPECT_EQ(blocked.ToString(), QStringLiteral("2000101,2000103"));
  EXPECT_TRUE(groups.IsEmpty());

  // A default group of the user's role makes the save possible and joins the list once.
  ASSERT_EQ(CPersist::SaveDefaultSecurityGroup(c, 2000100, role, error), 0) << error.toStdString();
  groups.FromString(QStringLiteral("2000103"));
  blocked.Clear();
  error.clear();
  EXPECT_TRUE(ValidateSecurityGroups(mine, 1, login, groups, blocked, error)) << error.toStdString();
  EXPECT_EQ(groups.ToString(), QStringLiteral("2000100"));

  // No groups at all: only a full default level allows the save.
  groups.Clear();
  error.clear();
  EXPECT_EQ(CPersist::DeleteDefaultSecurityGroup(c, 2000100, role, error), 0);
  EXPECT_FALSE(ValidateSecurityGroups(mine, 1, login, groups, blocked, error));
  Exec("UPDATE USecurity SET DefaultAccessLevel = 2");
  error.clear();
  EXPECT_TRUE(ValidateSecurityGroups(mine, 1, login, groups, blocked, error));
  EXPECT_TRUE(prompts.Shown().empty());
}

TEST_P(SecurityGroupsTest, UnreadableSettingsPutTheirReasonFirst) {
  if (!IsPostgres()) GTEST_SKIP() << "PostgreSQL only: SQLite has no security";
  Exec("DELETE FROM USecurity");
  CLongVector groups(QStringLiteral("2000100"));
  CLongVector blocked;
  QString error = QStringLiteral("earlier");
  EXPECT_FALSE(ValidateSecurityGroups(c, 1, c->LoginName(), groups, blocked, error));
  EXPECT_TRUE(error.startsWith(QStringLiteral("Failed to read security settings.\r\n earlier"))) << error.toStdString();
  EXPECT_EQ(groups.ToString(), QStringLiteral("2000100"));
}

TEST_P(SecurityGroupsTest, NewItemsLoseOnlyTheSecuredGroupsTheUserCannotChange) {
  CLongVector removed;
  QString reason;
  CLongVector groups(QStringLiteral("2000100,2000101,2000102"));
  EXPECT_FALSE(RemoveUnpermittedGroups(nullptr, 1, QStringLiteral("u"), groups, removed, reason));
  EXPECT_EQ(reason, QStringLiteral("No connection to database."));
  reason.clear();
  EXPECT_TRUE(RemoveUnpermittedGroups(c, 1, c->LoginName(), groups, removed, reason));
  EXPECT_EQ(groups.ToString(), QStringLiteral("2000100,2000101,2000102"));
  if (!IsPostgres()) return;  // SQLite has no security

  Exec("UPDATE USecurity SET IsEnabled = 1, DefaultAccessLevel = 1");
  QString login, role, error;
  ASSERT_NO_FATAL_FAILURE(MakeCook(login, role));
  ASSERT_EQ(CPersist::SaveGroupPermission(c, 2000100, role, 2, error), 0) << error.toStdString();
  auto mine = daxLayer::OpenConnection(AsLogin(Settings(), login));
  // Full access stays, the read-only default takes the other secured groups, the unsecured
  // group stays; no default groups join.
  groups.FromString(QStringLiteral("2000100,2000101,2000102,2000103"));
  EXPECT_TRUE(RemoveUnpermittedGroups(mine, 1, login, groups, removed, reason)) << reason.toStdString();
  EXPECT_EQ(groups.ToString(), QStringLiteral("2000100,2000102"));
  EXPECT_EQ(removed.ToString(), QStringLiteral("2000101,2000103"));
  EXPECT_TRUE(reason.isEmpty());

  Exec("DELETE FROM USecurity");
  EXPECT_FALSE(RemoveUnpermittedGroups(mine, 1, login, groups, removed, reason));
  EXPECT_TRUE(reason.startsWith(QStringLiteral("Failed to read security settings."))) << reason.toStdString();
}

}  // namespace

VARDOLIN_DB_TEST_SUITE(SecurityGroupsTest);
