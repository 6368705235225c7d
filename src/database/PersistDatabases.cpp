#include "database/PersistDatabases.h"

#include "database/DaxLayer.h"
#include "database/PersistError.h"

namespace CPersist {
using daxLayer::Backend;
using daxLayer::CAPIException;

namespace {

const QString kNoDataFiles = QStringLiteral(
    "%1 is not available: the database server keeps no single data file per database. Move a database with "
    "pg_dump and pg_restore (PostgreSQL) or by copying the closed database file (SQLite).");

}  // namespace

int GetDatabaseNames(const daxLayer::ConnectionPtr& conn, QStringList& names, QString& errorText) {
  return daxLayer::RunPersist(conn, errorText, daxLayer::kPlainBoundary, [&] {
    if (!conn) throw CAPIException(QStringLiteral("No database connection."));
    if (conn->GetBackend() == Backend::SQLite) {
      names << conn->Settings().database;
      return;
    }
    auto rs = daxLayer::ExecuteSQLwithResults(
        conn, QStringLiteral("SELECT datname AS Name FROM pg_database WHERE NOT datistemplate ORDER BY datname"));
    for (; !rs->IsEOF(); rs->MoveNext()) {
      QString name;
      daxLayer::GetField(rs, QStringLiteral("Name"), name, QString());
      names << name;
    }
  });
}

int DetachDatabase(const daxLayer::ConnectionPtr& conn, const QString&, QString& errorText) {
  return daxLayer::RunPersist(conn, errorText, daxLayer::kPlainBoundary,
                              [] { throw CAPIException(kNoDataFiles.arg(QStringLiteral("Detaching a database"))); });
}

int AttachDatabase(const daxLayer::ConnectionPtr& conn, const QString&, const QString&, QString& errorText) {
  return daxLayer::RunPersist(conn, errorText, daxLayer::kPlainBoundary, [] {
    throw CAPIException(kNoDataFiles.arg(QStringLiteral("Attaching a database file")));
  });
}

}  // namespace CPersist
