/*
 * Drives RunCommandLine with parsed argument lists against settings documents saved in a temporary
 * folder. The outcome is judged from four things: the returned result and its exit status, the
 * texts the headless prompt service collected, the flags left on the document host, and which log
 * files exist afterwards. A document's own log and the one named by ELF= have different names, so
 * a file's presence or absence tells which path a run used, or that it stopped before opening a
 * log.
 */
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

// Gives each test a fresh host, folder and prompt service. The member order matters: prompts is
// declared before scopedPrompts, which holds its address, so the service is uninstalled before it
// is destroyed.
class CommandLineRunTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    document = dir.filePath(QStringLiteral("export.vdp"));
    CVardolinDoc doc;
    doc.SetDocumentOperation(DocumentExport);
    // The log path is saved inside the document. Tests later look for document.log to see whether
    // the document's own setting or an override was used.
    doc.SetErrorLogFile(dir.filePath(QStringLiteral("document.log")));
    QString error;
    ASSERT_TRUE(doc.OnSaveDocument(document, error));
  }

  // Parses and runs in one step. hadErrors may stay null when a test only cares about the result.
  CommandLineResult Run(const QStringList& args, bool* hadErrors = nullptr) {
    return RunCommandLine(CVDCommandLine::Parse(args), hadErrors);
  }
  // Returns the texts alone, in the order shown; a test that needs the icon reads prompts.Shown()
  // itself.
  QStringList Shown() const {
    QStringList texts;
    for (const platform::PromptRequest& r : prompts.Shown()) texts << r.text;
    return texts;
  }

  ScopedDocumentHost host;
  QTemporaryDir dir;
  QString document;
  platform::HeadlessPromptService prompts{nullptr};
  platform::ScopedPromptService scopedPrompts{&prompts};
};

TEST_F(CommandLineRunTest, NoFileSwitchIsAnInteractiveStart) {
  // Without /File neither the document's path nor the unknown /x is an error: the result is
  // CommandLineNone, nothing is shown and the host's flag stays false.
  EXPECT_EQ(Run({document, QStringLiteral("/x")}), CommandLineNone);
  EXPECT_TRUE(Shown().isEmpty());
  EXPECT_FALSE(host.host.CommandLineRun);
}

TEST_F(CommandLineRunTest, ErrorsOfTheCommandLineAreShownAndEndTheProgram) {
  // The same kind of unknown switch is refused here because it comes after /File.
  EXPECT_EQ(Run({QStringLiteral("/File"), document, QStringLiteral("-x")}), CommandLineError);
  // Which switch, and why, before the verdict.
  EXPECT_EQ(Shown(), (QStringList{QStringLiteral("The switch \"-x\" is none the program knows (only /File, "
                                                 "/IgnoreUsers and /Vintrellomark); an unknown switch is passed "
                                                 "over only before /File."),
                                  QStringLiteral("Command line is invalid. Program will end.")}));
  EXPECT_EQ(prompts.Shown().front().icon, platform::PromptIcon::Error);
  // The host is marked as a command-line run even though the command line was refused.
  EXPECT_TRUE(host.host.CommandLineRun);
  EXPECT_EQ(CommandLineExitStatus(CommandLineError, false), 2);
}

TEST_F(CommandLineRunTest, ADocumentThatCannotBeOpenedIsReportedTwice) {
  const QString missing = dir.filePath(QStringLiteral("missing.vdp"));
  EXPECT_EQ(Run({QStringLiteral("/File"), missing}), CommandLineError);
  const QStringList shown = Shown();
  ASSERT_EQ(shown.size(), 2);
  EXPECT_TRUE(shown[0].contains(missing));
  EXPECT_EQ(shown[1], QStringLiteral("Command line is invalid. Could not open file. Program will end"));

  QFile truncated(dir.filePath(QStringLiteral("cut.vdp")));
  ASSERT_TRUE(truncated.open(QIODevice::WriteOnly));
  // This file exists and can be read, but its five bytes do not make a document, so it must end in
  // the same pair of messages as a missing file.
  truncated.write(QByteArray::fromHex("01000000ff"));
  truncated.close();
  prompts.ClearShown();
  EXPECT_EQ(Run({QStringLiteral("/File"), truncated.fileName()}), CommandLineError);
  EXPECT_EQ(Shown().size(), 2);
}

