#pragma once
// Where the program keeps its files on Linux.
#include <QString>

namespace platform {

constexpr const char* kMakerFolder = "Tarq Research";
constexpr const char* kModuleName = "vardolin";

// The folder of the program file, ending with '/'; the current folder when the program file
// cannot be found.
QString ProgramFolder();
// The system-wide read-only data folder of the program ("/usr/share/vardolin/"), ending with
// '/'. Nothing is created; the folder may be missing.
QString SystemDataFolder();
// ProgramFolder() followed by "images/".
QString ImagesFolder();
// The program file's name without its folder and without a trailing extension ("vardolin");
// never empty.
QString ModuleBaseName();

// The per-user data folder: $XDG_DATA_HOME (default ~/.local/share), then the maker's and the
// program's folder names, ending with '/'. Created when missing; empty when it cannot be (the
// program folder is never written, so it does not stand in). The program's folder name is
// always kModuleName, whatever the executable is called, so that the program, its tools and
// its tests share one folder.
QString UserDataFolder();
// Where the per-user data folder is (or would be), ending with '/'; nothing is created. For
// messages about a folder that cannot be made.
QString UserDataFolderPath();
// Why the per-user data folder, or a folder on its way from $XDG_DATA_HOME (the maker's folder,
// the base itself), stands there but cannot be used: a link to nothing (a share not mounted), a
// loop of links, a file, a folder that may not be searched (platform/RegularFile.h,
// WhyNoFolderAt), with the path of what stands there in where. Empty when each is a folder or
// nothing stands there yet (the folder is then made, and no settings of the user's can be in it).
QString UserDataFolderProblem(QString& where);

// The SQLite file that a database name stands for: an absolute path as it is; a relative
// name inside the per-user data folder, with ".db" added when it has no suffix. Empty for a
// relative name when the per-user data folder cannot be made: a database never lands in the
// working folder.
QString ResolveSqliteFile(const QString& databaseName);

}  // namespace platform
