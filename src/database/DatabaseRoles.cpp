/*
 * Checks and quotes role names, computes password verifiers through libpq, and builds the SQL that
 * finds the system's roles and a session's memberships. The SQL builders only return text for the
 * caller to place in a statement. RefuseOnSqlite and RequireConnection are guards for use before
 * role work, and each covers a case the other lets pass.
 */
#include "database/DatabaseRoles.h"

#include <QSqlDriver>

#include "database/DaxException.h"
#include "database/LibPq.h"

namespace dbroles {

bool IsValidRoleName(const QString& name) {
  // NAMEDATALEN - 1 bytes; the name is ASCII, so characters are bytes.
  if (name.isEmpty() || name.size() > 63) return false;
  // Ignores case, so PG_x is refused as well as pg_x.
  if (name.startsWith(QLatin1String("pg_"), Qt::CaseInsensitive)) return false;
  const QChar first = name.front();
  // isLetter alone would also accept letters beyond ASCII, such as é.
  if (!(first == QLatin1Char('_') || (first.unicode() < 128 && first.isLetter()))) return false;
  if (name.back() == QLatin1Char(' ')) return false;
  for (QChar c : name) {
    const char16_t u = c.unicode();
    const bool ok = (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9') || u == '_' ||
                    u == ' ' || u == '.' || u == '-' || u == '@';
    if (!ok) return false;
  }
  return true;
}

QString InvalidRoleNameText(const QString& name) {
  return QStringLiteral(
             "'%1' is not a valid login or role name: use 1 to 63 letters, digits, blanks or "
             "the characters _ . - @, beginning with a letter or _ (not pg_). ")
      .arg(name);
}

QString QuoteRoleName(const QString& name) {
  QString inner = name;
  // Doubled before the outer quotes go on, or those would be doubled too: a"b becomes "a""b".
  inner.replace(QLatin1Char('"'), QLatin1String("\"\""));
  return QLatin1Char('"') + inner + QLatin1Char('"');
}

QString QuoteLiteral(const QString& text) {
  QString inner = text;
  inner.replace(QLatin1Char('\''), QLatin1String("''"));
  return QLatin1Char('\'') + inner + QLatin1Char('\'');
}

// The connection must not be null here: it is used without a check.
QString PasswordVerifier(const daxLayer::ConnectionPtr& conn, const QString& login, const QString& password) {
  const QString op = QStringLiteral("PasswordVerifier");
  // libpq takes the password as a C string, which ends at the first NUL, so the verifier would
  // match only the part before it.
  if (password.contains(QChar(0)))
    throw daxLayer::CAPIException(daxLayer::MessageText(op), QStringLiteral("The password holds a NUL character."));
  const QVariant handle = conn->Database().driver()->handle();
  // The driver's handle is the libpq connection (its type is named after libpq's struct tag).
  if (!handle.isValid() || (qstrcmp(handle.typeName(), "PGconn*") != 0 && qstrcmp(handle.typeName(), "pg_conn*") != 0))
    throw daxLayer::CAPIException(daxLayer::MessageText(op), QStringLiteral("No PostgreSQL connection."));
  // The variant stores the pointer itself, so its data is read as a pointer to PGconn*. The driver
  // still owns the session; it is only borrowed.
  PGconn* pg = *static_cast<PGconn* const*>(handle.constData());
  if (!pg) throw daxLayer::CAPIException(daxLayer::MessageText(op), QStringLiteral("No PostgreSQL connection."));
  const daxLayer::LibPqFunctions& pq = daxLayer::LibPq();
  QByteArray secret = password.toUtf8();
  // Naming the algorithm spares libpq from asking the server for its password_encryption setting.
  char* verifier = pq.PQencryptPasswordConn(pg, secret.constData(), login.toUtf8().constData(), "scram-sha-256");
  // Overwritten before the result is tested, so the failure path clears this copy too.
  secret.fill('\0');
  if (!verifier)
    throw daxLayer::CAPIException(daxLayer::MessageText(op),
                                  QStringLiteral("The password could not be encrypted: %1")
                                      .arg(QString::fromUtf8(pq.PQerrorMessage(pg)).trimmed()));
  const QString out = QString::fromLatin1(verifier);
  // libpq allocated the verifier, so PQfreemem must release it, after the text has been copied.
  pq.PQfreemem(verifier);
  return out;
}

QString NotAvailableOnSqlite(const QString& operation) {
  return QStringLiteral("%1 is not available for an SQLite database: it has one local user and no security. ")
      .arg(operation);
}

// True tells the caller to stop. A null connection gives false and no text; RequireConnection
// handles that case.
bool RefuseOnSqlite(const daxLayer::ConnectionPtr& conn, const char* operation, QString& errorText) {
  if (!conn || conn->GetBackend() != daxLayer::Backend::SQLite) return false;
  errorText += NotAvailableOnSqlite(QLatin1String(operation));
  return true;
}

void RequireConnection(const daxLayer::ConnectionPtr& conn) {
  if (!conn) throw daxLayer::CAPIException(QStringLiteral("Database Connection pointer = NULL"));
}

// Starts from the two named roles and adds their members step by step. With role R in MKRole and
// login L in R, R is listed and L is not, and the walk does not go on through L.
QString SystemRolesCte() {
  return QStringLiteral(
             "SystemRoles(oid) AS (SELECT oid FROM pg_roles WHERE rolname IN (%1, %2) "
             "UNION SELECT m.member FROM pg_auth_members m JOIN SystemRoles s ON m.roleid = s.oid "
             "JOIN pg_roles r ON r.oid = m.member WHERE NOT r.rolcanlogin)")
      .arg(QuoteLiteral(QLatin1String(kSystemRole)), QuoteLiteral(QLatin1String(kAdminRole)));
}

QString SessionIsOwnerSql() {
  return QStringLiteral(
      "pg_has_role(session_user, (SELECT datdba FROM pg_database WHERE datname = current_database()), 'MEMBER')");
}

// The column goes into the SQL as it stands, unquoted, so it must be an SQL expression and not a
// role's name. Looking the role up in pg_roles makes an unknown name false, where pg_has_role
// given that name would raise an error. The outer parentheses keep the OR together when the caller
// adds an AND.
QString SessionMemberOfSql(const QString& roleNameColumn) {
  return QStringLiteral(
             "(EXISTS (SELECT 1 FROM pg_roles mr WHERE mr.rolname = %1 AND "
             "pg_has_role(session_user, mr.oid, 'MEMBER')) OR %2)")
      .arg(roleNameColumn, SessionIsOwnerSql());
}

}  // namespace dbroles
