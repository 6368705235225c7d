// The record selection of an export: the parameters each method sends to the item searches,
// the select-by-key file, and what a failure tells.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QFileInfo>

#include "ExportTestSupport.h"
#include "importexport/PlainFile.h"
#include "importexport/UnreadOptions.h"
#include "support/AnswerOverrides.h"
#include "util/DateText.h"

namespace {

// The searches are the test's own: a run only needs a connection to read in, and an empty
// database in memory serves.
class EmptyDatabase : public DataAccessOverride {
 public:
  daxLayer::ConnectionPtr OpenDatabaseConnection() override {
    daxLayer::ConnectionSettings memory;
    memory.database = QStringLiteral(":memory:");
    return daxLayer::OpenConnection(memory);
  }
};

class ExportSelection : public ::testing::Test {
 protected:
  void SetUp() override {
    SetExportSearch(&search);
    doc.SetDocumentOperation(DocumentExport);
    doc.SetErrorLogFile(dir.filePath(QStringLiteral("selection.log")));
    doc.GetErrorLog().Open();
  }
  void TearDown() override {
    SetExportSearch(nullptr);
  }
  static CProxyBaseFood Row(const char* name, int key, int type = ObjRecipe) {
    return ItemRow(QString::fromLatin1(name), ObjectKey(key, 1, type));
  }
  QString KeyFile(const QByteArray& bytes) {
    const QString path = dir.filePath(QStringLiteral("keys.txt"));
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(bytes);
    return path;
  }
  QByteArray Log() const {
    QFile f(doc.GetErrorLogFile());
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }
  std::vector<int> SelectedKeys() const {
    std::vector<int> keys;
    CProxyBaseFood row;
    for (int i = 0; doc.GetSelectedItems().GetAt(i, row); ++i) keys.push_back(row.GetKey());
    return keys;
  }

  QTemporaryDir dir;
  EmptyDatabase context;
  RecordingExportSearch search;
  ScopedDocumentHost host;
  CVardolinDoc doc;
};

}  // namespace

TEST_F(ExportSelection, AllRecordsOfTheOperationsTypeWithTheFieldFlags) {
  struct Case {
    int operation, type;
  };
  for (const Case c : {Case{ExportIngredient, ObjIngredient}, Case{ExportRecipeIngredients, ObjRecipe},
                       Case{ExportPersonDetail, ObjPerson}}) {
    SCOPED_TRACE(c.operation);
    search.calls.clear();
    doc.SetOperation(c.operation);
    doc.SetIncludeEmptyRows(0);
    doc.SetSelectedFields(CLongVector(QStringLiteral("10000,10003,10070,10080")));
    search.all = {Row("a", 7), Row("b", 8), Row("a again", 7)};
    EXPECT_EQ(doc.SelectExportItems(doc.GetSelectedItems()), 1);
    ASSERT_EQ(search.calls.size(), 1u);
    const auto& call = search.calls[0];
    EXPECT_EQ(call.what, QStringLiteral("export"));
    EXPECT_EQ(call.criteria.GetItemTypes().ToString(), QString::number(c.type));
    EXPECT_EQ(call.criteria.GetResultLimit(), 65000);
    EXPECT_EQ(call.criteria.GetSearchKind(), 0);
    EXPECT_TRUE(call.text.isEmpty());
    EXPECT_EQ(call.flags, (SearchFieldFlags{true, true, false, true, false}));
    EXPECT_EQ(SelectedKeys(), (std::vector<int>{7, 8}));
  }
  // With empty rows allowed the flags say nothing of the fields.
  doc.SetIncludeEmptyRows(1);
  search.calls.clear();
  doc.SelectExportItems(doc.GetSelectedItems());
  EXPECT_EQ(search.calls[0].flags, SearchFieldFlags{});
}