// "Command line parameters are invalid" alone said neither which parameter nor why.
TEST_F(CommandLineRunTest, AParameterThatMatchesNothingIsNamedWithTheReason) {
  const QString fifo = dir.filePath(QStringLiteral("doc.fifo"));
  // Opening a FIFO for reading normally blocks until a writer appears, and /dev/zero never reaches
  // an end, so both have to be refused by their file type before any attempt to read them.
  ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
  const struct {
    QString document;
    QString parameter;
    QString why;
  } cases[] = {
      {QStringLiteral("/dev/zero"), QStringLiteral("IEF=out.csv"),
       QStringLiteral("The settings document /dev/zero cannot be read: It is not a regular file.")},
      {fifo, QStringLiteral("IEF=out.csv"),
       QStringLiteral("The settings document %1 cannot be read: It is not a regular file.").arg(fifo)},
      {dir.path(), QStringLiteral("ELF=run.log"),
       QStringLiteral("The settings document %1 cannot be read: It is a folder, not a file.").arg(dir.path())},
      {QStringLiteral("rows.txt"), QStringLiteral("IEF=out.csv"),
       QStringLiteral("The parameter \"IEF=out.csv\" is not taken: only a settings document, a file whose name ends "
                      "in \".vdp\", takes parameters, and rows.txt is none.")},
      {document, QStringLiteral("Colour=red"),
       QStringLiteral("The parameter \"Colour=red\" is none the program knows, or gives again what was given "
                      "before.")},
  };
  // The order of the checks shows in the cases: /dev/zero and the folder do not end in ".vdp"
  // either, yet the message names their file type. Only rows.txt, which the test never creates, is
  // refused for its name.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why.toStdString());
    prompts.ClearShown();
    EXPECT_EQ(Run({QStringLiteral("/File"), c.document, c.parameter}), CommandLineError);
    EXPECT_EQ(Shown(), (QStringList{c.why, QStringLiteral("Command line parameters are invalid. Program will end.")}));
  }
}

TEST_F(CommandLineRunTest, ADocumentRunsWithItsOverridesAndTheFlagsOfTheCommandLine) {
  const QString log = dir.filePath(QStringLiteral("override.log"));
  bool hadErrors = false;
  // Switches are accepted after the document too, with either "-" or "/", mixed with parameters
  // such as ELF= and DontClose.
  EXPECT_EQ(Run({QStringLiteral("/File"), document, QStringLiteral("ELF=") + log, QStringLiteral("-IgnoreUsers"),
                 QStringLiteral("/Vintrellomark"), QStringLiteral("DontClose")},
                &hadErrors),
            CommandLineRan);
  EXPECT_TRUE(host.host.CommandLineRun);
  EXPECT_TRUE(host.host.IgnoreUsers);
  EXPECT_TRUE(host.host.Vintrellomark);
  // ELF= replaces the document's log path instead of adding a second log, so only the override may
  // exist.
  EXPECT_TRUE(QFile::exists(log));
  EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("document.log"))));
  // Until the export operations exist the run logs that it cannot export.
  EXPECT_TRUE(hadErrors);
  // A run that took place gives 1 if it logged errors and 0 if not; 2 is kept for a command line
  // that was refused.
  EXPECT_EQ(CommandLineExitStatus(CommandLineRan, hadErrors), 1);
  EXPECT_EQ(CommandLineExitStatus(CommandLineRan, false), 0);
  EXPECT_EQ(
      Shown(),
      QStringList{QStringLiteral("DontClose has no effect in an unattended run: the program ends after the run.")});
}

}  // namespace

namespace {

// A date that is no date is the command line's fault: said before anything is opened or run.
TEST_F(CommandLineRunTest, ABadDateOverrideIsACommandLineError) {
  const QString log = dir.filePath(QStringLiteral("run.log"));
  bool hadErrors = false;
  // Read as month/day/year, 31/31/2024 has month 31.
  EXPECT_EQ(Run({QStringLiteral("/File"), document, QStringLiteral("ELF=") + log, QStringLiteral("CF=31/31/2024")},
                &hadErrors),
            CommandLineError);
  EXPECT_EQ(CommandLineExitStatus(CommandLineError, hadErrors), 2);
  EXPECT_EQ(Shown(), (QStringList{QStringLiteral("The date of the command-line parameter CF=: \"31/31/2024\" is "
                                                 "not a date; a date is month/day/year, the year in four digits "
                                                 "from 1900 on (12/31/2026)."),
                                  QStringLiteral("Command line parameters are invalid. Program will end.")}));
  // Neither log exists, although ELF= was valid: the refusal comes before the run opens a log, so
  // it reaches the user through the prompts alone.
  EXPECT_FALSE(QFile::exists(log));
  EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("document.log"))));
}

