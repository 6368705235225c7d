#pragma once
// Which file a path names, whatever the path: its device and inode, and its birth time where the
// file system keeps one (an inode number comes back for a new file once the old one is removed, so
// the number alone does not make it the same file). A file renamed or moved on its device keeps
// its identity; a file saved by writing a new one and renaming it over the old has a new one.
// FindFile looks for a file by its identity near where it stood. A FileStamp adds what tells that
// a file was written since (its size and times) and what else a program asks of it at the same
// moment (its names, its permissions): one look at the file gives all of it.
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

// A file's identity and state at one moment.
struct FileStamp {
  FileIdentity identity;
  qint64 size = 0;
  qint64 modifiedNs = 0;  // its bytes last written
  qint64 changedNs = 0;   // its bytes or its entry (permissions, names) last changed
  quint64 links = 0;      // its names (hard links)
  uint permissions = 0;   // the permission bits of its mode
  uint owner = 0;         // the id of the user who owns it
  bool regular = false;   // a regular file (not a folder, device, pipe or socket)
  bool known() const { return identity.known; }
  // The same file, not written or changed since: its identity, size and both times. A file put
  // over it keeping its inode (cp) has other times; the system sets the change time itself, so no
  // program can give a file the one it had.
  bool IsUnchanged(const FileStamp& other) const;
};
FileStamp StampOf(const QString& path);  // links followed
FileStamp StampOf(int fd);
// Of the entry itself, a symbolic link not followed: whether something stands there, whether it
// is a regular file (not a link, folder, device, pipe or socket), and the names of what it is.
struct EntryKind {
  bool present = false;
  bool regular = false;
  bool link = false;
  quint64 links = 0;
  uint owner = 0;  // the id of the user who owns it
};
EntryKind EntryAt(const QString& path);
// Whether the file path names (links followed) is itself mounted there (a bind mount of a file):
// the file then has another name, in another folder, that no link count shows. False where the
// system cannot tell.
bool MountedAt(const QString& path);

// Where the file stands now: path when it names it, else a path found for it below the folders
// above path, the nearest first (the file renamed, a folder above it renamed, or either moved a few
// folders away), on the file's own device and within a bound of the entries looked at; links are
// not followed on the way. Empty when it is not found (removed, or moved further away).
QString FindFile(const FileIdentity& file, const QString& path);

}  // namespace platform