TEST_F(ExportSelection, ASearchThatFailsSaysWhyInTheLogAndTheMessage) {
  search.failure = QStringLiteral("Unhandled error.");
  doc.SetSelectionMethod(0);
  EXPECT_EQ(doc.SelectExportItems(doc.GetSelectedItems()), 0);
  EXPECT_EQ(doc.GetLastMessage(), QStringLiteral("Failed to find Items for reason: Unhandled error."));
  EXPECT_EQ(doc.GetLastMessageStyle(), 16);
  doc.SetSelectionMethod(2);
  doc.SetUseNameCriterion(1);
  doc.SetNameCriterion(QStringLiteral("Soup (canned)"));
  EXPECT_EQ(doc.SelectExportItems(doc.GetSelectedItems()), 0);
  EXPECT_EQ(doc.GetLastMessage(), QStringLiteral("Unhandled error."));
  EXPECT_EQ(Log().toStdString(),
            "Failed to find Items for reason: Unhandled error.\r\n"
            "Failed to find Items with search parameters: search name list: Soup canned  for reason: Unhandled "
            "error.\r\n");
  EXPECT_EQ(doc.GetErrorLog().HasErrors(), 1);
}

TEST_F(ExportSelection, CriteriaSendTheNameDatesAndGroups) {
  doc.SetSelectionMethod(2);
  doc.SetUseNameCriterion(1);
  doc.SetNameCriterion(QStringLiteral("Soup (canned)"));
  doc.SetUseCreationDates(1);
  doc.SetCreationFrom(ParseDateText(QStringLiteral("1/2/2024")));
  doc.SetCreationTo(ParseDateText(QStringLiteral("12/31/2024")));
  doc.SetUseGroups(1);
  doc.SetSelectedGroups(CLongVector(QStringLiteral("401,17")));
  doc.SetGroupsMatchAny(1);
  EXPECT_EQ(doc.SelectExportItems(doc.GetSelectedItems()), 1);
  const auto& call = search.calls.at(0);
  EXPECT_EQ(call.text, QStringLiteral("Soup canned"));
  EXPECT_EQ(call.criteria.GetCreateStart(), QStringLiteral("2024-01-02"));
  EXPECT_EQ(call.criteria.GetCreateEnd(), QStringLiteral("2024-12-31"));
  EXPECT_TRUE(call.criteria.GetModifiedStart().isEmpty());
  EXPECT_EQ(call.criteria.GetIncludedGroups().ToString(), QStringLiteral("401,17"));
  EXPECT_EQ(call.criteria.IsOrSearch(), 1);
  EXPECT_EQ(call.criteria.GetResultLimit(), 65000);
}

TEST_F(ExportSelection, KeyFiles) {
  doc.SetOperation(ExportRecipeAnalysis);
  doc.SetSelectionMethod(1);
  search.all = {Row("Bread", 11), Row("Soup", 12), Row("Zero", 0)};
  search.byText = {{QStringLiteral("Bread"), {Row("Bread", 11)}}, {QStringLiteral("BR-1"), {Row("Bread", 11)}}};
  struct Case {
    const char* file;
    int result;
    std::vector<int> keys;
    const char* log;
  };
  const Case cases[] = {
      // Any letter case; the same item found twice is listed once; a key read as a number from
      // the line's start.
      {"primary key\r\n12\r\n 11 \r\n12\r\n", 1, {12, 11}, ""},
      // A key is read whole, as every key is: "abc" is not item 0, nor "11.5" item 11; a line of
      // blanks names nothing.
      {"PRIMARY KEY\n13\nabc\n11.5\n\u00A011\u00A0\n \n3000000000\n",
       1,
       {11},
       "Primary key: 13 was not found.\r\nPrimary key: abc is not a whole number.\r\nPrimary key: 11.5 is not a "
       "whole number.\r\nThe key 3000000000 is outside the range of keys (1 to 2147483647).\r\n"},
      {"NAME\r\nBread\r\n\r\nPie",
       1,
       {11},
       "Primary key name:  was not found.\r\nPrimary key name: Pie was not found.\r\n"},
      {"User Code\nBR-1\n", 1, {11}, ""},
      {"NAME\r\n", 1, {}, ""},  // the type line only
      {"", 0, {}, ""},          // no first line
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    doc.GetErrorLog().Open();
    doc.SetKeyFile(KeyFile(c.file));
    EXPECT_EQ(doc.SelectExportItems(doc.GetSelectedItems()), c.result);
    EXPECT_EQ(SelectedKeys(), c.keys);
    EXPECT_EQ(Log().toStdString(), std::string(c.log));
  }
  // A name or code holding a NUL names no item: the search would end the text there and select the
  // items of "Bread".
  for (const QByteArray& file : {QByteArray("NAME\nBread\0Pie\n", 15), QByteArray("USER CODE\nBR-1\0X\n", 17)}) {
    search.calls.clear();
    doc.GetErrorLog().Open();
    doc.SetKeyFile(KeyFile(file));
    EXPECT_EQ(doc.SelectExportItems(doc.GetSelectedItems()), 1);
    EXPECT_EQ(SelectedKeys(), std::vector<int>{});
    EXPECT_TRUE(search.calls.empty());
    EXPECT_TRUE(Log().endsWith(" holds a NUL character (U+0000); it names no item.\r\n")) << Log().toStdString();
  }
  // The searches by key send the kind of key, the type and the limit.
  search.calls.clear();
  doc.SetKeyFile(KeyFile("user code\nBR-1\n"));
  doc.SelectExportItems(doc.GetSelectedItems());
  ASSERT_EQ(search.calls.size(), 1u);
  EXPECT_EQ(search.calls[0].criteria.GetSearchKind(), SearchKindUserCode);
  EXPECT_EQ(search.calls[0].criteria.GetItemTypes().ToString(), QStringLiteral("2"));
  EXPECT_EQ(search.calls[0].criteria.GetResultLimit(), 65000);
}

