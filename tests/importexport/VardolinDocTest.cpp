/*
 * Checks what a settings document does in memory and around its file: its defaults, copying,
 * default field lists, saving and opening, closing, command-line overrides and the resolving of
 * paths. Documents depend on state outside themselves, namely the shared preferences, the
 * installed document host, the prompt service and the save path prompt. A test that changes one of
 * these puts it back, by hand or through a scoped object, because later tests in the same process
 * use it too. The runs are checked by their effect on the document and by the text in their log
 * file.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "DocTestSupport.h"
#include "app/CommandLine.h"
#include "importexport/ExportRun.h"
#include "importexport/VardolinDoc.h"
#include "platform/Prompt.h"
#include "settings/Preferences.h"
#include "settings/Product.h"

namespace {

using importexport::DefaultFieldList;

class VardolinDocTest : public ::testing::Test {
 protected:
  ScopedDocumentHost host;
};

TEST_F(VardolinDocTest, ANewDocumentHasTheDefaultsOfEverySetting) {
  // The preferences are shared by the whole program. They hold the test values only while the
  // document is constructed and are restored before the checks, which shows that the constructor
  // took the two names and does not look them up later.
  CPreferences& prefs = util::Preferences();
  const QString server = prefs.ServerName, database = prefs.DatabaseName;
  prefs.ServerName = QStringLiteral("pg.example");
  prefs.DatabaseName = QStringLiteral("vardolin");
  CVardolinDoc doc;
  prefs.ServerName = server;
  prefs.DatabaseName = database;

  EXPECT_EQ(doc.GetServerName(), QStringLiteral("pg.example"));
  EXPECT_EQ(doc.GetDatabaseName(), QStringLiteral("vardolin"));
  EXPECT_EQ(doc.GetDocumentName(), QStringLiteral("Untitled"));
  EXPECT_EQ(doc.GetFieldSeparator(), 0);
  EXPECT_EQ(doc.GetTextDelimiter(), 7);
  EXPECT_EQ(doc.GetIncludeEmptyRows(), 1);
  EXPECT_EQ(doc.GetLastMessageStyle(), 16);
  EXPECT_EQ(doc.GetNutritionFactsFileType(), QStringLiteral(".bmp"));
  EXPECT_EQ(doc.GetSettingsVersion(), 5);
  EXPECT_EQ(doc.GetDecimalPlaces(), 2);
  EXPECT_EQ(doc.GetDocumentType(), 0);
  EXPECT_EQ(doc.GetTypeName(), QStringLiteral("Undefined Type String"));
  // Only the years are compared, because the clock moves on between the constructor and this line.
  const SYSTEMTIME now = platform::NowUtc();
  EXPECT_EQ(doc.GetCreationFrom().wYear, now.wYear);
  EXPECT_EQ(doc.GetModifiedTo().wYear, now.wYear);

  doc.SetDocumentOperation(DocumentExport);
  // The title and the selected fields are checked after this call. The kind is set before it,
  // since the default field list depends on the kind.
  doc.InitNewDocument();
  EXPECT_EQ(doc.GetTitle(), QStringLiteral("Untitled"));
  EXPECT_EQ(doc.GetSelectedFields().ToString(), QStringLiteral("10000,10001,1001"));
}

TEST_F(VardolinDocTest, SeparatorAndQualifierCharacters) {
  // The valid separators are 0 to 8. The last entry, at index 9, and the -1 below are outside that
  // range and give a tab, the same as 0.
  const char separators[] = {'\t', ',', '~', '*', '$', '#', '\'', '"', '|', '\t'};
  for (int i = 0; i < 10; ++i) EXPECT_EQ(GetSeparatorChar(i), QLatin1Char(separators[i])) << i;
  EXPECT_EQ(GetSeparatorChar(-1), QLatin1Char('\t'));
  CVardolinDoc doc;
  EXPECT_TRUE(doc.GetQualifierCharacter().isNull());  // 7: none
  doc.SetTextDelimiter(6);
  EXPECT_EQ(doc.GetQualifierCharacter(), QLatin1Char('"'));
}

TEST_F(VardolinDocTest, CopySettingsLeavesTheRunTimeMembersAndTheKindAlone) {
  CVardolinDoc source;
  source.SetDocumentOperation(DocumentExport);
  source.SetOperation(3);
  source.SetDocumentName(QStringLiteral("Copied"));
  source.SetSelectedFields(CLongVector(QStringLiteral("1,2,3")));
  source.SetUserCode(QStringLiteral("U1"));
  source.SetLastMessage(QStringLiteral("not copied"), 48);
  source.SetErrorLogFile(QStringLiteral("/tmp/copied.log"));
  source.SetNutritionFactsSuffix(2);
  source.SetGroupsMatchAny(1);
  source.SetSettingsVersion(3);
  // This flag belongs to the source's own log and must not reach the copy, although the name of
  // the log file does.
  source.GetErrorLog().SetHasErrors(1);

  CVardolinDoc copy;
  copy.CopySettings(source);
  // The source is an export and the copy stays an import, yet it takes operation 3 from the
  // source. The caller has to make sure that the two are of the same kind.
  EXPECT_EQ(copy.GetDocumentOperation(), DocumentImport);
  EXPECT_EQ(copy.GetOperation(), 3);
  EXPECT_EQ(copy.GetDocumentName(), QStringLiteral("Copied"));
  EXPECT_EQ(copy.GetSelectedFields().ToString(), QStringLiteral("1,2,3"));
  EXPECT_EQ(copy.GetErrorLogFile(), QStringLiteral("/tmp/copied.log"));
  EXPECT_EQ(copy.GetNutritionFactsSuffix(), 2);
  EXPECT_EQ(copy.GetGroupsMatchAny(), 1);
  EXPECT_EQ(copy.GetSettingsVersion(), 3);
  EXPECT_TRUE(copy.GetUserCode().isEmpty());
  EXPECT_TRUE(copy.GetLastMessage().isEmpty());
  EXPECT_EQ(copy.GetLastMessageStyle(), 16);
  EXPECT_EQ(copy.GetErrorLog().HasErrors(), 0);
}

TEST_F(VardolinDocTest, DefaultFieldListsByKindAndOperation) {
  struct Case {
    int kind, operation;
    // An empty value means that the kind and operation have no default list, as for an import with
    // operation 4 or the unknown kind 2.
    std::optional<DefaultFieldList> list;
    // Tells whether SaveDefaultFields replaces the list. The two person lists can be read, but
    // saving leaves them as they were.
    bool stored;
  };
  const Case cases[] = {
      {DocumentImport, 0, DefaultFieldList::Ingredient, true},
      {DocumentImport, 1, DefaultFieldList::Ingredient, true},
      {DocumentImport, 2, DefaultFieldList::RecipeFoodlist, true},
      {DocumentImport, 3, DefaultFieldList::RecipeFoodlist, true},
      {DocumentImport, 4, std::nullopt, false},
      {DocumentExport, 0, DefaultFieldList::Ingredient, true},
      {DocumentExport, 1, DefaultFieldList::RecipeAnalysisRaw, true},
      {DocumentExport, 2, DefaultFieldList::RecipeAnalysisLabel, true},
      {DocumentExport, 3, DefaultFieldList::RecipeFoodlist, true},
      {DocumentExport, 4, DefaultFieldList::PersonSummary, false},
      {DocumentExport, 5, DefaultFieldList::PersonDetail, false},
      {DocumentExport, 6, std::nullopt, false},
      {2, 0, std::nullopt, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.kind << "/" << c.operation);
    // Each case gets a host of its own, so a list saved in one case cannot be read in the next.
    // Its lists are all different, "1,100", then "2,101" and so on, so the text that comes back
    // tells which list was used.
    ScopedDocumentHost scoped;
    for (int i = 0; i < importexport::kDefaultFieldListCount; ++i)
      scoped.host.Lists[i] = QStringLiteral("%1,%2").arg(i + 1).arg(100 + i);
    CVardolinDoc doc;
    doc.SetDocumentOperation(c.kind);
    doc.SetOperation(c.operation);
    // The text is copied before the saving, so it can still serve as the expected value for a list
    // that must not change.
    const QString expected = c.list ? scoped.host.Lists[static_cast<int>(*c.list)] : QString();
    EXPECT_EQ(doc.GetDefaultFieldList(), expected);
    doc.SaveDefaultFields(QStringLiteral("9,8"));
    if (c.list) {
      EXPECT_EQ(scoped.host.Lists[static_cast<int>(*c.list)], c.stored ? "9,8" : expected);
    }
  }
}

TEST_F(VardolinDocTest, TheDefaultFieldsCompareAsText) {
  CVardolinDoc doc;
  doc.SetDocumentOperation(DocumentExport);
  doc.ResetSelectedFields();
  EXPECT_TRUE(doc.HasDefaultFields());
  // These are the same three keys as in the default list, in another order, and that is enough for
  // the fields to count as changed.
  doc.SetSelectedFields(CLongVector(QStringLiteral("10001,10000,1001")));
  EXPECT_FALSE(doc.HasDefaultFields());
  // A new person detail export starts from the person detail list of the product.
  doc.SetOperation(ExportPersonDetail);
  doc.ResetSelectedFields();
  EXPECT_EQ(doc.GetSelectedFields().ToString(), QStringLiteral("15000,15001,15003,17000"));
}

TEST_F(VardolinDocTest, SearchFieldFlagsLookAtTheFieldsOnlyWithoutBlanks) {
  CVardolinDoc doc;
  doc.SetSelectedFields(CLongVector(QStringLiteral("10003,10065,10077,10080")));
  // A new document includes empty rows, so the flags stay as in an empty SearchFieldFlags although
  // four search fields are selected.
  EXPECT_EQ(doc.GetSearchFieldFlags(), SearchFieldFlags{});
  doc.SetIncludeEmptyRows(0);
  EXPECT_EQ(doc.GetSearchFieldFlags(), (SearchFieldFlags{true, true, true, true, false}));
  doc.SetSelectedFields(CLongVector(QStringLiteral("10000,10070")));
  EXPECT_EQ(doc.GetSearchFieldFlags(), (SearchFieldFlags{false, true, false, false, false}));
  doc.SetIncludeEmptyRows(2);  // only 1 allows blanks
  EXPECT_FALSE(doc.GetSearchFieldFlags().AllowBlanks);
}

TEST_F(VardolinDocTest, SavedAndOpenedDocumentsKeepTheirSettings) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("weekly.vdp"));
  CVardolinDoc doc;
  doc.SetDocumentOperation(DocumentExport);
  doc.SetKeyFile(QStringLiteral("/srv/keys.txt"));
  // Both flags are raised first, so the checks after the save prove that saving clears them.
  doc.SetNew(true);
  doc.SetModifiedFlag(true);
  QString error;
  ASSERT_TRUE(doc.OnSaveDocument(path, error)) << error.toStdString();
  EXPECT_FALSE(doc.IsNew());
  EXPECT_FALSE(doc.IsModified());
  EXPECT_EQ(doc.GetTitle(), QStringLiteral("weekly.vdp"));

  CVardolinDoc opened;
  ASSERT_TRUE(opened.OnOpenDocument(path, error));
  EXPECT_EQ(opened.GetPathName(), path);
  EXPECT_EQ(opened.GetKeyFile(), QStringLiteral("/srv/keys.txt"));
  EXPECT_EQ(opened.GetDocumentOperation(), DocumentExport);

  EXPECT_FALSE(opened.OnOpenDocument(dir.filePath(QStringLiteral("missing.vdp")), error));
  EXPECT_TRUE(error.contains(QStringLiteral("missing.vdp")));
  EXPECT_FALSE(doc.OnSaveDocument(dir.filePath(QStringLiteral("no folder/x.vdp")), error));
}

TEST_F(VardolinDocTest, AnUntitledDocumentIsSavedThroughSaveAsWithVdpProposed) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("new.vdp"));
  CVardolinDoc doc;
  doc.InitNewDocument();
  doc.SetNew(true);
  QStringList proposed;
  QString answer;
  // Records the name proposed at each call and returns the current answer. The answer is held by
  // reference, so the test can change it between calls, and an empty one means that the user
  // cancelled.
  const auto ask = [&](const QString& p) {
    proposed << p;
    return answer;
  };
  QString error;
  EXPECT_FALSE(doc.Save(ask, error));  // cancelled
  EXPECT_TRUE(doc.IsNew());
  answer = path;
  EXPECT_TRUE(doc.Save(ask, error)) << error.toStdString();
  EXPECT_FALSE(doc.IsNew());
  EXPECT_TRUE(QFile::exists(path));
  doc.SetModifiedFlag(true);
  EXPECT_TRUE(doc.Save(ask, error));  // to its own path, without asking
  EXPECT_FALSE(doc.IsModified());
  EXPECT_TRUE(doc.SaveAs(ask, error));
  // Four calls leave three proposals, because the third Save already had a path and did not ask.
  // SaveAs asks even then and proposes the current path in place of *.vdp.
  EXPECT_EQ(proposed, (QStringList{"*.vdp", "*.vdp", path}));
}

TEST_F(VardolinDocTest, TheWindowProgramsSaveAsksThePromptAndShowsAFailure) {
  QTemporaryDir dir;
  platform::HeadlessPromptService prompts(nullptr);
  platform::ScopedPromptService scope(&prompts);
  CVardolinDoc doc;
  doc.InitNewDocument();
  doc.SetNew(true);
  // The calls go through the base class, whose Save and SaveAs take no arguments: they get the
  // path from the installed prompt and show a failure themselves where the other forms return an
  // error text.
  CTARQDocument& base = doc;
  EXPECT_FALSE(base.Save());  // no prompt installed: cancelled, nothing shown
  EXPECT_TRUE(prompts.Shown().empty());

  QString answer = dir.filePath(QStringLiteral("run.vdp"));
  CTARQDocument::SetSavePathPrompt([&](const QString&) { return answer; });
  EXPECT_TRUE(base.Save());
  EXPECT_FALSE(doc.IsNew());
  EXPECT_EQ(doc.GetTitle(), QStringLiteral("run.vdp"));
  EXPECT_TRUE(QFile::exists(answer));

  answer = dir.filePath(QStringLiteral("no/such/folder/run.vdp"));
  EXPECT_FALSE(base.SaveAs());
  ASSERT_EQ(prompts.Shown().size(), 1u);
  EXPECT_TRUE(prompts.Shown()[0].text.startsWith(QStringLiteral("Failed to save ")));
  // A failed SaveAs leaves the document with its earlier name.
  EXPECT_EQ(doc.GetTitle(), QStringLiteral("run.vdp"));
  // The prompt is shared by all documents and holds a reference to a local variable of this test,
  // so it has to be removed before the test returns.
  CTARQDocument::SetSavePathPrompt({});
}

TEST_F(VardolinDocTest, ClosingShowsTheWelcomeDialogUnlessTheProgramExits) {
  struct CountingHost : importexport::DefaultDocumentHost {
    void ShowWelcomeDialog() override { ++shown; }
    int shown = 0;
  } counting;
  // Replaces the fixture's host for the two closings. The counting host is a local object, so the
  // fixture's host must be back in place before this test ends.
  importexport::SetDocumentHost(&counting);
  CVardolinDoc doc;
  doc.OnCloseDocument();
  counting.Exiting = true;
  doc.OnCloseDocument();
  importexport::SetDocumentHost(&host.host);
  EXPECT_EQ(counting.shown, 1);
}

TEST_F(VardolinDocTest, AnUnattendedRunStartsItsOwnLogAfterTheLogOverride) {
  QTemporaryDir dir;
  const QString documentLog = dir.filePath(QStringLiteral("document.log"));
  const QString overrideLog = dir.filePath(QStringLiteral("override.log"));
  // Both logs start with an old line. A run that starts its log anew loses that line, and a log
  // that was not opened keeps it.
  for (const QString& path : {documentLog, overrideLog}) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("old line\r\n");
  }
  for (int kind : {DocumentImport, DocumentExport}) {
    CVardolinDoc doc;
    doc.SetDocumentOperation(kind);
    doc.SetErrorLogFile(documentLog);
    const CVDCommandLine commandLine =
        CVDCommandLine::Parse({QStringLiteral("/File"), QStringLiteral("a.vdp"), QStringLiteral("ELF=") + overrideLog});
    // The override has to be applied before the log is opened. Otherwise the run would write to
    // the document's own log, which is checked at the end to be unchanged.
    doc.RunImportExport(&commandLine);
    EXPECT_EQ(doc.GetErrorLogFile(), overrideLog);
    QFile f(overrideLog);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray text = f.readAll();
    EXPECT_FALSE(text.contains("old line"));
    // Neither run has a file to work on: each logs why as an error of its own log.
    EXPECT_FALSE(text.isEmpty());
    EXPECT_EQ(doc.GetErrorLog().HasErrors(), 1);
  }
  QFile untouched(documentLog);
  ASSERT_TRUE(untouched.open(QIODevice::ReadOnly));
  EXPECT_EQ(untouched.readAll(), QByteArray("old line\r\n"));
}

TEST_F(VardolinDocTest, ExportOverridesReplaceTheSettingsAndRefuseBadDates) {
  QTemporaryDir dir;
  const QString log = dir.filePath(QStringLiteral("run.log"));
  CVardolinDoc doc;
  // The method starts at 1, so the 3 expected below can come only from the overrides.
  doc.SetSelectionMethod(1);
  const CVDCommandLine good = CVDCommandLine::Parse(
      {QStringLiteral("/File"), QStringLiteral("a.vdp"), QStringLiteral("IEF=/srv/out.txt"),
       QStringLiteral("ELF=") + log, QStringLiteral("CF=1/31/2024"), QStringLiteral("MT=12-31-2025"),
       QStringLiteral("UC=ABC 1"), QStringLiteral("Key=/srv/keys.txt"), QStringLiteral("NutrFacts=/srv/panels/")});
  doc.SetErrorLogFile(QStringLiteral("Error Log.txt"));
  ASSERT_TRUE(CExportRun(doc).ApplyOverrides(good));
  EXPECT_EQ(doc.GetImportExportFile(), QStringLiteral("/srv/out.txt"));
  // The log's override was applied before the log opened, which may have moved it since.
  EXPECT_EQ(doc.GetErrorLogFile(), QStringLiteral("Error Log.txt"));
  EXPECT_EQ(doc.GetCreationFrom().wYear, 2024);
  EXPECT_EQ(doc.GetCreationFrom().wMonth, 1);
  EXPECT_EQ(doc.GetCreationFrom().wDay, 31);
  // Giving one end of a date range is enough to have the range used: CF sets only the start of the
  // creation dates, and MT only the end of the modified ones.
  EXPECT_EQ(doc.GetUseCreationDates(), 1);
  EXPECT_EQ(doc.GetModifiedTo().wDay, 31);
  EXPECT_EQ(doc.GetUseModifiedDates(), 1);
  EXPECT_EQ(doc.GetUserCode(), QStringLiteral("ABC 1"));
  EXPECT_EQ(doc.GetSelectionMethod(), 3);
  EXPECT_EQ(doc.GetKeyFile(), QStringLiteral("/srv/keys.txt"));
  EXPECT_EQ(doc.GetNutritionFactsFolder(), QStringLiteral("/srv/panels/"));
  EXPECT_EQ(doc.GetErrorLog().HasErrors(), 0);

  // Dates are read month first. February has no 30th, yesterday is not a date in figures, 13 is no
  // month, and 1/1 lacks the year.
  for (const char* bad : {"CT=2/30/2024", "MF=yesterday", "CF=13/1/2024", "MT=1/1"}) {
    SCOPED_TRACE(bad);
    CVardolinDoc other;
    other.SetErrorLogFile(log);
    const CVDCommandLine commandLine =
        CVDCommandLine::Parse({QStringLiteral("/File"), QStringLiteral("a.vdp"), QString::fromUtf8(bad)});
    EXPECT_FALSE(CExportRun(other).ApplyOverrides(commandLine));
    EXPECT_EQ(other.GetErrorLog().HasErrors(), 1);
    QFile f(log);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(f.readAll());
    // The first three characters are the parameter with its equals sign, such as CT=, and the rest
    // is the value in quotes. The log must begin with the current parameter although all rounds
    // use one file, so each round starts the log again.
    EXPECT_TRUE(text.startsWith(QStringLiteral("Fatal Error - The date of the command-line parameter %1: \"%2\"")
                                    .arg(QString::fromUtf8(bad).left(3), QString::fromUtf8(bad).mid(3))))
        << text.toStdString();
  }
}

}  // namespace

// A path the document names lies in the document's own folder, whatever the current folder; a
// path of the command line lies in the current folder.
TEST(VardolinDocPaths, RelativePathsFollowTheDocumentsFolder) {
  // No fixture is needed, and none of the paths has to exist, since they are only worked out as
  // text.
  CVardolinDoc doc;
  doc.SetPathName(QStringLiteral("/docs/export.vdp"));
  const struct {
    const char* named;
    const char* opened;
  } cases[] = {
      {"data.csv", "/docs/data.csv"},
      {"out\\data.csv", "/docs/out/data.csv"},
      {"../logs/run.log", "/logs/run.log"},
      {"/abs/data.csv", "/abs/data.csv"},
      {"", ""},
  };
  // A backslash works as a separator, .. is resolved, so /docs/../logs/run.log becomes
  // /logs/run.log, and an absolute path is kept. An empty name stays empty and does not turn into
  // the folder itself.
  for (const auto& c : cases)
    EXPECT_EQ(doc.ResolvePath(QString::fromUtf8(c.named)), QString::fromUtf8(c.opened)) << c.named;
  CVardolinDoc untitled;
  untitled.InitNewDocument();
  // An untitled document has no folder to start from, so the name comes back unchanged.
  EXPECT_EQ(untitled.ResolvePath(QStringLiteral("data.csv")), QStringLiteral("data.csv"));
  EXPECT_EQ(CommandLinePath(QStringLiteral("data.csv")), QDir::current().absoluteFilePath(QStringLiteral("data.csv")));
  EXPECT_EQ(CommandLinePath(QStringLiteral("/abs/data.csv")), QStringLiteral("/abs/data.csv"));
}
