#pragma once
// A file written beside the file it replaces and put in its place only when whole: a full disk,
// a size limit or a killed program leaves the earlier file as it was, and no half-written file.
// As a device it can be handed to a writer that writes on its own (a PDF writer, an image writer):
// every write is checked, and the first failure is kept with the system's reason, so that Commit
// refuses to put a cut file in place. The file a symbolic link names is the one replaced (the link
// stays), but for a link that platform/WritePath.h refuses (another user's, in a folder another
// user may write), which Begin refuses; the new file keeps the old one's permissions.
//
// The new file is made in the folder that the walk of the path holds (WritePlace), with no name
// while it is written where the file system allows it (else under a new name made with O_EXCL and
// O_NOFOLLOW), and renamed over the file's name in that same folder: whatever is put on the path
// meanwhile (a link at the name, a folder on the way swapped for a link) neither leads the new
// file elsewhere nor is written through. An existing target that is no regular file (a folder, a
// FIFO, a device) is refused. A new file's name is hidden and says whose it is
// (".<name>.vardolin-<host>-<process>-XXXXXX"): those a killed process left in a folder (a parked
// file, or one of a file system without unnamed files) are removed by the next replacement there.
//
//   platform::ReplacementFile file(path);
//   if (!file.Begin(why)) ...;
//   QPdfWriter writer(&file); ... painter.end();
//   if (!file.Commit(why)) ...;  // the old file is still there
#include <QByteArray>
#include <QIODevice>
#include <QString>

#include <sys/types.h>

#include "platform/WritePath.h"

namespace platform {

// A new file, written whole and synced, that waits under a name of its own beside the file it is
// to replace until Put renames it over that file (a panel image of an export, put in place only
// once the export itself is). Dropped (removed) unless put.
class ParkedFile {
 public:
  ParkedFile() = default;
  ~ParkedFile();
  ParkedFile(ParkedFile&& other) noexcept;
  ParkedFile& operator=(ParkedFile&& other) noexcept;
  ParkedFile(const ParkedFile&) = delete;
  ParkedFile& operator=(const ParkedFile&) = delete;

  // Renames it over the file it replaces; false with the reason (it is dropped then).
  bool Put(QString& why);
  // Removes it, where its name still holds it.
  void Drop();
  bool IsParked() const { return Place.IsReached() && !NewName.isEmpty(); }
  // The file it replaces.
  QString Path() const { return Place.Path(); }

 private:
  friend class ReplacementFile;
  WritePlace Place;
  QByteArray NewName;
  dev_t Device = 0;
  ino_t Inode = 0;
};

class ReplacementFile : public QIODevice {
 public:
  // newMode: the permissions a file made where none stood gets, less the umask's.
  explicit ReplacementFile(const QString& path, mode_t newMode = 0666);
  // Drops the new file unless it was committed.
  ~ReplacementFile() override;
  ReplacementFile(const ReplacementFile&) = delete;
  ReplacementFile& operator=(const ReplacementFile&) = delete;

  // Starts the new file beside the target; false with the system's reason (a folder that may not
  // be written: the target is never written in place), or a link refused on the way.
  bool Begin(QString& why);
  // Writes out what is buffered, syncs it and renames it over the target. False with the reason
  // of the first failure (a write now or earlier): the new file is dropped, the target kept.
  bool Commit(QString& why);
  // Writes out and syncs the new file and gives it a name of its own beside the target, for
  // parked to put in place later; false as Commit.
  bool Park(ParkedFile& parked, QString& why);
  // Drops the new file; the target is kept.
  void Discard();

  // The target: the path given until Begin, then where it leads.
  QString Path() const { return Place.IsReached() ? Place.Path() : GivenPath; }
  bool Failed() const { return !Failure.isEmpty(); }
  QString FailureReason() const { return Failure; }

  // Random access, as image writers that go back to fill in offsets need.
  bool seek(qint64 pos) override;
  qint64 size() const override;

 protected:
  qint64 readData(char* data, qint64 size) override;
  qint64 writeData(const char* data, qint64 size) override;

 private:
  void Fail(const QString& why);
  // Writes the buffer out; false (the failure kept) when it cannot.
  bool WriteBuffer();
  // Writes out, syncs and names the new file; false with the reason (the new file dropped).
  bool Finish(QString& why);

  QString GivenPath;
  mode_t NewMode = 0666;
  WritePlace Place;
  int Fd = -1;
  QByteArray NewName;  // the new file's name, once it has one
  QByteArray Buffer;
  QString Failure;
};

// Replaces the file that path leads to with bytes, through a ReplacementFile; false with the
// reason (the file kept as it was). A file made where none stood gets newMode, less the umask's.
bool WriteWholeFile(const QString& path, const QByteArray& bytes, QString& why, mode_t newMode = 0666);

}  // namespace platform
