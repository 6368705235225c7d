#pragma once
// Making an SQLite database file, saying what an existing file is, and checking one.
//
// A new database is built in a folder of the run's own (in the system's temporary folder), copied
// whole into a hidden file beside its final name, in the folder that the walk of its path holds
// (platform/WritePath.h), and put in place there only once its schema has committed, by a move
// that never replaces a file. So two runs creating one file at once leave one working database and
// one refusal; a run that dies half-way leaves no file under the final name (the next create
// clears what it left); a link put on the path meanwhile leads the new file nowhere else; and a
// file that is there already (a database, an empty file, a device, a pipe) is never opened for
// writing, truncated or removed.
#include <QString>
#include <QStringList>

namespace dbschema {

// Creates the database file at path (schema, reference data and version record). On failure
// returns false with the reason appended to errorText and leaves behind nothing this run made.
bool CreateSqliteFile(const QString& path, const QString& programVersion, QString& errorText);

// What a file that stands in the way of a new database is, and what to do about it; reads at
// most the file's header and, for an SQLite database, whether it holds the schema.
QString DescribeExistingFile(const QString& path);

// The companions SQLite keeps beside a database file.
inline const char* const kSqliteCompanions[] = {"-journal", "-wal", "-shm"};

// A note on a write-ahead log with pages that lies beside the database file (path + "-wal"): what
// a read shows includes it, and the program writes it into the file as it opens the database,
// which damages a copy that was put in place of its database beside the old one's log. Empty
// when there is none.
QString LogBesideText(const QString& path);

// What the check of an SQLite database file found.
struct DatabaseFileCheck {
  bool sound = false;        // the program can read the file whole, as it stands
  QString structureVersion;  // its version record's, once read
  QStringList findings;      // why it is not sound, a line each (the damage SQLite reports, ...)
  bool damaged = false;      // among them, pages, tables or indexes that SQLite cannot read whole
};

// Checks the database file at path, a copy kept as a backup above all: nothing lies beside it
// that the program would write into it as it opens it (a write-ahead log, its shared memory, a
// journal); it holds a Vardolin database of a structure the program reads; every page, table
// and index is whole and every index agrees with its table, as PRAGMA integrity_check finds with
// the program's ci() (an index on ci() of an older structure, which the upgrade builds again,
// aside); and it has every index of its structure. Reads the file alone through an open that
// writes nothing and makes nothing beside it (ConnectionSettings::fileAlone), and says so when
// the file changed while it was read (a program opened it).
DatabaseFileCheck CheckDatabaseFile(const QString& path);

}  // namespace dbschema