TEST_F(ExportSelection, KeyFileFailures) {
  doc.SetSelectionMethod(1);
  const QString missing = dir.filePath(QStringLiteral("missing.txt"));
  EXPECT_EQ(doc.SelectExportItems(doc.GetSelectedItems()), 0);
  EXPECT_EQ(doc.GetLastMessage(),
            QStringLiteral("There is no select by key file selected. Please select a select by key file."));
  EXPECT_EQ(doc.GetLastMessageStyle(), 48);
  doc.SetKeyFile(missing);
  EXPECT_EQ(doc.SelectExportItems(doc.GetSelectedItems()), 0);
  EXPECT_EQ(doc.GetLastMessage(), QStringLiteral("Failed to open file: ") + missing);
  EXPECT_EQ(doc.GetLastMessageStyle(), 16);
  // Files that are no regular files are refused at once: a FIFO would wait for a writer for
  // ever, and /dev/zero never ends.
  const QString fifo = dir.filePath(QStringLiteral("keys.fifo"));
  ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
  for (const QString& special : {fifo, QStringLiteral("/dev/zero"), dir.path()}) {
    if (!QFileInfo::exists(special)) continue;
    SCOPED_TRACE(special.toStdString());
    doc.SetKeyFile(special);
    EXPECT_EQ(doc.SelectExportItems(doc.GetSelectedItems()), 0);
    EXPECT_TRUE(
        doc.GetLastMessage().startsWith(QStringLiteral("Failed to open file: ") + special + QStringLiteral(" (")))
        << doc.GetLastMessage().toStdString();
  }
  {
    // A key file above the bound is refused without being read.
    const QString huge = dir.filePath(QStringLiteral("huge.txt"));
    QFile f(huge);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    ASSERT_TRUE(f.resize(importexport::kMaxReadBytes + 1));
    f.close();
    doc.SetKeyFile(huge);
    EXPECT_EQ(doc.SelectExportItems(doc.GetSelectedItems()), 0);
    EXPECT_TRUE(doc.GetLastMessage().contains(QStringLiteral("larger than"))) << doc.GetLastMessage().toStdString();
  }
  doc.SetKeyFile(KeyFile("KEYS\n1\n"));
  EXPECT_EQ(doc.SelectExportItems(doc.GetSelectedItems()), 0);
  EXPECT_EQ(doc.GetLastMessage(), QStringLiteral("Invalid key type in file"));
  // Outside a run the messages are for the selection page only.
  EXPECT_TRUE(Log().isEmpty());
  EXPECT_EQ(doc.GetErrorLog().HasErrors(), 0);
}