// A date of the document that its selection by criteria reads and that no calendar holds is refused
// as a date option of the command line that is none: named, before anything is run, status 2. It
// selected every item (its bound dropped), or, for no date at all, nothing, without a line.
TEST_F(CommandLineRunTest, ADocumentsSelectionDateThatIsNoneIsRefusedAsADateOptionIs) {
  // Fills in only year, month and day and checks nothing, so impossible dates can be stored in a
  // document. The casts keep 10000 intact, as it fits in 16 bits.
  const auto date = [](int year, int month, int day) {
    SYSTEMTIME t{};
    t.wYear = static_cast<uint16_t>(year);
    t.wMonth = static_cast<uint16_t>(month);
    t.wDay = static_cast<uint16_t>(day);
    return t;
  };
  // The other bound is always a real date, so a refusal can only come from the "from" date.
  const SYSTEMTIME good = date(2024, 2, 28);
  // 2/30/2024 fails although 2024 is a leap year, since February then has 29 days. 1/1/1850 is a
  // real day and gets a different reason. With method 0 the selection does not read the dates, so
  // the same bad value does no harm.
  const struct {
    SYSTEMTIME from;
    int method;
    QStringList options;
    QString refusal;  // empty: the document runs
  } cases[] = {
      {date(2024, 2, 30), 2, {}, QStringLiteral("\"2/30/2024\" is not a date")},
      {date(2024, 13, 1), 2, {}, QStringLiteral("\"13/1/2024\" is not a date")},
      {date(2024, 1, 0), 2, {}, QStringLiteral("\"1/0/2024\" is not a date")},
      {date(10000, 1, 1), 2, {}, QStringLiteral("\"1/1/10000\" is not a date")},
      {date(1850, 1, 1), 2, {}, QStringLiteral("\"1/1/1850\" lies before 1900")},
      {SYSTEMTIME{}, 2, {}, QStringLiteral("\"0/0/0\" is not a date")},
      // The other end given on the command line leaves this one the document's.
      {date(2024, 2, 30), 2, {QStringLiteral("CT=3/1/2024")}, QStringLiteral("\"2/30/2024\" is not a date")},
      // Replaced by the option, or not read by the selection: the document runs.
      {date(2024, 2, 30), 2, {QStringLiteral("CF=1/1/2024")}, QString()},
      {date(2024, 2, 30), 0, {}, QString()},
      {date(2024, 2, 30), 2, {QStringLiteral("UC=EX-SALT")}, QString()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE((c.refusal + c.options.join(' ')).toStdString());
    CVardolinDoc doc;
    doc.SetDocumentOperation(DocumentExport);
    doc.SetErrorLogFile(dir.filePath(QStringLiteral("dated.log")));
    doc.SetSelectionMethod(c.method);
    doc.SetUseCreationDates(1);
    doc.SetCreationFrom(c.from);
    doc.SetCreationTo(good);
    const QString dated = dir.filePath(QStringLiteral("dated.vdp"));
    QString error;
    ASSERT_TRUE(doc.OnSaveDocument(dated, error)) << error.toStdString();
    prompts.ClearShown();
    // The options follow the document's name, so they act as overrides of what was just saved in
    // it.
    const CommandLineResult result = Run(QStringList{QStringLiteral("/File"), dated} + c.options);
    if (c.refusal.isEmpty()) {
      EXPECT_EQ(result, CommandLineRan);
      continue;
    }
    EXPECT_EQ(result, CommandLineError);
    EXPECT_EQ(Shown(), (QStringList{QStringLiteral("The settings document's Creation Date from: %1; a date is "
                                                   "month/day/year, the year in four digits from 1900 on (12/31/2026).")
                                        .arg(c.refusal),
                                    QStringLiteral("The settings document cannot be run. Program will end.")}));
  }
}

// A document named relative to the current folder still finds its own relative paths in its
// folder: its error log "document.log" goes beside it, not into the current folder.
TEST_F(CommandLineRunTest, ADocumentNamedRelativeToTheCurrentFolderKeepsItsPathsInItsFolder) {
  QDir(dir.path()).mkdir(QStringLiteral("sub"));
  CVardolinDoc doc;
  doc.SetDocumentOperation(DocumentExport);
  doc.SetErrorLogFile(QStringLiteral("document.log"));
  QString error;
  ASSERT_TRUE(doc.OnSaveDocument(dir.filePath(QStringLiteral("sub/export.vdp")), error)) << error.toStdString();
  // The current folder belongs to the whole process, so it is put back right after the run, before
  // any check. Otherwise later tests would start in a temporary folder that is deleted with this
  // fixture.
  const QString current = QDir::currentPath();
  ASSERT_TRUE(QDir::setCurrent(dir.path()));
  const CommandLineResult result = Run({QStringLiteral("/File"), QStringLiteral("sub/export.vdp")});
  QDir::setCurrent(current);
  EXPECT_EQ(result, CommandLineRan);
  // The two paths separate the possible bases: resolved against the document's folder the log is
  // sub/document.log, against the current folder it would be document.log one level up.
  EXPECT_TRUE(QFile::exists(dir.filePath(QStringLiteral("sub/document.log"))));
  EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("document.log"))));
}

