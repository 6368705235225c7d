#pragma once
// Database logins, users and roles.
//
// PostgreSQL: logins and roles are the server's roles (see database/DatabaseRoles.h). A user of
// the system is a login that is a member of a role of the system; the system's roles are
// "MKRole", "MKAdmin" and the roles without login inside them. Database access is membership
// in "MKRole". Names that go into role statements must pass dbroles::IsValidRoleName and are
// quoted exactly, so their case is kept; passwords reach the server only as a verifier that the
// client computes, never in clear text, and never appear in an error text. The server decides
// who may run the statements (CREATEROLE, or the database owner for the security rows).
//
// SQLite: one local user and no security; every operation here fails with
// dbroles::NotAvailableOnSqlite (FindSQLUser answers 0).
//
// Results: 0 success, 1 failure, with the failure text appended to the error text (except the
// "name is empty" texts, which replace it); FindSQLUser answers 1 or 0.
#include <QString>
#include <QStringList>
#include <map>

#include "database/DaxConnectionFwd.h"

// One database user as LoadDatabaseUsers delivers it.
struct CDatabaseUser {
  QString name;
  int uid = -1;               // the login's role oid
  bool windowsUser = false;   // never on PostgreSQL
  bool windowsGroup = false;  // never on PostgreSQL
  bool sqlUser = false;       // a login of the server: always
};

namespace CPersist {

// Readers (the map or list is emptied first).
int LoadDatabaseUsers(const daxLayer::ConnectionPtr& conn, std::map<int, CDatabaseUser>& users, QString& errorText);
// 1 when the name is a login that is a user of the system, else 0.
int FindSQLUser(const daxLayer::ConnectionPtr& conn, QString login, QString& errorText);
// The roles of the system by oid, names trimmed.
int LoadDatabaseRoles(const daxLayer::ConnectionPtr& conn, std::map<int, QString>& roles, QString& errorText);
// The roles of the system that the session's login belongs to (every one for the database
// owner).
int GetCurrentUserRoles(const daxLayer::ConnectionPtr& conn, QStringList& roles, QString& errorText);
// The roles of the system that a login or role belongs to, directly or through other roles.
int GetUserRoles(const daxLayer::ConnectionPtr& conn, QStringList& roles, QString userName, QString& errorText);
// The direct members of a server role.
int GetServerRoleMembers(const daxLayer::ConnectionPtr& conn, QStringList& members, QString serverRole,
                         QString& errorText);

// A login that the server authenticates by its own means (no password).
int GrantUserLogin(const daxLayer::ConnectionPtr& conn, QString login, QString& errorText);
// A login with a password.
int AddSQLLogin(const daxLayer::ConnectionPtr& conn, QString login, QString password, QString& errorText);
// Sets a login's password; an empty new password removes it (no password login then). The old
// password is not needed: the server has authenticated the session.
int SetSQLLoginPassword(const daxLayer::ConnectionPtr& conn, QString login, QString oldPassword, QString newPassword,
                        QString& errorText);
// Gives a login access to the database: membership in "MKRole".
int GrantUserAccess(const daxLayer::ConnectionPtr& conn, QString login, QString& errorText);
// Puts a user into a role of the system, or takes it out.
int AddUserToRole(const daxLayer::ConnectionPtr& conn, QString userName, QString roleName, QString& errorText);
int RemoveUserFromRole(const daxLayer::ConnectionPtr& conn, QString userName, QString roleName, QString& errorText);
// Puts a login into any role of the server, or takes it out.
int AddUserToServerRole(const daxLayer::ConnectionPtr& conn, QString login, QString serverRole, QString& errorText);
int RemoveUserFromServerRole(const daxLayer::ConnectionPtr& conn, QString login, QString serverRole,
                             QString& errorText);
// A new user in one step, all or nothing: a login with a password (or one the server
// authenticates by its own means), database access and membership in "MKRole".
int CreateSQLUserLogin(const daxLayer::ConnectionPtr& conn, QString login, QString password, QString& errorText);
int GrantNTUserAccess(const daxLayer::ConnectionPtr& conn, QString account, QString& errorText);
// Takes the login out of every role of the system, then drops the login when the server lets
// it (a failure of the drop is ignored and leaves no text).
int RevokeUserAccess(const daxLayer::ConnectionPtr& conn, QString name, QString& errorText);
// A new role of the system (without login, inside "MKRole").
int AddRole(const daxLayer::ConnectionPtr& conn, QString roleName, QString& errorText);
// Removes a role of the system, all or nothing: its members, the role, and its group
// permissions and default security groups.
int DropRole(const daxLayer::ConnectionPtr& conn, QString roleName, QString& errorText);

}  // namespace CPersist
