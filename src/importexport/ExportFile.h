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
// device) is refused. An appending export writes after the file's last byte, and a failed or discarded one is
// cut back to the file's length before the run. A run killed while it writes can still stop inside a line (the
// system may stop one write part-way): the export run therefore ends the file on a whole line before it adds
// its own (EndOnWholeLine), so such a cut line is gone once the next appending run has begun. A line here
// ends at a line feed: an item whose field keeps its line breaks is written as several such lines, and a kill
// between them leaves the first of them whole.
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
  // Drops an overwriting export's temporary file; cuts an appending one back to its length
  // before the run and closes it.
  void Discard();

  // What an appending export found at the end of its file.
  struct FileEnd {
    // The last line's bytes, which had no line end (a run killed while it wrote them): cut off.
    QByteArray cut;
    // A last line without a line end too long for a line an export writes (kMaxCutLine): it
    // was left as it was and got its line end, so that nothing of it is lost.
    bool lineEndAdded = false;
  };
  static constexpr qint64 kMaxCutLine = 1 << 20;
  // An appending export's file whose last line has no line end is cut back to the end of the
  // line before it (or given its line end, see FileEnd), so that the lines added start on a line
  // of their own and the file holds whole lines. Nothing is done to a file that cannot be read
  // or is no regular file, or outside an appending export. False with the reason when the file
  // could not be changed.
  bool EndOnWholeLine(FileEnd& end, QString& why);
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
