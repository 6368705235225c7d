#pragma once
// Group permissions and security settings.
//
// Each database role holds an access level on some groups (GroupPermissions); the access of
// the session's login to a group is the highest level that any of its roles holds there (every
// role's rows count for the database owner), else the database-wide default level of the one
// USecurity row, which also holds whether security is on. Each role may name default security
// groups that new items of its members receive (DefaultSecurityGroup).
//
// PostgreSQL: the login is always the session's (session_user), never a name the client sends;
// roles are the server's roles (database/DatabaseRoles.h). Only "MKAdmin" and the database
// owner may write the security tables: for anyone else the writes fail with the server's text.
//
// SQLite: one local user and no security. The settings read as off with full access, the
// session's permissions as none (so every group falls back to full access), items as full
// access, default groups as none; the writes and the reading of a role's permissions fail with
// dbroles::NotAvailableOnSqlite.
//
// Results: 0 success, 1 failure, with the failure text appended to the error text.
#include <QString>
#include <QVector>
#include <map>

#include "database/DaxLayer.h"

namespace CPersist {

// Access levels; -1 where no permission is known.
enum AccessLevel { kAccessUnknown = -1, kAccessBlocked = 0, kAccessReadOnly = 1, kAccessFull = 2 };

// The group types that security applies to: database groups (2) and security groups (4).
inline bool IsSecuredGroupType(int groupType) { return groupType == 2 || groupType == 4; }

// The security root group, parent of the security groups.
constexpr int kSecurityRootGroup = 900000;

// Group key -> access level.
using PermissionMap = std::map<int, int>;

// The permissions of one role (the map is emptied first).
int LoadGroupPermissions(const daxLayer::ConnectionPtr& conn, QString roleName, PermissionMap& permissions,
                         QString& errorText);
// Sets a role's permission on a group and on those subgroups where the role has no row yet (a
// subgroup that keeps its row keeps the rows below it too). -1 removes the role's rows from the
// group's whole subtree. A failing subgroup appends its text and the walk goes on; a group met
// twice (a tree row that loops back) is visited once.
int SaveGroupPermission(const daxLayer::ConnectionPtr& conn, int groupKey, QString roleName, int permission,
                        QString& errorText);
// The walk of SaveGroupPermission; without overwrite a group where the role has a row keeps it.
int ApplyGroupPermission(const daxLayer::ConnectionPtr& conn, int groupKey, QString roleName, int permission,
                         bool overwrite, QString& errorText);
// The session's permission on every group that has rows for one of its roles.
int LoadUserGroupPermissions(const daxLayer::ConnectionPtr& conn, PermissionMap& permissions, QString& errorText);
// The session's access to one group, else the default level (-1 when that is NULL).
int GetAccessToSecurityGroup(const daxLayer::ConnectionPtr& conn, int groupKey, int& accessLevel, QString& errorText);

// The security switch. A missing settings row fails with both outputs false.
int IsSecurityEnabled(const daxLayer::ConnectionPtr& conn, bool& enabled, bool& rowFound, QString& errorText);
// The switch and the default level (-1 when NULL); a missing row fails and keeps the outputs.
int LoadSecuritySettings(const daxLayer::ConnectionPtr& conn, bool& enabled, int& defaultAccessLevel,
                         QString& errorText);
int SaveSecurityEnabled(const daxLayer::ConnectionPtr& conn, bool enabled, QString& errorText);
// A failure appends only the failure text: no provider errors.
int SaveDefaultAccessLevel(const daxLayer::ConnectionPtr& conn, short defaultAccessLevel, QString& errorText);

// Inserts the security root group ("Security", a heading of group type 4) when it is absent.
int CreateSecurityGroupRoot(const daxLayer::ConnectionPtr& conn, QString& errorText);

// The session login's access to an item (procedure sp_Security_GetItemPermission): the highest
// over the item's secured groups of its access there, the default level for an item in no
// secured group. A login name other than the session's gets -1: nothing is told about others.
int GetItemPermission(const daxLayer::ConnectionPtr& conn, int itemKey, QString loginName, int& permission,
                      QString& errorText);

// Default security groups of a role.
int SaveDefaultSecurityGroup(const daxLayer::ConnectionPtr& conn, int groupKey, QString roleName, QString& errorText);
int DeleteDefaultSecurityGroup(const daxLayer::ConnectionPtr& conn, int groupKey, QString roleName, QString& errorText);
// The group keys of a role's default security groups, in the order stored (none on SQLite).
QVector<int> DefaultSecurityGroupKeys(const daxLayer::ConnectionPtr& conn, const QString& roleName);
// The roles of a login for its default groups; false (with the text appended) on a failure.
bool RolesForDefaultGroups(const daxLayer::ConnectionPtr& conn, const QString& loginName, QStringList& roles,
                           QString& errorText);

// Deletes a group's permission and default-group rows. Only rows that exist are deleted, so a
// user who may not write the security tables can still delete a group that has none.
void DeleteSecurityRowsOfGroup(const daxLayer::ConnectionPtr& conn, int groupKey);

// Adds a role's default groups to the list (Keys offers AddUnique(int)); the list is not
// emptied first.
template <class Keys>
int LoadDefaultSecurityGroup(const daxLayer::ConnectionPtr& conn, Keys& groups, QString roleName, QString& errorText) {
  return daxLayer::RunPersist(conn, errorText, {.tag = " CPersist::LoadDefaultSecurityGroup "}, [&] {
    for (int key : DefaultSecurityGroupKeys(conn, roleName)) groups.AddUnique(key);
  });
}

// Adds the default groups of every role of a login, in the order of its roles.
template <class Keys>
int LoadDefaultSecurityGroupForUser(const daxLayer::ConnectionPtr& conn, QString loginName, Keys& groups,
                                    QString& errorText) {
  QStringList roles;
  if (!RolesForDefaultGroups(conn, loginName, roles, errorText)) {
    errorText += QStringLiteral("LoadDefaultSecurityGroupsForUser:Unable to load user roles");
    return 1;
  }
  for (const QString& role : roles) {
    if (LoadDefaultSecurityGroup(conn, groups, role, errorText) != 0) {
      errorText += QStringLiteral("LoadDefaultSecurityGroupsForUser:Unable to load groups for role '%1'").arg(role);
      return 1;
    }
  }
  return 0;
}

}  // namespace CPersist
