// Logins, users, roles, group permissions and security settings. PostgreSQL maps them to the
// server's roles (the test server trusts every login, so a test can connect as the logins it
// makes); SQLite has no security and answers the administration functions with its text.
#include <QStringList>
#include <functional>

#include "PersistTestSupport.h"
#include "database/DatabaseRoles.h"
#include "support/TestRoles.h"

using namespace persisttest;
using daxLayer::ConnectionPtr;

namespace {

// Drives the CPersist security functions from two sides: c, the administrator's connection,
// creates logins, roles and permission rows, and connections opened with ConnectAs show what such
// a login may then see or change. The functions mostly return 0 for success and 1 for failure and
// add their message to the error text passed in, so a test clears that text before it inspects it
// again. Most tests run only on PostgreSQL and skip themselves on SQLite, where one test checks
// the refusals. Roles belong to the server and not to the test's database, so the fixture has to
// drop them separately, after the database.
const QString kNotAvailable = QStringLiteral("not available for an SQLite database");

using Keys = KeyList;

// Holds the administrator's connection and the helpers that build groups, logins and roles. Tests
// that need a second identity open further connections themselves and let them go at the end of
// the test body, before TearDown runs.
class PersistSecurityTest : public PersistTest {
 protected:
  void SetUp() override {
    PersistTest::SetUp();
    // A skip or a fatal failure in the base SetUp returns from that function only, so it has to be
    // asked for here before connecting. In that case c stays null.
    if (IsSkipped() || HasFatalFailure()) return;
    c = Connect();
  }
  void TearDown() override {
    // The connection is released before the base class cleans up, so that it no longer holds the
    // test's database open.
    c.reset();
    PersistTest::TearDown();
  }

  // A group of a type, under a parent (0: none).
  void AddGroup(int key, int type, int parent) {
    Exec(c, "INSERT INTO UBaseFoodGroupInfo (GroupKey, Name, IsHeading, GroupType) VALUES (?, ?, 0, ?)",
         {key, QStringLiteral("G%1").arg(key), type});
    // A top group gets no tree row at all, so the walk through the groups finds it only when it
    // starts there.
    if (parent) Exec(c, "INSERT INTO UBaseFoodGroupTree (ParentKey, ChildKey) VALUES (?, ?)", {parent, key});
  }

  // A new login of the system with a password, made by the superuser.
  QString NewUser(const QString& label) {
    const QString login = roles.Name(label);
    QString error;
    // ASSERT macros return without a value and do not compile in a function that returns a string.
    // The helpers therefore use EXPECT, and a failed creation still hands back the name.
    EXPECT_EQ(CPersist::CreateSQLUserLogin(c, login, QStringLiteral("pw-%1").arg(label), error), 0)
        << error.toStdString();
    return login;
  }
  QString NewRole(const QString& label) {
    // The name comes from roles, which ties the new role to the cleanup at the end of the fixture.
    const QString role = roles.Name(label);
    QString error;
    EXPECT_EQ(CPersist::AddRole(c, role, error), 0) << error.toStdString();
    return role;
  }
  // Opens a separate session under the login, since the server judges rights and memberships by
  // who is connected.
  ConnectionPtr ConnectAs(const QString& login) { return daxLayer::OpenConnection(AsLogin(Settings(), login)); }

  int Access(const ConnectionPtr& conn, int group) {
    // No test expects -9, so a call that returns 0 without setting the level still shows up as a
    // mismatch.
    int level = -9;
    QString error;
    EXPECT_EQ(CPersist::GetAccessToSecurityGroup(conn, group, level, error), 0) << error.toStdString();
    return level;
  }
  // The login is passed as well as the connection because the two can differ, and the result
  // depends on both: a name that is not the session's own gives -1.
  int ItemPermission(const ConnectionPtr& conn, int item, const QString& login) {
    int level = -9;
    QString error;
    EXPECT_EQ(CPersist::GetItemPermission(conn, item, login, level, error), 0) << error.toStdString();
    return level;
  }
  // Asks through the administrator's connection, so the memberships of a login can be read without
  // connecting as it.
  QStringList RolesOf(const QString& login) {
    QStringList out;
    QString error;
    EXPECT_EQ(CPersist::GetUserRoles(c, out, login, error), 0) << error.toStdString();
    return out;
  }

