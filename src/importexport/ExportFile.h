#pragma once
// The destination of an export: a delimited text file written in UTF-8, each line ended by a
// carriage return and a line feed. A line feed inside a line (a field whose line breaks are
// kept) is written as CR LF as well, so the file holds no bare line feed.
//
// The file written is the one the path leads to by the rule of platform/WritePath.h: a link that
// another user put in a folder another user may write is refused, with its name, by Open and again
// by the last step, which writes only in the folder that walk holds and only to a file the path
// still leads to.
//
// An overwriting export never cuts the last good file: it writes a temporary file beside the
// target (the target a symbolic link points to, followed) and renames it over the target only
// when Finish succeeds, so a killed or failed run leaves the old file whole. The new file keeps
// the old one's permissions. In a folder where no new file may be made but the target may be
// written, the export is written whole into a file of the program's own folder first
// (ExportKeep.h) and copied over the target only by Finish, after the target's previous bytes
// are kept beside it (and named through the notice): a failed copy puts them back, and so does a
// copy during which another program put a file at the path or removed the file, which then fails;
// the next run of the program puts them back when a kill stopped the copy (as it opens any export
// file, and the unattended run as it starts), or when the put back itself failed, which leaves
// the record, the previous bytes and the new export for it. A target that exists but is no regular file (a
// folder, FIFO or device) is refused.
//
// An appending export writes its lines into a stage first (in the program's own folder, else in
// the system's temporary folder, said before the step's first byte with the file and where its
// lines begin, since no record of them can be kept) and appends them in one step, by Finish, to
// the file that the path names then (made by that step when missing, and removed again when the
// step fails before its first byte or takes its lines back): a run that fails or is given up
// before that step never touches the file, nor makes it, and whatever others append to the file
// meanwhile stays. The step holds the file (flock) against the program's other runs, so that
// their lines never mix; it writes in blocks that end at a line end, so that what a writer beside
// it appends meanwhile lands between its lines, never inside one; and a write that fails takes
// back what the step wrote, when nothing followed it; where that taking back fails, the record and
// the stage stay, so that a later run takes the lines back, and each run names them until one
// can. Where another program put a file at the
// path or removed the file while the step held it, the step takes its lines back and fails: the
// lines are in the file the path names, or Finish says why not. Before its first byte the step
// records where its bytes begin and what they are (ExportKeep.h), so that a later run can take
// back what a kill left of them, and only when every byte of it is provably that run's own: a
// last line without its line end of anyone else's (a note typed by hand, lines ended by a
// carriage return alone) stays whole, and gets its line end when the caller asks for it
// (SetEndsLastLine). A line here ends at a line feed: an item whose field keeps its line breaks
// is written as several such lines, and a kill between them leaves the first of them whole.
//
// Every write is checked: the first failure is kept, later lines are not written, and Finish
// reports it. An object destroyed without Finish or Discard leaves the file as it was.
#include <QFile>
#include <QString>
#include <QTemporaryFile>
#include <functional>
#include <memory>

#include "platform/ReplacementFile.h"

class CExportFile {
 public:
  CExportFile();
  ~CExportFile();
  CExportFile(const CExportFile&) = delete;
  CExportFile& operator=(const CExportFile&) = delete;

  // Where the lines that say what happened to the file's bytes go (warnings of the run's log):
  // set before Open.
  void SetNotice(std::function<void(const QString&)> notice) { Notice = std::move(notice); }
  // Whether the lines said so far reached a file (the run's log took them): the last step reaches
  // the file only while it answers true, after the lines it says as it goes, so that a run whose
  // lines are lost leaves the file as it was. Unset: always.
  void SetLinesKept(std::function<bool()> kept) { LinesKept = std::move(kept); }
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
  // Drops the staged or temporary file; the target stays as it was.
  void Discard();
  // An appending export gives a last line of the file without its line end one ("\n" after a
  // carriage return, else CR LF) before its own lines, and says so. Set before Finish.
  void SetEndsLastLine(bool ends) { EndsLastLine = ends; }
  bool IsOpen() const { return Device && Device->isOpen(); }

  // The bytes a line is written as.
  static QByteArray LineBytes(const QString& text);

 private:
  bool WriteBytes(const QByteArray& bytes);
  void Fail(const QString& why);
  void Say(const QString& line) const;
  // A failure's reason, with the folder of the stage when it was the stage's.
  QString StageFailure(const QString& why) const;
  // Opens the stage from the template (a file of folder, its name ending in XXXXXX.new) and
  // writes into it from then on; false with the reason.
  bool OpenStage(const QString& folder, const QString& fileTemplate, QString& why);
  // Opens an appending export's stage; false with the reason.
  bool OpenAppendStage(QString& why);
  // Copies the staged export over the target, in place; false with the reason.
  bool CopyStageOverTarget(QString& why);
  // Appends the staged lines to the target; false with the reason (nothing of them is left in
  // the file then, unless others wrote after them, which the reason says).
  bool AppendStage(QString& why);
  // Says, before the first byte of bytes appended to file from start on, that no record of them
  // can be kept (NoRecordReason), naming the file and where they begin.
  void SayNoRecord(const QString& file, qint64 start, qint64 bytes);

  QString UserPath;  // the path the user gave, judged again at the last step
  QFile File;        // an appending export's target, when it is there as the run begins
  std::unique_ptr<platform::ReplacementFile> Replacement;
  QTemporaryFile Stage;
  QString StageFolder;  // where the stage lies, for messages
  QString StagedTarget;
  QIODevice* Device = nullptr;
  QString FailureText;
  QString NoRecordReason;  // why no record of an appending run's lines can be kept
  bool Appending = false;
  bool StageInOwnFolder = false;  // the stage lies in the program's folder: a record can name it
  bool EndsLastLine = false;
  bool KeepStage = false;  // a record of what this run left in the file names the stage
  std::function<void(const QString&)> Notice;
  std::function<bool()> LinesKept;
  // Whether the lines said are kept (LinesKept); false with the reason in why otherwise.
  bool SaidLinesKept(QString& why) const;
};
