#pragma once
// Brings the structure of an existing database up to the version this program requires.
#include <QString>

#include "database/DaxConnectionFwd.h"

namespace dbschema {

// The oldest structure version that Upgrade can bring up to RequiredStructureVersion().
QString OldestUpgradableStructureVersion();

// True for a structure version that Upgrade raises: from the oldest upgradable version up to,
// not including, RequiredStructureVersion().
bool CanUpgrade(const QString& structureVersion);

// True where Upgrade builds the indexes on ci() of a database of that structure again (they may
// hold keys of an older program): what such an index holds before the upgrade is no damage.
bool UpgradeRebuildsCaseKeyIndexes(const QString& structureVersion, daxLayer::Backend backend);

// Upgrades a database of structure version OldestUpgradableStructureVersion() or later, but
// below RequiredStructureVersion(), in one transaction: every table of the schema that lacks a
// column gets the schema's form with its rows kept (rows of a table whose row key is new are
// numbered), a missing table is created, and the version record names the required version.
// A database at the required version or above is left alone (true, nothing changed), so the
// step may run any number of times. On PostgreSQL it runs only while no other session uses the
// database (this program's own connections aside): a program of before would go on writing by
// the rules of its structure. False, with the reason appended to errorText, for a database
// without the schema, one older than the oldest upgradable version, one that other sessions use
// (each named), or a failure (everything rolled back).
bool Upgrade(const daxLayer::ConnectionPtr& conn, QString& errorText);

// SQLite: the indexes of the schema that a database lacks or holds under another definition (an
// index of one of the schema's names made by hand with other columns), by name in the schema's
// order; empty for a database of a structure whose upgrade adds indexes (it is looked at once
// Upgrade has raised it) or of a newer one, and on PostgreSQL, where ci() lives in the database,
// so that its dump and restore make every index. A file made from the sqlite3 shell's .dump lacks
// those on ci() (the guard of OlderProgramsGuard among them), whose statements fail in the shell,
// as it has no ci(). The file's index statements are compared with the schema's, which are parsed
// only when one differs; where a count found them whole at the schema's version (SQLite's schema
// cookie) the file has now, by this process or as the note beside the file says, they are not
// counted again. Only reads.
QStringList MissingIndexes(const daxLayer::ConnectionPtr& conn);

// What MissingIndexes finds, said in a line: the indexes, how a file loses them, and whether the
// program builds them again as it opens the database or refuses it, because a unique one would
// hold two texts that are one without regard to case (named, with the statement that gives the
// second another text, as Upgrade refuses). Empty when none is missing. Only reads.
QString MissingIndexesText(const daxLayer::ConnectionPtr& conn);

// Builds the missing indexes again (one held under another definition is dropped first), in one
// transaction. False, with the reason appended to errorText, when one cannot be built (two texts
// of a unique one are one, or a statement fails, in a file that may not be written, say); nothing
// is changed then.
bool BuildMissingIndexes(const daxLayer::ConnectionPtr& conn, QString& errorText);

}  // namespace dbschema
