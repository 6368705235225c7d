#pragma once
// The destination of an export: a delimited text file written in UTF-8, each line ended by a
// carriage return and a line feed. A line feed inside a line (a field whose line breaks are
// kept) is written as CR LF as well, so the file holds no bare line feed.
//
// An overwriting export never cuts the last good file: it writes a temporary file beside the
// target (the target a symbolic link points to, followed) and renames it over the target only
// when Finish succeeds, so a killed or failed run leaves the old file whole. The new file keeps
// the old one's permissions. In a folder where no new file may be made but the target may be
// written, the export is written whole into a temporary file of the system's temporary folder
// first and copied over the target only by Finish: a failed run leaves the old file whole, and
// a killed one cuts it only while that copy runs. A target that exists but is no regular file (a folder, FIFO or
// device) is refused. An appending export writes after the file's last byte, whole lines at a time, and a
// failed one is cut back to the file's length before the run.
//
// Every write is checked: the first failure is kept, later lines are not written, and Finish
// reports it.
#include <QFile>
#include <QSaveFile>
#include <QString>
#include <QTemporaryFile>

class CExportFile {
 public:
  // Opens the file: appends to it (creating it when missing) when append is set, else starts a
  // file that replaces it. False with the system's reason.
  bool Open(const QString& path, bool append, QString& why);
  // The text and CR LF; false when the bytes could not be written (now or by an earlier line).
  bool WriteTextLine(const QString& text);
  // The text's bytes as they are, its own line ends included (a whole text made elsewhere, such
  // as a report's plain text); false as WriteTextLine.
  bool WriteText(const QString& text);
  // Whether a write failed; the reason of the first failure.
  bool Failed() const { return !FailureText.isEmpty(); }
  QString FailureReason() const { return FailureText; }
  // Writes out what is buffered, syncs it to disk and closes; an overwriting export then
  // replaces the target. False with the reason when anything failed: the target is left as it
  // was before the run.
  bool Finish(QString& why);
  // Drops an overwriting export's temporary file; closes an appending one.
  void Discard();
  bool IsOpen() const { return Device && Device->isOpen(); }

  // The bytes a line is written as.
  static QByteArray LineBytes(const QString& text);

 private:
  bool WriteBytes(const QByteArray& bytes);
  void Fail(const QString& why);
  // Copies the staged export over the target, in place; false with the reason.
  bool CopyStageOverTarget(QString& why);

  QFile File;
  QSaveFile Replacement;
  QTemporaryFile Stage;
  QString StagedTarget;
  QFileDevice* Device = nullptr;
  QString FailureText;
  qint64 AppendStart = 0;
};
