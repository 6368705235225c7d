#pragma once
// The database schema of both backends, kept in one place, and its creation together with
// the version record.
#include <QString>
#include <QStringList>

#include "database/DaxConnection.h"

namespace dbschema {

// The structure version that this program requires and writes.
QString RequiredStructureVersion();

// Statements that create the schema on a backend, in order.
QStringList CreateStatements(daxLayer::Backend backend);

// Every table and view that the program names; a created database has all of them.
QStringList TableNames();

// True when the database already holds the program's schema.
bool HasSchema(const daxLayer::ConnectionPtr& conn);

// Creates the schema and the version record in one transaction. Refuses (false, with the
// reason) a database that already holds it.
bool Create(const daxLayer::ConnectionPtr& conn, const QString& programVersion, QString& errorText);

}  // namespace dbschema
