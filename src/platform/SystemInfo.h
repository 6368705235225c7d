#pragma once
// What the program asks of the machine: its version, the operating system, the logged-on user
// and the computer, the current folder and folder listings. Program and data folders are in
// platform/Paths.h.
//
// Some services of the Windows original have no meaning on Linux and answer "not available":
// the registry (reads give an empty text, writes fail), the domain controller and the user's
// domain groups (false). The logon "domain" of a local Linux login is the computer's name, as
// it is for a local account elsewhere.
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

namespace platform {

// The program's version from the build, with parts + 1 numbers: 0 "1", 1 "1.0", 2 "1.0.0",
// 3 "1.0.0.0"; "?.?" for any other count.
QString GetFileVersionText(int parts);

// The operating system's name and, after a blank, its kernel release ("Debian GNU/Linux 12
// (bookworm) 6.1.0-18-amd64"); false only when the system cannot be asked.
bool GetOSName(QString& out);

// The logged-on user's login name and the computer's name; false when the user is unknown.
bool GetLogonUserAndDomain(QString& user, QString& domain);
// "domain\user", the owner name of a local login ("host\alice"); empty when unknown.
QString GetUserDomainName();
// Not available on Linux: false, the output unchanged.
bool GetDomainControllerName(QString& name);
bool GetUserDomainGroups(QStringList& groups);

// The computer's name. When it cannot be read, says so through the prompt service
// ("GetUsersComputerName failed: returned <error>", titled "Error") and gives "ERROR".
QString GetUsersComputerName();

// Not available on Linux: there is no registry. Reads give an empty text; writes fail.
QString ReadRegistryString(const QString& subKey, const QString& valueName);
bool WriteRegistryString(const QString& subKey, const QString& valueName, const QString& text);

// The process's current folder; empty when it cannot be read.
QString GetCurrentFolder();

// The file can be opened for reading (a folder cannot).
bool FileExists(const QString& path);

// One entry of a folder listing.
struct FolderEntry {
  QString title;     // the name without its extension
  QString fullPath;  // the folder given, '/', the name
  bool isFolder = false;
};

// Appends the entries of a folder to the list, in name order, without changing the current
// folder: sub-folders when includeFolders is set, and files whose extension (the text after
// the last '.', compared exactly) is one of the list (every file for an empty list). Returns
// the number of entries in the list, or -1 when the folder cannot be read.
int ListFilesInFolder(const QString& folder, const QStringList& extensions, bool includeFolders,
                      QList<FolderEntry>& out);

// Installing a missing file is not offered on Linux: the program says which file it cannot
// load (through the prompt service) and answers false. The installer command is not run.
bool OfferMissingFileInstall(const QString& fileName, const QString& installerCommandLine);

// Makes the process non-dumpable for the rest of its life: a crash writes no core file, and no
// other process of the same user may read its memory (ptrace, /proc/<pid>/mem). For a process
// that holds a secret the user typed (a database password): freed memory may still hold the
// text, so the flag is never taken back. False when the system refused.
bool KeepMemoryPrivate();

}  // namespace platform
