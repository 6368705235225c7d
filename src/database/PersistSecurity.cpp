/*
 * Reads and writes role permissions, the security settings and default groups with plain SQL. The
 * functions that return int do their database work in a RunPersist body that starts with
 * RequireConnection; DefaultSecurityGroupKeys and DeleteSecurityRowsOfGroup have no such wrapper,
 * so what they raise reaches their caller. Access lookups take the highest level among the
 * session's roles and fall back to the default level in USecurity. GetItemPermission gets its
 * answer from ItemPermission by way of the procedure name that RegisterSecurityProcedures
 * registers. Permission changes walk down the group tree, one RunPersist for each group.
 */
#include "database/PersistSecurity.h"

#include <QSet>
#include <algorithm>

#include "database/DatabaseRoles.h"
#include "database/PersistDetail.h"
#include "database/PersistLogins.h"

namespace CPersist {
using daxLayer::Backend;
using daxLayer::CAPIException;
using daxLayer::ConnectionPtr;
using daxLayer::RunPersist;

namespace {

// A null connection answers false, so it takes the server path and is dealt with by
// RequireConnection there.
bool IsSqlite(const ConnectionPtr& conn) { return conn && conn->GetBackend() == Backend::SQLite; }

// The query has no WHERE because the table is meant to hold one row; callers test RecordCount
// before they read a field.
daxLayer::RecordsetPtr SettingsRow(const ConnectionPtr& conn) {
  return daxLayer::GetRecordsetPtr(conn, QStringLiteral("SELECT * FROM USecurity"), daxLayer::adLockOptimistic);
}

// Group key -> highest level of the rows that count for the session.
void ReadPermissionRows(const daxLayer::RecordsetPtr& rs, PermissionMap& permissions) {
  // A group that occurs twice keeps the level of its last row, so a query that spans several roles
  // has to reduce its rows to one for each group first, as LoadUserGroupPermissions does with MAX
  // and GROUP BY.
  for (; !rs->IsEOF(); rs->MoveNext()) {
    int group = -1;
    int level = -1;
    daxLayer::GetField(rs, QStringLiteral("GroupId"), group, -1);
    daxLayer::GetField(rs, QStringLiteral("Permission"), level, -1);
    permissions[group] = level;
  }
}

// One level of the permission walk: the group's own row. Answers whether the walk goes on to
// the subgroups, whose keys it fills in.
bool ApplyToGroup(const ConnectionPtr& conn, int groupKey, const QString& role, int permission, bool overwrite,
                  QVector<int>& children) {
  // The number of rows found decides between keeping and replacing, so this read has to come
  // before the DELETE.
  auto rs = daxLayer::ExecuteSQLwithResults(
      conn, QStringLiteral("SELECT * FROM GroupPermissions WHERE RoleName = ? AND GroupId = ?"), {role, groupKey});
  if (rs->RecordCount() > 0) {
    // Returning false also keeps the walk out of the subgroups, so everything below a kept row
    // stays as it is. A permission of -1 passes this test even without overwrite, which lets a
    // removal reach the whole subtree.
    if (!overwrite && permission != -1) return false;
    daxLayer::ExecuteSQLnoResults(
        conn, QStringLiteral("DELETE FROM GroupPermissions WHERE RoleName = ? AND GroupId = ?"), {role, groupKey});
  }
  // Level 0 (blocked) is a real permission and gets a row; a negative one writes nothing, so after
  // the DELETE above the role is left with no row here.
  if (permission >= 0)
    daxLayer::ExecuteSQLnoResults(
        conn, QStringLiteral("INSERT INTO GroupPermissions (GroupId, Permission, RoleName) VALUES (?, ?, ?)"),
        {groupKey, permission, role});
  // The child keys are only collected here; the caller visits them after this group's RunPersist
  // has ended.
  auto tree = daxLayer::ExecuteSQLwithResults(
      conn, QStringLiteral("SELECT ChildKey FROM UBaseFoodGroupTree WHERE ParentKey = ?"), {groupKey});
  for (; !tree->IsEOF(); tree->MoveNext()) {
    int child = -1;
    daxLayer::GetField(tree, QStringLiteral("ChildKey"), child, -1);
    children << child;
  }
  // True even for a group without children: the walk then simply has nothing left to visit.
  return true;
}

// Handles one group, then calls itself for each child. Example: group 10 has the children 11,
// where the role has a row, and 12, where it has none. Saving level 2 on 10 with overwrite
// replaces the row of 10, leaves 11 and all below it alone, and gives 12 a row with level 2.
int ApplyGroupPermissionWalk(const ConnectionPtr& conn, int groupKey, const QString& role, int permission,
                             bool overwrite, QSet<int>& visited, QString& errorText) {
  // The set is shared by the whole walk and filled before the group's work, so a tree that loops
  // back ends here instead of recursing forever.
  if (visited.contains(groupKey)) return 0;
  visited.insert(groupKey);
  if (dbroles::RefuseOnSqlite(conn, "SaveGroupPermission", errorText)) return 1;
  QVector<int> children;
  bool descend = false;
  const int rc = RunPersist(conn, errorText, {}, [&] {
    dbroles::RequireConnection(conn);
    descend = ApplyToGroup(conn, groupKey, role, permission, overwrite, children);
  });
  // When the group itself fails, its code is returned and no subgroup is touched.
  if (rc != 0 || !descend) return rc;
  // Subgroups are called without overwrite, whatever the caller asked for at the top. Their
  // results are not passed on: the return value speaks for the starting group, and a failure
  // further down shows only in errorText.
  for (int child : children) ApplyGroupPermissionWalk(conn, child, role, permission, false, visited, errorText);
  return 0;
}

// sp_Security_GetItemPermission (@intPrimaryKey, @strUserName, @strOwnerName, @intPermission
// out). The permission is always that of the session's login: a name other than the session's
// gets -1. SQLite has no security: full access.
//   1. The item's secured groups: its BaseFoodGroup rows whose group type is 2 or 4.
//   2. For each, the highest Permission of the rows of roles the login belongs to (every row
//      for the database owner); a group without such a row takes USecurity.DefaultAccessLevel.
//   3. The item's permission is the highest of its groups'; an item in no secured group takes
//      the default level. A NULL default level is -1.
daxLayer::RecordsetPtr ItemPermission(daxLayer::CCommand& cmd) {
  const ConnectionPtr conn = cmd.ActiveConnection();
  if (conn->GetBackend() == Backend::SQLite) {
    cmd.SetParameterValue(QStringLiteral("@intPermission"), static_cast<int>(kAccessFull));
    return nullptr;
  }
  // The comparison is exact, case included. It comes before any query, so a foreign name costs no
  // database read.
  if (cmd.ParameterValue(QStringLiteral("@strUserName")).toString() != conn->LoginName()) {
    cmd.SetParameterValue(QStringLiteral("@intPermission"), static_cast<int>(kAccessUnknown));
    return nullptr;
  }
  // Unlike LoadSecuritySettings, a missing settings row is no failure here; the default level just
  // stays -1.
  int defaultLevel = -1;
  auto settings = SettingsRow(conn);
  if (settings->RecordCount() > 0) daxLayer::GetField(settings, QStringLiteral("DefaultAccessLevel"), defaultLevel, -1);
  // MAX in the subquery gives NULL when no role row matches, so such a group still comes back as a
  // row and can take the default level below. The only bound value is the item key; %1 is the role
  // condition.
  auto rs = daxLayer::ExecuteSQLwithResults(
      conn,
      QStringLiteral(
          "SELECT g.GroupKey AS GroupKey, (SELECT MAX(p.Permission) FROM GroupPermissions p "
          "WHERE p.GroupId = g.GroupKey AND %1) AS Permission FROM BaseFoodGroup g "
          "JOIN UBaseFoodGroupInfo i ON i.GroupKey = g.GroupKey WHERE g.PrimaryKey = ? AND i.GroupType IN (2, 4)")
          .arg(dbroles::SessionMemberOfSql(QStringLiteral("p.RoleName"))),
      {cmd.IntParameterValue(QStringLiteral("@intPrimaryKey"), -1)});
  // With secured groups present the maximum starts at -1, not at the default, or the default would
  // lift a stricter group. Example: default 2 and one group with level 0 must give 0.
  int level = rs->RecordCount() > 0 ? -1 : defaultLevel;
  for (; !rs->IsEOF(); rs->MoveNext()) {
    int group = -1;
    daxLayer::GetField(rs, QStringLiteral("Permission"), group, -1);
    // Example with default 1: groups with level 0 and with no row give max(-1, 0) = 0, then max(0,
    // 1) = 1.
    level = std::max(level, group == -1 ? defaultLevel : group);
  }
  cmd.SetParameterValue(QStringLiteral("@intPermission"), level);
  return nullptr;
}

}  // namespace

int LoadGroupPermissions(const ConnectionPtr& conn, QString roleName, PermissionMap& permissions, QString& errorText) {
  if (dbroles::RefuseOnSqlite(conn, "LoadGroupPermissions", errorText)) return 1;
  return RunPersist(conn, errorText, {}, [&] {
    dbroles::RequireConnection(conn);
    auto rs = daxLayer::GetRecordsetPtr(
        conn, QStringLiteral("SELECT GroupId, Permission FROM GroupPermissions WHERE RoleName = ?"),
        daxLayer::adLockOptimistic, {roleName});
    // Emptied only after the query has succeeded, so a query that raises leaves the caller's map
    // as it was.
    permissions.clear();
    ReadPermissionRows(rs, permissions);
  });
}

int SaveGroupPermission(const ConnectionPtr& conn, int groupKey, QString roleName, int permission, QString& errorText) {
  return ApplyGroupPermission(conn, groupKey, roleName, permission, true, errorText);
}

int ApplyGroupPermission(const ConnectionPtr& conn, int groupKey, QString roleName, int permission, bool overwrite,
                         QString& errorText) {
  QSet<int> visited;
  return ApplyGroupPermissionWalk(conn, groupKey, roleName, permission, overwrite, visited, errorText);
}

// On SQLite this succeeds with an empty map, where LoadGroupPermissions refuses.
int LoadUserGroupPermissions(const ConnectionPtr& conn, PermissionMap& permissions, QString& errorText) {
  if (IsSqlite(conn)) {
    permissions.clear();
    return 0;
  }
  return RunPersist(conn, errorText, {}, [&] {
    dbroles::RequireConnection(conn);
    auto rs =
        daxLayer::GetRecordsetPtr(conn,
                                  QStringLiteral("SELECT MAX(Permission) AS Permission, GroupId FROM GroupPermissions "
                                                 "WHERE %1 GROUP BY GroupId")
                                      .arg(dbroles::SessionMemberOfSql(QStringLiteral("RoleName"))),
                                  daxLayer::adLockOptimistic);
    permissions.clear();
    ReadPermissionRows(rs, permissions);
  });
}

int GetAccessToSecurityGroup(const ConnectionPtr& conn, int groupKey, int& accessLevel, QString& errorText) {
  // -1 doubles as the mark for "no level found yet" that the fallback below tests. SQLite skips
  // the query and so gets its full access from LoadSecuritySettings.
  accessLevel = -1;
  if (!IsSqlite(conn)) {
    const int rc = RunPersist(conn, errorText, {.tag = " CPersist::GetAccessToSecurityGroup "}, [&] {
      dbroles::RequireConnection(conn);
      auto rs = daxLayer::GetRecordsetPtr(
          conn,
          QStringLiteral("SELECT MAX(Permission) AS Permission FROM GroupPermissions WHERE GroupId = ? AND %1")
              .arg(dbroles::SessionMemberOfSql(QStringLiteral("RoleName"))),
          daxLayer::adLockOptimistic, {groupKey});
      // MAX without GROUP BY returns one row even when nothing matches; its NULL then reads as -1.
      if (rs->RecordCount() == 1) daxLayer::GetField(rs, QStringLiteral("Permission"), accessLevel, -1);
    });
    if (rc != 0) return rc;
  }
  // LoadSecuritySettings writes the default level straight into accessLevel; the enabled flag is
  // needed only for the call.
  if (accessLevel == -1) {
    bool enabled = false;
    if (LoadSecuritySettings(conn, enabled, accessLevel, errorText) != 0) return 1;
  }
  return 0;
}

int IsSecurityEnabled(const ConnectionPtr& conn, bool& enabled, bool& rowFound, QString& errorText) {
  if (IsSqlite(conn)) {
    enabled = false;
    rowFound = true;
    return 0;
  }
  const int rc = RunPersist(conn, errorText, {}, [&]() -> int {
    dbroles::RequireConnection(conn);
    auto rs = SettingsRow(conn);
    if (rs->RecordCount() == 0) {
      errorText += daxLayer::TraceADOErrors(conn);
      return 1;
    }
    rowFound = true;
    daxLayer::GetField(rs, QStringLiteral("IsEnabled"), enabled, false);
    return 0;
  });
  // Both are reset together because a failure while reading IsEnabled can come after rowFound was
  // already set.
  if (rc != 0) enabled = rowFound = false;
  return rc;
}

int LoadSecuritySettings(const ConnectionPtr& conn, bool& enabled, int& defaultAccessLevel, QString& errorText) {
  if (IsSqlite(conn)) {
    enabled = false;
    defaultAccessLevel = kAccessFull;
    return 0;
  }
  return RunPersist(conn, errorText, {}, [&]() -> int {
    dbroles::RequireConnection(conn);
    auto rs = SettingsRow(conn);
    if (rs->RecordCount() == 0) {
      errorText += daxLayer::TraceADOErrors(conn);
      return 1;
    }
    // Both fields are read into locals first, so the outputs change only when the whole read has
    // succeeded.
    bool on = false;
    short level = -1;
    daxLayer::GetField(rs, QStringLiteral("IsEnabled"), on, false);
    daxLayer::GetField(rs, QStringLiteral("DefaultAccessLevel"), level, static_cast<short>(-1));
    enabled = on;
    defaultAccessLevel = level;
    return 0;
  });
}

int SaveSecurityEnabled(const ConnectionPtr& conn, bool enabled, QString& errorText) {
  if (dbroles::RefuseOnSqlite(conn, "SaveSecurityEnabled", errorText)) return 1;
  return RunPersist(conn, errorText, {}, [&]() -> int {
    dbroles::RequireConnection(conn);
    // Success means that at least one row was updated; with no settings row the UPDATE touches
    // nothing and counts as a failure.
    if (daxLayer::ExecuteSQLnoResults(conn, QStringLiteral("UPDATE USecurity SET IsEnabled = ?"), {enabled ? 1 : 0}) >
        0)
      return 0;
    errorText += daxLayer::TraceADOErrors(conn);
    return 1;
  });
}

int SaveDefaultAccessLevel(const ConnectionPtr& conn, short defaultAccessLevel, QString& errorText) {
  if (dbroles::RefuseOnSqlite(conn, "SaveDefaultAccessLevel", errorText)) return 1;
  // An UPDATE that touches no row returns 1 here too, but this body adds no text for it.
  return RunPersist(conn, errorText, {.adoErrors = false}, [&]() -> int {
    dbroles::RequireConnection(conn);
    return daxLayer::ExecuteSQLnoResults(conn, QStringLiteral("UPDATE USecurity SET DefaultAccessLevel = ?"),
                                         {static_cast<int>(defaultAccessLevel)}) > 0
               ? 0
               : 1;
  });
}

int CreateSecurityGroupRoot(const ConnectionPtr& conn, QString& errorText) {
  return RunPersist(conn, errorText, {}, [&] {
    dbroles::RequireConnection(conn);
    auto rs = daxLayer::SelectFromTable(conn, kSecurityRootGroup, QStringLiteral("UBaseFoodGroupInfo"),
                                        QStringLiteral("GroupKey"), daxLayer::adLockOptimistic);
    // An existing root group is left as it is, whatever its name or type, so the call can be
    // repeated.
    if (rs->RecordCount() > 0) return;
    daxLayer::ExecuteSQLnoResults(
        conn,
        QStringLiteral("INSERT INTO UBaseFoodGroupInfo (GroupKey, Name, IsHeading, GroupType) "
                       "VALUES (?, 'Security', 1, 4)"),
        {kSecurityRootGroup});
  });
}

int GetItemPermission(const ConnectionPtr& conn, int itemKey, QString loginName, int& permission, QString& errorText) {
  return RunPersist(conn, errorText, {}, [&] {
    dbroles::RequireConnection(conn);
    auto cmd = daxLayer::GetSPCommand(conn, QStringLiteral("sp_Security_GetItemPermission"));
    cmd->AppendParameter(QStringLiteral("@intPrimaryKey"), itemKey);
    cmd->AppendParameter(QStringLiteral("@strUserName"), loginName);
    cmd->AppendParameter(QStringLiteral("@strOwnerName"), loginName);
    cmd->AppendParameter(QStringLiteral("@intPermission"), -1, daxLayer::adParamOutput);
    cmd->Execute();
    bool ok = false;
    // The check on ok keeps a missing or non-numeric output from passing as 0, which would read as
    // blocked; permission is assigned only after it.
    const int value = cmd->ParameterValue(QStringLiteral("@intPermission")).toInt(&ok);
    if (!ok) throw CAPIException(QStringLiteral("The item permission is not a whole number."));
    permission = value;
  });
}

int SaveDefaultSecurityGroup(const ConnectionPtr& conn, int groupKey, QString roleName, QString& errorText) {
  // Tested before the backend, so a key of 0 or below gets this text on SQLite as well.
  if (groupKey <= 0) {
    errorText += QStringLiteral("Invalid group id.");
    return 1;
  }
  if (dbroles::RefuseOnSqlite(conn, "SaveDefaultSecurityGroup", errorText)) return 1;
  return RunPersist(conn, errorText, {.tag = " CPersist::SaveDefaultSecurityGroup "}, [&] {
    dbroles::RequireConnection(conn);
    daxLayer::ExecuteSQLnoResults(conn,
                                  QStringLiteral("INSERT INTO DefaultSecurityGroup (GroupID, RoleName) VALUES (?, ?)"),
                                  {groupKey, roleName});
  });
}

int DeleteDefaultSecurityGroup(const ConnectionPtr& conn, int groupKey, QString roleName, QString& errorText) {
  if (dbroles::RefuseOnSqlite(conn, "DeleteDefaultSecurityGroup", errorText)) return 1;
  return RunPersist(conn, errorText, {.tag = " CPersist::SaveDefaultSecurityGroup "}, [&] {
    dbroles::RequireConnection(conn);
    daxLayer::ExecuteSQLnoResults(conn,
                                  QStringLiteral("DELETE FROM DefaultSecurityGroup WHERE GroupID = ? AND RoleName = ?"),
                                  {groupKey, roleName});
  });
}

QVector<int> DefaultSecurityGroupKeys(const ConnectionPtr& conn, const QString& roleName) {
  // Has to come before IsSqlite, which answers false for a null connection and would let the query
  // run on it. LoadDefaultSecurityGroup supplies the RunPersist around this function.
  dbroles::RequireConnection(conn);
  QVector<int> keys;
  if (IsSqlite(conn)) return keys;
  auto rs = daxLayer::GetRecordsetPtr(conn, QStringLiteral("SELECT * FROM DefaultSecurityGroup WHERE RoleName = ?"),
                                      daxLayer::adLockOptimistic, {roleName});
  for (; !rs->IsEOF(); rs->MoveNext()) {
    int key = -1;
    daxLayer::GetField(rs, QStringLiteral("GroupID"), key, -1);
    keys << key;
  }
  return keys;
}

bool RolesForDefaultGroups(const ConnectionPtr& conn, const QString& loginName, QStringList& roles,
                           QString& errorText) {
  // On SQLite the list stays empty and the answer is true, so LoadDefaultSecurityGroupForUser
  // succeeds without adding a group.
  roles.clear();
  if (IsSqlite(conn)) return true;
  return GetUserRoles(conn, roles, loginName, errorText) == 0;
}

void DeleteSecurityRowsOfGroup(const ConnectionPtr& conn, int groupKey) {
  for (const char* sql : {"SELECT COUNT(*) FROM DefaultSecurityGroup WHERE GroupID = ?",
                          "SELECT COUNT(*) FROM GroupPermissions WHERE GroupId = ?"}) {
    auto rs = daxLayer::ExecuteSQLwithResults(conn, QLatin1String(sql), {groupKey});
    if (rs->Value(0).toInt() == 0) continue;
    QString del = QLatin1String(sql);
    // Turns the count into "DELETE FROM ... WHERE ..." with the same table and condition, so
    // exactly the counted rows are the ones deleted.
    del.replace(QLatin1String("SELECT COUNT(*)"), QLatin1String("DELETE"));
    daxLayer::ExecuteSQLnoResults(conn, del, {groupKey});
  }
}

namespace detail {
void RegisterSecurityProcedures() {
  daxLayer::RegisterProcedure(QStringLiteral("sp_Security_GetItemPermission"), &ItemPermission);
}
}  // namespace detail

}  // namespace CPersist
