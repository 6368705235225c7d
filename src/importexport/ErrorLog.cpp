#include "importexport/ErrorLog.h"

#include <QFile>
#include <QFileInfo>
#include <cstdio>

#include "importexport/PlainFile.h"
#include "importexport/VardolinDoc.h"
#include "platform/FileStep.h"
#include "platform/Prompt.h"
#include "platform/WritePath.h"

namespace {

// A line on standard error, in the log's own encoding.
void PrintLine(const QString& text) {
  std::fprintf(stderr, "%s\n", text.toUtf8().constData());
  std::fflush(stderr);
}

// Creates or empties the file; false with the system's reason.
bool CreateEmpty(const QString& path, QString& why) {
  QFile file;
  if (path.isEmpty()) {
    why = QStringLiteral("No file name given");
    return false;
  }
  // Never a file of the user's that another user's link in a folder others may write leads to:
  // opened in the folder that the walk of its path holds.
  platform::WritePlace place;
  if (!place.Reach(path, why)) return false;
  // A FIFO or device as the log would hang the run or swallow its lines.
  if (!importexport::IsWritableFileOrMissing(place.Path(), why)) return false;
  return platform::OpenForWriting(file, path, QIODevice::WriteOnly | QIODevice::Truncate, why);
}

}  // namespace

QString CErrorLog::DefaultPath() const {
  // The default file lies in the document's folder, or in the user's data folder while the
  // document has none; when there is no such folder there is no default.
  const QString folder = Owner->GetDefaultFolder();
  return folder.isEmpty() ? QString() : folder + QLatin1Char('/') + DefaultFileName();
}

int CErrorLog::Open() {
  if (!Owner) return 0;
  Withheld = false;
  DatabaseFailure = false;
  Echoed = 0;
  WriteFailed = false;
  LostText.clear();
  OpenFailure.clear();
  const QString name = Owner->GetErrorLogFile();
  QString why;
  if (CreateEmpty(Owner->ResolvePath(name), why)) {
    Opened = true;
    return 1;
  }
  QString text = QStringLiteral("Failed to open %1 : %2").arg(name, why);
  const QString fallback = DefaultPath();
  QString fallbackWhy = QStringLiteral("there is no folder for it");
  if (fallback.isEmpty() || !CreateEmpty(fallback, fallbackWhy)) {
    Opened = false;
    OpenFailure = text + QStringLiteral(", nor the default error log %1 : %2").arg(fallback, fallbackWhy);
    PrintLine(OpenFailure);
    return 0;
  }
  Opened = true;
  Owner->SetErrorLogFile(fallback);
  Owner->SetModifiedFlag(true);
  text += QStringLiteral(" Changed error log file to default: ") + fallback;
  WriteLine(text, 1);
  return 1;
}

bool CErrorLog::Append(const QString& path, const QString& text, QString& why) {
  platform::WritePlace place;
  if (!place.Reach(path, why)) return false;
  if (!importexport::IsWritableFileOrMissing(place.Path(), why)) return false;
  QFile file;
  // Append mode creates the file again when it vanished during the run.
  if (!platform::OpenForWriting(file, path, QIODevice::WriteOnly | QIODevice::Append, why)) return false;
  QByteArray line = text.toUtf8();
  line.append("\r\n", 2);
  return platform::RunFileStep(file, [&] { return file.write(line) == line.size() && file.flush(); }, why);
}

int CErrorLog::WriteLine(const QString& text, int errorFlag) { return Write(text, errorFlag, false); }

int CErrorLog::WriteShownLine(const QString& text, int errorFlag) { return Write(text, errorFlag, true); }

int CErrorLog::WriteDatabaseFailure(const QString& text) {
  DatabaseFailure = true;
  return Write(text, 1, false);
}

void CErrorLog::EchoLine(const QString& text, bool inLog) {
  if ((inLog && !Echo) || Echoed > kEchoedLines) return;
  if (Echoed++ < kEchoedLines) {
    PrintLine(text);
    return;
  }
  if (Opened && !WriteFailed)
    PrintLine(QStringLiteral("The run's further lines are in its error log alone: %1")
                  .arg(Owner->ResolvePath(Owner->GetErrorLogFile())));
  else
    PrintLine(QStringLiteral("The run's further lines are lost: its error log cannot be written."));
}

int CErrorLog::Write(const QString& whole, int errorFlag, bool shown) {
  if (errorFlag == 1) ErrorMark = 1;
  const QString text = platform::ClipLongLines(whole);
  if (!Owner) return 0;
  // A log that could not be made is not tried again (and said again) for every line.
  if (Withheld || (!Opened && (!OpenFailure.isEmpty() || !Open()))) {
    // No log at all: the line goes to standard error, and the run has failed.
    ErrorMark = 1;
    if (!shown) EchoLine(text, false);
    return 0;
  }
  QString why;
  if (!WriteFailed && !Append(Owner->ResolvePath(Owner->GetErrorLogFile()), text, why)) {
    // A log that opened but takes no more lines (a full disk) is one that cannot be written:
    // the run goes on in the default log, as when the log cannot be opened.
    ErrorMark = 1;
    if (MoveAfterFailedWrite(why)) {
      if (Append(Owner->ResolvePath(Owner->GetErrorLogFile()), text, why)) {
        if (!shown) EchoLine(text, true);
        return 1;
      }
      LoseLines(QStringLiteral("Failed to write to the error log %1 : %2").arg(Owner->GetErrorLogFile(), why));
    }
  }
  if (WriteFailed) {
    // Lines that no file takes: standard error shows them within its bound, and the run that
    // writes them is failed (LinesLost), so that it keeps nothing it cannot account for.
    ErrorMark = 1;
    if (!shown) EchoLine(text, false);
    return 0;
  }
  if (!shown) EchoLine(text, true);
  return 1;
}

bool CErrorLog::MoveAfterFailedWrite(const QString& why) {
  const QString failed = Owner->GetErrorLogFile();
  const QString failedPath = Owner->ResolvePath(failed);
  QString text = QStringLiteral("Failed to write to the error log %1 : %2").arg(failed, why);
  const QString fallback = DefaultPath();
  QString fallbackWhy = QStringLiteral("there is no folder for it");
  if (!fallback.isEmpty() && QFileInfo(fallback).absoluteFilePath() == QFileInfo(failedPath).absoluteFilePath())
    fallbackWhy = QStringLiteral("it is the log that failed");
  else if (!fallback.isEmpty() && CreateEmpty(fallback, fallbackWhy)) {
    // The lines written so far stay in the log that took them, unless it went (its folder
    // removed); the rest go to the default.
    const QString earlier = QFileInfo(failedPath).isFile()
                                ? QStringLiteral("Its earlier lines stay in it.")
                                : QStringLiteral("It is no longer there, and its earlier lines went with it.");
    const QString moved =
        text + QStringLiteral(". ") + earlier + QStringLiteral(" Changed error log file to default: ") + fallback;
    if (Append(fallback, moved, fallbackWhy)) {
      Owner->SetErrorLogFile(fallback);
      Owner->SetModifiedFlag(true);
      EchoLine(moved, true);
      return true;
    }
  }
  LoseLines(text + QStringLiteral(", nor to the default error log %1 : %2").arg(fallback, fallbackWhy));
  return false;
}

void CErrorLog::LoseLines(const QString& why) {
  WriteFailed = true;
  LostText = why;
  PrintLine(why);
}
