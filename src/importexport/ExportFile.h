#pragma once
// The destination of an export: a delimited text file written in UTF-8, each line ended by a
// carriage return and a line feed. A line feed inside a line (a field whose line breaks are
// kept) is written as CR LF as well, so the file holds no bare line feed.
//
// An overwriting export never cuts the last good file: it writes a temporary file beside the
// target (the target a symbolic link points to, followed) and renames it over the target only
// when Finish succeeds, so a killed or failed run leaves the old file whole. The new file keeps
// the old one's permissions. In a folder where no new file may be made but the target may be
// written, the export is written whole into a file of the program's own folder first
// (ExportKeep.h) and copied over the target only by Finish, after the target's previous bytes
// are kept beside it (and named through the notice): a failed copy puts them back, and the next
// run that writes the file puts them back when a kill stopped the copy. A target that exists
// but is no regular file (a folder, FIFO or device) is refused.
//
// An appending export writes after the file's last byte, and a failed or discarded one is cut
// back to the file's length before the run. Before its first byte it records that length in the
// program's folder (BeginAppend), so that the next appending run can cut back a last line that a
// killed run left without its line end (the system may stop one write part-way), and only such a
// line: a last line without its line end that was there before (the user's own) gets its line
// end instead, and everything of it stays. A line here ends at a line feed: an item whose field
// keeps its line breaks is written as several such lines, and a kill between them leaves the
// first of them whole.
//
// Every write is checked: the first failure is kept, later lines are not written, and Finish
// reports it. An object destroyed without Finish or Discard leaves the file as a killed run does.
#include <QFile>
#include <QSaveFile>
#include <QString>
#include <QTemporaryFile>
#include <functional>
#include <memory>

namespace importexport {
class CAppendRecord;
}  // namespace importexport

class CExportFile {
 public:
  CExportFile();
  ~CExportFile();
  CExportFile(const CExportFile&) = delete;
  CExportFile& operator=(const CExportFile&) = delete;

  // Where the lines that say what happened to the file's bytes go (warnings of the run's log):
  // set before Open.
  void SetNotice(std::function<void(const QString&)> notice) { Notice = std::move(notice); }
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
    // The bytes of a last line that a killed appending run left without its line end: cut off.
    QByteArray cut;
    // The last line had no line end (the user's own, or one a run left before it recorded its
    // runs): it was kept whole and given one ("\n" after a carriage return, else CR LF).
    bool lineEndAdded = false;
  };
  // Starts an appending export's own bytes: cuts back a line that a killed appending run of the
  // file left without its line end (FileEnd::cut), gives any other last line without one its line
  // end, and records where this run's bytes begin before it writes one. Nothing is done to a
  // file that cannot be read or is no regular file, or outside an appending export. False with
  // the reason when the file could not be changed.
  bool BeginAppend(FileEnd& end, QString& why);
  bool IsOpen() const { return Device && Device->isOpen(); }

  // The bytes a line is written as.
  static QByteArray LineBytes(const QString& text);

 private:
  bool WriteBytes(const QByteArray& bytes);
  void Fail(const QString& why);
  // Copies the staged export over the target, in place; false with the reason.
  bool CopyStageOverTarget(QString& why);
  // Ends the appending run's record; a failed run is cut back to its length before the run.
  void EndAppend(bool failed);

  QFile File;
  QSaveFile Replacement;
  QTemporaryFile Stage;
  QString StagedTarget;
  QFileDevice* Device = nullptr;
  QString FailureText;
  qint64 AppendStart = 0;
  std::unique_ptr<importexport::CAppendRecord> AppendRecord;
  std::function<void(const QString&)> Notice;
};
