#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "DocTestSupport.h"
#include "importexport/CommandLineRun.h"
#include "importexport/VardolinDoc.h"
#include "platform/Prompt.h"

namespace {

QByteArray Contents(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

class ErrorLogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    previous = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(dir.path()));
    log = dir.filePath(QStringLiteral("run log.txt"));
    doc.SetErrorLogFile(log);
  }
  void TearDown() override { QDir::setCurrent(previous); }

  ScopedDocumentHost host;
  QTemporaryDir dir;
  QString previous;
  QString log;
  CVardolinDoc doc;
};

TEST_F(ErrorLogTest, EveryRunStartsTheLogAfreshAndLinesEndInCrLf) {
  QFile old(log);
  ASSERT_TRUE(old.open(QIODevice::WriteOnly));
  old.write("an earlier run\r\n");
  old.close();

  CErrorLog& errors = doc.GetErrorLog();
  EXPECT_EQ(errors.WriteLine(QStringLiteral("warning only"), 0), 1);  // the first line opens the log
  EXPECT_EQ(errors.HasErrors(), 0);
  EXPECT_EQ(errors.WriteLine(QStringLiteral("Fehler: Größe"), 1), 1);
  EXPECT_EQ(errors.HasErrors(), 1);
  EXPECT_EQ(Contents(log), QByteArray("warning only\r\nFehler: Gr\xc3\xb6\xc3\x9f"
                                      "e\r\n"));

  // The next run empties it again, while the error mark stays until someone clears it.
  EXPECT_EQ(errors.Open(), 1);
  EXPECT_EQ(Contents(log), QByteArray());
  EXPECT_EQ(errors.HasErrors(), 1);
  errors.SetHasErrors(0);
  EXPECT_EQ(errors.HasErrors(), 0);
}

// In an unattended run every line of the log goes to standard error as well, once: a prompt's
// line, which its service has shown there, goes to the log alone. Past the run's first lines one
// line names the log, which holds the rest, so that a file of many failing rows does not flood
// the run's output. A run in the window program prints nothing of its log.
TEST_F(ErrorLogTest, AnUnattendedRunsLinesGoToStandardErrorOnceUpToABound) {
  CErrorLog& errors = doc.GetErrorLog();
  const int lines = CErrorLog::kEchoedLines + 20;
  for (const bool unattended : {false, true}) {
    SCOPED_TRACE(unattended ? "unattended" : "window");
    errors.EchoToStandardError(unattended);
    ASSERT_EQ(errors.Open(), 1);
    testing::internal::CaptureStderr();
    {
      platform::HeadlessPromptService shown;  // on standard error
      RunLogPromptService logged(shown, errors);
      platform::ScopedPromptService scoped(&logged);
      platform::ShowMessage(QStringLiteral("A message of the run."), platform::PromptIcon::Warning);
    }
    for (int i = 1; i <= lines; ++i) errors.WriteLine(QStringLiteral("Line %1.").arg(i), i % 2);
    QStringList printed = QString::fromStdString(testing::internal::GetCapturedStderr()).split(QLatin1Char('\n'));
    ASSERT_EQ(printed.takeLast(), QString());
    ASSERT_FALSE(printed.isEmpty());
    EXPECT_TRUE(printed.takeFirst().endsWith(QLatin1String(": A message of the run.")));
    QStringList expected;
    if (unattended) {
      for (int i = 1; i <= CErrorLog::kEchoedLines; ++i) expected << QStringLiteral("Line %1.").arg(i);
      expected << QStringLiteral("The run's further lines are in its error log alone: ") + log;
    }
    EXPECT_EQ(printed, expected);
    // The log holds every line, the prompt's first.
    const QList<QByteArray> logged = Contents(log).split('\n');
    ASSERT_EQ(logged.size(), lines + 2);
    EXPECT_TRUE(logged.front().endsWith(": A message of the run.\r"));
    EXPECT_EQ(logged[lines], QStringLiteral("Line %1.\r").arg(lines).toUtf8());
  }
}

TEST_F(ErrorLogTest, ALogRemovedDuringTheRunIsCreatedAgain) {
  CErrorLog& errors = doc.GetErrorLog();
  ASSERT_EQ(errors.Open(), 1);
  ASSERT_TRUE(QFile::remove(log));
  EXPECT_EQ(errors.WriteLine(QStringLiteral("still logged"), 0), 1);
  EXPECT_EQ(Contents(log), QByteArray("still logged\r\n"));
}

