/*
 * Manages the PostgreSQL roles that stand for the system's logins and roles: it lists them,
 * creates and drops them, and grants or revokes memberships. The calls turn SQLite away first,
 * then do their work inside RunPersist, which turns an exception into a result code and error
 * text. Reads are mostly limited to the roles yielded by the SystemRoles query, while changes
 * check each name, quote it and place it in the statement text. Creating a user chains several of
 * these calls in one transaction, so a failed step leaves no half-made login behind.
 */
#include "database/PersistLogins.h"

#include <optional>

#include "database/DatabaseRoles.h"
#include "database/DaxLayer.h"
#include "database/PersistDetail.h"
#include "database/Transaction.h"

namespace CPersist {
using daxLayer::Backend;
using daxLayer::CAPIException;
using daxLayer::ConnectionPtr;
using daxLayer::kPlainBoundary;
using daxLayer::PersistBoundary;
using daxLayer::RunPersist;

namespace {

// A required name or password that is empty replaces the error text with the given one.
bool RefuseEmpty(const QString& value, const char* text, QString& errorText) {
  // True means refused, so the caller returns at once. A null string counts as empty as well, but
  // one made of blanks does not.
  if (!value.isEmpty()) return false;
  errorText = QLatin1String(text);
  return true;
}

// Names reach role statements only after this check (and then quoted).
void RequireValidName(const QString& name) {
  // Throws instead of returning a flag, so it has to run inside a RunPersist body, where the
  // exception becomes the call's error text.
  if (!dbroles::IsValidRoleName(name)) throw CAPIException(dbroles::InvalidRoleNameText(name));
}

QString SystemRole() { return QLatin1String(dbroles::kSystemRole); }

// One text column of every row, trimmed unless asked otherwise.
QStringList Column(const ConnectionPtr& conn, const QString& sql, const QVariantList& values, const QString& column,
                   bool trim = true) {
  // The values are bound to the ? marks in order. A NULL field comes out as an empty string and
  // still takes its place in the list.
  auto rs = daxLayer::GetRecordsetPtr(conn, sql, daxLayer::adLockOptimistic, values);
  QStringList out;
  for (; !rs->IsEOF(); rs->MoveNext()) {
    QString name;
    daxLayer::GetField(rs, column, name, QString());
    out << (trim ? name.trimmed() : name);
  }
  return out;
}

// Puts the SystemRoles query in front of a SELECT, giving "WITH RECURSIVE ... SELECT ...". The
// SELECT can then join SystemRoles like a table, but must not start with a WITH of its own.
QString WithSystemRoles(const QString& select) {
  return QStringLiteral("WITH RECURSIVE ") + dbroles::SystemRolesCte() + QLatin1Char(' ') + select;
}

// The logins that belong to a role of the system; optionally only the one of a name.
QString UsersSql(bool oneName) {
  // EXISTS rather than a join keeps a login that belongs to three system roles down to one row.
  // Only direct memberships count, and roles that cannot log in are left out. With oneName the
  // text holds one ? mark, so the caller must bind exactly one value; without it, none.
  return WithSystemRoles(
      QStringLiteral("SELECT u.rolname AS Name, CAST(u.oid AS BIGINT) AS uid FROM pg_roles u WHERE u.rolcanlogin "
                     "AND EXISTS (SELECT 1 FROM pg_auth_members m JOIN SystemRoles s ON s.oid = m.roleid "
                     "WHERE m.member = u.oid)") +
      (oneName ? QStringLiteral(" AND u.rolname = ?") : QString()) + QStringLiteral(" ORDER BY u.rolname"));
}

bool IsSystemRole(const ConnectionPtr& conn, const QString& name) {
  auto rs = daxLayer::ExecuteSQLwithResults(
      conn,
      WithSystemRoles(
          QStringLiteral("SELECT 1 FROM pg_roles r JOIN SystemRoles s ON s.oid = r.oid WHERE r.rolname = ?")),
      {name});
  return rs->RecordCount() > 0;
}

// Stops a caller from granting, revoking or dropping some other role of the server by passing its
// name. Like RequireValidName it throws, so it belongs inside a RunPersist body.
void RequireSystemRole(const ConnectionPtr& conn, const QString& name) {
  if (!IsSystemRole(conn, name)) throw CAPIException(QStringLiteral("'%1' is not a role of this system. ").arg(name));
}

// Binds no values, because PostgreSQL's role statements accept no parameters. Any name or literal
// must therefore already be quoted in the text.
void Statement(const ConnectionPtr& conn, const QString& sql) { daxLayer::ExecuteSQLnoResults(conn, sql); }

// Runs steps that each report through their own boundary, in one transaction: kept when they
// all succeed, undone when one fails (PostgreSQL's role statements are transactional).
template <class F>
int AllOrNothing(const ConnectionPtr& conn, QString& errorText, F&& steps) {
  // Without a connection there is nothing to open a transaction on; the steps run anyway and deal
  // with the missing connection through their own checks.
  if (!conn) return steps();
  // The guard rolls back whatever is not committed: failed steps and a refused commit alike.
  std::optional<daxLayer::CTransaction> transaction;
  // The optional lets the transaction be opened inside this try block and still live until the
  // function returns.
  try {
    transaction.emplace(conn);
  } catch (const CAPIException& e) {
    errorText += e.GetMessageString() + daxLayer::TraceADOErrors(conn);
    return 1;
  }
  // A failed step has already put its reason into errorText, so only its code is passed on.
  // Returning here destroys the uncommitted transaction, which undoes the steps before it.
  const int rc = steps();
  if (rc != 0) return rc;
  try {
    transaction->Commit();
  } catch (const CAPIException& e) {
    errorText += e.GetMessageString() + daxLayer::TraceADOErrors(conn);
    return 1;
  }
  return 0;
}

// GRANT or REVOKE of a role membership, after the names are checked.
int Membership(const ConnectionPtr& conn, const char* operation, const PersistBoundary& b, const QString& member,
               const QString& role, bool grant, bool systemRoleOnly, QString& errorText) {
  // Granting role "sales" to member "bob" gives GRANT "sales" TO "bob", and revoking gives REVOKE
  // "sales" FROM "bob". With systemRoleOnly the role must also be one of the system's; the server
  // role calls pass false, and so does GrantUserAccess, whose role is fixed.
  if (dbroles::RefuseOnSqlite(conn, operation, errorText)) return 1;
  return RunPersist(conn, errorText, b, [&] {
    dbroles::RequireConnection(conn);
    RequireValidName(member);
    RequireValidName(role);
    if (systemRoleOnly) RequireSystemRole(conn, role);
    // Both names go into one arg call, which replaces %1 and %2 in a single pass. Two chained
    // calls would search the first name for place markers too.
    Statement(
        conn,
        grant ? QStringLiteral("GRANT %1 TO %2").arg(dbroles::QuoteRoleName(role), dbroles::QuoteRoleName(member))
              : QStringLiteral("REVOKE %1 FROM %2").arg(dbroles::QuoteRoleName(role), dbroles::QuoteRoleName(member)));
  });
}

}  // namespace

int LoadDatabaseUsers(const ConnectionPtr& conn, std::map<int, CDatabaseUser>& users, QString& errorText) {
  // Cleared before the SQLite check, so a refused or failed call never leaves the caller with the
  // users of an earlier load.
  users.clear();
  if (dbroles::RefuseOnSqlite(conn, "LoadDatabaseUsers", errorText)) return 1;
  return RunPersist(conn, errorText, kPlainBoundary, [&] {
    dbroles::RequireConnection(conn);
    auto rs = daxLayer::GetRecordsetPtr(conn, UsersSql(false), daxLayer::adLockOptimistic);
    for (; !rs->IsEOF(); rs->MoveNext()) {
      CDatabaseUser user;
      daxLayer::GetField(rs, QStringLiteral("Name"), user.name, QString());
      // The oid arrives as a BIGINT and is narrowed to the map's int key: 16400 stays 16400, while
      // a value above 2147483647 turns negative.
      user.uid = static_cast<int>(rs->Value(QStringLiteral("uid")).toLongLong());
      user.sqlUser = true;
      if (user.uid == -1) continue;
      users[user.uid] = user;
    }
  });
}

// Returns 1 when the login exists and belongs directly to a system role, otherwise 0. A refusal or
// failure also gives 0, so only the error text tells it from a login that was not found.
int FindSQLUser(const ConnectionPtr& conn, QString login, QString& errorText) {
  if (dbroles::RefuseOnSqlite(conn, "FindSQLUser", errorText)) return 0;
  return RunPersist(conn, errorText, {.failure = 0}, [&] {
    dbroles::RequireConnection(conn);
    auto rs = daxLayer::ExecuteSQLwithResults(conn, UsersSql(true), {login});
    return rs->RecordCount() == 1 ? 1 : 0;
  });
}

int LoadDatabaseRoles(const ConnectionPtr& conn, std::map<int, QString>& roles, QString& errorText) {
  roles.clear();
  if (dbroles::RefuseOnSqlite(conn, "LoadDatabaseRoles", errorText)) return 1;
  return RunPersist(conn, errorText, kPlainBoundary, [&] {
    dbroles::RequireConnection(conn);
    auto rs = daxLayer::GetRecordsetPtr(
        conn,
        WithSystemRoles(QStringLiteral("SELECT r.rolname AS Name, CAST(r.oid AS BIGINT) AS uid FROM pg_roles r "
                                       "JOIN SystemRoles s ON s.oid = r.oid ORDER BY r.rolname")),
        daxLayer::adLockOptimistic);
    for (; !rs->IsEOF(); rs->MoveNext()) {
      QString name;
      daxLayer::GetField(rs, QStringLiteral("Name"), name, QString());
      const int uid = static_cast<int>(rs->Value(QStringLiteral("uid")).toLongLong());
      // Rows with a negative id or an empty name are left out. The id is the key, so callers can
      // look up a role's name by it.
      if (uid > -1 && !name.isEmpty()) roles[uid] = name.trimmed();
    }
  });
}

int GetCurrentUserRoles(const ConnectionPtr& conn, QStringList& roles, QString& errorText) {
  roles.clear();
  if (dbroles::RefuseOnSqlite(conn, "GetCurrentUserRoles", errorText)) return 1;
  return RunPersist(conn, errorText, kPlainBoundary, [&] {
    dbroles::RequireConnection(conn);
    // 'MEMBER' also counts roles reached through other roles, and session_user stays the login
    // even after SET ROLE. The OR branch lists every system role when the SessionIsOwnerSql
    // condition holds, whatever the memberships are.
    roles = Column(
        conn,
        WithSystemRoles(QStringLiteral("SELECT r.rolname AS name FROM pg_roles r JOIN SystemRoles s ON s.oid = r.oid "
                                       "WHERE pg_has_role(session_user, r.oid, 'MEMBER') OR %1 ORDER BY r.rolname")
                            .arg(dbroles::SessionIsOwnerSql())),
        {}, QStringLiteral("name"));
  });
}

int GetUserRoles(const ConnectionPtr& conn, QStringList& roles, QString userName, QString& errorText) {
  roles.clear();
  if (dbroles::RefuseOnSqlite(conn, "GetUserRoles", errorText)) return 1;
  return RunPersist(conn, errorText, kPlainBoundary, [&] {
    dbroles::RequireConnection(conn);
    // Joining pg_roles by name makes an unknown user yield an empty list, where pg_has_role given
    // that name would raise an error. A role counts as a member of itself, so r.oid <> u.oid keeps
    // the user's own role out of the answer.
    roles = Column(conn,
                   WithSystemRoles(QStringLiteral(
                       "SELECT r.rolname AS RoleName FROM pg_roles r JOIN SystemRoles s ON s.oid = r.oid "
                       "JOIN pg_roles u ON u.rolname = ? WHERE r.oid <> u.oid AND pg_has_role(u.oid, r.oid, 'MEMBER') "
                       "ORDER BY r.rolname")),
                   {userName}, QStringLiteral("RoleName"));
  });
}

int GetServerRoleMembers(const ConnectionPtr& conn, QStringList& members, QString serverRole, QString& errorText) {
  members.clear();
  if (dbroles::RefuseOnSqlite(conn, "GetServerRoleMembers", errorText)) return 1;
  return RunPersist(conn, errorText, kPlainBoundary, [&] {
    dbroles::RequireConnection(conn);
    // Reads direct members of any role on the server, not only of the system's, and includes
    // members that are roles without a login. An unknown role gives an empty list.
    members = Column(
        conn,
        QStringLiteral("SELECT u.rolname AS MemberName FROM pg_auth_members m JOIN pg_roles g ON g.oid = m.roleid "
                       "JOIN pg_roles u ON u.oid = m.member WHERE g.rolname = ? ORDER BY u.rolname"),
        {serverRole}, QStringLiteral("MemberName"));
  });
}

int GrantUserLogin(const ConnectionPtr& conn, QString login, QString& errorText) {
  if (RefuseEmpty(login, " GrantUserLogin: user name is empty", errorText)) return 1;
  if (dbroles::RefuseOnSqlite(conn, "GrantUserLogin", errorText)) return 1;
  return RunPersist(conn, errorText, {.tag = " GrantUserLogin ", .catchAll = "unknown error. "}, [&] {
    dbroles::RequireConnection(conn);
    RequireValidName(login);
    // The role gets no password and no membership here; GrantNTUserAccess adds the memberships
    // afterwards.
    Statement(conn, QStringLiteral("CREATE ROLE %1 LOGIN").arg(dbroles::QuoteRoleName(login)));
  });
}

int AddSQLLogin(const ConnectionPtr& conn, QString login, QString password, QString& errorText) {
  if (RefuseEmpty(login, " AddSQLLogin: user name is empty", errorText) ||
      RefuseEmpty(password, " AddSQLLogin: password is empty", errorText))
    return 1;
  if (dbroles::RefuseOnSqlite(conn, "AddSQLLogin", errorText)) return 1;
  return RunPersist(conn, errorText, {.tag = " AddSQLLogin ", .catchAll = "unknown error. "}, [&] {
    dbroles::RequireConnection(conn);
    RequireValidName(login);
    // The statement carries what PasswordVerifier returns, not the password as given. It is quoted
    // as a literal because CREATE ROLE takes no bound value.
    const QString verifier = dbroles::PasswordVerifier(conn, login, password);
    Statement(conn, QStringLiteral("CREATE ROLE %1 LOGIN PASSWORD %2")
                        .arg(dbroles::QuoteRoleName(login), dbroles::QuoteLiteral(verifier)));
  });
}

int SetSQLLoginPassword(const ConnectionPtr& conn, QString login, QString, QString newPassword, QString& errorText) {
  if (RefuseEmpty(login, " SetSQLLoginPassword: user name is empty", errorText)) return 1;
  if (dbroles::RefuseOnSqlite(conn, "SetSQLLoginPassword", errorText)) return 1;
  return RunPersist(conn, errorText, {.tag = " SetSQLLoginPassword ", .catchAll = "unknown error. "}, [&] {
    dbroles::RequireConnection(conn);
    RequireValidName(login);
    // An empty new password becomes PASSWORD NULL, which removes the stored one, so the login can
    // no longer sign in by password. This is why the empty value is not refused here, unlike in
    // AddSQLLogin.
    const QString password = newPassword.isEmpty()
                                 ? QStringLiteral("NULL")
                                 : dbroles::QuoteLiteral(dbroles::PasswordVerifier(conn, login, newPassword));
    Statement(conn, QStringLiteral("ALTER ROLE %1 PASSWORD %2").arg(dbroles::QuoteRoleName(login), password));
  });
}

int GrantUserAccess(const ConnectionPtr& conn, QString login, QString& errorText) {
  if (RefuseEmpty(login, " GrantUserAccess: user name is empty", errorText)) return 1;
  return Membership(conn, "GrantUserAccess", {.tag = " GrantUserAccess ", .catchAll = "unknown error. "}, login,
                    SystemRole(), true, false, errorText);
}

int AddUserToRole(const ConnectionPtr& conn, QString userName, QString roleName, QString& errorText) {
  return Membership(conn, "AddUserToRole", {.tag = " AddUserToRole "}, userName, roleName, true, true, errorText);
}

int RemoveUserFromRole(const ConnectionPtr& conn, QString userName, QString roleName, QString& errorText) {
  return Membership(conn, "RemoveUserFromRole", {.tag = " RemoveUserFromRole "}, userName, roleName, false, true,
                    errorText);
}

int AddUserToServerRole(const ConnectionPtr& conn, QString login, QString serverRole, QString& errorText) {
  return Membership(conn, "AddUserToServerRole", {.tag = " AddUserToServerRole "}, login, serverRole, true, false,
                    errorText);
}

int RemoveUserFromServerRole(const ConnectionPtr& conn, QString login, QString serverRole, QString& errorText) {
  return Membership(conn, "RemoveUserFromServerRole", {.tag = " RemoveUserFromRole "}, login, serverRole, false, false,
                    errorText);
}

namespace {
// A new user of the system, all or nothing: the login (made by makeLogin), database access and
// membership in "MKRole"; the first step that fails ends it.
template <class F>
int NewUserOfSystem(const ConnectionPtr& conn, const QString& login, QString& errorText, F&& makeLogin) {
  // The login must come first, since a GRANT fails for a role that does not exist. Both later
  // steps name the same role; PostgreSQL accepts a grant of a membership already held.
  return AllOrNothing(conn, errorText, [&] {
    int rc = makeLogin();
    if (rc == 0) rc = GrantUserAccess(conn, login, errorText);
    if (rc == 0) rc = AddUserToRole(conn, login, SystemRole(), errorText);
    return rc;
  });
}
}  // namespace

int CreateSQLUserLogin(const ConnectionPtr& conn, QString login, QString password, QString& errorText) {
  if (RefuseEmpty(login, " CreateSQLUserLogin: user name is empty", errorText) ||
      RefuseEmpty(password, " CreateSQLUserLogin: password is empty", errorText))
    return 1;
  // Checked here, before NewUserOfSystem opens a transaction, so the refusal names this call and
  // not the AddSQLLogin inside it.
  if (dbroles::RefuseOnSqlite(conn, "CreateSQLUserLogin", errorText)) return 1;
  return NewUserOfSystem(conn, login, errorText, [&] { return AddSQLLogin(conn, login, password, errorText); });
}

int GrantNTUserAccess(const ConnectionPtr& conn, QString account, QString& errorText) {
  if (RefuseEmpty(account, " GrantNTUserAccess: user name is empty", errorText)) return 1;
  if (dbroles::RefuseOnSqlite(conn, "GrantNTUserAccess", errorText)) return 1;
  return NewUserOfSystem(conn, account, errorText, [&] { return GrantUserLogin(conn, account, errorText); });
}

int RevokeUserAccess(const ConnectionPtr& conn, QString name, QString& errorText) {
  if (dbroles::RefuseOnSqlite(conn, "RevokeUserAccess", errorText)) return 1;
  const int rc = RunPersist(conn, errorText, {.tag = " RevokeUserAccess "}, [&] {
    dbroles::RequireConnection(conn);
    RequireValidName(name);
    // Collects the system roles the user belongs to directly, as a REVOKE can only take back a
    // direct membership.
    const QStringList roles = Column(
        conn,
        WithSystemRoles(QStringLiteral("SELECT g.rolname AS RoleName FROM pg_auth_members m "
                                       "JOIN SystemRoles s ON s.oid = m.roleid JOIN pg_roles g ON g.oid = m.roleid "
                                       "JOIN pg_roles u ON u.oid = m.member WHERE u.rolname = ? ORDER BY g.rolname")),
        {name}, QStringLiteral("RoleName"));
    // Without this the loop would do nothing and the call would go on to DROP ROLE, reaching a
    // login of the server that is no user of this system.
    if (roles.isEmpty()) throw CAPIException(QStringLiteral("'%1' is not a user of this database. ").arg(name));
    for (const QString& role : roles)
      Statement(conn,
                QStringLiteral("REVOKE %1 FROM %2").arg(dbroles::QuoteRoleName(role), dbroles::QuoteRoleName(name)));
  });
  if (rc != 0) return rc;
  // The login may still own objects or hold rights elsewhere on the server; then it stays.
  QString ignored;
  // Its result and text are dropped: the access is already gone once the revokes have succeeded,
  // so the call returns 0 whether or not the login could be removed.
  RunPersist(conn, ignored, kPlainBoundary,
             [&] { Statement(conn, QStringLiteral("DROP ROLE %1").arg(dbroles::QuoteRoleName(name))); });
  return 0;
}

int AddRole(const ConnectionPtr& conn, QString roleName, QString& errorText) {
  if (dbroles::RefuseOnSqlite(conn, "AddRole", errorText)) return 1;
  return RunPersist(conn, errorText, kPlainBoundary, [&] {
    dbroles::RequireConnection(conn);
    RequireValidName(roleName);
    // One transaction covers both statements, so a failed GRANT does not leave behind a role that
    // lies outside the system.
    detail::InOwnTransaction(conn, [&] {
      const QString role = dbroles::QuoteRoleName(roleName);
      Statement(conn, QStringLiteral("CREATE ROLE %1 NOLOGIN").arg(role));
      // Makes the new role a member of the system role, so a login granted the new role belongs to
      // the system role through it.
      Statement(conn, QStringLiteral("GRANT %1 TO %2").arg(dbroles::QuoteRoleName(SystemRole()), role));
    });
  });
}

int DropRole(const ConnectionPtr& conn, QString roleName, QString& errorText) {
  if (dbroles::RefuseOnSqlite(conn, "DropRole", errorText)) return 1;
  return RunPersist(conn, errorText, kPlainBoundary, [&] {
    dbroles::RequireConnection(conn);
    RequireValidName(roleName);
    // Runs before anything is changed, so another role of the server is never stripped of its
    // members or dropped.
    RequireSystemRole(conn, roleName);
    detail::InOwnTransaction(conn, [&] {
      const QString role = dbroles::QuoteRoleName(roleName);
      // Read untrimmed, because each name goes straight back into a REVOKE and must match the role
      // exactly, outer blanks included.
      const QStringList members = Column(
          conn,
          QStringLiteral("SELECT u.rolname AS MemberName FROM pg_auth_members m JOIN pg_roles g ON g.oid = m.roleid "
                         "JOIN pg_roles u ON u.oid = m.member WHERE g.rolname = ?"),
          {roleName}, QStringLiteral("MemberName"), false);
      for (const QString& member : members)
        Statement(conn, QStringLiteral("REVOKE %1 FROM %2").arg(role, dbroles::QuoteRoleName(member)));
      Statement(conn, QStringLiteral("DROP ROLE %1").arg(role));
      // An ordinary DELETE takes bound values, so the plain name is passed here and not the quoted
      // one. It shares the transaction with DROP ROLE: if PostgreSQL refuses the drop, say because
      // the role owns objects, the permission rows and memberships stay as they were.
      daxLayer::ExecuteSQLnoResults(conn, QStringLiteral("DELETE FROM GroupPermissions WHERE RoleName = ?"),
                                    {roleName});
      daxLayer::ExecuteSQLnoResults(conn, QStringLiteral("DELETE FROM DefaultSecurityGroup WHERE RoleName = ?"),
                                    {roleName});
    });
  });
}

}  // namespace CPersist
