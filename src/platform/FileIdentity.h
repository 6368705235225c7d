#pragma once
// Which file a path names, whatever the path: its device and inode, and its birth time where the
// file system keeps one (an inode number comes back for a new file once the old one is removed, so
// the number alone does not make it the same file). A file renamed or moved on its device keeps
// its identity; a file saved by writing a new one and renaming it over the old has a new one.
// FindFile looks for a file by its identity near where it stood.
#include <QString>

namespace platform {

struct FileIdentity {
  quint64 device = 0;
  quint64 inode = 0;
  QString birth;  // "<seconds>.<nanoseconds>", empty where the file system keeps none
  bool known = false;

  // "<device>-<inode>", empty when unknown.
  QString Key() const;
  // The same device and inode, and the same birth where both have one.
  bool IsSameFile(const FileIdentity& other) const;
  // The identity a key and a birth name (as a record keeps them); unknown when the key does not
  // read.
  static FileIdentity FromKey(const QString& key, const QString& birth);
};

// Of the file path names (links followed), or of the file open as fd; unknown when it cannot be
// asked.
FileIdentity IdentityOf(const QString& path);
FileIdentity IdentityOf(int fd);

// Where the file stands now: path when it names it, else a path found for it below the folders
// above path, the nearest first (the file renamed, a folder above it renamed, or either moved a few
// folders away), on the file's own device and within a bound of the entries looked at; links are
// not followed on the way. Empty when it is not found (removed, or moved further away).
QString FindFile(const FileIdentity& file, const QString& path);

}  // namespace platform
