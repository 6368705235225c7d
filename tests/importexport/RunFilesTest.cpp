/*
 * Checks that a run refuses to write over a file it must keep, however the path spells or links to
 * that file. The first group gives FindOverwrittenFile one path to be written and one to be kept,
 * in a folder prepared with links, and looks at whether a message comes back. The second saves a
 * document, runs it without a command line and compares the bytes of its files before and after.
 * Its message is expected in the error log, or in a prompt when the log is itself part of the
 * conflict.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "DocTestSupport.h"
#include "importexport/RunFiles.h"
#include "importexport/VardolinDoc.h"
#include "platform/Prompt.h"

namespace {

// A file that cannot be opened gives a marker text, so a file that vanished during the run does
// not compare equal to an empty one.
QByteArray Bytes(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

void Write(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  // Ends only this helper, not the test that called it.
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(bytes);
}

// The files are named relative to a folder holding "kept" (a file), "link" (a symbolic link to
// it), "hard" (a second hard link to it) and "dangling" (a link to the missing "later").
struct OverwriteCase {
  const char* what;
  // The path about to be written; kept is the one to protect. Both are joined to the folder as
  // plain text, so spellings such as "./kept" arrive unchanged.
  const char* written;
  const char* kept;
  bool conflict;
};

// Lets the test library print a case by its description instead of its raw bytes.
void PrintTo(const OverwriteCase& c, std::ostream* out) { *out << c.what; }

class OverwrittenFile : public ::testing::TestWithParam<OverwriteCase> {};

TEST_P(OverwrittenFile, FilesAreComparedAsTheSystemKnowsThem) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  // The file has to exist before the hard link can be made. The symbolic links store only a name,
  // looked up from their own folder, so "dangling" can point to a file that does not exist.
  Write(dir.filePath(QStringLiteral("kept")), "kept");
  ASSERT_EQ(::symlink("kept", QFile::encodeName(dir.filePath(QStringLiteral("link"))).constData()), 0);
  ASSERT_EQ(::link(QFile::encodeName(dir.filePath(QStringLiteral("kept"))).constData(),
                   QFile::encodeName(dir.filePath(QStringLiteral("hard"))).constData()),
            0);
  ASSERT_EQ(::symlink("later", QFile::encodeName(dir.filePath(QStringLiteral("dangling"))).constData()), 0);
  const OverwriteCase& c = GetParam();
  const QString line =
      importexport::FindOverwrittenFile({{QStringLiteral("error log"), dir.filePath(QLatin1String(c.written))}},
                                        {{QStringLiteral("the thing"), dir.filePath(QLatin1String(c.kept))}});
  EXPECT_EQ(!line.isEmpty(), c.conflict) << line.toStdString();
  if (c.conflict) {
    // The message leads with the role of the file to be written, not that of the file it would
    // destroy.
    EXPECT_TRUE(line.startsWith(QStringLiteral("Fatal Error - The error log \""))) << line.toStdString();
  }
}

// The folder "sub" does not exist, so "sub/../kept" has to be resolved by name. Files not made yet
// are compared by name as well, through a link if there is one. The last case has the same path
// twice and still no conflict: with its folder missing, there is nothing to overwrite.
INSTANTIATE_TEST_SUITE_P(
    RunFiles, OverwrittenFile,
    ::testing::Values(OverwriteCase{"the same path", "kept", "kept", true},
                      OverwriteCase{"another spelling", "sub/../kept", "./kept", true},
                      OverwriteCase{"a symbolic link", "link", "kept", true},
                      OverwriteCase{"a second hard link", "hard", "kept", true},
                      OverwriteCase{"another file", "other", "kept", false},
                      OverwriteCase{"a file not made yet, by name", "later", "later", true},
                      OverwriteCase{"a link to a file not made yet", "dangling", "later", true},
                      OverwriteCase{"another file not made yet", "other", "later", false},
                      OverwriteCase{"a folder that is not there", "none/kept", "none/kept", false}),
    [](const ::testing::TestParamInfo<OverwriteCase>& info) {
      // Test names may not hold blanks or commas, so "the same path" becomes "thesamepath";
      // descriptions must still differ after that. The cast is needed because isalnum is undefined
      // for negative values.
      std::string name;
      for (const char* p = info.param.what; *p; ++p)
        if (std::isalnum(static_cast<unsigned char>(*p))) name += *p;
      return name;
    });

// An interactive run (no command line) of a saved document whose error log or export file is a
// file the run must keep, or whose export file is its own error log (a file of the user's, named so
// or by a second hard link): the log's file is not started either, and keeps its bytes.
struct InteractiveCase {
  const char* what;
  int operation;
  int selectionMethod;
  const char* errorLog;
  const char* runFile;
  const char* role;   // the kept file the line names
  bool logWithheld;  // the line is shown, as the log cannot take it
};

void PrintTo(const InteractiveCase& c, std::ostream* out) { *out << c.what; }

class RunFilesInteractive : public ::testing::TestWithParam<InteractiveCase> {};

TEST_P(RunFilesInteractive, TheRunStopsBeforeWritingAndSaysWhy) {
  const InteractiveCase& c = GetParam();
  ScopedDocumentHost host;
  // Declared before the scope that installs it, so it outlives its use; it records the prompts,
  // which are read back through Shown.
  platform::HeadlessPromptService prompts{nullptr};
  platform::ScopedPromptService scopedPrompts{&prompts};
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString document = dir.filePath(QStringLiteral("doc.vdp"));
  Write(dir.filePath(QStringLiteral("rows.txt")), "\"Salt\"\r\n");
  // Of use only to the case with selection method 1; in the others it is just one more file that
  // must not change.
  Write(dir.filePath(QStringLiteral("keys.txt")), "NAME\r\nSalt\r\n");
  // A file of the user's, and a second hard link of it.
  Write(dir.filePath(QStringLiteral("out.csv")), "user line 1\r\nuser line 2\r\n");
  ASSERT_EQ(::link(QFile::encodeName(dir.filePath(QStringLiteral("out.csv"))).constData(),
                   QFile::encodeName(dir.filePath(QStringLiteral("hard.log"))).constData()),
            0);
  CVardolinDoc doc;
  doc.SetDocumentOperation(c.operation);
  doc.SetSelectionMethod(c.selectionMethod);
  // The names are relative and the document is saved in the temporary folder, where run.log is
  // later looked for.
  doc.SetKeyFile(QStringLiteral("keys.txt"));
  doc.SetErrorLogFile(QLatin1String(c.errorLog));
  doc.SetImportExportFile(QLatin1String(c.runFile));
  QString error;
  ASSERT_TRUE(doc.OnSaveDocument(document, error)) << error.toStdString();
  // The hard link needs no entry of its own, as its bytes are those of out.csv.
  const QStringList names{QStringLiteral("doc.vdp"), QStringLiteral("rows.txt"), QStringLiteral("keys.txt"),
                          QStringLiteral("out.csv")};
  // Read after saving, because the save itself writes doc.vdp.
  QList<QByteArray> before;
  for (const QString& name : names) before << Bytes(dir.filePath(name));

  doc.RunImportExport(nullptr);

  for (qsizetype i = 0; i < names.size(); ++i) EXPECT_EQ(Bytes(dir.filePath(names[i])), before[i]) << names[i].toStdString();
  EXPECT_EQ(doc.GetErrorLog().HasErrors(), 1);
  // The list is checked for being empty here because its size is asserted only further down;
  // front() on an empty list would be undefined.
  const QString said = c.logWithheld ? (prompts.Shown().empty() ? QString() : prompts.Shown().front().text)
                                     : QString::fromUtf8(Bytes(dir.filePath(QStringLiteral("run.log"))));
  EXPECT_TRUE(said.startsWith(QStringLiteral("Fatal Error - The "))) << said.toStdString();
  EXPECT_TRUE(said.contains(QLatin1String(c.role))) << said.toStdString();
  // Exactly one prompt when the log cannot take the message, and none when it can.
  ASSERT_EQ(prompts.Shown().size(), c.logWithheld ? 1u : 0u);
  if (c.logWithheld) {
    EXPECT_EQ(prompts.Shown().front().icon, platform::PromptIcon::Error);
  }
}

// Only ExportFileIsTheDocument has a usable log, so its message is read from run.log. The last two
// cases make the log and the export file one and the same, by name and by hard link.
INSTANTIATE_TEST_SUITE_P(RunFiles, RunFilesInteractive,
                         ::testing::Values(InteractiveCase{"ExportLogIsTheDocument", DocumentExport, 0, "doc.vdp",
                                                           "out.csv", "is the settings document", true},
                                           InteractiveCase{"ExportFileIsTheDocument", DocumentExport, 0, "run.log",
                                                           "doc.vdp", "is the settings document", false},
                                           InteractiveCase{"ExportLogIsTheKeyFile", DocumentExport, 1, "keys.txt",
                                                           "out.csv", "is the key file", true},
                                           InteractiveCase{"ImportLogIsTheSource", DocumentImport, 0, "rows.txt",
                                                           "rows.txt", "is the import source", true},
                                           InteractiveCase{"ImportLogIsTheDocument", DocumentImport, 0, "./doc.vdp",
                                                           "rows.txt", "is the settings document", true},
                                           InteractiveCase{"ExportFileIsItsLog", DocumentExport, 0, "out.csv",
                                                           "out.csv", "is the error log", true},
                                           InteractiveCase{"ExportFileIsItsLogByAHardLink", DocumentExport, 0,
                                                           "hard.log", "out.csv", "is the error log", true}),
                         [](const ::testing::TestParamInfo<InteractiveCase>& info) {
                           // Used unchanged as the test's name, so the descriptions of these cases
                           // must be plain letters and digits.
                           return std::string(info.param.what);
                         });

}  // namespace
