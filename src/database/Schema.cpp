/*
 * Builds the program's tables on SQLite or PostgreSQL from one set of templates. The backend picks
 * a set of column types, which replaces the placeholders in each template. Creation first looks
 * for the version table, then runs the statements and writes the version row in a single
 * transaction, so a database holds both or neither.
 */
#include "database/Schema.h"

#include "database/DaxRecordset.h"
#include "platform/SystemTime.h"
#include "database/DaxFields.h"

namespace dbschema {
using daxLayer::Backend;

namespace {

// Column types per backend. Keys and flags are integers, amounts double precision, dates
// UTC timestamps (ISO-8601 text in SQLite), images blobs.
struct Types {
  const char* text;
  const char* dbl;
  const char* date;
  const char* blob;
};
const Types kSqlite{"TEXT", "REAL", "TEXT", "BLOB"};
const Types kPostgres{"TEXT", "DOUBLE PRECISION", "TIMESTAMP(3)", "BYTEA"};

// Works on its own copy of the template, so the shared text stays reusable. "StructureDate $DATE"
// becomes "StructureDate TIMESTAMP(3)" on PostgreSQL and "StructureDate TEXT" on SQLite.
QString Expand(QString ddl, const Types& t) {
  ddl.replace(QLatin1String("$TEXT"), QLatin1String(t.text));
  ddl.replace(QLatin1String("$DOUBLE"), QLatin1String(t.dbl));
  ddl.replace(QLatin1String("$DATE"), QLatin1String(t.date));
  ddl.replace(QLatin1String("$BLOB"), QLatin1String(t.blob));
  return ddl;
}

const char* const kTables[] = {
    R"(CREATE TABLE UDatabaseVersion (
  VersionKey INTEGER NOT NULL PRIMARY KEY,
  StructureVersion $TEXT NOT NULL,
  NutrientVersion $TEXT NOT NULL,
  StructureDate $DATE,
  NutrientDate $DATE,
  ProgramVersion $TEXT))",
};

}  // namespace

QString RequiredStructureVersion() { return QStringLiteral("9.1.0"); }

QStringList CreateStatements(Backend backend) {
  // Any backend other than SQLite gets the PostgreSQL types.
  const Types& t = backend == Backend::SQLite ? kSqlite : kPostgres;
  QStringList out;
  if (backend == Backend::PostgreSQL) {
    // Case-insensitive comparison key, Unicode-aware through the ICU root collation; SQLite
    // gets a function of the same name from the access layer.
    out << QStringLiteral(
        "CREATE OR REPLACE FUNCTION ci(t TEXT) RETURNS TEXT LANGUAGE sql IMMUTABLE PARALLEL SAFE "
        "AS $$ SELECT lower(t COLLATE \"und-x-icu\") $$");
  }
  for (const char* ddl : kTables) out << Expand(QString::fromUtf8(ddl), t);
  return out;
}

QStringList TableNames() { return {QStringLiteral("UDatabaseVersion")}; }

bool HasSchema(const daxLayer::ConnectionPtr& conn) {
  QSqlDatabase db = conn->Database();
  const QStringList tables = db.tables(QSql::Tables);
  // PostgreSQL folds unquoted names to lower case and lists this table as "udatabaseversion", so
  // an exact comparison would miss it.
  for (const QString& t : tables)
    if (t.compare(QLatin1String("UDatabaseVersion"), Qt::CaseInsensitive) == 0) return true;
  return false;
}

bool Create(const daxLayer::ConnectionPtr& conn, const QString& programVersion, QString& errorText) {
  if (HasSchema(conn)) {
    errorText = QStringLiteral("The database already holds a Vardolin schema; nothing was changed.");
    return false;
  }
  try {
    conn->BeginTrans();
    // Both backends can roll back CREATE TABLE, so a failing statement undoes the tables made
    // before it.
    for (const QString& sql : CreateStatements(conn->GetBackend()))
      daxLayer::ExecuteSQLnoResults(conn, sql);
    // Read once, so both dates of the new row are equal.
    const QVariant now = daxLayer::DateValue(platform::NowUtc());
    daxLayer::ExecuteSQLnoResults(conn,
                                  QStringLiteral("INSERT INTO UDatabaseVersion (VersionKey, StructureVersion, "
                                                 "NutrientVersion, StructureDate, NutrientDate, ProgramVersion) "
                                                 "VALUES (1, ?, ?, ?, ?, ?)"),
                                  {RequiredStructureVersion(), QStringLiteral("1.0.0"), now, now, programVersion});
    conn->CommitTrans();
    return true;
  } catch (const daxLayer::CAPIException& e) {
    errorText = e.GetMessageString();
    try {
      // BeginTrans itself may have failed, leaving nothing to roll back. A failing rollback is
      // swallowed so that the caller still gets the first error.
      if (conn->TransactionLevel() > 0) conn->RollbackTrans();
    } catch (...) {
    }
    return false;
  }
}

}  // namespace dbschema
