#pragma once
// The database schema of both backends, kept in one place, and its creation together with
// the version record.
#include <QString>
#include <QStringList>

#include "database/DaxConnectionFwd.h"

namespace dbschema {

// The structure version that this program requires and writes.
QString RequiredStructureVersion();

// The statement that makes PostgreSQL's ci(text), the program's case-insensitive comparison key
// (util::CaseKey), or replaces an earlier form of it.
QString CaseKeyFunction();

// SQLite: the index that keeps the programs of earlier structures (9.2.2 and before, and from
// the next structure change on those of the structure before it) from reading or writing a file
// of the structure this program writes (see its body). Of an older structure: the guard a file of
// that structure holds as its release made it.
QString OlderProgramsGuard(const QString& structureVersion = RequiredStructureVersion());
// The number of arguments the guard of a structure passes to ci(): 1 (no guard) before 9.2.3.
// The program registers ci() with every number up to its own structure's.
int GuardArguments(const QString& structureVersion);
// The structure versions of the guards' table, oldest first; the last is the required one.
QStringList GuardedStructures();
// Whether SQLite's failure (its message) is the guard of a later structure, which this program
// cannot read: "malformed database schema (...) - wrong number of arguments to function ci()".
bool GuardOfNewerStructure(const QString& failure);

// PostgreSQL: why the server's ci() is not the program's key (util::CaseKey), naming the
// characters where they differ, or an empty text when it gives the program's key for every
// character whose key is not itself and where its lower() reads a neighbouring letter. A server
// whose ICU library is of another version than the program's Unicode tables may differ. Always
// empty on SQLite, whose ci() is the program's own.
QString OtherCaseKeyOnServer(const daxLayer::ConnectionPtr& conn);

// The statement that makes the view ActiveUsers of the backend, or replaces an earlier form of it
// (PostgreSQL).
QString ActiveUsersView(daxLayer::Backend backend);

// The nutrient version a new database starts with (the reference data may raise it).
QString InitialNutrientVersion();

// Statements that create the schema on a backend, in order.
QStringList CreateStatements(daxLayer::Backend backend);

// The statements of CreateStatements that make an index ("CREATE [UNIQUE] INDEX name ON table
// (columns)"), in the same order; far cheaper than all of them, which a start-up would pay for.
QStringList SchemaIndexStatements(daxLayer::Backend backend);

// Rows the program cannot run without (the one security settings row).
QStringList SeedStatements();

// Every table and view that the program names; a created database has all of them.
QStringList TableNames();

// The report tables, whose rows belong to one report and owner.
QStringList ReportTableNames();

// Those of TableNames() that exist in the database (names as TableNames() spells them).
QStringList ExistingSchemaTables(const daxLayer::ConnectionPtr& conn);

// True when the database already holds the program's schema.
bool HasSchema(const daxLayer::ConnectionPtr& conn);

// Creates the schema, its seed rows, the reference data of the data folder
// (refdata::DataDirectory) and the version record in one transaction; an SQLite file is
// switched to WAL mode first. Refuses (false, with the reason appended to errorText) a
// PostgreSQL database whose encoding is not UTF8, and a database that already holds the
// schema or any table of its names, also when another run creates it at the same time.
bool Create(const daxLayer::ConnectionPtr& conn, const QString& programVersion, QString& errorText);

// The system's database roles ("MKRole", "MKAdmin") that the PostgreSQL server lacks: Create
// leaves them to an administrator when its login may not create roles. Empty on SQLite.
QStringList MissingRoles(const daxLayer::ConnectionPtr& conn);

}  // namespace dbschema
