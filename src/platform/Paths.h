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
// program's folder names, ending with '/'. Created when missing, each folder made for the runner
// alone (0700); empty when it cannot be, or when the maker's or the program's folder is not the
// runner's alone (OwnFolderProblem: another user's, or reached through a link another user put in
// a folder others may write). The program's folder is the runner's alone: one of the runner's
// that others may read or write (made so before, under a looser umask) is given 0700 here. The
// program folder is never written, so it does not stand in. The program's folder name is always
// kModuleName, whatever the executable is called, so that the program, its tools and its tests
// share one folder.
QString UserDataFolder();
// Where the per-user data folder is (or would be), ending with '/'; nothing is created. For
// messages about a folder that cannot be made.
QString UserDataFolderPath();
// Why the per-user data folder, or a folder on its way from $XDG_DATA_HOME (the maker's folder,
// the base itself), stands there but cannot be used: a link to nothing (a share not mounted), a
// loop of links, a file, a folder that may not be searched (platform/RegularFile.h,
// WhyNoFolderAt), or, for the maker's and the program's folder, one that is not the runner's alone
// (OwnFolderProblem), with the path of what stands there in where. Empty when each is a folder
// that may be used or nothing stands there yet (the folder is then made, and no settings of the
// user's can be in it).
QString UserDataFolderProblem(QString& where);

// The files the program keeps for its user (its data folder, the records of unfinished exports,
// the settings file there) are read back and acted on only where they are the runner's alone: a
// file or folder that another user owns, or that others may write, may say anything (name any
// file of the user's to be written over or removed, any database to import into). Each takes the
// rule of platform/WritePath.h for the links on its way: a link another user put in a folder
// others may write is refused; the runner's own links are followed.
//
// Why the folder at path is not the runner's alone: a link refused on the way, not a folder,
// another user's (named), or a folder others may write. Empty when nothing stands there, or when it
// is the runner's folder and nobody else may write it; with tighten, a folder of the runner's that
// others may read or write is first given 0700 (a folder the program made for its user alone).
QString OwnFolderProblem(const QString& path, bool tighten = false);
// Why the file at path is not the runner's alone: a link refused on the way, not a regular file,
// another user's (named), or a file others may write. Empty when nothing stands there or it is the
// runner's and only the runner may write it.
QString OwnFileProblem(const QString& path);
// The same for a file below the per-user data folder (one the program keeps for its user: the
// report layouts, its nutrient files, a data-link file named there); empty for a file elsewhere,
// which is one the user named.
QString OwnDataFileProblem(const QString& path);
// Whether path (a file or folder, absolute) lies in the per-user data folder or is that folder:
// what the program makes there is its user's alone (0700 folders, 0600 files) whatever the umask.
bool IsInUserDataFolder(const QString& path);
// Makes each missing folder of path for the runner alone (0700); false when one cannot be made.
bool MakeOwnFolders(const QString& path);
// Whether name is one name inside a folder: not empty, no '/', not "." nor "..", no NUL.
bool IsNameInFolder(const QString& name);

// The SQLite file that a database name stands for: an absolute path as it is; a relative
// name inside the per-user data folder, with ".db" added when it has no suffix. Empty for a
// relative name when the per-user data folder cannot be made: a database never lands in the
// working folder.
QString ResolveSqliteFile(const QString& databaseName);

}  // namespace platform
