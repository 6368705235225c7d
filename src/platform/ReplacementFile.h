#pragma once
// A file written beside the file it replaces and put in its place only when whole: a full disk,
// a size limit or a killed program leaves the earlier file as it was, and no half-written file.
// As a device it can be handed to a writer that writes on its own (a PDF writer): every write is
// checked, and the first failure is kept with the system's reason, so that Commit refuses to put
// a cut file in place. The file a symbolic link names is the one replaced (the link stays), but
// for a link that platform::ResolveWritePath refuses (another user's, in a folder others may
// write), which Begin refuses; the new file keeps the old one's permissions.
//
//   platform::ReplacementFile file(path);
//   if (!file.Begin(why)) ...;
//   QPdfWriter writer(&file); ... painter.end();
//   if (!file.Commit(why)) ...;  // the old file is still there
#include <QIODevice>
#include <QSaveFile>
#include <QString>

namespace platform {

class ReplacementFile : public QIODevice {
 public:
  explicit ReplacementFile(const QString& path);
  // Drops the new file unless it was committed.
  ~ReplacementFile() override;
  ReplacementFile(const ReplacementFile&) = delete;
  ReplacementFile& operator=(const ReplacementFile&) = delete;

  // Starts the new file beside the target; false with the system's reason (a folder that may not
  // be written: the target is never written in place).
  bool Begin(QString& why);
  // Writes out what is buffered, syncs it and renames it over the target. False with the reason
  // of the first failure (a write now or earlier): the new file is dropped, the target kept.
  bool Commit(QString& why);
  // Drops the new file; the target is kept.
  void Discard();

  QString Path() const { return m_file.fileName(); }
  bool Failed() const { return !m_failure.isEmpty(); }
  QString FailureReason() const { return m_failure; }

 protected:
  qint64 readData(char* data, qint64 size) override;
  qint64 writeData(const char* data, qint64 size) override;

 private:
  void Fail(const QString& why);

  QSaveFile m_file;
  QString m_failure;
};

}  // namespace platform
