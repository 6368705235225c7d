#pragma once
// Where the program keeps its files on Linux.
#include <QString>

namespace platform {

constexpr const char* kMakerFolder = "Tarq Research";
constexpr const char* kModuleName = "vardolin";

// The per-user data folder: $XDG_DATA_HOME (default ~/.local/share), then the maker's and the
// program's folder names, ending with '/'. Created when missing; empty when it cannot be.
QString UserDataFolder();

// The SQLite file that a database name stands for: an absolute path as it is; a relative
// name inside the per-user data folder, with ".db" added when it has no suffix.
QString ResolveSqliteFile(const QString& databaseName);

}  // namespace platform
