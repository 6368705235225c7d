#pragma once
// Database roles on PostgreSQL: the names the program gives its own roles, the check and
// quoting of role and login names that go into role statements, the client-side password
// verifier, and the SQL that tells which roles a session belongs to.
//
// Roles belong to the whole server; the roles of this system are "MKRole" (every user of the
// system is a member, directly or through a role of the system), "MKAdmin" (may write the
// security tables) and every role without login that is a member of either, at any depth.
// Names are case-sensitive and kept exactly as given: statements quote them as identifiers.
//
// An SQLite database has one local user and no security: the administration functions answer
// NotAvailableOnSqlite.
#include <QString>

#include "database/DaxConnectionFwd.h"

namespace dbroles {

// The system's role: its members may read and write the program's tables (the security tables
// read only).
inline constexpr const char* kSystemRole = "MKRole";
// The administrators' role: may also write the security tables.
inline constexpr const char* kAdminRole = "MKAdmin";

// True for a name that may go into a role statement: 1 to 63 ASCII characters, letters,
// digits, blanks and "_ . - @", beginning with a letter or "_", not ending in a blank, not
// beginning with "pg_" (the server's own roles).
bool IsValidRoleName(const QString& name);
// The text appended when a name fails IsValidRoleName.
QString InvalidRoleNameText(const QString& name);
// The name as an SQL identifier ("..." with inner quotes doubled).
QString QuoteRoleName(const QString& name);
// A text as an SQL string literal ('...' with inner quotes doubled; the server keeps standard
// conforming strings on).
QString QuoteLiteral(const QString& text);

// The password verifier (SCRAM-SHA-256) of a login's password, computed by the client library
// so that the password itself never reaches the server, its log or a message. Raises
// CAPIException (without the password) when it cannot be computed.
QString PasswordVerifier(const daxLayer::ConnectionPtr& conn, const QString& login, const QString& password);

// "<operation> is not available for an SQLite database: ..." for the administration functions.
QString NotAvailableOnSqlite(const QString& operation);
// On an SQLite connection appends NotAvailableOnSqlite and answers true.
bool RefuseOnSqlite(const daxLayer::ConnectionPtr& conn, const char* operation, QString& errorText);
// Raises CAPIException for a null connection.
void RequireConnection(const daxLayer::ConnectionPtr& conn);

// SQL (PostgreSQL) of a recursive query part "SystemRoles(oid)": the oids of the roles of the
// system and of every role that is a member of one of them, at any depth (UNION keeps each
// role once, so the walk ends). Use as "WITH RECURSIVE " + SystemRolesCte() + " SELECT ...".
QString SystemRolesCte();
// SQL (PostgreSQL) condition: the session's login (session_user) owns this database, directly
// or through a role, or is a superuser.
QString SessionIsOwnerSql();
// SQL (PostgreSQL) condition on a role name column: the session's login is a member of the
// role of that name (directly or through other roles), or owns the database. A name without a
// role is no membership.
QString SessionMemberOfSql(const QString& roleNameColumn);

}  // namespace dbroles
