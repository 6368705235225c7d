#pragma once
// Making an SQLite database file, and saying what an existing file is.
//
// A new database is built beside its final name, in a hidden file of the same folder, and put
// in place only once its schema has committed, with a link that never replaces a file. So two
// runs creating one file at once leave one working database and one refusal; a run that dies
// half-way leaves no file under the final name; and a file that is there already (a database,
// an empty file, a device, a pipe) is never opened for writing, truncated or removed.
#include <QString>

namespace dbschema {

// Creates the database file at path (schema, reference data and version record). On failure
// returns false with the reason appended to errorText and leaves behind nothing this run made.
bool CreateSqliteFile(const QString& path, const QString& programVersion, QString& errorText);

// What a file that stands in the way of a new database is, and what to do about it; reads at
// most the file's header and, for an SQLite database, whether it holds the schema.
QString DescribeExistingFile(const QString& path);

// The companions SQLite keeps beside a database file.
inline const char* const kSqliteCompanions[] = {"-journal", "-wal", "-shm"};

}  // namespace dbschema