  ConnectionPtr c;
  // PostgreSQL does not drop a role that still owns a database or holds rights in one. The
  // fixture's members are destroyed after TearDown, which gives the needed order.
  TestRoles roles;  // dropped after the test's database
};

// ---- SQLite: one local user, no security -------------------------------------------------

TEST_P(PersistSecurityTest, SqliteReadsSecurityAsOffAndRefusesAdministration) {
  if (IsPostgres()) GTEST_SKIP() << "SQLite only";
  // Even a settings row that says otherwise does not switch security on.
  Exec(c, "UPDATE USecurity SET IsEnabled = 1, DefaultAccessLevel = 0");
  Exec(c, "INSERT INTO GroupPermissions (GroupId, RoleName, Permission) VALUES (5, 'cooks', 0)");
  QString error;
  // Both flags start with the opposite of the expected result, so an output that is never written
  // fails the test.
  bool enabled = true, found = false;
  EXPECT_EQ(CPersist::IsSecurityEnabled(c, enabled, found, error), 0);
  EXPECT_FALSE(enabled);
  EXPECT_TRUE(found);
  int level = -9;
  EXPECT_EQ(CPersist::LoadSecuritySettings(c, enabled, level, error), 0);
  EXPECT_FALSE(enabled);
  EXPECT_EQ(level, CPersist::kAccessFull);
  // Group 5 has a row with level 0 and the default level is 0 too, yet the answer is full access:
  // on SQLite neither row counts.
  EXPECT_EQ(Access(c, 5), CPersist::kAccessFull);
  EXPECT_EQ(ItemPermission(c, 1001, c->LoginName()), CPersist::kAccessFull);
  // The map starts with an entry to show that the call empties it and does not merely add nothing.
  CPersist::PermissionMap mine{{1, 1}};
  EXPECT_EQ(CPersist::LoadUserGroupPermissions(c, mine, error), 0);
  EXPECT_TRUE(mine.empty());
  Keys groups;
  EXPECT_EQ(CPersist::LoadDefaultSecurityGroupForUser(c, c->LoginName(), groups, error), 0);
  EXPECT_TRUE(groups.keys.isEmpty());
  EXPECT_TRUE(error.isEmpty()) << error.toStdString();

  std::map<int, CDatabaseUser> users;
  std::map<int, QString> roleMap;
  QStringList list;
  CPersist::PermissionMap permissions;
  // Pairs each administration function with the name its refusal must begin with. The lambdas
  // capture the locals by reference, so the list must not outlive this test body.
  const std::vector<std::pair<const char*, std::function<int(QString&)>>> admin{
      {"LoadDatabaseUsers", [&](QString& e) { return CPersist::LoadDatabaseUsers(c, users, e); }},
      {"LoadDatabaseRoles", [&](QString& e) { return CPersist::LoadDatabaseRoles(c, roleMap, e); }},
      {"GetCurrentUserRoles", [&](QString& e) { return CPersist::GetCurrentUserRoles(c, list, e); }},
      {"GetUserRoles", [&](QString& e) { return CPersist::GetUserRoles(c, list, "u", e); }},
      {"GetServerRoleMembers", [&](QString& e) { return CPersist::GetServerRoleMembers(c, list, "r", e); }},
      {"GrantUserLogin", [&](QString& e) { return CPersist::GrantUserLogin(c, "u", e); }},
      {"AddSQLLogin", [&](QString& e) { return CPersist::AddSQLLogin(c, "u", "p", e); }},
      {"SetSQLLoginPassword", [&](QString& e) { return CPersist::SetSQLLoginPassword(c, "u", "", "p", e); }},
      {"GrantUserAccess", [&](QString& e) { return CPersist::GrantUserAccess(c, "u", e); }},
      {"AddUserToRole", [&](QString& e) { return CPersist::AddUserToRole(c, "u", "r", e); }},
      {"RemoveUserFromRole", [&](QString& e) { return CPersist::RemoveUserFromRole(c, "u", "r", e); }},
      {"AddUserToServerRole", [&](QString& e) { return CPersist::AddUserToServerRole(c, "u", "r", e); }},
      {"RemoveUserFromServerRole", [&](QString& e) { return CPersist::RemoveUserFromServerRole(c, "u", "r", e); }},
      {"CreateSQLUserLogin", [&](QString& e) { return CPersist::CreateSQLUserLogin(c, "u", "p", e); }},
      {"GrantNTUserAccess", [&](QString& e) { return CPersist::GrantNTUserAccess(c, "u", e); }},
      {"RevokeUserAccess", [&](QString& e) { return CPersist::RevokeUserAccess(c, "u", e); }},
      {"AddRole", [&](QString& e) { return CPersist::AddRole(c, "r", e); }},
      {"DropRole", [&](QString& e) { return CPersist::DropRole(c, "r", e); }},
      {"LoadGroupPermissions", [&](QString& e) { return CPersist::LoadGroupPermissions(c, "r", permissions, e); }},
      {"SaveGroupPermission", [&](QString& e) { return CPersist::SaveGroupPermission(c, 5, "r", 2, e); }},
      {"SaveSecurityEnabled", [&](QString& e) { return CPersist::SaveSecurityEnabled(c, true, e); }},
      {"SaveDefaultAccessLevel", [&](QString& e) { return CPersist::SaveDefaultAccessLevel(c, 1, e); }},
      {"SaveDefaultSecurityGroup", [&](QString& e) { return CPersist::SaveDefaultSecurityGroup(c, 5, "r", e); }},
      {"DeleteDefaultSecurityGroup", [&](QString& e) { return CPersist::DeleteDefaultSecurityGroup(c, 5, "r", e); }},
  };
  for (const auto& [name, call] : admin) {
    // The text already there has to survive: for AddRole the result must start with "before
    // AddRole is ", which shows that the refusal is appended.
    QString text = QStringLiteral("before ");
    EXPECT_EQ(call(text), 1) << name;
    EXPECT_TRUE(text.startsWith(QStringLiteral("before ") + QLatin1String(name) + QStringLiteral(" is ")))
        << text.toStdString();
    EXPECT_TRUE(text.contains(kNotAvailable)) << text.toStdString();
  }
  QString text;
  // FindSQLUser answers whether the login was found and not whether the call failed, so its
  // refusal is 0 plus the text, and it cannot stand in the list above.
  EXPECT_EQ(CPersist::FindSQLUser(c, "u", text), 0);
  EXPECT_TRUE(text.contains(kNotAvailable));
  // The single row is the one inserted at the start, so the refused saves and deletes changed
  // nothing.
  EXPECT_EQ(Count(c, "GroupPermissions"), 1);
  EXPECT_EQ(Count(c, "DefaultSecurityGroup"), 0);
}

// ---- Checks before anything is sent (both backends) -------------------------------------

TEST_P(PersistSecurityTest, EmptyNamesReplaceTheErrorTextAndInvalidGroupIsRefused) {
  QString error = QStringLiteral("old");
  // With both arguments empty the message names the user, so the user name is checked before the
  // password. The old text is replaced here, not extended.
  EXPECT_EQ(CPersist::AddSQLLogin(c, "", "", error), 1);
  EXPECT_EQ(error, QStringLiteral(" AddSQLLogin: user name is empty"));
  error = QStringLiteral("old");
  EXPECT_EQ(CPersist::CreateSQLUserLogin(c, "x", "", error), 1);
  EXPECT_EQ(error, QStringLiteral(" CreateSQLUserLogin: password is empty"));
  error = QStringLiteral("old");
  EXPECT_EQ(CPersist::GrantNTUserAccess(c, "", error), 1);
  EXPECT_EQ(error, QStringLiteral(" GrantNTUserAccess: user name is empty"));
  // SaveDefaultSecurityGroup treats the text differently from the three calls above: it appends,
  // so "old " stays in front. The same message on both backends shows that the group is checked
  // before SQLite's refusal.
  error = QStringLiteral("old ");
  EXPECT_EQ(CPersist::SaveDefaultSecurityGroup(c, 0, "r", error), 1);
  EXPECT_EQ(error, QStringLiteral("old Invalid group id."));
  EXPECT_EQ(Count(c, "DefaultSecurityGroup"), 0);
}

// ---- PostgreSQL: the server's roles -------------------------------------------------------

TEST_P(PersistSecurityTest, NamesOutsideThePatternNeverReachAStatement) {
  if (!IsPostgres()) GTEST_SKIP() << "PostgreSQL only";
  // Each entry breaks the pattern in its own way: quotes, the pg_ prefix PostgreSQL reserves,
  // outer spaces, a leading digit, a letter outside ASCII, 64 characters and a tab. Role names are
  // identifiers and cannot be bound as parameters, so the pattern has to stop them.
  const QStringList bad{QStringLiteral("x\"; DROP TABLE BaseFoodName; --"),
                        QStringLiteral("it's"),
                        QStringLiteral("pg_monitor"),
                        QStringLiteral(" lead"),
                        QStringLiteral("trail "),
                        QStringLiteral("9lives"),
                        QStringLiteral("na\u00efve"),
                        QString(64, QLatin1Char('a')),
                        QStringLiteral("tab\there")};
  for (const QString& name : bad) {
    QString error;
    EXPECT_EQ(CPersist::AddRole(c, name, error), 1) << name.toStdString();
    EXPECT_TRUE(error.contains(QStringLiteral("is not a valid login or role name"))) << error.toStdString();
    error.clear();
    EXPECT_EQ(CPersist::CreateSQLUserLogin(c, name, "secret", error), 1) << name.toStdString();
    // Now the name under test stands in the place of the role, so that argument is covered as well
    // as the user's.
    EXPECT_EQ(CPersist::AddUserToServerRole(c, "postgres", name, error), 1) << name.toStdString();
  }
  EXPECT_TRUE(dbroles::IsValidRoleName(QStringLiteral("Kitchen Staff.2-a@x")));
  // 63 is the longest accepted length, which matches PostgreSQL's usual identifier limit. A longer
  // name would be cut by the server, and two different names could become one.
  EXPECT_TRUE(dbroles::IsValidRoleName(QString(63, QLatin1Char('a'))));
  EXPECT_EQ(Count(c, "pg_roles", "rolname LIKE 'x%DROP%' OR rolname = 'it''s'"), 0);
}

// A new login is a user of the system in "MKRole"; its password is stored only as the
// client's verifier and appears in no error text; roles keep their case.
TEST_P(PersistSecurityTest, CreatingALoginPutsItInTheSystemRole) {
  if (!IsPostgres()) GTEST_SKIP() << "PostgreSQL only";
  const QString login = roles.Name(QStringLiteral("Cook"));
  // Both kinds of quote test the quoting of the password. The later searches look for "s3cret",
  // the part in front of them, because escaping could change the rest.
  const QString password = QStringLiteral("s3cret'pa\"ss");
  QString error;
  ASSERT_EQ(CPersist::CreateSQLUserLogin(c, login, password, error), 0) << error.toStdString();
  EXPECT_EQ(CPersist::FindSQLUser(c, login, error), 1);
  // The lower-case spelling must not match, because PostgreSQL keeps the case of quoted names and
  // treats the two as different logins.
  EXPECT_EQ(CPersist::FindSQLUser(c, login.toLower(), error), 0);
  EXPECT_EQ(RolesOf(login), QStringList{QStringLiteral("MKRole")});
  std::map<int, CDatabaseUser> users;
  ASSERT_EQ(CPersist::LoadDatabaseUsers(c, users, error), 0) << error.toStdString();
  bool listed = false;
  // Other logins of the server can be in the map too, so the loop only asks whether one entry has
  // this name, is marked as an SQL user and has a positive id.
  for (const auto& [uid, user] : users) listed |= user.name == login && user.sqlUser && uid > 0;
  EXPECT_TRUE(listed);
  // pg_authid holds the stored verifier, while pg_roles shows only a mask in its place. Reading it
  // takes a superuser, which c is.
  auto rs = daxLayer::ExecuteSQLwithResults(c, QStringLiteral("SELECT rolpassword FROM pg_authid WHERE rolname = ?"),
                                            {login});
  EXPECT_TRUE(rs->Value(0).toString().startsWith(QStringLiteral("SCRAM-SHA-256$")))
      << rs->Value(0).toString().toStdString();
  EXPECT_FALSE(rs->Value(0).toString().contains(QStringLiteral("s3cret")));

  // A failing step leaves nothing behind and tells nothing of the password.
  error.clear();
  // The login exists by now, so the creation fails in its first step, and the message names that
  // step.
  EXPECT_EQ(CPersist::CreateSQLUserLogin(c, login, password, error), 1);
  EXPECT_TRUE(error.contains(QStringLiteral(" AddSQLLogin "))) << error.toStdString();
  EXPECT_FALSE(error.contains(QStringLiteral("s3cret"))) << error.toStdString();
  const QString half = roles.Name(QStringLiteral("Half"));
  // A role without LOGIN already takes the name. FindSQLUser must still answer 0 afterwards, since
  // the failed call may not turn that role into a login, and level 0 shows that its transaction
  // was closed.
  Exec(c, QStringLiteral("CREATE ROLE \"%1\" NOLOGIN").arg(half));  // the login step will clash
  error.clear();
  EXPECT_EQ(CPersist::CreateSQLUserLogin(c, half, password, error), 1);
  EXPECT_EQ(CPersist::FindSQLUser(c, half, error), 0);
  EXPECT_EQ(c->TransactionLevel(), 0);

  // New password, then none (no password login at all).
  error.clear();
  EXPECT_EQ(CPersist::SetSQLLoginPassword(c, login, "", "another", error), 0) << error.toStdString();
  auto again = daxLayer::ExecuteSQLwithResults(c, QStringLiteral("SELECT rolpassword FROM pg_authid WHERE rolname = ?"),
                                               {login});
  // rs still holds the verifier read before the change, so the comparison is between old and new.
  EXPECT_NE(again->Value(0).toString(), rs->Value(0).toString());
  // An empty new password is not an error here, unlike in CreateSQLUserLogin: it sets the stored
  // password to NULL.
  EXPECT_EQ(CPersist::SetSQLLoginPassword(c, login, "", "", error), 0) << error.toStdString();
  again = daxLayer::ExecuteSQLwithResults(c, QStringLiteral("SELECT rolpassword FROM pg_authid WHERE rolname = ?"),
                                          {login});
  EXPECT_TRUE(again->Value(0).isNull());

  // The login connects; its own roles and the session's identity are the server's.
  auto mine = ConnectAs(login);
  QString who;
  EXPECT_EQ(CPersist::GetDatabaseUserName(mine, who, error), 0);
  EXPECT_EQ(who, login);
  QStringList current;
  EXPECT_EQ(CPersist::GetCurrentUserRoles(mine, current, error), 0) << error.toStdString();
  EXPECT_EQ(current, QStringList{QStringLiteral("MKRole")});
}

TEST_P(PersistSecurityTest, RolesKeepTheirCaseAndMembershipGoesThroughTheSystemRoles) {
  if (!IsPostgres()) GTEST_SKIP() << "PostgreSQL only";
  const QString login = NewUser(QStringLiteral("User"));
  const QString role = NewRole(QStringLiteral("Kitchen Staff"));
  QString error;
  std::map<int, QString> all;
  ASSERT_EQ(CPersist::LoadDatabaseRoles(c, all, error), 0) << error.toStdString();
  QStringList names;
  // Roles and logins are both roles to PostgreSQL. The map must hold the system's two own roles
  // and the new one, but not the login.
  for (const auto& [uid, name] : all) names << name;
  EXPECT_TRUE(names.contains(role));
  EXPECT_TRUE(names.contains(QStringLiteral("MKRole")));
  EXPECT_TRUE(names.contains(QStringLiteral("MKAdmin")));
  EXPECT_FALSE(names.contains(login));

  ASSERT_EQ(CPersist::AddUserToRole(c, login, role, error), 0) << error.toStdString();
  // The lists are compared in order, with MKRole before the added role. The extra parentheses are
  // needed because the preprocessor would split the braces at the comma.
  EXPECT_EQ(RolesOf(login), (QStringList{QStringLiteral("MKRole"), role}));
  QStringList members;
  EXPECT_EQ(CPersist::GetServerRoleMembers(c, members, role, error), 0);
  EXPECT_EQ(members, QStringList{login});
  // Only roles of the system take users through AddUserToRole; server roles go the other way.
  EXPECT_EQ(CPersist::AddUserToRole(c, login, "pg_monitor", error), 1);
  error.clear();
  EXPECT_EQ(CPersist::AddUserToRole(c, login, role.toLower(), error), 1);
  EXPECT_TRUE(error.contains(QStringLiteral("is not a role of this system"))) << error.toStdString();
  EXPECT_EQ(CPersist::RemoveUserFromRole(c, login, role, error), 0);
  EXPECT_EQ(RolesOf(login), QStringList{QStringLiteral("MKRole")});

  // Revoking takes the login out of every role of the system and drops it.
  error.clear();
  // Joining the role again gives the login two memberships, MKRole and this one, for the revoke to
  // undo.
  ASSERT_EQ(CPersist::AddUserToRole(c, login, role, error), 0) << error.toStdString();
  EXPECT_EQ(CPersist::RevokeUserAccess(c, login, error), 0) << error.toStdString();
  EXPECT_TRUE(error.isEmpty());
  EXPECT_EQ(CPersist::FindSQLUser(c, login, error), 0);
  // FindSQLUser overlooks a role that cannot log in, as the Half case shows, so pg_roles is asked
  // as well to prove that the role itself is gone.
  EXPECT_EQ(Count(c, "pg_roles", "rolname = ?", {login}), 0);
  // A second revoke fails because the login no longer exists.
  EXPECT_EQ(CPersist::RevokeUserAccess(c, login, error), 1);
}

// The acceptance: a login's access comes from its roles' permissions on the group and its
// subgroups, the highest of its roles winning; dropping a role takes its members, the role and
// its rows; only administrators change the security tables.
TEST_P(PersistSecurityTest, GroupPermissionsGiveTheLoginItsAccess) {
  if (!IsPostgres()) GTEST_SKIP() << "PostgreSQL only";
  // The groups form a chain, 2000100 over 2000101 over 2000102, with 2000200 on its own. The last
  // of the chain has type 2 and holds the food, so a permission set at the top has to pass through
  // two levels to reach it.
  AddGroup(2000100, 4, 0);
  AddGroup(2000101, 4, 2000100);
  AddGroup(2000102, 2, 2000101);
  AddGroup(2000200, 4, 0);
  AddBaseFood(c, 2000500, QStringLiteral("Stew"), 2);
  Exec(c, "INSERT INTO BaseFoodGroup (PrimaryKey, GroupKey) VALUES (2000500, 2000102)");
  // With the default level at 0, any higher level read below must come from a permission row.
  Exec(c, "UPDATE USecurity SET IsEnabled = 1, DefaultAccessLevel = 0");

  const QString login = NewUser(QStringLiteral("Chef"));
  const QString reader = NewRole(QStringLiteral("Readers"));
  const QString writer = NewRole(QStringLiteral("Writers"));
  QString error;
  ASSERT_EQ(CPersist::AddUserToRole(c, login, reader, error), 0) << error.toStdString();
  ASSERT_EQ(CPersist::SaveGroupPermission(c, 2000100, reader, 1, error), 0) << error.toStdString();
  // One save at the top writes three rows, one for each group of the chain.
  EXPECT_EQ(Count(c, "GroupPermissions", "RoleName = ?", {reader}), 3);

  auto mine = ConnectAs(login);
  EXPECT_EQ(Access(mine, 2000100), 1);
  EXPECT_EQ(Access(mine, 2000102), 1);
  EXPECT_EQ(Access(mine, 2000200), 0);  // no row: the default level
  // The food has no row of its own. Its level comes from 2000102, the group it is in.
  EXPECT_EQ(ItemPermission(mine, 2000500, login), 1);

  ASSERT_EQ(CPersist::SaveGroupPermission(c, 2000100, writer, 2, error), 0) << error.toStdString();
  // The writers' rows exist already with level 2, but only the roles of the login count, so the
  // readers' 1 stays.
  EXPECT_EQ(Access(mine, 2000101), 1);  // not yet a member of the writers
  ASSERT_EQ(CPersist::AddUserToRole(c, login, writer, error), 0) << error.toStdString();
  // The session opened before the change sees 2 at once, the higher of 1 and 2, without connecting
  // again.
  EXPECT_EQ(Access(mine, 2000100), 2);
  EXPECT_EQ(Access(mine, 2000102), 2);
  EXPECT_EQ(ItemPermission(mine, 2000500, login), 2);
  CPersist::PermissionMap seen;
  ASSERT_EQ(CPersist::LoadUserGroupPermissions(mine, seen, error), 0) << error.toStdString();
  // 2000200 is missing from the map because no role has a row for it. The default level is not
  // listed as a permission.
  EXPECT_EQ(seen, (CPersist::PermissionMap{{2000100, 2}, {2000101, 2}, {2000102, 2}}));
  // The item's permission is the session's own: another name learns nothing.
  EXPECT_EQ(ItemPermission(mine, 2000500, QStringLiteral("postgres")), -1);

  // A non-administrator reads the settings but cannot change the security tables.
  bool enabled = false, found = false;
  EXPECT_EQ(CPersist::IsSecurityEnabled(mine, enabled, found, error), 0);
  EXPECT_TRUE(enabled);
  // Every call goes through the plain login's session. Each must fail with a message, and the
  // counts after the loop show that none left a partial change.
  const std::vector<std::function<int(QString&)>> writes{
      [&](QString& e) { return CPersist::SaveSecurityEnabled(mine, false, e); },
      [&](QString& e) { return CPersist::SaveDefaultAccessLevel(mine, 2, e); },
      [&](QString& e) { return CPersist::SaveGroupPermission(mine, 2000200, reader, 2, e); },
      [&](QString& e) { return CPersist::SaveDefaultSecurityGroup(mine, 2000200, reader, e); },
      [&](QString& e) { return CPersist::DropRole(mine, writer, e); },
  };
  for (const auto& write : writes) {
    QString text;
    EXPECT_EQ(write(text), 1);
    EXPECT_FALSE(text.isEmpty());
  }
  // Plain SQL is refused too, so the protection lies in the server's rights on the table and not
  // only in the CPersist functions.
  EXPECT_THROW(Exec(mine, "DELETE FROM GroupPermissions"), daxLayer::CAPIException);
  // Three rows of the readers and three of the writers: the refused DropRole and DELETE removed
  // none.
  EXPECT_EQ(Count(c, "GroupPermissions"), 6);
  EXPECT_EQ(Count(c, "USecurity", "IsEnabled = 1"), 1);

  // A member of "MKAdmin" may.
  const QString admin = NewUser(QStringLiteral("Admin"));
  ASSERT_EQ(CPersist::AddUserToRole(c, admin, QStringLiteral("MKAdmin"), error), 0) << error.toStdString();
  auto theirs = ConnectAs(admin);
  EXPECT_EQ(CPersist::SaveDefaultAccessLevel(theirs, 1, error), 0) << error.toStdString();
  // No role has a row for 2000200, so it follows the new default of 1. This also shows that the
  // administrator's write reached another session.
  EXPECT_EQ(Access(mine, 2000200), 1);

  // Dropping the writers takes its member, the role and its rows.
  ASSERT_EQ(CPersist::SaveDefaultSecurityGroup(c, 2000100, writer, error), 0) << error.toStdString();
  ASSERT_EQ(CPersist::DropRole(c, writer, error), 0) << error.toStdString();
  EXPECT_EQ(RolesOf(login), (QStringList{QStringLiteral("MKRole"), reader}));
  EXPECT_EQ(Count(c, "pg_roles", "rolname = ?", {writer}), 0);
  EXPECT_EQ(Count(c, "GroupPermissions", "RoleName = ?", {writer}), 0);
  EXPECT_EQ(Count(c, "DefaultSecurityGroup", "RoleName = ?", {writer}), 0);
  EXPECT_EQ(Count(c, "GroupPermissions", "RoleName = ?", {reader}), 3);
  // Without the writers' rows the level falls from 2 back to the readers' 1.
  EXPECT_EQ(Access(mine, 2000101), 1);
  // Only roles of the system are dropped.
  EXPECT_EQ(CPersist::DropRole(c, login, error), 1);
  EXPECT_EQ(Count(c, "pg_roles", "rolname = ?", {login}), 1);
}

// The database owner (and a superuser) gets the highest level of every role's rows.
TEST_P(PersistSecurityTest, TheDatabaseOwnerSeesEveryRolesPermission) {
  if (!IsPostgres()) GTEST_SKIP() << "PostgreSQL only";
  AddGroup(2000100, 4, 0);
  // Level 1 can then come only from the readers' row, although neither the superuser nor the owner
  // was added to that role.
  Exec(c, "UPDATE USecurity SET DefaultAccessLevel = 0");
  const QString reader = NewRole(QStringLiteral("Readers"));
  QString error;
  ASSERT_EQ(CPersist::SaveGroupPermission(c, 2000100, reader, 1, error), 0) << error.toStdString();
  EXPECT_EQ(Access(c, 2000100), 1);  // the superuser
  const QString owner = NewUser(QStringLiteral("Owner"));
  const QString other = NewUser(QStringLiteral("Other"));
  // The owner's name is quoted because it has capitals, which PostgreSQL would otherwise fold to
  // lower case.
  Exec(c, QStringLiteral("ALTER DATABASE %1 OWNER TO \"%2\"").arg(Settings().database, owner));
  EXPECT_EQ(Access(ConnectAs(owner), 2000100), 1);
  // The other login is a plain member of MKRole and gets the default 0, so it is owning the
  // database that makes the difference.
  EXPECT_EQ(Access(ConnectAs(other), 2000100), 0);
  QStringList current;
  EXPECT_EQ(CPersist::GetCurrentUserRoles(ConnectAs(owner), current, error), 0);
  // For the owner the readers count as a current role without any membership having been granted.
  EXPECT_TRUE(current.contains(reader));
}

TEST_P(PersistSecurityTest, PermissionWalkKeepsSubgroupRowsRemovesWholeSubtreesAndEndsOnLoops) {
  if (!IsPostgres()) GTEST_SKIP() << "PostgreSQL only";
  AddGroup(2000100, 4, 0);
  AddGroup(2000101, 4, 2000100);
  AddGroup(2000102, 4, 2000101);
  AddGroup(2000103, 4, 2000100);
  // Now 2000100 leads to 2000101 and 2000103, 2000101 to 2000102, and that one back to 2000100. A
  // walk that did not notice would never end.
  Exec(c, "INSERT INTO UBaseFoodGroupTree (ParentKey, ChildKey) VALUES (2000102, 2000100)");  // loops back
  // Permission rows hold the role only as text, so no role of this name has to exist on the
  // server.
  const QString role = QStringLiteral("cooks");
  Exec(c, "INSERT INTO GroupPermissions (GroupId, RoleName, Permission) VALUES (2000101, 'cooks', 0)");
  QString error;
  ASSERT_EQ(CPersist::SaveGroupPermission(c, 2000100, role, 2, error), 0) << error.toStdString();
  CPersist::PermissionMap rows;
  ASSERT_EQ(CPersist::LoadGroupPermissions(c, role, rows, error), 0);
  // 2000101 had its own row and keeps 0, and the walk stops there: 2000102 below it gets no row.
  // 2000103 had none and takes the 2.
  EXPECT_EQ(rows, (CPersist::PermissionMap{{2000100, 2}, {2000101, 0}, {2000103, 2}}));
  ASSERT_EQ(CPersist::SaveGroupPermission(c, 2000101, role, 1, error), 0);
  ASSERT_EQ(CPersist::LoadGroupPermissions(c, role, rows, error), 0);
  // The group named in the call is overwritten, from 0 to 1, and 2000102 is filled with 1. The
  // loop then leads to 2000100, whose existing 2 stays.
  EXPECT_EQ(rows, (CPersist::PermissionMap{{2000100, 2}, {2000101, 1}, {2000102, 1}, {2000103, 2}}));
  // Level -1 removes rows instead of writing them, and here it goes through the whole subtree,
  // including groups that have rows of their own.
  ASSERT_EQ(CPersist::SaveGroupPermission(c, 2000100, role, -1, error), 0);
  EXPECT_EQ(Count(c, "GroupPermissions"), 0);
  EXPECT_TRUE(error.isEmpty()) << error.toStdString();
}

TEST_P(PersistSecurityTest, DefaultGroupsOfAllTheLoginsRolesAreListedOnce) {
  if (!IsPostgres()) GTEST_SKIP() << "PostgreSQL only";
  const QString login = NewUser(QStringLiteral("Baker"));
  const QString a = NewRole(QStringLiteral("A"));
  const QString b = NewRole(QStringLiteral("B"));
  QString error;
  for (const QString& role : {a, b}) {
    ASSERT_EQ(CPersist::AddUserToRole(c, login, role, error), 0) << error.toStdString();
    ASSERT_EQ(CPersist::SaveDefaultSecurityGroup(c, 5, role, error), 0) << error.toStdString();
  }
  ASSERT_EQ(CPersist::SaveDefaultSecurityGroup(c, 7, b, error), 0);
  Keys groups;
  // The key already in the list must stay in front, because the call adds to the list and does not
  // clear it.
  groups.keys << 9;
  ASSERT_EQ(CPersist::LoadDefaultSecurityGroupForUser(c, login, groups, error), 0) << error.toStdString();
  // Both roles name group 5 and only the second names 7, so three rows give two new keys: 9, then
  // 5 once, then 7.
  EXPECT_EQ(groups.keys, (QVector<int>{9, 5, 7}));
  ASSERT_EQ(CPersist::DeleteDefaultSecurityGroup(c, 5, a, error), 0);
  EXPECT_EQ(Count(c, "DefaultSecurityGroup", "RoleName = ?", {a}), 0);
}

TEST_P(PersistSecurityTest, SettingsRowsAndTheSecurityRoot) {
  QString error;
  ASSERT_EQ(CPersist::CreateSecurityGroupRoot(c, error), 0) << error.toStdString();
  // The second call succeeds as well but adds nothing, so creating the root can be repeated.
  ASSERT_EQ(CPersist::CreateSecurityGroupRoot(c, error), 0);
  EXPECT_EQ(Count(c, "UBaseFoodGroupInfo", "GroupKey = 900000 AND GroupType = 4 AND IsHeading = 1"), 1);
  // A return and not a skip, because the checks above have already run on SQLite and count as a
  // passed test.
  if (!IsPostgres()) return;
  ASSERT_EQ(CPersist::SaveSecurityEnabled(c, true, error), 0);
  ASSERT_EQ(CPersist::SaveDefaultAccessLevel(c, 1, error), 0);
  bool enabled = false;
  int level = -9;
  ASSERT_EQ(CPersist::LoadSecuritySettings(c, enabled, level, error), 0);
  EXPECT_TRUE(enabled);
  EXPECT_EQ(level, 1);
  Exec(c, "UPDATE USecurity SET DefaultAccessLevel = NULL");
  // A NULL default reads as -1, which keeps a level that is not set apart from level 0.
  EXPECT_EQ(Access(c, 12345), -1);
  Exec(c, "DELETE FROM USecurity");
  bool found = true;
  enabled = true;
  // Without the settings row the call fails, and it resets both flags, which were set to true on
  // purpose.
  EXPECT_EQ(CPersist::IsSecurityEnabled(c, enabled, found, error), 1);
  EXPECT_FALSE(enabled);
  EXPECT_FALSE(found);
  // A failed load leaves the level as it was, so a caller has to look at the return value before
  // using it.
  level = 7;
  EXPECT_EQ(CPersist::LoadSecuritySettings(c, enabled, level, error), 1);
  EXPECT_EQ(level, 7);
  error.clear();
  // An update that meets no row returns 1 but leaves the text empty. SaveSecurityEnabled below
  // also returns 1, but writes a message.
  EXPECT_EQ(CPersist::SaveDefaultAccessLevel(c, 1, error), 1);
  EXPECT_TRUE(error.isEmpty());
  EXPECT_EQ(CPersist::SaveSecurityEnabled(c, true, error), 1);
  EXPECT_TRUE(error.startsWith(QStringLiteral("ADO Errors: 0"))) << error.toStdString();
}

// A plain user deletes a group without security rows; one with rows stays for an administrator.
TEST_P(PersistSecurityTest, PlainUsersDeleteGroupsThatHaveNoSecurityRows) {
  if (!IsPostgres()) GTEST_SKIP() << "PostgreSQL only";
  AddGroup(2000100, 1, 0);
  AddGroup(2000101, 4, 0);
  Exec(c, "INSERT INTO GroupPermissions (GroupId, RoleName, Permission) VALUES (2000101, 'cooks', 2)");
  auto mine = ConnectAs(NewUser(QStringLiteral("Plain")));
  QString error;
  EXPECT_EQ(CPersist::DeleteGroupFromDB(mine, 2000100, 1, error), 0) << error.toStdString();
  // The permission row makes this delete need rights on the security tables, which a plain user
  // lacks. The group itself must stay too, which the count of 1 confirms.
  EXPECT_EQ(CPersist::DeleteGroupFromDB(mine, 2000101, 4, error), 1);
  EXPECT_EQ(Count(c, "UBaseFoodGroupInfo", "GroupKey >= 2000100"), 1);
  // The administrator's delete takes the group together with its permission rows.
  EXPECT_EQ(CPersist::DeleteGroupFromDB(c, 2000101, 4, error), 0);
  EXPECT_EQ(Count(c, "GroupPermissions"), 0);
}

}  // namespace

VARDOLIN_DB_TEST_SUITE(PersistSecurityTest);