TEST_F(ExportSelection, AKeyFileFailureDuringARunIsAnErrorLine) {
  doc.SetOperation(ExportIngredient);
  doc.SetSelectionMethod(1);
  doc.SetImportExportFile(dir.filePath(QStringLiteral("out.txt")));
  const CVDCommandLine commandLine = CVDCommandLine::Parse(
      {QStringLiteral("/File"), QStringLiteral("doc.vdp"), QStringLiteral("Key=") + KeyFile("KEYS\n1\n")});
  doc.RunImportExport(&commandLine);
  EXPECT_TRUE(Log().startsWith("Invalid key type in file\r\n")) << Log().toStdString();
  EXPECT_EQ(doc.GetErrorLog().HasErrors(), 1);
}

// With item security on, an export takes the items the user may open, as the windows do:
// blocked items (0) and items without a level (-1) are left out of a search's rows, and a key
// that names one gets an error line; read-only items (1) are exported. With security off every
// item is.
TEST_F(ExportSelection, ItemsTheUserMayNotOpenAreNotExported) {
  host.host.AccessLevels = {{8, 0}, {9, 1}, {10, -1}};
  search.all = {Row("Open", 7), Row("Blocked", 8), Row("Read-only", 9), Row("No level", 10)};
  for (const bool secured : {false, true}) {
    SCOPED_TRACE(secured ? "security on" : "security off");
    host.host.SecurityEnabled = secured;
    for (const int method : {0, 2}) {
      doc.SetSelectionMethod(method);
      EXPECT_EQ(doc.SelectExportItems(doc.GetSelectedItems()), 1);
      EXPECT_EQ(SelectedKeys(), (secured ? std::vector<int>{7, 9} : std::vector<int>{7, 8, 9, 10}));
    }
  }
  // A selection of all items or by criteria says how many it left out, once each.
  const std::string leftOut = "2 items that the selection found are not exported: you do not have access to them.\r\n";
  EXPECT_EQ(Log().toStdString(), leftOut + leftOut);
  doc.SetSelectionMethod(1);
  doc.SetKeyFile(KeyFile("primary key\n8\n7\n10\n9\n"));
  EXPECT_EQ(doc.SelectExportItems(doc.GetSelectedItems()), 1);
  EXPECT_EQ(SelectedKeys(), (std::vector<int>{7, 9}));
  EXPECT_EQ(Log().toStdString(), leftOut + leftOut +
                                     "Item with key 8 is not exported: you do not have access to it.\r\n"
                                     "Item with key 10 is not exported: you do not have access to it.\r\n");
  EXPECT_EQ(doc.GetErrorLog().HasErrors(), 1);
}

TEST_F(ExportSelection, TheUserCodeOverrideSelectsThatOneItem) {
  doc.SetOperation(ExportIngredient);
  doc.SetSelectionMethod(2);
  doc.SetImportExportFile(dir.filePath(QStringLiteral("out.txt")));
  search.byText = {{QStringLiteral("EX-SALT"), {Row("Salt", 5, ObjIngredient)}}};
  const CVDCommandLine commandLine =
      CVDCommandLine::Parse({QStringLiteral("/File"), QStringLiteral("doc.vdp"), QStringLiteral("UC=EX-SALT")});
  doc.RunImportExport(&commandLine);
  EXPECT_EQ(doc.GetSelectionMethod(), 3);
  EXPECT_EQ(SelectedKeys(), std::vector<int>{5});
  ASSERT_EQ(search.calls.size(), 1u);
  EXPECT_EQ(search.calls[0].criteria.GetSearchKind(), SearchKindUserCode);
}

