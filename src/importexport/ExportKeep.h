#pragma once
// What an export keeps in a folder of the program's own (the per-user data folder's
// "unfinished exports/") while it changes its file, so that a run killed part-way never costs the
// user bytes of that file, and the next run that writes the file can tell the program's own bytes
// from the user's:
// - an appending run records where its own bytes begin (<key>.append) before it writes any: the
//   next appending run cuts back only a last line that lies past that point (a line the killed
//   run was writing), never a line of the user's;
// - a run that writes a whole export over its file in place (a folder where no new file may be
//   made) first keeps the file's previous bytes (<key>.previous) and a record naming them and the
//   new export (<key>.replace), all synced, before it touches the file: the next run that writes
//   the file puts the previous bytes back when the file holds part of that copy, and names them
//   when the file has changed since.
// A file is keyed by its device and inode, so that another spelling of its path or a link to it
// finds the same record; the record also holds the path, which must match. A run holds a lock
// (flock) on each of its files there while it lives: a file that nobody holds is a killed run's.
#include <QByteArray>
#include <QString>
#include <functional>
#include <memory>

namespace importexport {

// The folder, ending with '/', created when missing; empty when it cannot be made.
QString UnfinishedExportsFolder();
// The name of that folder in messages, made or not.
QString UnfinishedExportsFolderPath();
// "<device>-<inode>" of the file, which names its files in that folder; empty when it cannot be
// asked.
QString ExportFileKey(const QString& file);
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

// The record of an appending run: held from before its first byte until its end.
class CAppendRecord {
 public:
  // Holds the record of the file (the final target, absolute). killedStart receives where the
  // bytes of a killed appending run of the same file began, or -1 when there was none;
  // killedBefore the file's last bytes before them as that run found them (a file rewritten
  // since does not end so there). False (and no record) when the folder cannot be made or another
  // live run appends to the file.
  bool Begin(const QString& target, qint64& killedStart, QByteArray& killedBefore);
  // Writes where this run's bytes begin and the file's last bytes before them (up to
  // kBeforeBytes), synced; false when it could not (the run then has no record, as when Begin
  // failed).
  bool Note(qint64 start, const QByteArray& before);
  static constexpr qint64 kBeforeBytes = 64;
  // The run has ended: the record goes.
  void End();

 private:
  CHeldFile Record;
  QString Target;
};

// A copy of a whole export over its file in place, the previous bytes kept until it is done.
class CKeptCopy {
 public:
  ~CKeptCopy();
  // Before the target is touched: keeps its bytes and a record naming them and the new export
  // (the stage, a file of the folder, and its size), synced. False with the reason when they
  // could not be kept; nothing of the target has changed then.
  bool Begin(const QString& target, const QString& stage, qint64 stageSize, QString& why);
  // Where the previous bytes are kept, and how many.
  QString PreviousPath() const { return Previous.Path(); }
  qint64 PreviousSize() const { return Size; }
  // The copy is whole and synced: the record goes, then the previous bytes.
  void End();
  // The copy failed: the previous bytes are written back over the target. False with the reason
  // when they could not be (the record then stays for the next run).
  bool PutBack(QString& why);

 private:
  CHeldFile Record;
  CHeldFile Previous;
  QString Target;
  qint64 Size = 0;
};

// Settles what a run killed while it copied an export over the target left behind (the target
// an existing regular file, its final target, absolute): the previous bytes are put back when
// the target holds part of the new export or of the previous bytes, dropped when it holds the
// one or the other whole, and kept under a name of their own when the target has changed since.
// Each outcome that changed or left something is said through notice (a warning line). Files of
// killed runs that no record names and no run holds are removed.
void SettleKilledCopy(const QString& target, const std::function<void(const QString&)>& notice);

}  // namespace importexport
