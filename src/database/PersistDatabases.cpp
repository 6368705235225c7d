/*
 * Lists the databases of a connection and answers the detach and attach requests with an
 * explanation. The listing depends on the backend, while the other two throw inside RunPersist, so
 * their callers get the text through errorText like any other failure.
 */
#include "database/PersistDatabases.h"

#include "database/DaxLayer.h"
#include "database/PersistError.h"

namespace CPersist {
using daxLayer::Backend;
using daxLayer::CAPIException;

namespace {

// %1 takes the name of the refused operation, which lets both functions share one text.
const QString kNoDataFiles = QStringLiteral(
    "%1 is not available: a PostgreSQL database has no data file of its own, and an SQLite database is used in "
    "the one file where it lies. Move a PostgreSQL database with pg_dumpall --roles-only, pg_dump and pg_restore, "
    "the roles first; an SQLite database by copying its closed file alone, without the -wal and -shm files beside "
    "it (docs/DATABASE.md, \"Copying and backing up a database\").");

}  // namespace

int GetDatabaseNames(const daxLayer::ConnectionPtr& conn, QStringList& names, QString& errorText) {
  return daxLayer::RunPersist(conn, errorText, daxLayer::kPlainBoundary, [&] {
    if (!conn) throw CAPIException(QStringLiteral("No database connection."));
    if (conn->GetBackend() == Backend::SQLite) {
      // Names are appended here and below, so entries already in the caller's list stay.
      names << conn->Settings().database;
      return;
    }
    // pg_database covers the whole server, so the list can include databases this login may not
    // open. Templates such as template1 are filtered out.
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