// Date options that the selection does not read are warnings, and a range they leave ending
// before it starts an error line, ahead of the run's other lines; the selection stays the
// document's.
TEST_F(ExportSelection, DateOptionsTheSelectionLeavesUnreadAreSaid) {
  const QString keys = KeyFile("NAME\n");
  const struct Case {
    const char* name;
    int operation;  // DocumentImport or DocumentExport
    int method;
    bool storedDates;  // the document holds 1/2/2024 to 12/31/2024; else no dates at all
    QStringList options;
    const char* line;  // the log's first line, or null for none of these
    const char* searched;
  } cases[] = {
      {"every record",
       DocumentExport,
       0,
       true,
       {"CF=1/1/2024"},
       "Warning: The command-line date CF= is not used: the document selects every record, and only a selection "
       "by criteria reads dates.",
       "export"},
      {"a key file",
       DocumentExport,
       1,
       true,
       {"CF=1/1/2024", "MT=2/1/2024"},
       "Warning: The command-line dates CF=, MT= are not used: the document selects the items of its key file, and "
       "only a selection by criteria reads dates.",
       nullptr},
      {"a user code",
       DocumentExport,
       2,
       true,
       {"UC=EX-SALT", "CT=2/1/2024"},
       "Warning: The command-line date CT= is not used: the run selects the item of one user code, and only a "
       "selection by criteria reads dates.",
       "search"},
      {"an import",
       DocumentImport,
       2,
       true,
       {"MF=1/1/2024"},
       "Warning: The command-line date MF= is not used: an import selects no items, and only a selection by "
       "criteria reads dates.",
       nullptr},
      // The document's missing end is no date: the selection is refused, naming it, and searches
      // nothing (the unattended run refuses the document before it runs, status 2).
      {"a start after the document's missing end",
       DocumentExport,
       2,
       false,
       {"CF=3/1/2024"},
       "Error: The creation dates select nothing: the range ends on 1970-01-01 (from the document) before it "
       "starts on 2024-03-01 (CF=).",
       nullptr},
      {"an end before the document's start",
       DocumentExport,
       2,
       true,
       {"CT=1/1/2024"},
       "Error: The creation dates select nothing: the range ends on 2024-01-01 (CT=) before it starts on "
       "2024-01-02 (from the document).",
       "export"},
      {"both ends given the wrong way round",
       DocumentExport,
       2,
       false,
       {"MF=5/1/2024", "MT=4/30/2024"},
       "Error: The modified dates select nothing: the range ends on 2024-04-30 (MT=) before it starts on "
       "2024-05-01 (MF=).",
       "export"},
      {"long forms, named as given",
       DocumentExport,
       0,
       true,
       {"CreationFrom=1/1/2024", "modifiedto=2/1/2024"},
       "Warning: The command-line dates CreationFrom=, ModifiedTo= are not used: the document selects every "
       "record, and only a selection by criteria reads dates.",
       "export"},
      {"a range the wrong way round in long forms",
       DocumentExport,
       2,
       false,
       {"ModifiedFrom=5/1/2024", "MT=4/30/2024"},
       "Error: The modified dates select nothing: the range ends on 2024-04-30 (MT=) before it starts on "
       "2024-05-01 (ModifiedFrom=).",
       "export"},
      {"a range of one day", DocumentExport, 2, false, {"CF=3/1/2024", "CT=3/1/2024"}, nullptr, "export"},
      {"the document's own range", DocumentExport, 2, true, {"CT=12/31/2025"}, nullptr, "export"},
      {"no date options", DocumentExport, 0, false, {}, nullptr, "export"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    search.calls.clear();
    CVardolinDoc run;
    run.SetDocumentOperation(c.operation);
    run.SetOperation(ExportIngredient);
    run.SetSelectionMethod(c.method);
    run.SetKeyFile(keys);
    run.SetImportExportFile(dir.filePath(QStringLiteral("data.txt")));
    run.SetErrorLogFile(dir.filePath(QStringLiteral("run.log")));
    const SYSTEMTIME none{};
    run.SetCreationFrom(c.storedDates ? ParseDateText(QStringLiteral("1/2/2024")) : none);
    run.SetCreationTo(c.storedDates ? ParseDateText(QStringLiteral("12/31/2024")) : none);
    run.SetModifiedFrom(none);
    run.SetModifiedTo(none);
    QStringList args{QStringLiteral("/File"), QStringLiteral("doc.vdp")};
    args += c.options;
    const CVDCommandLine commandLine = CVDCommandLine::Parse(args);
    run.RunImportExport(&commandLine);
    QFile f(run.GetErrorLogFile());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString first = QString::fromUtf8(f.readLine()).trimmed();
    if (c.line) {
      EXPECT_EQ(first.toStdString(), c.line);
    } else {
      EXPECT_FALSE(first.startsWith(QStringLiteral("Warning: The ")) || first.startsWith(QStringLiteral("Error: The ")))
          << first.toStdString();
    }
    // The selection is still the document's: the search of its method was made.
    if (c.searched) {
      ASSERT_FALSE(search.calls.empty());
      EXPECT_EQ(search.calls[0].what, QString::fromLatin1(c.searched));
    }
  }
}

// Every other option and switch that the run leaves unread, and what the command line passed over
// before /File, is said the way the dates are: a warning naming it and why, ahead of the run's
// other lines. What the run reads gets no line.
TEST_F(ExportSelection, EveryOptionTheRunLeavesUnreadIsSaid) {
  const QString keys = KeyFile("NAME\n");
  const QString panels = dir.filePath(QStringLiteral("panels"));
  const struct Case {
    const char* name;
    int operation;  // DocumentImport or DocumentExport
    int exportKind;
    int method;
    QStringList before;  // arguments before /File
    QStringList after;   // after the document
    QStringList lines;   // the lines of unread options, in order
  } cases[] = {
      {"an import",
       DocumentImport,
       ExportIngredient,
       1,
       {"-Colour", "IEF=rows.txt", "/IgnoreUsers"},
       {"UC=EX-SALT", "Key=" + keys, "NutrFacts=" + panels, "/Vintrellomark"},
       {"Warning: The command-line argument \"-Colour\" is not used: it came before /File, and the program knows no "
        "switch of that name (only File, IgnoreUsers and Vintrellomark).",
        "Warning: The command-line argument \"IEF=rows.txt\" is not used: it came before /File, and only what follows "
        "the settings document is read.",
        "Warning: The command-line option UC= is not used: an import selects no items, and only an export selects by "
        "user code.",
        "Warning: The command-line option Key= is not used: an import selects no items, and only a selection by key "
        "file reads one.",
        "Warning: The command-line option NutrFacts= is not used: the run writes no nutrition facts images, which only "
        "a Recipe Label Rounded Analysis export with the field Nutrition Facts Image writes.",
        "Warning: The command-line switch /Vintrellomark is not used: an import writes no fields, and only an export "
        "takes the customer mode's."}},
      {"an export selecting every record",
       DocumentExport,
       ExportIngredient,
       0,
       {},
       {"Key=" + keys, "NutrFacts=" + panels, "-IgnoreUsers", "/Vintrellomark"},
       {"Warning: The command-line option Key= is not used: the document selects every record, and only a selection "
        "by key file reads one.",
        "Warning: The command-line option NutrFacts= is not used: the run writes no nutrition facts images, which only "
        "a Recipe Label Rounded Analysis export with the field Nutrition Facts Image writes.",
        "Warning: The command-line switch /IgnoreUsers is not used: an export does not ask for other users, and only "
        "an import stops for them."}},
      {"an export by criteria",
       DocumentExport,
       ExportRecipeAnalysis,
       2,
       {},
       {"KeyFile=" + keys},
       {"Warning: The command-line option KeyFile= is not used: the document selects by criteria, and only a "
        "selection by key file reads one."}},
      {"the long forms, as given",
       DocumentImport,
       ExportIngredient,
       1,
       {},
       {"UserCode=EX-SALT", "NutritionFacts=" + panels},
       {"Warning: The command-line option UserCode= is not used: an import selects no items, and only an export "
        "selects by user code.",
        "Warning: The command-line option NutritionFacts= is not used: the run writes no nutrition facts images, which "
        "only a Recipe Label Rounded Analysis export with the field Nutrition Facts Image writes."}},
      {"UC= takes the place of the key file",
       DocumentExport,
       ExportIngredient,
       1,
       {},
       {"Key=" + keys, "UC=EX-SALT"},
       {"Warning: The command-line option Key= is not used: the run selects the item of one user code, and only a "
        "selection by key file reads one."}},
      {"what the run reads",
       DocumentExport,
       ExportRecipeLabelRoundedAnalysis,
       1,
       {"/Vintrellomark"},
       {"Key=" + keys, "NutritionFacts=" + panels},
       {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CVardolinDoc run;
    run.SetDocumentOperation(c.operation);
    run.SetOperation(c.exportKind);
    run.SetSelectionMethod(c.method);
    run.SetSelectedFields(CLongVector(QStringLiteral("10000,13004")));
    run.SetImportExportFile(dir.filePath(QStringLiteral("data.txt")));
    run.SetErrorLogFile(dir.filePath(QStringLiteral("run.log")));
    const CVDCommandLine commandLine =
        CVDCommandLine::Parse(c.before + QStringList{QStringLiteral("/File"), QStringLiteral("doc.vdp")} + c.after);
    run.RunImportExport(&commandLine);
    QFile f(run.GetErrorLogFile());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    QStringList unread;
    for (const QString& line : QString::fromUtf8(f.readAll()).split(QStringLiteral("\r\n")))
      if (line.startsWith(QStringLiteral("Warning: The command-line"))) unread << line;
    EXPECT_EQ(unread, c.lines);
  }
}

// An option the run leaves unread is a warning, which leaves the run's error mark (and with it
// the unattended run's status) as it is: the run did what it was asked, and a scheduler that
// gives every document the same options sees no failure. A date range that ends before it starts
// selects nothing where the dates asked for something: an error line.
TEST_F(ExportSelection, UnreadOptionsAreWarningsAndARangeThatSelectsNothingAnError) {
  const struct Case {
    const char* name;
    int operation;  // DocumentImport or DocumentExport
    int method;
    QStringList args;
    bool startsAfterTheEnd;  // the run's creation range starts on 3/1/2024 and has no end
    int errorMark;
  } cases[] = {
      {"an unknown switch before /File", DocumentExport, 0, {"-x", "/File", "doc.vdp"}, false, 0},
      {"a parameter before /File", DocumentExport, 0, {"IEF=a.txt", "/File", "doc.vdp"}, false, 0},
      {"/IgnoreUsers on an export", DocumentExport, 0, {"/File", "doc.vdp", "/IgnoreUsers"}, false, 0},
      {"/Vintrellomark on an import", DocumentImport, 0, {"/Vintrellomark", "/File", "doc.vdp"}, false, 0},
      {"UC= on an import", DocumentImport, 0, {"/File", "doc.vdp", "UC=EX-SALT"}, false, 0},
      {"Key= on an export of every record", DocumentExport, 0, {"/File", "doc.vdp", "Key=k.txt"}, false, 0},
      {"dates an import does not read", DocumentImport, 0, {"/File", "doc.vdp", "CF=1/1/2024"}, false, 0},
      {"a range that ends before it starts", DocumentExport, 2, {"/File", "doc.vdp", "CF=3/1/2024"}, true, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CVardolinDoc run;
    run.SetDocumentOperation(c.operation);
    run.SetOperation(ExportIngredient);
    run.SetSelectionMethod(c.method);
    run.SetErrorLogFile(dir.filePath(QStringLiteral("unread.log")));
    ASSERT_EQ(run.GetErrorLog().Open(), 1);
    const SYSTEMTIME none{};
    run.SetCreationFrom(c.startsAfterTheEnd ? ParseDateText(QStringLiteral("3/1/2024")) : none);
    run.SetCreationTo(none);
    LogUnreadOptions(run, CVDCommandLine::Parse(c.args));
    QFile f(run.GetErrorLogFile());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString log = QString::fromUtf8(f.readAll());
    EXPECT_TRUE(log.startsWith(
        QLatin1String(c.errorMark ? "Error: The creation dates select nothing" : "Warning: The command-line ")))
        << log.toStdString();
    EXPECT_EQ(run.GetErrorLog().HasErrors(), c.errorMark);
  }
}
