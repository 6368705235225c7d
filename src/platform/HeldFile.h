#pragma once
// Files that a process changes in place while other processes may use them, and the locks
// (flock) by which the program's own processes keep out of each other's way:
// - HeldFile: a file of a folder of the program's own (a record, a copy of a file's bytes) that
//   this process holds while the object lives, made when missing: a file of that folder that
//   nobody holds is a killed process's;
// - LockedFile: a file the user names, held against the program's other processes while this
//   one changes it, and known to be the file its path names then: a file put in its place while
//   the process waited for it is opened anew, and IsAtPath tells whether another was put there
//   since (another program's save, a removal: the lock binds the program's processes alone);
// - the byte work on open files: reads at a place, a copy over a file that never leaves it
//   shorter than it was, an append in blocks that end at a line end and its taking back.
// Every failure comes with the system's reason.
#include <QByteArray>
#include <QString>

#include "platform/WritePath.h"

namespace platform {

// The system's reason for the last call that failed.
QString SystemReason();

class HeldFile {
 public:
  HeldFile() = default;
  ~HeldFile();
  HeldFile(const HeldFile&) = delete;
  HeldFile& operator=(const HeldFile&) = delete;

  // Opens the file (made when missing, for the runner alone) and holds it without waiting. False
  // when it cannot be opened, or when another live process holds it (heldElsewhere), or when what
  // stands at the name is not the runner's alone (a link, not a regular file, another user's, a
  // file others may write): Refusal() then names it and its owner.
  bool Hold(const QString& path, bool& heldElsewhere);
  // Why the last Hold refused the file at the name; empty when it did not.
  QString Refusal() const { return Refused; }
  // Its bytes (at most limit), from the start.
  QByteArray ReadAll(qint64 limit = 1 << 16) const;
  // Replaces its bytes and syncs them; false with the system's reason.
  bool Replace(const QByteArray& bytes, QString& why);
  // Takes the file away and lets it go.
  void Remove();
  void Close();
  bool IsHeld() const { return Fd >= 0; }
  int Descriptor() const { return Fd; }
  QString Path() const { return FilePath; }

 private:
  int Fd = -1;
  QString FilePath;
  QString Refused;
};

class LockedFile {
 public:
  enum class Access {
    ReadWrite,  // read and written; the file must be there
    Append,     // appended to, made when missing; read as well where this process may
  };
  LockedFile() = default;
  ~LockedFile();
  LockedFile(const LockedFile&) = delete;
  LockedFile& operator=(const LockedFile&) = delete;

  // Opens the regular file at the place (platform/WritePath.h: its name in the folder that the
  // walk of the user's path holds) and holds it, waiting at most waitSeconds while another process
  // holds it. False with the reason: the system's, "It is not a regular file.", or with
  // heldElsewhere set when the wait ran out. A file system without such locks holds nothing, and
  // the file opens all the same. A link at the name is not followed (the system's reason). The
  // object keeps the place.
  bool Open(WritePlace place, Access access, int waitSeconds, QString& why, bool* heldElsewhere = nullptr);
  int Descriptor() const { return Fd; }
  QString Path() const { return Place.Path(); }
  bool IsReadable() const { return Readable; }
  // Whether the name in the folder held holds the file held still.
  bool IsAtPath() const;
  // Removes the name, where it holds the file held still (a file this process made and leaves
  // empty); the file stays held.
  void RemoveName();
  void Close();

 private:
  int Fd = -1;
  WritePlace Place;
  bool Readable = false;
};

// Who holds a lock (flock) on the file that path names, as a reason names it: another export of
// the program, another program by its name, or, where the system does not tell, another program.
QString LockHolderOf(const QString& path);

// Holds a file this process has open (a file of the program's folder, held while the run
// lives) without waiting; false when another process holds it.
bool HoldWithoutWaiting(int fd);

// Reads up to size bytes from a place of the file; how many were read.
qint64 ReadAt(int fd, char* data, qint64 size, qint64 at);
// Writes every byte where the file's offset stands (a write the system cuts short goes on); false
// when a write fails.
bool WriteAll(int fd, const char* data, qint64 size);
QByteArray ReadAt(int fd, qint64 at, qint64 size);
// The file's size; -1 when it cannot be asked.
qint64 SizeOf(int fd);
// Writes from's bytes over to from to's start, without emptying it first, then sets to's length
// to from's and syncs it: until it ends, to is never shorter than it was and holds at each place
// its own byte or from's. False with the reason.
bool WriteOver(int from, int to, QString& why);
// Copies from's bytes into to, emptied first, and syncs it; false with the reason. copied: how
// many bytes.
bool CopyInto(int from, int to, QString& why, qint64* copied = nullptr);
// Cuts the file to size and syncs it; false with the reason.
bool CutTo(int fd, qint64 size, QString& why);
// Syncs the entries of a folder (a file made, renamed or removed in it), quietly.
void SyncFolder(const QString& folder);

// Bytes appended to a file open to append (each write lands at the file's end then), in blocks
// that end at a line end, so that what another writer appends meanwhile lands between two lines,
// never inside one, and shows as a gap between two blocks.
class LineAppend {
 public:
  // The file's end is at start when the first block is written.
  LineAppend(int fd, qint64 start) : Fd(fd), Start(start), End(start) {}
  // Appends prefix, then from's first size bytes, in blocks of at most block bytes, and syncs.
  // False with the reason.
  bool Append(const QByteArray& prefix, int from, qint64 size, qint64 block, QString& why);
  // Takes back what Append wrote when nothing of anyone else's is among or after it: true when
  // none of it stays. False with othersFollow set when other bytes were written among or after
  // it, else with the system's reason.
  bool TakeBack(bool& othersFollow, QString& why);
  qint64 Written() const { return WrittenBytes; }

 private:
  bool Put(const char* data, qint64 n);

  int Fd;
  qint64 Start;
  qint64 End;
  qint64 WrittenBytes = 0;
  bool Alone = true;
};

}  // namespace platform