// What the start-up had to say (shown on standard error already) leads the run's log, as
// warnings: the log holds it once, and it sets no error mark of the run.
TEST_F(CommandLineRunTest, TheStartupsNoticeLeadsTheRunsLog) {
  const QString log = dir.filePath(QStringLiteral("notice.log"));
  const QStringList notice{QStringLiteral("These recipes hold a serving of 1 ..."), QStringLiteral("Chili: yield 3")};
  bool hadErrors = false;
  // Calls RunCommandLine directly because the fixture's Run has no argument for the notice.
  EXPECT_EQ(RunCommandLine(CVDCommandLine::Parse({QStringLiteral("/File"), document, QStringLiteral("ELF=") + log}),
                           &hadErrors, notice),
            CommandLineRan);
  QFile f(log);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QStringList lines = QString::fromUtf8(f.readAll()).split(QStringLiteral("\r\n"));
  // Splitting after a final line end leaves an empty last element, so two notice lines already
  // give three entries.
  ASSERT_GE(lines.size(), 3);
  EXPECT_EQ(lines.mid(0, 2), notice);
  EXPECT_EQ(lines.count(notice[1]), 1);
  EXPECT_TRUE(Shown().filter(QStringLiteral("Chili")).isEmpty());
}

TEST_F(CommandLineRunTest, PromptsDuringARunAlsoGoToTheErrorLog) {
  const QString log = dir.filePath(QStringLiteral("prompts.log"));
  CVardolinDoc doc;
  doc.SetErrorLogFile(log);
  // Wraps the fixture's service and replaces it until scoped is destroyed. It writes to doc's log,
  // so doc is declared first and outlives it.
  RunLogPromptService logged(prompts, doc.GetErrorLog());
  platform::ScopedPromptService scoped(&logged);
  platform::ShowMessage(QStringLiteral("Just so you know."));
  EXPECT_EQ(doc.GetErrorLog().HasErrors(), 0);
  // No answer is queued, so the safe answer No comes back, and the log line must record it.
  EXPECT_EQ(platform::AskYesNo(QStringLiteral("Replace it?"), platform::PromptAnswer::No), platform::PromptAnswer::No);
  platform::ShowMessage(QStringLiteral("It broke."), platform::PromptIcon::Error);
  // Only the message with the Error icon sets the error mark; the plain message and the question
  // left it at 0 or did not count.
  EXPECT_EQ(doc.GetErrorLog().HasErrors(), 1);
  EXPECT_EQ(Shown().size(), 3);  // the wrapped service still answered each
  QFile f(log);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QList<QByteArray> lines = f.readAll().split('\n');
  // Three lines ending in CR LF split at LF into four parts: each of the first three keeps its CR
  // and the last is empty.
  ASSERT_EQ(lines.size(), 4);
  EXPECT_TRUE(lines[0].endsWith("Just so you know.\r"));
  EXPECT_TRUE(lines[1].contains("Replace it? [answered No]"));
  EXPECT_TRUE(lines[2].endsWith("It broke.\r"));
}

}  // namespace
