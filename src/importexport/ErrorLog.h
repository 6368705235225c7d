#pragma once
// The error log of a settings document's run: a UTF-8 text file, one message per line (CR LF),
// no header and no time stamps, whose path is the document's ErrorLogFile. A run writes a line
// for each failed row or item and goes on; a line written as an error sets the log's error
// mark, by which the run decides its closing message and a command-line run its exit status.
//
// Every run opens the log at its start, which creates the file or empties an existing one; a
// log that cannot be made moves to the default file, which then gets every line of the run. A
// line is appended by opening the file, writing and closing it again, so the log can be read
// while a run goes on; a file that vanished meanwhile is created again. A log that stops taking
// lines (a full disk) moves to the default file the same way, from the line it refused on, and
// the first line there says so. A line that neither file takes goes to standard error instead
// (after one line saying why) and marks the run as failed; from then on the run's lines are
// lost (LinesLost), and a run that cannot account for what it did keeps nothing of it.
//
// In an unattended run every line goes to standard error as well, one line each, up to a bound
// per run (kEchoedLines) that also holds the lines the log could not take; past it one line
// says that the rest are in the log alone, so that a file of many failing rows does not flood
// whoever reads the run's output.
#include <QString>

class CVardolinDoc;

class CErrorLog {
 public:
  // Without an owner the log writes nothing and only keeps its error mark: a page that reads a
  // document's file only to show it leaves the run's log alone.
  explicit CErrorLog(CVardolinDoc* owner) : Owner(owner) {}
  virtual ~CErrorLog() = default;
  CErrorLog(const CErrorLog&) = delete;
  CErrorLog& operator=(const CErrorLog&) = delete;

  // Creates the owner's log file, emptying an existing one. When that fails the log moves to
  // "Error Log.txt" in the current folder: the owner's ErrorLogFile changes to it, the owner is
  // marked modified, and the first line of the new file (an error) says why. 1 when a file was
  // created, 0 when neither could be: one line on standard error then says why
  // (GetOpenFailure), and the lines written until the next Open go to standard error alone.
  int Open();
  QString GetOpenFailure() const { return OpenFailure; }
  // Appends the text and CR LF; an error flag of 1 sets the error mark. Opens the log first when
  // this run has not. 1 when written, 0 otherwise.
  int WriteLine(const QString& text, int errorFlag);
  // The same for a line already shown on standard error (a message of the run's prompts): it
  // goes to the log alone.
  int WriteShownLine(const QString& text, int errorFlag);
  // Whether every line written also goes to standard error (an unattended run).
  void EchoToStandardError(bool echo) { Echo = echo; }
  // How many lines of a run go to standard error besides the log.
  static constexpr int kEchoedLines = 100;
  int HasErrors() const { return ErrorMark; }
  // Writes the one line of a failure of the database that stopped the run (a read the run
  // needed, the database failing under it), as an error, and marks the run so: an unattended
  // run then ends with the status of a database failure.
  int WriteDatabaseFailure(const QString& text);
  bool HasDatabaseFailure() const { return DatabaseFailure; }
  // Whether the lines of this run are taken by no file (neither log could be made, or both
  // refused a line); LostLinesText says why, in one line.
  bool LinesLost() const { return WriteFailed || !OpenFailure.isEmpty(); }
  QString LostLinesText() const { return WriteFailed ? LostText : OpenFailure; }
  void SetHasErrors(int value) { ErrorMark = value ? 1 : 0; }
  // Whether a file was created for the current run.
  bool IsOpen() const { return Opened; }
  // Leaves the log's file alone until the next Open: it names a file the run must keep. Lines
  // go to standard error, and an error line still sets the error mark.
  void Withhold() {
    Withheld = true;
    Opened = false;
  }

  static QString DefaultFileName() { return QStringLiteral("Error Log.txt"); }
  // Appends the text and CR LF to the log at path (made again when it vanished), reached as a file
  // the program writes is; false, with why, when it could not be.
  static bool Append(const QString& path, const QString& text, QString& why);

 private:
  // The default file's path; empty when the document has no folder for it.
  QString DefaultPath() const;
  // After the log refused a line (why): the default file made and named in the log's place,
  // the move said in its first line. False, the lines lost, when it cannot be.
  bool MoveAfterFailedWrite(const QString& why);
  void LoseLines(const QString& why);
  int Write(const QString& text, int errorFlag, bool shown);
  // Writes the line to standard error while the run is within its bound (a line the log took,
  // when the run echoes; one it could not take, always).
  void EchoLine(const QString& text, bool inLog);

  CVardolinDoc* Owner;
  int ErrorMark = 0;
  bool DatabaseFailure = false;
  bool Opened = false;
  bool Withheld = false;
  bool Echo = false;
  int Echoed = 0;
  // Why neither the log nor the default file could be made; empty while one is open.
  QString OpenFailure;
  // Whether a line of this run was taken by no file, which standard error has said (LostText).
  bool WriteFailed = false;
  QString LostText;
};