TEST_F(ErrorLogTest, AnUnwritableLogMovesToTheDefaultFileAndSaysWhy) {
  const QString missing = dir.filePath(QStringLiteral("no such folder/log.txt"));
  doc.SetPathName(dir.filePath(QStringLiteral("run.vdp")));
  doc.SetErrorLogFile(missing);
  doc.SetModifiedFlag(false);
  CErrorLog& errors = doc.GetErrorLog();
  EXPECT_EQ(errors.Open(), 1);
  const QString fallback = dir.path() + QStringLiteral("/Error Log.txt");
  EXPECT_EQ(QFileInfo(doc.GetErrorLogFile()).canonicalFilePath(), QFileInfo(fallback).canonicalFilePath());
  EXPECT_TRUE(doc.IsModified());
  EXPECT_EQ(errors.HasErrors(), 1);
  const QString first = QString::fromUtf8(Contents(fallback));
  EXPECT_TRUE(first.startsWith(QStringLiteral("Failed to open ") + missing + QStringLiteral(" : ")))
      << first.toStdString();
  EXPECT_TRUE(first.contains(QStringLiteral(" Changed error log file to default: ")));
  EXPECT_TRUE(first.endsWith(QStringLiteral("Error Log.txt\r\n")));
}

TEST_F(ErrorLogTest, AnUnsavedDocumentsDefaultLogIsInTheUsersDataFolderNeverTheCurrentOne) {
  const QString data = dir.filePath(QStringLiteral("data"));
  const QByteArray before = qgetenv("XDG_DATA_HOME");
  qputenv("XDG_DATA_HOME", data.toLocal8Bit());
  // A new document whose log path was left empty.
  doc.SetErrorLogFile(QString());
  EXPECT_EQ(doc.GetErrorLog().Open(), 1);
  qputenv("XDG_DATA_HOME", before);
  EXPECT_TRUE(doc.GetErrorLogFile().startsWith(data + QLatin1Char('/'))) << doc.GetErrorLogFile().toStdString();
  EXPECT_TRUE(doc.GetErrorLogFile().endsWith(QStringLiteral("/Error Log.txt")));
  EXPECT_TRUE(QFile::exists(doc.GetErrorLogFile()));
  EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("Error Log.txt"))));
}

TEST_F(ErrorLogTest, AFifoAsTheLogMovesToTheDefaultFileInsteadOfHanging) {
  const QString fifo = dir.filePath(QStringLiteral("log.fifo"));
  ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
  doc.SetPathName(dir.filePath(QStringLiteral("run.vdp")));
  doc.SetErrorLogFile(fifo);
  CErrorLog& errors = doc.GetErrorLog();
  EXPECT_EQ(errors.Open(), 1);
  EXPECT_EQ(errors.HasErrors(), 1);
  const QString first = QString::fromUtf8(Contents(dir.path() + QStringLiteral("/Error Log.txt")));
  EXPECT_TRUE(
      first.startsWith(QStringLiteral("Failed to open ") + fifo + QStringLiteral(" : It is not a regular file.")))
      << first.toStdString();
}

TEST_F(ErrorLogTest, ALineThatCannotBeWrittenStillFailsTheRun) {
  // Neither the named file nor the default can be created: the document's folder is gone.
  const QString gone = dir.filePath(QStringLiteral("gone"));
  ASSERT_TRUE(QDir().mkdir(gone));
  doc.SetPathName(gone + QStringLiteral("/run.vdp"));
  ASSERT_TRUE(QDir().rmdir(gone));
  doc.SetErrorLogFile(gone + QStringLiteral("/log.txt"));
  CErrorLog& errors = doc.GetErrorLog();
  EXPECT_EQ(errors.Open(), 0);
  EXPECT_EQ(errors.WriteLine(QStringLiteral("a warning"), 0), 0);
  EXPECT_EQ(errors.HasErrors(), 1);
}

