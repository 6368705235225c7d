#pragma once
// The databases of the server, for an administrator who moves a database between servers.
//
// Listing works on both backends: PostgreSQL lists the server's databases (templates left out),
// by name; SQLite has no server, and its list is the one open database file. Detaching a
// database from the server and attaching a single data file as a database have no counterpart
// on either backend (PostgreSQL moves databases with its dump and restore tools, SQLite by
// copying the closed file): both fail with a text that says so and change nothing.
//
// Results: 0 success, 1 failure, with the failure's text and the connection's provider errors
// appended to the error text.
#include <QString>
#include <QStringList>

#include "database/DaxConnectionFwd.h"

namespace CPersist {

// Appends the name of every database of the server to the list (which is not emptied first).
int GetDatabaseNames(const daxLayer::ConnectionPtr& conn, QStringList& names, QString& errorText);
int DetachDatabase(const daxLayer::ConnectionPtr& conn, const QString& databaseName, QString& errorText);
int AttachDatabase(const daxLayer::ConnectionPtr& conn, const QString& databaseName, const QString& dataFilePath,
                   QString& errorText);

}  // namespace CPersist
