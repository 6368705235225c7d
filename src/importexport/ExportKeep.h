#pragma once
// What an export keeps in a folder of the program's own (the per-user data folder's
// "unfinished-exports/") while it changes its file, so that a run killed part-way never costs the
// user bytes of that file, and the next run that writes the file can tell the program's own bytes
// from anyone else's:
// - an appending run writes its lines into that folder first (a stage) and appends them to the
//   file in one step at its end. Before that step it records where its bytes begin, the bytes
//   before them, the line end it adds first and the stage (<key>.append), synced: the next
//   appending run cuts back a last line without its line end only when every byte from that
//   point is the killed run's own (the line end, then a first part of the stage) and the bytes
//   before it are still the ones it found;
// - a run that writes a whole export over its file in place (a folder where no new file may be
//   made) first keeps the file's previous bytes (<key>.previous) and a record naming them and the
//   new export (<key>.replace), all synced, before it touches the file. Its copy, like the put
//   back, writes over the file from its start and sets its length only at the end, so that what a
//   kill can leave is never shorter than the previous bytes and holds at each place the new
//   export's byte or the previous one: the next run puts the previous bytes back only over such a
//   file, and keeps them under a name of their own when the file has changed since. (A record of
//   the program before, whose copy emptied the file first, is judged by that copy's rule: a
//   first part of the one or the other.)
// A file is known by its device and inode alone (and its birth time, where the file system keeps
// one), which name its files in that folder; another spelling of its path, a linked folder or a
// link to it finds the same record. A record also holds the file's canonical path: a record whose
// path names another file or none now (the file removed, replaced or renamed over) is dropped,
// since no run can settle it. A run holds a lock (flock) on each of its files there while it
// lives: a file that nobody holds is a killed run's.
#include <QByteArray>
#include <QString>
#include <functional>
#include <memory>

namespace importexport {

// The folder, ending with '/', created when missing; empty when it cannot be made.
QString UnfinishedExportsFolder();
// The name of that folder in messages, made or not.
QString UnfinishedExportsFolderPath();
// "<device>-<inode>" of the file (named, or open as fd), which names its files in that folder;
// empty when it cannot be asked.
QString ExportFileKey(const QString& file);
QString ExportFileKey(int fd);
// "1 byte", "2 bytes".
QString ByteCountText(qint64 n);

// A file of the folder that this run holds (locked) while the object lives. Closing it lets the
// lock go and leaves the file; Remove takes the file away first.
class CHeldFile {
 public:
  CHeldFile() = default;
  ~CHeldFile();
  CHeldFile(const CHeldFile&) = delete;
  CHeldFile& operator=(const CHeldFile&) = delete;

  // Opens the file (made when missing) and locks it. False when it cannot be opened, or when
  // another live run holds it (heldElsewhere).
  bool Hold(const QString& path, bool& heldElsewhere);
  // Its bytes (at most limit), from the start.
  QByteArray ReadAll(qint64 limit = 1 << 16) const;
  // Replaces its bytes and syncs them; false with the system's reason.
  bool Replace(const QByteArray& bytes, QString& why);
  // Appends bytes; false with the system's reason.
  bool Append(const QByteArray& bytes, QString& why);
  bool Sync(QString& why);
  // Takes the file away and lets it go.
  void Remove();
  void Close();
  bool IsHeld() const { return Fd >= 0; }
  QString Path() const { return FilePath; }

 private:
  int Fd = -1;
  QString FilePath;
};

// The record of an appending run's last step, held while it appends its stage to the file.
class CAppendRecord {
 public:
  // Holds the record of the file open as fd (target: its path, made canonical for the record).
  // False (and no record) when the folder cannot be made or another live run holds it.
  bool Begin(int fd, const QString& target);
  // Where the bytes that a killed appending run of the file left begin, when they can be proved
  // its own: the file holds, before that point, the bytes the run found there and, from it to
  // its end, the line end the run added and then a first part of its stage. -1 when no run was
  // killed there or its bytes cannot be proved (the file changed since, or its stage is gone).
  qint64 KilledRunStart(int fd) const;
  // Notes where this run's bytes begin, the file's bytes before them, the line end it adds before
  // its stage and the stage itself (a file of the folder), synced; false with the reason (the run
  // then has no record).
  bool Note(int fd, qint64 start, const QByteArray& lineEnd, const QString& stage, QString& why);
  // The run's bytes are in the file and synced, or none are: the record goes, and with it a killed
  // run's record and stage.
  void End();
  static constexpr qint64 kBeforeBytes = 64;

 private:
  CHeldFile Record;
  QString Key;
  QString Target;
  QByteArray KilledRecord;  // what the record held when it was taken over
};

// A copy of a whole export over its file in place, the previous bytes kept until it is done.
class CKeptCopy {
 public:
  ~CKeptCopy();
  // Before the target is touched: keeps its bytes and a record naming them and the new export
  // (the stage, a file of the folder), synced. False with the reason when they could not be
  // kept; nothing of the target has changed then.
  bool Begin(const QString& target, const QString& stage, QString& why);
  // Where the previous bytes are kept, and how many.
  QString PreviousPath() const { return Previous.Path(); }
  qint64 PreviousSize() const { return Size; }
  // The copy is whole and synced: the record goes, then the previous bytes, and the record of a
  // killed appending run of the file, whose bytes the copy wrote over.
  void End();
  // The copy failed: the previous bytes are written back over the target. False with the reason
  // when they could not be (the record then stays for the next run).
  bool PutBack(QString& why);

 private:
  CHeldFile Record;
  CHeldFile Previous;
  QString Target;
  QString Key;
  qint64 Size = 0;
};

// Writes the bytes of from over to from its start (to not made, nor emptied first), then sets
// to's length to from's and syncs it: until it is done, to is never shorter than it was, and holds
// at each place its own byte or from's. False with the reason.
bool WriteOver(const QString& from, const QString& to, QString& why);

// Settles what killed runs left in the folder, for every file: where a run was killed while it
// copied an export over its file, the previous bytes are put back when the file holds what that
// copy (or a put back of it) can have left, dropped when it holds the one or the other whole,
// and kept under a name of their own when the file has changed since. A record whose file is
// gone (removed, replaced, renamed over) is dropped, with the previous bytes it kept. Each outcome
// that changed, kept or dropped bytes of the user's is said through notice (a warning line).
// Files of killed runs that no record names and no run holds are removed; an appending run's
// record is left to the next appending run of its file.
void SettleUnfinishedExports(const std::function<void(const QString&)>& notice);

}  // namespace importexport