// A log that cannot be written says so once, not before each line; the lines go to standard
// error instead, within the run's bound, and the line past it says that they are lost. A log
// that stops taking lines during the run moves to the default file, which takes the rest.
TEST_F(ErrorLogTest, ALogThatCannotBeWrittenSaysSoOnceAndKeepsTheBound) {
  const QString gone = dir.filePath(QStringLiteral("gone"));
  const QString fallback = gone + QStringLiteral("/") + CErrorLog::DefaultFileName();
  const int lines = CErrorLog::kEchoedLines + 20;
  enum class Case { NeitherMade, Replaced, ReplacedAndNoDefault };
  for (const Case c : {Case::NeitherMade, Case::Replaced, Case::ReplacedAndNoDefault}) {
    const bool opens = c != Case::NeitherMade;
    const bool moves = c == Case::Replaced;
    SCOPED_TRACE(c == Case::NeitherMade ? "neither log can be made"
                 : moves                ? "the log is replaced by a folder during the run"
                                        : "the log and the default are folders");
    CVardolinDoc run;
    ASSERT_TRUE(QDir().mkpath(gone));
    run.SetPathName(gone + QStringLiteral("/run.vdp"));
    if (!opens) {
      ASSERT_TRUE(QDir().rmdir(gone));
    }
    run.SetErrorLogFile(gone + QStringLiteral("/log.txt"));
    CErrorLog& errors = run.GetErrorLog();
    errors.EchoToStandardError(true);
    testing::internal::CaptureStderr();
    EXPECT_EQ(errors.Open(), opens ? 1 : 0);
    if (opens) {
      ASSERT_TRUE(QFile::remove(gone + QStringLiteral("/log.txt")));
      ASSERT_TRUE(QDir().mkpath(gone + QStringLiteral("/log.txt")));
    }
    if (c == Case::ReplacedAndNoDefault) {
      ASSERT_TRUE(QDir().mkpath(fallback));
    }
    for (int i = 1; i <= lines; ++i) EXPECT_EQ(errors.WriteLine(QStringLiteral("Line %1.").arg(i), 0), moves ? 1 : 0);
    QStringList printed = QString::fromStdString(testing::internal::GetCapturedStderr()).split(QLatin1Char('\n'));
    ASSERT_EQ(printed.takeLast(), QString());
    const QString why = printed.first();
    EXPECT_TRUE(why.startsWith(opens ? QStringLiteral("Failed to write to the error log ")
                                     : QStringLiteral("Failed to open ") + gone + QStringLiteral("/log.txt : ")))
        << why.toStdString();
    if (!opens) {
      EXPECT_EQ(errors.GetOpenFailure(), why);
    }
    EXPECT_EQ(errors.HasErrors(), 1);
    EXPECT_EQ(errors.LinesLost(), !moves);
    if (moves) {
      // The move is the first of the echoed lines, and the default file holds it and every line.
      ASSERT_EQ(printed.size(), CErrorLog::kEchoedLines + 1) << printed.join(QLatin1Char('\n')).toStdString();
      EXPECT_TRUE(why.endsWith(QStringLiteral("Changed error log file to default: ") + fallback)) << why.toStdString();
      EXPECT_EQ(printed[1], QStringLiteral("Line 1."));
      EXPECT_EQ(printed.last(), QStringLiteral("The run's further lines are in its error log alone: ") + fallback);
      const QList<QByteArray> logged = Contents(fallback).split('\n');
      ASSERT_EQ(logged.size(), lines + 2);
      EXPECT_EQ(logged[lines], QByteArray("Line %1.\r").replace("%1", QByteArray::number(lines)));
      EXPECT_EQ(run.GetErrorLogFile(), fallback);
    } else {
      ASSERT_EQ(printed.size(), CErrorLog::kEchoedLines + 2) << printed.join(QLatin1Char('\n')).toStdString();
      if (opens) {
        EXPECT_EQ(why, errors.LostLinesText());
        EXPECT_TRUE(why.contains(QStringLiteral(", nor to the default error log ") + fallback)) << why.toStdString();
      }
      EXPECT_EQ(printed[1], QStringLiteral("Line 1."));
      EXPECT_EQ(printed.last(), QStringLiteral("The run's further lines are lost: its error log cannot be written."));
    }
    QDir(gone).removeRecursively();
  }
}

// A log whose folder is removed during the run: the rest of the run's lines go to the default log,
// whose first line says that the log is gone with its earlier lines, not that they stay in it; a
// log that is still there but takes no more lines keeps them.
TEST_F(ErrorLogTest, ALogWhoseFolderWentSaysItsEarlierLinesWentWithIt) {
  const QString logs = dir.filePath(QStringLiteral("logs"));
  const QString fallback = dir.filePath(CErrorLog::DefaultFileName());
  ASSERT_TRUE(QDir().mkpath(logs));
  CVardolinDoc run;
  run.SetPathName(dir.filePath(QStringLiteral("run.vdp")));
  run.SetErrorLogFile(logs + QStringLiteral("/log.txt"));
  CErrorLog& errors = run.GetErrorLog();
  ASSERT_EQ(errors.Open(), 1);
  EXPECT_EQ(errors.WriteLine(QStringLiteral("Line 1."), 0), 1);
  ASSERT_TRUE(QDir(logs).removeRecursively());
  EXPECT_EQ(errors.WriteLine(QStringLiteral("Line 2."), 0), 1);
  const QList<QByteArray> logged = Contents(fallback).split('\n');
  ASSERT_EQ(logged.size(), 3);
  EXPECT_TRUE(logged[0].startsWith("Failed to write to the error log " + logs.toUtf8() + "/log.txt : "))
      << logged[0].toStdString();
  EXPECT_TRUE(
      logged[0].contains(". It is no longer there, and its earlier lines went with it. Changed error log file "
                         "to default: "))
      << logged[0].toStdString();
  EXPECT_FALSE(logged[0].contains("stay in it")) << logged[0].toStdString();
  EXPECT_EQ(logged[1], QByteArray("Line 2.\r"));
  EXPECT_FALSE(errors.LinesLost());
}

TEST_F(ErrorLogTest, BackslashesInTheLogPathSeparateFolders) {
  ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("logs")));
  doc.SetErrorLogFile(dir.path() + QStringLiteral("\\logs\\run.txt"));
  EXPECT_EQ(doc.GetErrorLog().WriteLine(QStringLiteral("x"), 0), 1);
  EXPECT_EQ(Contents(dir.path() + QStringLiteral("/logs/run.txt")), QByteArray("x\r\n"));
}

}  // namespace
