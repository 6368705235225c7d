// Import runs against both backends: the example data, the failures that roll a run back, the
// matching of existing items and the recipe rows.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDateTime>
#include <QDeadlineTimer>
#include <QFile>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QStringDecoder>
#include <QTemporaryDir>
#include <QThread>
#include <atomic>
#include <functional>
#include <latch>
#include <thread>

#include "DocTestSupport.h"
#include "app/CommandLine.h"
#include "app/UserRunScope.h"
#include "app/UserSecurity.h"
#include "app/VDPreferences.h"
#include "app/VardolinApp.h"
#include "database/Persist.h"
#include "database/PersistDelete.h"
#include "database/PersistLocks.h"
#include "database/PersistLogins.h"
#include "database/PersistSecurity.h"
#include "database/Transaction.h"
#include "importexport/AppDocumentHost.h"
#include "importexport/ExportFormatOptions.h"
#include "importexport/ImportOperations.h"
#include "importexport/ImportRun.h"
#include "importexport/VardolinDoc.h"
#include "importexport/VardolinFile.h"
#include "label/LabelTypes.h"
#include "person/PersonTypes.h"
#include "platform/Prompt.h"
#include "platform/SystemTime.h"
#include "reference/RefPersist.h"
#include "reference/ReferenceLists.h"
#include "reference/ReferenceLoaders.h"
#include "settings/PersistOwners.h"
#include "support/AnswerOverrides.h"
#include "support/DbTest.h"
#include "support/ItemBuilders.h"
#include "support/KeySpellings.h"
#include "support/PersonBuilders.h"
#include "support/ProfileBuilder.h"
#include "support/RecordingProgress.h"
#include "support/ServingSpellings.h"
#include "support/StoredTexts.h"
#include "support/TestRoles.h"
#include "util/ProgressDisplay.h"

namespace {

const QString kExamples = testsupport::SourcePath(QStringLiteral("examples/"));

// Cancels at the first question.
class CancellingProgress : public CIProgressDisplay {
 public:
  int steps = 0;
  void SetProgressText(QString) override {}
  bool IsCancelled() override { return true; }
  bool CheckCancel(QString) override { return true; }
  void SetRange(int, int, int) override {}
  void StepIt() override { ++steps; }
  void PushTitle(QString) override {}
  void PopTitle(QString) override {}
};

// The test's document host, which runs a step of the test's own when the run makes its n-th new
// item (before its fields and its save): a step of another session in the middle of a run.
class SteppingHost : public importexport::DefaultDocumentHost {
 public:
  int CreateNewItem(const daxLayer::ConnectionPtr& conn, const ObjectKey& key,
                    std::unique_ptr<CBaseFoodInterface>& item) override {
    if (++made == stepAt && step) step();
    return DefaultDocumentHost::CreateNewItem(conn, key, item);
  }
  int made = 0;
  int stepAt = 0;
  std::function<void()> step;
};

class ImportRunTest : public DbTest {
 protected:
  void SetUp() override {
    DbTest::SetUp();
    if (IsSkipped()) return;
    ASSERT_TRUE(dir.isValid());
    CPersist::RegisterPersistProcedures();
    refpersist::RegisterReferenceProcedures();
    conn = Connect();
    QString error;
    ASSERT_TRUE(LoadMeasureInfoList(conn, error)) << error.toStdString();
    ASSERT_TRUE(LoadNutrientInfoList(conn, error)) << error.toStdString();
    ASSERT_TRUE(LoadFieldInfoList(conn, error)) << error.toStdString();
    ASSERT_TRUE(LoadProductList(conn, error)) << error.toStdString();
    ASSERT_TRUE(LoadSupplierList(conn, error)) << error.toStdString();
    scoped.host.Connection = conn;
    scoped.host.CommandLineRun = true;
    logPath = dir.filePath(QStringLiteral("log.txt"));
  }
  void TearDown() override {
    ClearMeasureInfoList();
    ClearNutrientInfoList();
    DbTest::TearDown();
  }

  // Runs a settings document of the examples unattended, with the file given.
  void RunExample(const char* document, const QString& dataFile) {
    CVardolinDoc doc;
    QString error;
    ASSERT_TRUE(doc.OnOpenDocument(kExamples + QLatin1String(document), error)) << error.toStdString();
    Run(doc, dataFile);
  }
  void Run(CVardolinDoc& doc, const QString& dataFile) {
    CVDCommandLine commandLine;
    commandLine.ImportExportFile = dataFile;
    commandLine.ErrorLogFile = logPath;
    doc.RunImportExport(&commandLine);
    hadErrors = doc.GetErrorLog().HasErrors() != 0;
    databaseFailed = doc.GetErrorLog().HasDatabaseFailure();
  }
  // A document of the operation and fields (comma, double quote, no heading row) run on the
  // bytes.
  void RunImport(int operation, const QString& fields, const QByteArray& bytes, int matchAction = MatchAlwaysReplace,
                 CIProgressDisplay* progress = nullptr) {
    const QString data = dir.filePath(QStringLiteral("data.txt"));
    QFile file(data);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
    file.close();
    CVardolinDoc doc;
    doc.SetOperation(operation);
    doc.SetSelectedFields(CLongVector(fields));
    doc.SetFieldSeparator(1);
    doc.SetTextDelimiter(6);
    doc.SetMatchAction(matchAction);
    if (progress) {
      // An interactive run, as the view's run button starts it.
      doc.SetImportExportFile(data);
      doc.SetErrorLogFile(logPath);
      doc.GetErrorLog().Open();
      scoped.host.CommandLineRun = false;
      CImportRun(doc).Run(nullptr, progress);
      scoped.host.CommandLineRun = true;
      hadErrors = doc.GetErrorLog().HasErrors() != 0;
      databaseFailed = doc.GetErrorLog().HasDatabaseFailure();
    } else {
      Run(doc, data);
    }
    lastMatchAction = doc.GetMatchAction();
  }
  void CreateExamples() {
    RunExample("ingredients-create.vdp", kExamples + QStringLiteral("ingredients.txt"));
    ASSERT_FALSE(hadErrors) << Log().toStdString();
  }

  QString Log() const {
    QFile f(logPath);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
  }
  QVariant Scalar(const QString& sql, const QVariantList& params = {}) {
    auto rs = daxLayer::QueryRecordset(conn, sql, params);
    return rs && !rs->IsEOF() ? rs->Value(0) : QVariant();
  }
  int Count(const QString& sql, const QVariantList& params = {}) { return Scalar(sql, params).toInt(); }
  int KeyOf(const QString& userCode) {
    return Count(QStringLiteral("SELECT PrimaryKey FROM BaseFoodUserCode WHERE UserCode = ?"), {userCode});
  }
  double Nutrient(int key, int nutrientKey) {
    const QVariant v =
        Scalar(QStringLiteral("SELECT d.NutrientValue FROM BaseFoodNutrientData d JOIN BaseFoodName b ON "
                              "b.NutrientRefNum = d.NutrientRefNum WHERE b.PrimaryKey = ? AND "
                              "d.NutrientKey = ?"),
               {key, nutrientKey});
    return v.isNull() ? -1.0 : v.toDouble();
  }
  int Items() { return Count(QStringLiteral("SELECT COUNT(*) FROM BaseFoodName")); }

  ScopedDocumentHost scoped;
  QTemporaryDir dir;
  daxLayer::ConnectionPtr conn;
  QString logPath;
  bool hadErrors = false;
  // The run stopped on a failure of the database (an unattended run's status 3).
  bool databaseFailed = false;
  int lastMatchAction = -1;
};

TEST_P(ImportRunTest, TheExamplesImportAndASecondRunReplacesThemUnderTheirKeys) {
  CreateExamples();
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM BaseFoodName WHERE Type = 1")), 12);
  const int butter = KeyOf(QStringLiteral("EX-BUTTER"));
  EXPECT_GE(butter, 2000001);  // a user's item
  EXPECT_DOUBLE_EQ(Nutrient(butter, 0), 717.0);
  EXPECT_DOUBLE_EQ(Nutrient(butter, 60), 643.0);
  EXPECT_DOUBLE_EQ(Nutrient(butter, 1001), 100.0);
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM BaseFoodMeasure WHERE PrimaryKey = ? AND MeasureKey = 2 AND "
                                 "Weight = 14.2"),
                  {butter}),
            1);

  RunExample("recipes-create.vdp", kExamples + QStringLiteral("recipes.txt"));
  EXPECT_FALSE(hadErrors) << Log().toStdString();
  const int bread = KeyOf(QStringLiteral("EX-BANANABREAD"));
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM RecipeItem WHERE RecipeKey = ?"), {bread}), 8);
  EXPECT_EQ(
      Count(QStringLiteral("SELECT COUNT(*) FROM RecipeItem WHERE RecipeKey = ? AND ItemKey = ?"), {bread, butter}), 1);

  // Again: the same items under the same keys, nothing added.
  const int before = Items();
  CreateExamples();
  RunExample("recipes-create.vdp", kExamples + QStringLiteral("recipes.txt"));
  EXPECT_FALSE(hadErrors) << Log().toStdString();
  EXPECT_EQ(Items(), before);
  EXPECT_EQ(KeyOf(QStringLiteral("EX-BUTTER")), butter);
  EXPECT_EQ(KeyOf(QStringLiteral("EX-BANANABREAD")), bread);
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM RecipeItem")), 14);

  RunExample("ingredients-update.vdp", kExamples + QStringLiteral("ingredients-update.txt"));
  EXPECT_FALSE(hadErrors) << Log().toStdString();
  EXPECT_DOUBLE_EQ(Nutrient(butter, 60), 576.0);
  EXPECT_DOUBLE_EQ(Nutrient(butter, 0), 717.0);
}

// Create replaces an item under its key by one made anew from the file, which carries no
// allergens or groups: an item that was marked with some loses them, and the run's log says so
// for that item alone (a warning: the run succeeds). An Update keeps them, and says nothing.
TEST_P(ImportRunTest, CreateSaysWhichReplacedItemsLoseTheirAllergensAndUpdateKeepsThem) {
  CreateExamples();
  RunExample("recipes-create.vdp", kExamples + QStringLiteral("recipes.txt"));
  ASSERT_FALSE(hadErrors) << Log().toStdString();
  const int butter = KeyOf(QStringLiteral("EX-BUTTER"));
  const int bread = KeyOf(QStringLiteral("EX-BANANABREAD"));
  const QString groupRows = QStringLiteral("SELECT COUNT(*) FROM BaseFoodGroup WHERE PrimaryKey = ?");
  // Butter is marked free of the major allergens but milk (rows 402 to 408), the banana bread
  // free of peanuts (row 406).
  const auto mark = [&] {
    for (int key = 402; key <= 408; ++key)
      daxLayer::ExecuteSQLnoResults(
          conn, QStringLiteral("INSERT INTO BaseFoodGroup (PrimaryKey, GroupKey) VALUES (?, ?)"), {butter, key});
    daxLayer::ExecuteSQLnoResults(
        conn, QStringLiteral("INSERT INTO BaseFoodGroup (PrimaryKey, GroupKey) VALUES (?, 406)"), {bread});
  };
  mark();
  ASSERT_EQ(Count(groupRows, {butter}), 7);

  // An Ingredient Update keeps them and says nothing of them.
  RunExample("ingredients-update.vdp", kExamples + QStringLiteral("ingredients-update.txt"));
  EXPECT_FALSE(hadErrors) << Log().toStdString();
  EXPECT_EQ(Count(groupRows, {butter}), 7);
  EXPECT_FALSE(Log().contains(QStringLiteral("replaced by a new"))) << Log().toStdString();

  // Create again: butter and the bread lose them, each with one warning; the other items, never
  // marked, are replaced as they were and no line names them.
  CreateExamples();
  const QString ingredientsLog = Log();
  EXPECT_EQ(Count(groupRows, {butter}), 0);
  EXPECT_EQ(ingredientsLog.count(QStringLiteral("was replaced by a new ingredient: the allergens and groups it was "
                                                "marked with are not kept")),
            1)
      << ingredientsLog.toStdString();
  EXPECT_EQ(KeyOf(QStringLiteral("EX-BUTTER")), butter);
  RunExample("recipes-create.vdp", kExamples + QStringLiteral("recipes.txt"));
  EXPECT_FALSE(hadErrors) << Log().toStdString();
  EXPECT_EQ(Count(groupRows, {bread}), 0);
  EXPECT_EQ(Log().count(QStringLiteral("was replaced by a new recipe: the allergens and groups it was marked with "
                                       "are not kept")),
            1)
      << Log().toStdString();
}

TEST_P(ImportRunTest, AFailedUpdateChangesNothing) {
  CreateExamples();
  const int butter = KeyOf(QStringLiteral("EX-BUTTER"));
  RunImport(IngredientUpdate, QStringLiteral("10003,60"), "EX-BUTTER,1\nEX-NONE,2\n");
  EXPECT_TRUE(hadErrors);
  // The log says that the run went back whole, not only which key failed.
  EXPECT_EQ(Log(), QStringLiteral(
                       "Error: No items found for key - EX-NONE\r\n"
                       "The import stopped at the error above and was rolled back: nothing of it was imported.\r\n"));
  EXPECT_DOUBLE_EQ(Nutrient(butter, 60), 643.0);
}

// An update whose item loads the database refuses (a table that is not there here, as one the
// login may not read or one locked past the wait): every item would meet the same refusal, so
// the run stops with one line that gives the database's reason, and changes nothing.
TEST_P(ImportRunTest, AnUpdateWhoseLoadsTheDatabaseRefusesStopsWithOneLine) {
  CreateExamples();
  const int butter = KeyOf(QStringLiteral("EX-BUTTER"));
  const auto admin = Connect();
  daxLayer::ExecuteSQLnoResults(admin, QStringLiteral("ALTER TABLE BaseFoodMemo RENAME TO BaseFoodMemoGone"));
  {
    const auto back = qScopeGuard([&] {
      daxLayer::CloseIdleConnections();
      daxLayer::ExecuteSQLnoResults(admin, QStringLiteral("ALTER TABLE BaseFoodMemoGone RENAME TO BaseFoodMemo"));
    });
    RunImport(IngredientUpdate, QStringLiteral("10003,60"), "EX-BUTTER,1\nEX-SUGAR,2\n");
  }
  EXPECT_TRUE(hadErrors);
  const QString log = Log();
  // Said as the start-up says a read that failed, with the status of a database failure.
  EXPECT_TRUE(log.startsWith(QStringLiteral("Fatal Error - The import failed and was rolled back: the item %1 "
                                            "(BaseFoodMemo) could not be read. The database refused the statement: ")
                                 .arg(butter)))
      << log.toStdString();
  EXPECT_TRUE(databaseFailed);
  EXPECT_EQ(log.count(QLatin1Char('\n')), 1) << log.toStdString();
  EXPECT_DOUBLE_EQ(Nutrient(butter, 60), 643.0);
}

TEST_P(ImportRunTest, RunsThatCannotStartSayWhyAndTouchNothing) {
  struct Case {
    QByteArray bytes;
    bool connected;
    QString logged;
  };
  const Case cases[] = {
      {QByteArray("\xFF\xFE"
                  "A\0,\0"
                  "1\0\n\0",
                  10),
       true,
       QStringLiteral(
           "Fatal Error - File encoding is UTF-16 LE Unicode.  Convert the file to ANSI before importing.\r\n")},
      {"A,1\nB\n", true,
       QStringLiteral("The number of fields in the source file does not match the selected fields to be imported. "
                      "The row at line 2 (\"B\") holds 1 fields where 2 are selected; nothing of the file was "
                      "imported.\r\n")},
      {"A,1\n", false, QStringLiteral("Fatal Error - Failed to open database connection.\r\n")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.logged.toStdString());
    scoped.host.Connection = c.connected ? conn : nullptr;
    RunImport(IngredientCreate, QStringLiteral("10000,1001"), c.bytes);
    EXPECT_TRUE(hadErrors);
    EXPECT_EQ(Log(), c.logged);
    EXPECT_EQ(Items(), 0);
  }
  CVardolinDoc doc;
  doc.SetOperation(IngredientCreate);
  doc.SetFieldSeparator(7);  // a double quote, as the qualifier
  doc.SetTextDelimiter(6);
  Run(doc, kExamples + QStringLiteral("ingredients.txt"));
  EXPECT_EQ(Log(), QStringLiteral("Fatal Error - The field separator and the text qualifier are the same character "
                                  "(\"); the file cannot be split into fields.\r\n"));
  Run(doc, dir.filePath(QStringLiteral("missing.txt")));
  EXPECT_EQ(Log(), QStringLiteral("Fatal Error - Import source file %1 does not exist.\r\n")
                       .arg(dir.filePath(QStringLiteral("missing.txt"))));
  // A source that is there but no file says so, rather than that it does not exist.
  doc.SetFieldSeparator(1);
  const QString fifo = dir.filePath(QStringLiteral("rows.fifo"));
  ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
  Run(doc, fifo);
  EXPECT_EQ(Log(), QStringLiteral("Fatal Error - Failed to open import source file. Reason: It is not a regular "
                                  "file.\r\n"));
  Run(doc, dir.path());
  EXPECT_EQ(Log(), QStringLiteral("Fatal Error - Failed to open import source file. Reason: It is a folder, not a "
                                  "file.\r\n"));
}

TEST_P(ImportRunTest, CreateMatchesExistingItemsByTheDocumentsMatchAction) {
  CreateExamples();
  const int items = Items();
  const int salt = KeyOf(QStringLiteral("EX-SALT"));
  // Leave unchanged: the existing item is skipped, the new one committed. The line is a warning,
  // as the document asked for it: the run's status is that of a run without errors.
  RunImport(IngredientCreate, QStringLiteral("10000,10003,1001,60"), "Salt,EX-SALT,100,1\nPepper,EX-PEPPER,100,20\n",
            MatchLeaveUnchanged);
  EXPECT_EQ(Log(), QStringLiteral("Warning: Skipped existing item with key - EX-SALT.\r\n"));
  EXPECT_FALSE(hadErrors);
  EXPECT_EQ(Items(), items + 1);
  EXPECT_DOUBLE_EQ(Nutrient(salt, 60), 38758.0);

  // Ask each time, unattended: the database item stays, and the log says so without an error.
  RunImport(IngredientCreate, QStringLiteral("10000,10003,1001,60"), "Salt,EX-SALT,100,1\n", MatchAskEachTime);
  EXPECT_EQ(Log(), QStringLiteral("Warning: Item with key - EX-SALT exists; the database item was left unchanged, as "
                                  "an unattended run answers \"Ask each time\".\r\n"
                                  "Warning: Skipped existing item with key - EX-SALT.\r\n"));
  EXPECT_DOUBLE_EQ(Nutrient(salt, 60), 38758.0);
  EXPECT_EQ(scoped.host.ReplaceQuestions, 0);

  // Most recent: an older date keeps the item, a later one replaces it under its key.
  RunImport(IngredientCreate, QStringLiteral("10000,10003,1001,60,10025"), "Salt,EX-SALT,100,1,1/1/2000\n",
            MatchMostRecent);
  EXPECT_DOUBLE_EQ(Nutrient(salt, 60), 38758.0);
  RunImport(IngredientCreate, QStringLiteral("10000,10003,1001,60,10025"), "Salt,EX-SALT,100,1,1/1/2999\n",
            MatchMostRecent);
  EXPECT_FALSE(hadErrors) << Log().toStdString();
  EXPECT_EQ(KeyOf(QStringLiteral("EX-SALT")), salt);
  EXPECT_DOUBLE_EQ(Nutrient(salt, 60), 1.0);

  // A modify date that does not read is no later than the database item's: the item stays, and
  // the line names the date as every reader of dates does.
  for (const char* date : {"13/45/2005", "1/1/05", "12/31/1899"}) {
    SCOPED_TRACE(date);
    RunImport(IngredientCreate, QStringLiteral("10000,10003,1001,60,10025"),
              QByteArray("Salt,EX-SALT,100,7,") + date + "\n", MatchMostRecent);
    EXPECT_TRUE(hadErrors);
    EXPECT_TRUE(Log().startsWith(
        QStringLiteral("Error: Item with key - EX-SALT: Modified Date \"%1\" ").arg(QLatin1String(date))))
        << Log().toStdString();
    EXPECT_TRUE(
        Log().contains(QStringLiteral("; it is no later than the database item's.\r\nWarning: Skipped "
                                      "existing item with key - EX-SALT.\r\n")))
        << Log().toStdString();
    EXPECT_DOUBLE_EQ(Nutrient(salt, 60), 1.0);
  }

  // Interactively, "No to all" keeps this item and every later one without asking again.
  scoped.host.ReplaceReply = importexport::ReplaceAnswer::NoToAll;
  RecordingProgress shown;
  RunImport(IngredientCreate, QStringLiteral("10000,10003,1001,60"), "Salt,EX-SALT,100,2\nSugar,EX-SUGAR,100,2\n",
            MatchAskEachTime, &shown);
  EXPECT_EQ(Log(), QStringLiteral("Warning: Skipped existing item with key - EX-SALT.\r\n"
                                  "Warning: Skipped existing item with key - EX-SUGAR.\r\n"));
  EXPECT_EQ(scoped.host.ReplaceQuestions, 1);
  EXPECT_EQ(lastMatchAction, MatchLeaveUnchanged);
  EXPECT_DOUBLE_EQ(Nutrient(salt, 60), 1.0);
}

// A date field is read as every date of a file is: a date whose parts read is stored, blanks and
// a time after it aside; one whose parts are no whole numbers ("12abc" was read as 12) is named in
// the log, the item made without it.
TEST_P(ImportRunTest, ADateThatDoesNotReadIsNamed) {
  const struct {
    const char* text;
    const char* logged;  // the line's end, else null for none
  } cases[] = {
      {"12/31/2020", nullptr},
      {" 12/31/2020 10:30 ", nullptr},
      {"", nullptr},
      {"12abc/31/2020",
       "\"12abc/31/2020\" is not a date; a date is month/day/year, the year in four digits from "
       "1900 on (12/31/2026); the item is imported without it."},
      {"12/31/2020x",
       "\"12/31/2020x\" is not a date; a date is month/day/year, the year in four digits from 1900 "
       "on (12/31/2026); the item is imported without it."},
      {"2/30/2020",
       "\"2/30/2020\" is not a date; a date is month/day/year, the year in four digits from 1900 on "
       "(12/31/2026); the item is imported without it."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    RunImport(IngredientCreate, QStringLiteral("10000,10003,1001,60,10025"),
              QByteArray("Salt,EX-DATE,100,1,\"") + c.text + "\"\n");
    EXPECT_EQ(hadErrors, c.logged != nullptr) << Log().toStdString();
    if (c.logged) {
      EXPECT_TRUE(Log().contains(QLatin1String(c.logged))) << Log().toStdString();
    }
    EXPECT_GT(KeyOf(QStringLiteral("EX-DATE")), 0);
  }
}

// "Ask each time" in an interactive run: each answer of the replace question, its effect on the
// item and the match action the document keeps for the rest of the run (and its save).
TEST_P(ImportRunTest, EachAnswerOfTheReplaceQuestionDecidesAsTheUserMeantIt) {
  CreateExamples();
  const int salt = KeyOf(QStringLiteral("EX-SALT"));
  using importexport::ReplaceAnswer;
  const struct {
    ReplaceAnswer answer;
    bool replaced;
    int matchActionAfter;
  } cases[] = {
      {ReplaceAnswer::Yes, true, MatchAskEachTime},         {ReplaceAnswer::No, false, MatchAskEachTime},
      {ReplaceAnswer::Cancel, false, MatchAskEachTime},     {ReplaceAnswer::YesToAll, true, MatchAlwaysReplace},
      {ReplaceAnswer::NoToAll, false, MatchLeaveUnchanged},
  };
  double value = 100;
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.answer));
    const double before = Nutrient(salt, 60);
    value += 1;
    scoped.host.ReplaceReply = c.answer;
    scoped.host.ReplaceQuestions = 0;
    RecordingProgress shown;
    RunImport(IngredientCreate, QStringLiteral("10000,10003,1001,60"),
              QStringLiteral("Salt,EX-SALT,100,%1\n").arg(value).toUtf8(), MatchAskEachTime, &shown);
    EXPECT_EQ(scoped.host.ReplaceQuestions, 1);
    EXPECT_DOUBLE_EQ(Nutrient(salt, 60), c.replaced ? value : before);
    EXPECT_EQ(lastMatchAction, c.matchActionAfter);
  }
}

TEST_P(ImportRunTest, CreateSkipsWhatItCannotReplaceAndMakesOnlyUsersItems) {
  CreateExamples();
  RunExample("recipes-create.vdp", kExamples + QStringLiteral("recipes.txt"));
  const int items = Items();
  // A recipe's user code in an ingredient file, and a maker's key for a new item.
  RunImport(IngredientCreate, QStringLiteral("10000,10003,10001,1001"),
            "Bread,EX-BANANABREAD,,100\nNew,EX-NEW,1234,100\n");
  EXPECT_EQ(Log(), QStringLiteral("Error: Skipped existing item with key - EX-BANANABREAD. Ingredient conflicted with "
                                  "a Recipe with the same key.\r\n"
                                  "New error:  Key 1234 is a key of the maker's items; a new item gets a key of its "
                                  "own.\r\n"));
  EXPECT_EQ(Items(), items + 1);
  EXPECT_GE(KeyOf(QStringLiteral("EX-NEW")), 2000001);
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM BaseFoodName WHERE PrimaryKey = 1234")), 0);

  // With security on, an item the user may not change fully is neither replaced nor updated.
  scoped.host.SecurityEnabled = true;
  scoped.host.AccessLevel = 1;
  RunImport(IngredientCreate, QStringLiteral("10000,10003,1001,60"), "Salt,EX-SALT,100,1\n");
  EXPECT_EQ(Log(), QStringLiteral("Error: Skipped existing item with key - EX-SALT. You do not have full access to "
                                  "it.\r\n"));
  RunImport(IngredientUpdate, QStringLiteral("10003,60"), "EX-SALT,1\n");
  EXPECT_TRUE(hadErrors);
  EXPECT_DOUBLE_EQ(Nutrient(KeyOf(QStringLiteral("EX-SALT")), 60), 38758.0);
}

TEST_P(ImportRunTest, CreateRowsOfOneUserCodeReplaceTheItemMadeBefore) {
  RunImport(IngredientCreate, QStringLiteral("10003,10000,1001,0"), "A,First,100,1\nB,Other,100,2\nA,Again,100,3\n");
  EXPECT_EQ(Items(), 2);
  const int a = KeyOf(QStringLiteral("A"));
  EXPECT_DOUBLE_EQ(Nutrient(a, 0), 3.0);
  EXPECT_EQ(Log(), QStringLiteral("Warning: Item found with duplicate user code: A.  The newer item has replaced the "
                                  "older duplicate item.\r\n"));
}

// A run looks up the user codes of its coming items together (on PostgreSQL): an item still
// finds every item made before it in the run, in whatever case its code is spelled, and codes
// beyond ASCII are matched as the database matches them.
TEST_P(ImportRunTest, CodesLookedUpAheadStillFindTheItemsMadeBeforeThem) {
  RunImport(IngredientCreate, QStringLiteral("10003,10000,1001,0"),
            QStringLiteral("P,One,100,1\nQ,Two,100,2\nr,Three,100,3\nR,Four,100,4\nS ,Five,100,5\ns,Six,100,6\n"
                           "\u00c4,Seven,100,7\n\u00e4,Eight,100,8\nT,Nine,100,9\n"
                           "\u00b5G,Ten,100,10\n\u039cG,Eleven,100,11\n\u039f\u0394\u039f\u03a3,Twelve,100,12\n"
                           "\u03bf\u03b4\u03bf\u03c2,Thirteen,100,13\n")
                .toUtf8());
  EXPECT_EQ(Items(), 8);
  EXPECT_DOUBLE_EQ(Nutrient(KeyOf(QStringLiteral("R")), 0), 4.0);
  EXPECT_DOUBLE_EQ(Nutrient(KeyOf(QStringLiteral("s")), 0), 6.0);
  EXPECT_DOUBLE_EQ(Nutrient(KeyOf(QStringLiteral("\u00e4")), 0), 8.0);
  EXPECT_DOUBLE_EQ(Nutrient(KeyOf(QStringLiteral("\u039cG")), 0), 11.0);
  EXPECT_DOUBLE_EQ(Nutrient(KeyOf(QStringLiteral("\u03bf\u03b4\u03bf\u03c2")), 0), 13.0);
  const QString duplicate = QStringLiteral(
      "Warning: Item found with duplicate user code: %1.  The newer item has "
      "replaced the older duplicate item.\r\n");
  // "S " is stored without its blank: "s" is its code, and replaces it with the line. The micro
  // sign and mu, the final sigma and sigma are one code, as the line says.
  EXPECT_EQ(Log(), duplicate.arg(QStringLiteral("R")) + duplicate.arg(QStringLiteral("s")) +
                       duplicate.arg(QStringLiteral("\u00e4")) + duplicate.arg(QStringLiteral("\u039cG")) +
                       duplicate.arg(QStringLiteral("\u03bf\u03b4\u03bf\u03c2")));
}

// The rows of the items a run makes wait to be written together: an item replaced later in the
// same run leaves none of its rows behind, and every item kept has all of its own.
TEST_P(ImportRunTest, ItemsMadeAndReplacedInOneRunKeepExactlyTheirOwnRows) {
  RunImport(IngredientCreate, QStringLiteral("10003,10000,1001,0,1"),
            "A,First apple,100,1,2\nB,Other pear,100,2,3\nA,Again apple pie,100,3,4\nC,Plum,100,5,6\n");
  EXPECT_EQ(Log(), QStringLiteral("Warning: Item found with duplicate user code: A.  The newer item has replaced the "
                                  "older duplicate item.\r\n"));
  EXPECT_EQ(Items(), 3);
  for (const char* table : {"BaseFoodMeasure", "BaseFoodKeyword", "BaseFoodUserCode"})
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE PrimaryKey NOT IN (SELECT PrimaryKey FROM "
                                   "BaseFoodName)")
                        .arg(QLatin1String(table))),
              0)
        << table;
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM BaseFoodNutrientData WHERE NutrientRefNum NOT IN (SELECT "
                                 "NutrientRefNum FROM BaseFoodName)")),
            0);
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM BaseFoodNutrientData")), 3 * 3);  // 1001, 0 and 1
  const int a = KeyOf(QStringLiteral("A"));
  EXPECT_DOUBLE_EQ(Nutrient(a, 0), 3.0);
  EXPECT_DOUBLE_EQ(Nutrient(a, 1), 4.0);
  EXPECT_DOUBLE_EQ(Nutrient(KeyOf(QStringLiteral("C")), 1), 6.0);
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM BaseFoodKeyword WHERE PrimaryKey = ?"), {a}), 3);
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM BaseFoodMeasure WHERE PrimaryKey = ?"), {a}), 1);
  // The words are found again: one key per word, "apple" shared by no item but the kept one.
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM BaseFoodKeyword k JOIN UKeywordInfo w ON w.KeywordKey = "
                                 "k.KeywordKey WHERE w.Name = 'apple'")),
            1);
}

// "The most recent" compares days, as the XML and text imports do: an item keeps the day of a
// file's date, and noon of that day stands for it, so a row's time against that noon would keep
// the item for 11:00 and replace it for 12:01. A row of the stored item's day keeps the item, and
// a time of day it gives is said to be passed over; a later day replaces it.
TEST_P(ImportRunTest, MostRecentComparesDaysAndSaysATimeOfDayIsPassedOver) {
  RunImport(IngredientCreate, QStringLiteral("10000,10003,1001,60,10025"), "Salt,EX-SALT,100,1,6/15/2020 09:00\n");
  ASSERT_FALSE(hadErrors) << Log().toStdString();
  const int salt = KeyOf(QStringLiteral("EX-SALT"));
  const char* kept =
      "Warning: Item with key - EX-SALT: Modified Date \"%1\" falls on 6/15/2020, the day the database "
      "item was last modified; days are compared, not times of day, and the database item was left "
      "unchanged.\r\nWarning: Skipped existing item with key - EX-SALT.\r\n";
  // Noon, the stored item's own time, to the second, is no later either.
  for (const char* time :
       {"6/15/2020 11:00", "6/15/2020 12:01", "6/15/2020 08:00", "6/15/2020 12:00", "6/15/2020 12:00:00"}) {
    SCOPED_TRACE(time);
    RunImport(IngredientCreate, QStringLiteral("10000,10003,1001,60,10025"),
              QByteArray("Salt,EX-SALT,100,2,") + time + "\n", MatchMostRecent);
    EXPECT_EQ(Log(), QString::fromLatin1(kept).arg(QLatin1String(time)));
    EXPECT_DOUBLE_EQ(Nutrient(salt, 60), 1.0);
  }
  // The day alone, or an earlier one: kept without a word of times.
  for (const char* day : {"6/15/2020", "6/14/2020 23:59"}) {
    RunImport(IngredientCreate, QStringLiteral("10000,10003,1001,60,10025"),
              QByteArray("Salt,EX-SALT,100,2,") + day + "\n", MatchMostRecent);
    EXPECT_EQ(Log(), QStringLiteral("Warning: Skipped existing item with key - EX-SALT.\r\n")) << day;
    EXPECT_DOUBLE_EQ(Nutrient(salt, 60), 1.0);
  }
  RunImport(IngredientCreate, QStringLiteral("10000,10003,1001,60,10025"), "Salt,EX-SALT,100,3,6/16/2020 00:01\n",
            MatchMostRecent);
  EXPECT_FALSE(hadErrors) << Log().toStdString();
  EXPECT_EQ(KeyOf(QStringLiteral("EX-SALT")), salt);
  EXPECT_DOUBLE_EQ(Nutrient(salt, 60), 3.0);
}

// New items under keys of their own (not their user codes) may share one user code with an item
// stored before the run or made earlier in it. Codes are unique, so the item that holds it keeps
// it and each later one is made without it, with the warning line alone (no item was replaced);
// the run goes on and commits every item.
TEST_P(ImportRunTest, NewItemsOfATakenUserCodeAreAllMadeTheHolderKeepingTheCode) {
  RunImport(IngredientCreate, QStringLiteral("10001,10000,10003,0,1001"), "2999001,Apple,A,1,100\n");
  ASSERT_FALSE(hadErrors) << Log().toStdString();
  RunImport(IngredientCreate, QStringLiteral("10001,10000,10003,0,1001"),
            "2999002,Pear,B,2,100\n2999003,Plum,A,3,100\n2999004,Fig,a,4,100\n2999005,Kiwi,b,5,100\n");
  EXPECT_TRUE(hadErrors);
  const QString cleared = QStringLiteral(
      "Warning: The user code '%1' is already in use. Clearing user code to "
      "continue: the item with key: %2 was created without it.\r\n");
  EXPECT_EQ(Log(), cleared.arg(QStringLiteral("A"), QStringLiteral("2999003")) +
                       cleared.arg(QStringLiteral("a"), QStringLiteral("2999004")) +
                       cleared.arg(QStringLiteral("b"), QStringLiteral("2999005")));
  const struct {
    int key;
    const char* name;
    const char* userCode;  // null: the item has none
    double calories;
  } items[] = {{2999001, "Apple", "A", 1},
               {2999002, "Pear", "B", 2},
               {2999003, "Plum", nullptr, 3},
               {2999004, "Fig", nullptr, 4},
               {2999005, "Kiwi", nullptr, 5}};
  EXPECT_EQ(Items(), 5);
  for (const auto& item : items) {
    EXPECT_EQ(Scalar(QStringLiteral("SELECT Description FROM BaseFoodName WHERE PrimaryKey = ?"), {item.key}),
              QVariant(QString::fromLatin1(item.name)));
    EXPECT_EQ(Scalar(QStringLiteral("SELECT UserCode FROM BaseFoodUserCode WHERE PrimaryKey = ?"), {item.key}),
              item.userCode ? QVariant(QString::fromLatin1(item.userCode)) : QVariant())
        << item.name;
    EXPECT_DOUBLE_EQ(Nutrient(item.key, 0), item.calories) << item.name;
  }
}

// On PostgreSQL a run makes its new items in units of many, whose rows wait to be written
// together. An item that fails in the middle of its unit (here its user code, held by an item
// stored before, fails the unit's rows) has the unit made again item by item: the other items are
// kept, and every item's lines come once, in the file's order, as a run of lone items writes them.
TEST_P(ImportRunTest, AnItemFailingInTheMiddleOfItsUnitKeepsTheOthersAndTheirLinesInOrder) {
  RunImport(IngredientCreate, QStringLiteral("10001,10000,10003,0,1001"), "2999001,Apple,A,1,100\n");
  ASSERT_FALSE(hadErrors) << Log().toStdString();
  RunImport(IngredientCreate, QStringLiteral("10001,10000,10003,0,1001,11000,11001"),
            "2999002,Pear,B,2,100,0,g\n2999003,Plum,A,3,100,40,g\n2999004,Fig,F,4,100,0,oz\n"
            "2999005,Kiwi,K,5,100,40,g\n");
  const QString refused = QStringLiteral(
      "%1 error:  Serving Size \"0 %2\" refused: a serving must weigh more than 0 "
      "g. The item is imported without it.\r\n");
  EXPECT_EQ(Log(), refused.arg(QStringLiteral("Pear"), QStringLiteral("g")) +
                       QStringLiteral("Warning: The user code 'A' is already in use. Clearing user code to continue: "
                                      "the item with key: 2999003 was created without it.\r\n") +
                       refused.arg(QStringLiteral("Fig"), QStringLiteral("oz")));
  EXPECT_EQ(Items(), 5);
  const struct {
    int key;
    const char* userCode;  // null: the item has none
    double calories;
  } items[] = {{2999001, "A", 1}, {2999002, "B", 2}, {2999003, nullptr, 3}, {2999004, "F", 4}, {2999005, "K", 5}};
  for (const auto& item : items) {
    EXPECT_EQ(Scalar(QStringLiteral("SELECT UserCode FROM BaseFoodUserCode WHERE PrimaryKey = ?"), {item.key}),
              item.userCode ? QVariant(QString::fromLatin1(item.userCode)) : QVariant())
        << item.key;
    EXPECT_DOUBLE_EQ(Nutrient(item.key, 0), item.calories) << item.key;
  }
  // Each item's words once: the unit's undone rows are gone.
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM BaseFoodKeyword")), 5);
}

// A key that rows of an item deleted by hand still hold (no item row: the lookup finds nothing)
// fails the check that the key is unused, in the middle of its unit; the unit is made again item
// by item and that item is saved the careful way, which replaces the rows left behind.
TEST_P(ImportRunTest, AKeyThatLeftOverRowsHoldFailsItsUnitAndTheItemReplacesThem) {
  ASSERT_GE(daxLayer::ExecuteSQLnoResults(
                conn,
                QStringLiteral("INSERT INTO BaseFoodMeasure (PrimaryKey, YieldKey, Quantity, MeasureKey, Weight, "
                               "UserAdded) VALUES (?, 1, 1, 999, 5, 1)"),
                {2999202}),
            0);
  RunImport(IngredientCreate, QStringLiteral("10001,10000,1001,0"),
            "2999201,Apple,100,1\n2999202,Pear,100,2\n2999203,Plum,100,3\n");
  EXPECT_EQ(Log(), QString());
  EXPECT_EQ(Items(), 3);
  for (const int key : {2999201, 2999202, 2999203}) EXPECT_DOUBLE_EQ(Nutrient(key, 0), key - 2999200) << key;
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM BaseFoodMeasure WHERE MeasureKey = 999")), 0);
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM BaseFoodMeasure WHERE PrimaryKey = ?"), {2999202}),
            Count(QStringLiteral("SELECT COUNT(*) FROM BaseFoodMeasure WHERE PrimaryKey = ?"), {2999201}));
}

// A later item of the same unit that names an earlier one by name, key or user code finds it,
// whatever the case of its spelling, and replaces it or leaves it as the match action says.
TEST_P(ImportRunTest, ItemsNamingAnEarlierItemOfTheirUnitFindIt) {
  const struct {
    const char* fields;
    QByteArray rows;
    int matchAction;
    QByteArray line;
    double calories;  // of the items stored, added up
    int items = 2;
  } cases[] = {
      {"10000,1001,0", "Apple,100,1\nPear,100,2\nAPPLE,100,3\n", MatchLeaveUnchanged,
       "Warning: Skipped existing item with key - APPLE.\r\n", 3},
      {"10000,1001,0", "Apple,100,1\nPear,100,2\nAPPLE,100,3\n", MatchAlwaysReplace, "", 5},
      {"10001,10000,1001,0", "2999101,Apple,100,1\n2999102,Pear,100,2\n2999101,Apple pie,100,3\n", MatchAlwaysReplace,
       "", 5},
      {"10003,10000,1001,0", "a1,Apple,100,1\nb1,Pear,100,2\nA1,Apple pie,100,3\n", MatchLeaveUnchanged,
       "Warning: Skipped existing item with key - A1.\r\n", 3},
      // A key with a plus sign names no item, as the key field reads it: a new item beside the
      // unit's item of its digits.
      {"10000,10001,1001,0", "Apple,2999101,100,1\nPear,2999102,100,2\nApple pie,+2999101,100,3\n", MatchLeaveUnchanged,
       "Apple pie error:  Key +2999101 is not a whole number; the item gets a new key.\r\n", 6, 3},
      // The same with the key before the name: the line still names the item. One without a
      // name begins with its word.
      {"10001,10000,1001,0", "2999101,Apple,100,1\n2999102,Pear,100,2\n+2999101,Apple pie,100,3\n", MatchLeaveUnchanged,
       "Apple pie error:  Key +2999101 is not a whole number; the item gets a new key.\r\n", 6, 3},
      {"10001,10000,1001,0", "2999101,Apple,100,1\n2999102,Pear,100,2\nabc,,100,3\n", MatchLeaveUnchanged,
       "Error:  Key abc is not a whole number; the item gets a new key.\r\nError:  Name Name is empty\r\n"
       "Item with key: abc failed to save for reason: Invalid Ingredient Name string is empty.\r\n"
       "The import stopped at the error above and was rolled back: nothing of it was imported.\r\n",
       0, 0},  // the failed save stops the run, which rolls back whole
      // A name with a NUL would end where a bound text ends, and the lookup find "Apple": the row is
      // refused, naming the NUL, and no item is matched.
      {"10000,1001,0", QByteArrayLiteral("Apple,100,1\nPear,100,2\nApple\0x,100,3\n"), MatchLeaveUnchanged,
       "Error: \"Apple<NUL>x,100,3\"    The field Name holds a NUL character (U+0000), which would end its text "
       "there; the item with key - Apple<NUL>x is not imported.\r\n",
       3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.fields) + " / " + std::to_string(c.matchAction));
    auto rs = daxLayer::QueryRecordset(conn, QStringLiteral("SELECT PrimaryKey FROM BaseFoodName WHERE Type = 1"));
    std::vector<int> keys;
    for (; rs && !rs->IsEOF(); rs->MoveNext()) keys.push_back(rs->Value(0).toInt());
    for (const int key : keys) {
      QString error;
      ASSERT_EQ(CPersist::DeleteIngredient(conn, key, error), 0) << error.toStdString();
    }
    RunImport(IngredientCreate, QString::fromLatin1(c.fields), c.rows, c.matchAction);
    EXPECT_EQ(Log(), QString::fromUtf8(c.line));
    EXPECT_EQ(Items(), c.items);
    EXPECT_DOUBLE_EQ(
        Scalar(QStringLiteral("SELECT SUM(d.NutrientValue) FROM BaseFoodNutrientData d JOIN BaseFoodName b ON "
                              "b.NutrientRefNum = d.NutrientRefNum WHERE d.NutrientKey = 0"))
            .toDouble(),
        c.calories);
    // The replaced item leaves no row behind.
    for (const char* table : {"BaseFoodMeasure", "BaseFoodKeyword", "BaseFoodUserCode"})
      EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE PrimaryKey NOT IN (SELECT PrimaryKey FROM "
                                     "BaseFoodName)")
                          .arg(QLatin1String(table))),
                0)
          << table;
  }
}

// The words new to a run wait with its unit's rows: a word is stored once whatever the case of
// its spellings, under its first one; a word stored before the run keeps its key; a word beyond
// ASCII is looked up in the dictionary as before, after the words waiting.
TEST_P(ImportRunTest, TheWordsOfAUnitAreStoredOnceAndStoredWordsKeepTheirKeys) {
  RunImport(IngredientCreate, QStringLiteral("10003,10000,1001"), "W0,Stored word,100\n");
  ASSERT_FALSE(hadErrors) << Log().toStdString();
  const int stored = Count(QStringLiteral("SELECT KeywordKey FROM UKeywordInfo WHERE Name = 'Stored'"));
  ASSERT_GT(stored, 0);
  RunImport(IngredientCreate, QStringLiteral("10003,10000,1001"),
            QStringLiteral("W1,Apple pie,100\nW2,apple tart,100\nW3,STORED Cr\u00e8me,100\nW4,Cr\u00c8ME APPLE,100\n")
                .toUtf8());
  ASSERT_FALSE(hadErrors) << Log().toStdString();
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM (SELECT ci(Name) FROM UKeywordInfo GROUP BY ci(Name) HAVING "
                                 "COUNT(*) > 1) AS Repeated")),
            0);
  EXPECT_EQ(Scalar(QStringLiteral("SELECT Name FROM UKeywordInfo WHERE ci(Name) = 'apple'")),
            QVariant(QStringLiteral("Apple")));
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM BaseFoodKeyword WHERE KeywordKey NOT IN (SELECT KeywordKey "
                                 "FROM UKeywordInfo)")),
            0);
  // "STORED" takes the stored word's key; "Cr\u00e8me" and "Cr\u00c8ME" one key between them.
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM BaseFoodKeyword WHERE KeywordKey = ?"), {stored}), 2);
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(DISTINCT k.KeywordKey) FROM BaseFoodKeyword k JOIN BaseFoodUserCode u "
                                 "ON u.PrimaryKey = k.PrimaryKey WHERE u.UserCode IN ('W3', 'W4') AND k.Priority = 0 "
                                 "AND k.KeywordKey <> ?"),
                  {stored}),
            2);
}

TEST_P(ImportRunTest, ANewProductNameBecomesAProduct) {
  RunImport(IngredientCreate, QStringLiteral("10000,10011,1001"), "Oat flour,\"Mill & Sons\",100\n");
  EXPECT_FALSE(hadErrors) << Log().toStdString();
  const int product = Count(QStringLiteral("SELECT ProductKey FROM ProductCode WHERE ProductName = ?"),
                            {QStringLiteral("Mill & Sons")});
  EXPECT_GT(product, 0);
  EXPECT_EQ(Count(QStringLiteral("SELECT ProductKey FROM BaseFoodName WHERE Description = 'Oat flour'")), product);
}

TEST_P(ImportRunTest, OtherUsersStopAnUnattendedImportUnlessTheyAreIgnored) {
  // A session of another program on the database (SQLite has no sessions to count).
  const daxLayer::ConnectionPtr other = Connect();
  if (IsPostgres()) daxLayer::ExecuteSQLnoResults(other, QStringLiteral("SET application_name = 'another program'"));
  RunImport(IngredientCreate, QStringLiteral("10000,1001"), "One,100\n");
  const QString users = QStringLiteral(
      "There is currently 1 user in the database.  If they are modifying the records being imported, this could cause "
      "data errors.  It is recommended that you have other users log out of the database before completing the "
      "import.\n\r\n");
  if (IsPostgres()) {
    EXPECT_EQ(Log(), users + QStringLiteral("Aborting import.\r\n"));
    EXPECT_EQ(Items(), 0);
  } else {
    EXPECT_EQ(Log(), QString());
    EXPECT_EQ(Items(), 1);
  }
  scoped.host.IgnoreUsers = true;
  RunImport(IngredientCreate, QStringLiteral("10000,1001"), "Two,100\n");
  EXPECT_EQ(Log(), IsPostgres() ? users : QString());
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM BaseFoodName WHERE Description = 'Two'")), 1);
}

TEST_P(ImportRunTest, AnInteractiveRunSaysItSucceededOnlyWithoutErrorLines) {
  platform::HeadlessPromptService prompts(nullptr);
  platform::ScopedPromptService scope(&prompts);
  RecordingProgress shown;
  RunImport(IngredientCreate, QStringLiteral("10000,10003,1001"), "Flour,F1,100\nSugar,S1,100\n", MatchAlwaysReplace,
            &shown);
  ASSERT_EQ(prompts.Shown().size(), 1u);
  EXPECT_EQ(prompts.Shown()[0].text, QStringLiteral("Import completed successfully."));
  EXPECT_EQ(shown.texts, QStringList({"Flour", "Flour", "Sugar", "Sugar"}));

  // A skipped item is a line of the log: the other item is committed, but no success is shown.
  prompts.ClearShown();
  RunImport(IngredientCreate, QStringLiteral("10000,10003,1001"), "Flour,F1,100\nSalt,S2,100\n", MatchLeaveUnchanged,
            &shown);
  EXPECT_TRUE(prompts.Shown().empty());
  EXPECT_EQ(Items(), 3);
}

TEST_P(ImportRunTest, CancellingRollsBackEveryItem) {
  CancellingProgress cancel;
  RunImport(IngredientCreate, QStringLiteral("10000,1001"), "One,100\nTwo,100\n", MatchAlwaysReplace, &cancel);
  EXPECT_EQ(cancel.steps, 1);
  EXPECT_EQ(Items(), 0);
  EXPECT_TRUE(
      Log().endsWith(QStringLiteral("The import was cancelled and rolled back: nothing of it was imported.\r\n")))
      << Log().toStdString();
}

TEST_P(ImportRunTest, RecipeRowsBuildRecipesAndKeepTheirNutrientsPer100g) {
  CreateExamples();
  // Per 100 g in the file, stored as they are, whatever one serving weighs (250 g). A row of an
  // asterisk item is left out.
  RunImport(RecipeCreate, QStringLiteral("10000,10003,11000,11001,0,12006,12002,12003,12000"),
            "Oat bowl,EX-BOWL,250,g,10,EX-OATS,1,cup,Oats\n"
            "Oat bowl,EX-BOWL,250,g,10,EX-MILK,1,cup,Milk\n"
            "Oat bowl,EX-BOWL,250,g,10,EX-HONEY,1,tbsp,\"*Honey\"\n");
  EXPECT_FALSE(hadErrors) << Log().toStdString();
  const int bowl = KeyOf(QStringLiteral("EX-BOWL"));
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM RecipeItem WHERE RecipeKey = ?"), {bowl}), 2);
  EXPECT_DOUBLE_EQ(Nutrient(bowl, 0), 10.0);

  // A recipe whose item names no food fails the whole run.
  const int items = Items();
  RunImport(RecipeCreate, QStringLiteral("10000,10003,12006,12002,12003"),
            "Good,EX-GOOD,EX-OATS,1,cup\nBad,EX-BAD,EX-NOTHING,1,cup\n");
  EXPECT_TRUE(hadErrors);
  EXPECT_TRUE(Log().endsWith(
      QStringLiteral("Bad: Recipe not imported due to error adding items.\r\n"
                     "The import stopped at the error above and was rolled back: nothing of it was imported.\r\n")))
      << Log().toStdString();
  EXPECT_EQ(Items(), items);

  // A recipe's key naming an ingredient is skipped, the others are imported.
  RunImport(RecipeCreate, QStringLiteral("10000,10003,12006,12002,12003"),
            "Salt,EX-SALT,EX-OATS,1,cup\nGood,EX-GOOD,EX-OATS,1,cup\n");
  EXPECT_EQ(Log(), QStringLiteral("Error: Skipped existing item with key - EX-SALT. Recipe conflicted with an "
                                  "Ingredient with the same key.\r\n"));
  EXPECT_EQ(Items(), items + 1);
}

TEST_P(ImportRunTest, AServingThatWeighsNothingIsRefusedWithALineAndTheItemIsImported) {
  CreateExamples();
  // The serving measure stored for the item: its quantity and gram weight (-1: none).
  const auto serving = [&](int key) {
    auto rs = daxLayer::QueryRecordset(
        conn, QStringLiteral("SELECT Quantity, Weight FROM BaseFoodMeasure WHERE PrimaryKey = ? AND MeasureKey = 31"),
        {key});
    return rs && !rs->IsEOF() ? QStringLiteral("%1 x %2 g").arg(rs->Value(0).toDouble()).arg(rs->Value(1).toDouble())
                              : QStringLiteral("none");
  };
  // The table every import of recipes runs (support/ServingSpellings.h), then a weight in ounces.
  struct Case {
    QByteArray name;
    QByteArray code;
    QByteArray quantity;
    QByteArray measure;
    const char* stored;
    QString line;
  };
  const QString refused = QStringLiteral(
      "%1 error:  Serving Size \"%2\" refused: a serving must weigh more than 0 g. The item is "
      "imported without it.\r\n");
  std::vector<Case> cases;
  int code = 0;
  for (const testsupport::ServingSpelling& spelling : testsupport::kServingSpellings) {
    if (!spelling.delimitedQuantity) continue;
    cases.push_back(
        {spelling.recipe, "EX-BOWL" + QByteArray::number(++code), spelling.delimitedQuantity, spelling.delimitedMeasure,
         spelling.stored,
         !spelling.refused ? QString()
         : spelling.noNumber
             ? QStringLiteral("%1 warning:  Serving Size \"%2\" is not a number of 0 or more; the item has no value "
                              "for it.\r\n")
                   .arg(QLatin1String(spelling.recipe), QLatin1String(spelling.refused))
         : spelling.countRefused ? QStringLiteral("%1 error:  Serving Size \"%2\"%3\r\n")
                                       .arg(QLatin1String(spelling.recipe), QLatin1String(spelling.refused),
                                            QLatin1String(testsupport::kCountRefused))
                                 : refused.arg(QLatin1String(spelling.recipe), QLatin1String(spelling.refused))});
  }
  cases.push_back({"Pea bowl", "EX-BOWL" + QByteArray::number(++code), "-5", "oz", "1 x -1 g",
                   refused.arg(QStringLiteral("Pea bowl"), QStringLiteral("-5 oz"))});
  // A fraction of nothing weighs nothing as well: it is a number, and is not said to be none.
  cases.push_back({"Fig bowl", "EX-BOWL" + QByteArray::number(++code), "0/4", "g", "1 x -1 g",
                   refused.arg(QStringLiteral("Fig bowl"), QStringLiteral("0/4 g"))});
  for (const Case& c : cases) {
    SCOPED_TRACE((c.quantity + " " + c.measure).toStdString());
    // Two rows of one recipe: the line is written once, after the recipe's name is known.
    const QByteArray row = c.name + "," + c.code + "," + c.quantity + "," + c.measure + ",EX-OATS,1,cup\n";
    RunImport(RecipeCreate, QStringLiteral("10000,10003,11000,11001,12006,12002,12003"), row + row);
    EXPECT_EQ(Log(), c.line);
    const int bowl = KeyOf(QString::fromLatin1(c.code));
    ASSERT_GT(bowl, 0);
    EXPECT_EQ(serving(bowl), QString::fromLatin1(c.stored));
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM RecipeItem WHERE RecipeKey = ?"), {bowl}), 2);
  }
  // An ingredient alike; an update keeps the serving it had.
  RunImport(IngredientCreate, QStringLiteral("10000,10003,1001,11000,11001"), "Grits,EX-GRITS,100,40,g\n");
  ASSERT_EQ(Log(), QString());
  RunImport(IngredientUpdate, QStringLiteral("10003,11000,11001"), "EX-GRITS,0,g\n");
  EXPECT_EQ(Log(), QStringLiteral("Grits error:  Serving Size \"0 g\" refused: a serving must weigh more than 0 g. The "
                                  "item is imported without it.\r\n"));
  EXPECT_EQ(serving(KeyOf(QStringLiteral("EX-GRITS"))), QStringLiteral("1 x 40 g"));
  // A recipe's update to a count of none, below none or of no number keeps the count it had, with
  // one line.
  const std::pair<const char*, QString> updates[] = {
      {"0", QStringLiteral("Rice bowl error:  Serving Size \"0 servings\"%1\r\n")
                .arg(QLatin1String(testsupport::kCountRefused))},
      {"-2", QStringLiteral("Rice bowl error:  Serving Size \"-2 servings\"%1\r\n")
                 .arg(QLatin1String(testsupport::kCountRefused))},
      {"x", QStringLiteral("Rice bowl warning:  Serving Size \"x\" is not a number of 0 or more; the item has no value "
                           "for it.\r\n")},
  };
  for (const auto& [count, line] : updates) {
    SCOPED_TRACE(count);
    RunImport(RecipeUpdate, QStringLiteral("10003,11000,11001"), "EX-BOWL2," + QByteArray(count) + ",Serving\n");
    EXPECT_EQ(Log(), line);
    EXPECT_EQ(serving(KeyOf(QStringLiteral("EX-BOWL2"))), QStringLiteral("4 x -1 g"));
  }
  // Beside a recipe of its own count, a count below none refuses its own and imports both.
  RunImport(RecipeCreate, QStringLiteral("10000,10003,11000,11001,12006,12002,12003"),
            "Teff bowl,EX-TEFF,-2,Serving,EX-OATS,1,cup\nSpelt bowl,EX-SPELT,2,Serving,EX-OATS,1,cup\n");
  EXPECT_EQ(Log(), QStringLiteral("Teff bowl error:  Serving Size \"-2 servings\"%1\r\n")
                       .arg(QLatin1String(testsupport::kCountRefused)));
  EXPECT_EQ(serving(KeyOf(QStringLiteral("EX-TEFF"))), QStringLiteral("1 x -1 g"));
  EXPECT_EQ(serving(KeyOf(QStringLiteral("EX-SPELT"))), QStringLiteral("2 x -1 g"));
}

TEST_P(ImportRunTest, RecipeUpdateReplacesTheItemsOnlyWhenTheFileNamesThem) {
  CreateExamples();
  RunExample("recipes-create.vdp", kExamples + QStringLiteral("recipes.txt"));
  const int porridge = KeyOf(QStringLiteral("EX-PORRIDGE"));
  RunImport(RecipeUpdate, QStringLiteral("10003,11024"), "EX-PORRIDGE,5 min\n");
  EXPECT_FALSE(hadErrors) << Log().toStdString();
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM RecipeItem WHERE RecipeKey = ?"), {porridge}), 6);

  RunImport(RecipeUpdate, QStringLiteral("10003,12006,12002,12003"),
            "EX-PORRIDGE,EX-OATS,1,cup\nEX-PORRIDGE,EX-MILK,1,cup\n");
  EXPECT_FALSE(hadErrors) << Log().toStdString();
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM RecipeItem WHERE RecipeKey = ?"), {porridge}), 2);
}

TEST_P(ImportRunTest, InTheProgramNewItemsAreSetUpAsTheUsersNewItems) {
  // The program's host: new items come from the application, with the user's defaults.
  CVardolinApp app;
  auto preferences = std::make_unique<CVDPreferences>();
  preferences->SetDefaultNewGroups(ObjIngredient, CLongVector(QStringLiteral("13")));
  preferences->SetDefaultNewGroups(ObjRecipe, CLongVector(QStringLiteral("12")));
  preferences->DefaultRecipeAllergenListString = QStringLiteral("401");
  app.SetPreferences(std::move(preferences));
  app.SetCommandLineRun(true);
  CPersist::RegisterOwnerProcedures();
  RegisterPersonObjectTypes();
  RegisterLabelObjectTypes();
  ASSERT_TRUE(app.ConnectWithConnectionString(Settings().ToText(), false));
  importexport::AppDocumentHost host(app);
  importexport::SetDocumentHost(&host);
  CreateExamples();
  RunExample("recipes-create.vdp", kExamples + QStringLiteral("recipes.txt"));
  importexport::SetDocumentHost(&scoped.host);
  EXPECT_FALSE(hadErrors) << Log().toStdString();

  const auto groups = [&](int key) {
    QStringList keys;
    auto rs = daxLayer::QueryRecordset(
        conn, QStringLiteral("SELECT GroupKey FROM BaseFoodGroup WHERE PrimaryKey = ? ORDER BY GroupKey"), {key});
    for (; rs && !rs->IsEOF(); rs->MoveNext()) keys << rs->Value(0).toString();
    return keys.join(QLatin1Char(','));
  };
  const int owner = app.GetOwnerId(conn, false);
  ASSERT_GT(owner, 0);
  const int butter = KeyOf(QStringLiteral("EX-BUTTER"));
  EXPECT_EQ(Count(QStringLiteral("SELECT OwnerId FROM BaseFoodName WHERE PrimaryKey = ?"), {butter}), owner);
  // Every allergen group is on for a new ingredient: none is stored.
  EXPECT_EQ(groups(butter), QStringLiteral("13"));
  // A new recipe has the listed allergen groups on, the others off (stored inverted), and the
  // label set-up of the preferences.
  const int bread = KeyOf(QStringLiteral("EX-BANANABREAD"));
  EXPECT_EQ(groups(bread), QStringLiteral("12,402,403,404,405,406,407,408"));
  EXPECT_GT(Count(QStringLiteral("SELECT COUNT(*) FROM LabelPageLayout WHERE PrimaryKey = ?"), {bread}), 0);
}

// Item security that counts how often its switch is read, and the reads made inside a run
// whose answers about the user are kept for the run.
class SwitchCountingSecurity : public CDatabaseUserSecurity {
 public:
  bool GetSecurityEnabled(const daxLayer::ConnectionPtr& c, bool& enabled, QString& errorText) override {
    ++reads;
    if (CUserRunScope::Current()) ++readsInUserRun;
    return CDatabaseUserSecurity::GetSecurityEnabled(c, enabled, errorText);
  }
  int reads = 0;
  int readsInUserRun = 0;
};

TEST_P(ImportRunTest, TheUsersOwnerAndRightsAreReadOncePerRunAndForgottenAfterIt) {
  CVardolinApp app;
  app.SetPreferences(std::make_unique<CVDPreferences>());
  app.SetCommandLineRun(true);
  auto security = std::make_unique<SwitchCountingSecurity>();
  SwitchCountingSecurity* counting = security.get();
  app.SetUserSecurity(std::move(security));
  CPersist::RegisterOwnerProcedures();
  ASSERT_TRUE(app.ConnectWithConnectionString(Settings().ToText(), false));
  importexport::AppDocumentHost host(app);
  importexport::SetDocumentHost(&host);
  const QString fields = QStringLiteral("10000,10003,1001,60");
  RunImport(IngredientCreate, fields, "One,R-1,100,1\nTwo,R-2,100,2\nThree,R-3,100,3\n");
  EXPECT_FALSE(hadErrors) << Log().toStdString();
  EXPECT_EQ(counting->reads, 1);
  EXPECT_EQ(counting->readsInUserRun, 1);
  EXPECT_EQ(CUserRunScope::Current(), nullptr);
  const int owner = app.GetOwnerId(conn, false);
  ASSERT_GT(owner, 0);
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM BaseFoodName WHERE OwnerId = ?"), {owner}), 3);
  // The next run reads them again: a change between runs is seen.
  RunImport(IngredientCreate, fields, "Four,R-4,100,4\nFive,R-5,100,5\n");
  importexport::SetDocumentHost(&scoped.host);
  EXPECT_FALSE(hadErrors) << Log().toStdString();
  EXPECT_EQ(counting->reads, 2);
  EXPECT_EQ(counting->readsInUserRun, 2);
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM BaseFoodName WHERE OwnerId = ?"), {owner}), 5);
}

// Keys of the primary-key column are read in 64 bits: one no item can have is an error line and
// never cut to 2,147,483,647, where later rows would overwrite earlier ones; a key of a person
// leaves the person a person.
TEST_P(ImportRunTest, KeysOutOfRangeOrOfAnotherTypeChangeNothing) {
  auto person = testsupport::PersonBuilder(2500001)
                    .Names("Ann", "Lee")
                    .Profile(testsupport::MakeProfile(30, 1, 60, 165))
                    .IntakeDay(testsupport::Utc(2011, 5, 14))
                    .Build();
  QString error;
  ASSERT_EQ(person->SaveToDB(conn, error), 0) << error.toStdString();
  RunImport(IngredientCreate, QStringLiteral("10000,10001,1001,60"), "Kept,2999001,100,1\n");
  ASSERT_FALSE(hadErrors) << Log().toStdString();
  const int items = Items();
  const QString range = QStringLiteral(" is outside the range of keys (1 to 2147483647).\r\n");
  const struct {
    const char* key;
    QString logged;
  } cases[] = {
      {"2147483648", QStringLiteral("Error: Skipped item with key - 2147483648. The key 2147483648") + range},
      {"9223372036854775807",
       QStringLiteral("Error: Skipped item with key - 9223372036854775807. The key 9223372036854775807") + range},
      {"99999999999999999999",
       QStringLiteral("Error: Skipped item with key - 99999999999999999999. The key 99999999999999999999") + range},
      {"0", QStringLiteral("Error: Skipped item with key - 0. The key 0") + range},
      {"0.000", QStringLiteral("Error: Skipped item with key - 0.000. The key 0.000") + range},
      {"2500001", QStringLiteral("Error: Skipped existing item with key - 2500001. The key belongs to an item of "
                                 "another type, which an import never changes.\r\n")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key);
    const QByteArray row = QByteArray("Taken,") + c.key + ",100,5\n";
    // "Leave existing items unchanged" and "always replace" alike.
    for (const int matchAction : {MatchLeaveUnchanged, MatchAlwaysReplace}) {
      RunImport(IngredientCreate, QStringLiteral("10000,10001,1001,60"), row, matchAction);
      EXPECT_TRUE(hadErrors);
      EXPECT_EQ(Log(), c.logged);
      EXPECT_EQ(Items(), items);
    }
    // An update by such a key fails the run, the item untouched.
    RunImport(IngredientUpdate, QStringLiteral("10001,60"), QByteArray(c.key) + ",7\n");
    EXPECT_TRUE(hadErrors);
    EXPECT_TRUE(Log().startsWith(QStringLiteral("Error: "))) << Log().toStdString();
  }
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM BaseFoodName WHERE PrimaryKey = 2147483647")), 0);
  EXPECT_EQ(Count(QStringLiteral("SELECT Type FROM BaseFoodName WHERE PrimaryKey = 2500001")), 3);
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM BaseFoodName WHERE Description = 'Taken'")), 0);
  EXPECT_DOUBLE_EQ(Nutrient(2999001, 60), 1.0);
  // Two rows of keys beyond the range never become one item.
  RunImport(IngredientCreate, QStringLiteral("10000,10001,1001,60"), "A,2147483648,100,1\nB,2147483649,100,2\n");
  EXPECT_EQ(Items(), items);
}

// The spellings that files give keys past the largest (support/KeySpellings.h), beside an item
// at the largest key: every create and update by such a key is refused with the range line,
// whatever the match action; the stored item keeps its name and values, and nothing is made
// under a new key. A key written with a fraction inside the range names the item its digits do.
TEST_P(ImportRunTest, KeySpellingsBeyondTheRangeNeverReachTheLargestKey) {
  RunImport(IngredientCreate, QStringLiteral("10000,10001,1001,60"), "Top,2147483647,100,1\n");
  ASSERT_FALSE(hadErrors) << Log().toStdString();
  const int items = Items();
  const QString range = QStringLiteral(" is outside the range of keys (1 to 2147483647).\r\n");
  for (const testsupport::KeySpelling& key : testsupport::kKeysBeyondTheRange) {
    SCOPED_TRACE(key.delimited);
    const QString named = QString::fromUtf8(key.named);
    for (const int operation : {IngredientCreate, RecipeCreate})
      for (const int matchAction : {MatchLeaveUnchanged, MatchAlwaysReplace}) {
        RunImport(operation, QStringLiteral("10000,10001,1001,60"), QByteArray("Taken,") + key.delimited + ",100,5\n",
                  matchAction);
        EXPECT_TRUE(hadErrors);
        EXPECT_EQ(Log(), QStringLiteral("Error: Skipped item with key - %1. The key %1").arg(named) + range);
      }
    for (const int operation : {IngredientUpdate, RecipeUpdate}) {
      RunImport(operation, QStringLiteral("10001,60"), QByteArray(key.delimited) + ",7\n");
      EXPECT_TRUE(hadErrors);
      EXPECT_TRUE(Log().contains(QStringLiteral("The key %1").arg(named) + range)) << Log().toStdString();
    }
    EXPECT_EQ(Items(), items);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT Description FROM BaseFoodName WHERE PrimaryKey = 2147483647")).toString(),
              QStringLiteral("Top"));
    EXPECT_DOUBLE_EQ(Nutrient(2147483647, 60), 1.0);
  }
  // In the range, the fraction and the qualifiers are the file's spelling of the key.
  RunImport(IngredientUpdate, QStringLiteral("10001,60"), "\"2147483647.0\",3\n");
  EXPECT_FALSE(hadErrors) << Log().toStdString();
  EXPECT_DOUBLE_EQ(Nutrient(2147483647, 60), 3.0);
  RunImport(IngredientCreate, QStringLiteral("10000,10001,1001,60"), "Again,2147483647.0,100,4\n", MatchLeaveUnchanged);
  EXPECT_EQ(Log(), QStringLiteral("Warning: Skipped existing item with key - 2147483647.0.\r\n"));
  EXPECT_DOUBLE_EQ(Nutrient(2147483647, 60), 3.0);
  EXPECT_EQ(Items(), items);
}

// Every spelling of a user code that a stored item holds (support/KeySpellings.h) is that item's
// code: a row keyed by it finds the item (an update changes it, a create leaves it or replaces it
// as the match action says), and a new item of a key of its own is made without the code, with
// the line that says so, and the run goes on; never the database's refusal of a code held twice,
// which rolled back the whole run. The Greek code's spellings are one code on both backends.
TEST_P(ImportRunTest, EverySpellingOfAHeldUserCodeIsThatCode) {
  const QString cleared = QStringLiteral(
      "Warning: The user code '%1' is already in use. Clearing user code to "
      "continue: the item with key: %2 was created without it.\r\n");
  int key = 2999100;
  for (const testsupport::HeldUserCode& table : testsupport::kHeldUserCodes) {
    SCOPED_TRACE(table.held);
    RunImport(IngredientCreate, QStringLiteral("10001,10000,10003,1001,0"),
              QByteArray::number(table.holder) + ",Holder," + table.held + ",100,1\n");
    ASSERT_FALSE(hadErrors) << Log().toStdString();
    const auto holderCode = [&] {
      return Scalar(QStringLiteral("SELECT UserCode FROM BaseFoodUserCode WHERE PrimaryKey = ?"), {table.holder})
          .toString();
    };
    for (const testsupport::UserCodeSpelling& code : table.spellings) {
      SCOPED_TRACE(code.delimited);
      const QByteArray spelled(code.delimited);
      // As written: a mark at the start of a named text is part of what the line says.
      const QString named = QStringDecoder(QStringConverter::Utf8, QStringConverter::Flag::ConvertInitialBom)
                                .decode(QByteArrayView(code.named));
      const int items = Items();
      key += 2;
      RunImport(IngredientCreate, QStringLiteral("10001,10000,10003,1001,0"),
                QByteArray::number(key) + ",Newer," + spelled + ",100,2\n" + QByteArray::number(key + 1) + ",After,B" +
                    QByteArray::number(key) + ",100,3\n");
      EXPECT_EQ(Log(), cleared.arg(named).arg(key));
      EXPECT_EQ(Items(), items + 2);
      // The holder's code, as the updates below spell it.
      EXPECT_EQ(holderCode().toUpper(), QString::fromUtf8(table.held));
      EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM BaseFoodUserCode WHERE PrimaryKey = ?"), {key}), 0);
      EXPECT_DOUBLE_EQ(Nutrient(key, 0), 2.0);
      EXPECT_DOUBLE_EQ(Nutrient(key + 1, 0), 3.0);

      RunImport(IngredientUpdate, QStringLiteral("10003,60"), spelled + ",7\n");
      EXPECT_FALSE(hadErrors) << Log().toStdString();
      EXPECT_DOUBLE_EQ(Nutrient(table.holder, 60), 7.0);
      RunImport(IngredientCreate, QStringLiteral("10003,10000,1001,0"), spelled + ",Again,100,5\n",
                MatchLeaveUnchanged);
      EXPECT_EQ(Log(), QStringLiteral("Warning: Skipped existing item with key - %1.\r\n").arg(named));
      EXPECT_DOUBLE_EQ(Nutrient(table.holder, 0), 1.0);
      EXPECT_EQ(Items(), items + 2);
    }
  }
  // Replaced under its key; the newer item's code is stored without its blanks.
  const int items = Items();
  RunImport(IngredientCreate, QStringLiteral("10003,10000,1001,0"), "\" aA \",Again,100,5\n");
  EXPECT_EQ(Log(), QString());
  EXPECT_EQ(Items(), items);
  EXPECT_DOUBLE_EQ(Nutrient(2999001, 0), 5.0);
  EXPECT_EQ(Scalar(QStringLiteral("SELECT UserCode FROM BaseFoodUserCode WHERE PrimaryKey = 2999001")).toString(),
            QStringLiteral("aA"));
}

// Every spelling of a name that a stored item holds (support/KeySpellings.h) is that name, on both
// backends: a row keyed by it finds the item (an update changes it, a create leaves it or replaces
// it under its key), never a second item of the name. A name with a tab after it is the name
// without it, as the item stores it and the lookup reads it; it was refused after the lookup had
// found the item, which rolled back the whole run.
TEST_P(ImportRunTest, EverySpellingOfAHeldNameIsThatName) {
  RunImport(IngredientCreate, QStringLiteral("10001,10000,1001,0"),
            QByteArray("2999001,") + testsupport::kHeldGreekName + ",100,1\n");
  ASSERT_FALSE(hadErrors) << Log().toStdString();
  const int items = Items();
  int value = 1;
  for (const testsupport::NameSpelling& name : testsupport::kHeldGreekNameSpellings) {
    SCOPED_TRACE(name.delimited);
    const QByteArray spelled(name.delimited);
    const QString named = QString::fromUtf8(name.named);
    RunImport(IngredientUpdate, QStringLiteral("10000,60"), spelled + ",7\n");
    EXPECT_FALSE(hadErrors) << Log().toStdString();
    EXPECT_DOUBLE_EQ(Nutrient(2999001, 60), 7.0);
    RunImport(IngredientCreate, QStringLiteral("10000,1001,0"), spelled + ",100,0\n", MatchLeaveUnchanged);
    EXPECT_EQ(Log(), QStringLiteral("Warning: Skipped existing item with key - %1.\r\n").arg(named));
    EXPECT_DOUBLE_EQ(Nutrient(2999001, 0), value);
    RunImport(IngredientCreate, QStringLiteral("10000,1001,0"),
              spelled + "," + "100," + QByteArray::number(++value) + "\n");
    EXPECT_FALSE(hadErrors) << Log().toStdString();
    EXPECT_EQ(Log(), QString());
    EXPECT_EQ(Items(), items);
    EXPECT_DOUBLE_EQ(Nutrient(2999001, 0), value);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT Description FROM BaseFoodName WHERE PrimaryKey = 2999001")).toString(),
              named.trimmed());
  }
}

// A nutrient column whose text is no number (support/KeySpellings.h) is not read: a new item has
// no value for the nutrient, an updated one keeps the value it had, and the run names the item, the field and the
// text in one warning for each field of each item, keeping its status: sources write a missing
// value so, and a scheduled run must not fail for it.
TEST_P(ImportRunTest, ANutrientTextThatIsNoNumberIsNamedOnceAndReplacesNoValue) {
  CreateExamples();
  const QString line =
      QStringLiteral("%1 warning:  %2 \"%3\" is not a number of 0 or more; the item has no value for it.\r\n");
  for (const char* text : testsupport::kNutrientTextsNoNumber) {
    SCOPED_TRACE(text);
    const QByteArray spelled(text);
    // Two rows of one item, each with the text.
    RunImport(IngredientCreate, QStringLiteral("10003,10000,1001,0,60"),
              "N1,Apple,100," + spelled + ",5\nN1,Apple,100," + spelled + ",5\nN2,Pear,100,2,6\n");
    EXPECT_FALSE(hadErrors);
    EXPECT_EQ(Log(), line.arg(QStringLiteral("Apple"), QStringLiteral("Calories"), QLatin1String(text)));
    EXPECT_DOUBLE_EQ(Nutrient(KeyOf(QStringLiteral("N1")), 0), -1.0);
    EXPECT_DOUBLE_EQ(Nutrient(KeyOf(QStringLiteral("N1")), 60), 5.0);
    EXPECT_DOUBLE_EQ(Nutrient(KeyOf(QStringLiteral("N2")), 0), 2.0);
    // An update keeps the value the item had: a text that does not read replaces nothing.
    RunImport(IngredientUpdate, QStringLiteral("10003,60"), "N2," + spelled + "\n");
    EXPECT_FALSE(hadErrors);
    EXPECT_EQ(Log(), line.arg(QStringLiteral("Pear"), QStringLiteral("Sodium"), QLatin1String(text))
                         .replace(QStringLiteral("the item has no value for it"),
                                  QStringLiteral("the item keeps the value it had")));
    EXPECT_DOUBLE_EQ(Nutrient(KeyOf(QStringLiteral("N2")), 60), 6.0);
    // A recipe's value, which a number would scale to its serving.
    RunImport(
        RecipeCreate, QStringLiteral("10000,10003,11000,11001,0,12006,12002,12003"),
        "Oat bowl,EX-BOWL,250,g," + spelled + ",EX-OATS,1,cup\nOat bowl,EX-BOWL,250,g," + spelled + ",EX-MILK,1,cup\n");
    EXPECT_FALSE(hadErrors);
    EXPECT_EQ(Log(), line.arg(QStringLiteral("Oat bowl"), QStringLiteral("Calories"), QLatin1String(text)));
    EXPECT_DOUBLE_EQ(Nutrient(KeyOf(QStringLiteral("EX-BOWL")), 0), -1.0);
  }
}

// A key column that the conversion cannot read names no stored item: the row is made under a
// new key, and its line says why and what became of it.
TEST_P(ImportRunTest, AKeyThatIsNoWholeNumberSaysTheItemGetsANewKey) {
  // A key with a sign names no item either, as every number reader refuses a sign, nor one with
  // a fraction, in another base or whose comma may part thousands: the item stored under its
  // digits stays as it is.
  RunImport(IngredientCreate, QStringLiteral("10000,10001,1001,0"), "Kept,2999001,100,1\n");
  ASSERT_FALSE(hadErrors) << Log().toStdString();
  for (const char* key : {"abc", "e0", "+2999001", "-0", "-1", "0x10", "2999001.7", "\"2,999\""}) {
    SCOPED_TRACE(key);
    const int items = Items();
    RunImport(IngredientCreate, QStringLiteral("10000,10001,1001,0"), QByteArray("Apple,") + key + ",100,2\n");
    // A whole number with a sign is no key, and is said as such.
    const bool signedWhole = std::string(key) == "-0" || std::string(key) == "-1";
    EXPECT_EQ(Log(), QStringLiteral("Apple error:  Key %1 %2; the item gets a new key.\r\n")
                         .arg(QString::fromLatin1(key).remove(QLatin1Char('"')),
                              signedWhole ? QStringLiteral("is no key: keys are 1 to 2147483647")
                                          : QStringLiteral("is not a whole number")));
    EXPECT_EQ(Items(), items + 1);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT Description FROM BaseFoodName WHERE PrimaryKey = 2999001")).toString(),
              QStringLiteral("Kept"));
    EXPECT_DOUBLE_EQ(Nutrient(2999001, 0), 1.0);
  }
}

// A tab inside a name refuses the name (a name holds no tab), which leaves the new item without
// one: its save fails, and the whole Create is rolled back, with the reason that names the tab.
// The reason said "Name string is empty" of a row whose name was there.
// A NUL ends a text where the program or the database takes it as one: a user code
// "EX-BUTTER<NUL>-OTHER" was looked up, and an Update applied, as EX-BUTTER; a name "Kale<NUL>chips;
// contains peanuts" stored as "Kale"; a recipe line coded "EX-FLOUR<NUL>ZZZ" became flour. A row
// holding one is refused with a line naming the NUL and the field, its item not imported, and no
// other item matched or changed; the other items of the file are. A file saved as UTF-16 without its
// byte-order mark brings a NUL in every row.
TEST_P(ImportRunTest, ANulInAFieldRefusesItsItemAndChangesNoOther) {
  CreateExamples();
  const int butter = KeyOf(QStringLiteral("EX-BUTTER"));
  const double sodium = Nutrient(butter, 60);
  ASSERT_GT(sodium, 1.0);
  const int items = Items();
  RunImport(IngredientUpdate, QStringLiteral("10003,60"), QByteArray("EX-BUTTER\0-OTHER,1\nEX-SUGAR,2\n", 30));
  EXPECT_TRUE(hadErrors);
  EXPECT_EQ(Log(), QStringLiteral("Error: \"EX-BUTTER<NUL>-OTHER,1\"    The field User Code holds a NUL character "
                                  "(U+0000), which would end its text there; the item with key - "
                                  "EX-BUTTER<NUL>-OTHER is not imported.\r\n"));
  EXPECT_DOUBLE_EQ(Nutrient(butter, 60), sodium);
  EXPECT_DOUBLE_EQ(Nutrient(KeyOf(QStringLiteral("EX-SUGAR")), 60), 2.0);

  RunImport(IngredientCreate, QStringLiteral("10000,10003,1001,0"),
            QByteArray("\"Kale\0chips; contains peanuts\",EX-KALE,100,50\nPear,EX-PEAR,100,57\n", 66));
  EXPECT_TRUE(hadErrors);
  EXPECT_TRUE(Log().contains(QStringLiteral("The field Name holds a NUL character (U+0000)"))) << Log().toStdString();
  EXPECT_EQ(KeyOf(QStringLiteral("EX-KALE")), 0);
  EXPECT_EQ(Items(), items + 1);
  EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM BaseFoodName WHERE Description = 'Kale'")).toInt(), 0);

  // A recipe whose line names its food with a NUL: the whole recipe is refused, whichever of its
  // rows holds it.
  RunImport(RecipeCreate, QStringLiteral("10000,10003,11000,11001,12006,12002,12003"),
            QByteArray("Flat bread,EX-FLAT,60,g,EX-SUGAR,1,cup\nFlat bread,EX-FLAT,60,g,EX-FLOUR\0ZZZ,2,cup\n", 82));
  EXPECT_TRUE(hadErrors);
  EXPECT_TRUE(Log().contains(QStringLiteral("The field Item User Code holds a NUL character"))) << Log().toStdString();
  EXPECT_EQ(KeyOf(QStringLiteral("EX-FLAT")), 0);

  // UTF-16 without its mark: a NUL beside every character; the file is refused naming its
  // encoding, and nothing is read as another item.
  QByteArray utf16;
  for (const char c : QByteArray("EX-SALT,7\n")) utf16 += QByteArray(1, c) + QByteArray(1, '\0');
  const double salt = Nutrient(KeyOf(QStringLiteral("EX-SALT")), 60);
  RunImport(IngredientUpdate, QStringLiteral("10003,60"), utf16);
  EXPECT_TRUE(hadErrors);
  EXPECT_TRUE(Log().contains(QStringLiteral("File encoding is UTF-16 LE Unicode without a byte-order mark")))
      << Log().toStdString();
  EXPECT_DOUBLE_EQ(Nutrient(KeyOf(QStringLiteral("EX-SALT")), 60), salt);
}

// A row longer than the most a row may take (its lines joined where a qualified value runs over
// them) refuses the file before any of it is read into rows: a 600 MB line took 5.5 GB of memory
// before its row was judged.
TEST_P(ImportRunTest, ARowLongerThanTheBoundRefusesTheFile) {
  const int items = Items();
  const QByteArray longText(CVardolinFile::kMaxRowBytes, 'x');
  for (const QByteArray& rows :
       {QByteArray("Apple,A-1,100,1\nPear,A-2,100,\"") + longText + "\"\n",
        QByteArray("Apple,A-1,100,1\nPear,A-2,100,\"") + longText.left(100) + "\n" + longText + "\"\n"}) {
    RunImport(IngredientCreate, QStringLiteral("10000,10003,1001,10080"), rows);
    EXPECT_TRUE(hadErrors);
    EXPECT_EQ(Log(), QStringLiteral("Fatal Error - The row at line 2 of the import file is longer than %1 bytes, the "
                                    "most a row may take; nothing was imported.\r\n")
                         .arg(CVardolinFile::kMaxRowBytes));
    EXPECT_EQ(Items(), items);
  }
}

// A name or user code holding U+FFFE, U+FFFF, a mark inside, a character outside the basic plane
// or control characters is stored as the file gives it and found again by it, on both backends:
// a second run by the same code replaces the item, and an update by the code finds it.
TEST_P(ImportRunTest, EveryTextIsStoredAsTheFileGivesItAndFoundByIt) {
  const QStringList texts = testsupport::StoredTexts();
  QByteArray rows;
  for (int i = 0; i < texts.size(); ++i)
    rows += "\"" + texts[i].toUtf8() + "\",\"" + (texts[i] + QString::number(i)).toUtf8() + "\",100,1\n";
  RunImport(IngredientCreate, QStringLiteral("10000,10003,1001,0"), rows);
  ASSERT_FALSE(hadErrors) << Log().toStdString();
  const int items = Items();
  RunImport(IngredientCreate, QStringLiteral("10000,10003,1001,0"), rows);
  EXPECT_FALSE(hadErrors) << Log().toStdString();
  EXPECT_EQ(Items(), items);
  QByteArray updates;
  for (int i = 0; i < texts.size(); ++i) updates += "\"" + (texts[i] + QString::number(i)).toUtf8() + "\",7\n";
  RunImport(IngredientUpdate, QStringLiteral("10003,0"), updates);
  EXPECT_FALSE(hadErrors) << Log().toStdString();
  for (int i = 0; i < texts.size(); ++i) {
    SCOPED_TRACE(i);
    const int key = KeyOf(texts[i] + QString::number(i));
    ASSERT_GT(key, 0);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT Description FROM BaseFoodName WHERE PrimaryKey = ?"), {key}).toString(),
              texts[i]);
    EXPECT_EQ(Scalar(QStringLiteral("SELECT UserCode FROM BaseFoodUserCode WHERE PrimaryKey = ?"), {key}).toString(),
              texts[i] + QString::number(i));
    EXPECT_DOUBLE_EQ(Nutrient(key, 0), 7.0);
  }
}

TEST_P(ImportRunTest, ATabInsideANameIsTheReasonANewItemFailsToSave) {
  CreateExamples();
  const int items = Items();
  const QString reason = QStringLiteral(
      "failed to save for reason: The name \"%1<tab>%2\" holds a tab, which a name cannot contain; the "
      "item has no name.");
  RunImport(IngredientCreate, QStringLiteral("10003,10000,1001,0"), "T-1,Apple\tpie,100,1\n");
  EXPECT_TRUE(hadErrors);
  EXPECT_TRUE(Log().contains(reason.arg(QStringLiteral("Apple"), QStringLiteral("pie")))) << Log().toStdString();
  RunImport(RecipeCreate, QStringLiteral("10000,10003,11000,11001,0,12006,12002,12003"),
            "\"Oat\tbowl\",EX-TAB,250,g,10,EX-OATS,1,cup\n");
  EXPECT_TRUE(hadErrors);
  EXPECT_TRUE(Log().contains(reason.arg(QStringLiteral("Oat"), QStringLiteral("bowl")))) << Log().toStdString();
  EXPECT_FALSE(Log().contains(QLatin1String("empty"))) << Log().toStdString();
  EXPECT_EQ(Items(), items);
}

// Ingredient Create looks up the user codes of the coming items with each item's own (on
// PostgreSQL, codes of plain ASCII only): it looks at the next hundred items, whatever their
// codes, so that the items walked grow with the file. A file whose codes are beyond ASCII was
// walked to its end for each of its items: 10,000 such items took three times the processor time
// of ASCII codes, 100,000 about forty minutes. The items walked are counted, not timed.
TEST_P(ImportRunTest, LookingAheadWalksTheNextHundredItemsWhateverTheirCodes) {
  constexpr int kAhead = 100;
  int made = 0;
  // The items walked by the import of a file of that many items.
  const auto walked = [&](int items, const char* kind) -> qint64 {
    QByteArray bytes;
    for (int i = 0; i < items; ++i) {
      const bool accented = qstrcmp(kind, "accented") == 0 || (qstrcmp(kind, "mixed") == 0 && i % 2);
      const QByteArray code = (accented ? QByteArray("ÉCLAIR-") : QByteArray("B-")) + QByteArray::number(++made);
      bytes += code + ",Item " + code + ",100,1\n";
    }
    CVardolinDoc doc;
    doc.SetOperation(IngredientCreate);
    doc.SetSelectedFields(CLongVector(QStringLiteral("10003,10000,1001,0")));
    doc.SetFieldSeparator(1);
    doc.SetTextDelimiter(6);
    doc.SetErrorLogFile(logPath);
    doc.GetErrorLog().Open();
    CVardolinFile file(QLatin1Char(','), QLatin1Char('"'));
    EXPECT_TRUE(file.OpenImportBytes(bytes, doc.GetSelectedFields(), false, doc.GetErrorLog()));
    const std::unique_ptr<ExportFormatOptions> options =
        BuildExportFormatOptions(QLatin1Char(','), QLatin1Char('"'), false, 0, ExportPanelImage{});
    const int before = Items();
    {
      CUserRunScope userRun;
      daxLayer::CTransaction transaction(conn);
      CImportOperations operations(doc, conn, *options, file, nullptr);
      EXPECT_EQ(operations.Run(IngredientCreate), 0) << Log().toStdString();
      transaction.Commit();
    }
    EXPECT_EQ(Items(), before + items);
    EXPECT_EQ(Log(), QString());
    return file.GetItemsPeeked();
  };
  // An item is looked up once, or twice where it is made outside the unit it was first tried in
  // (a code beyond ASCII is made alone).
  constexpr int kLookups = 2;
  for (const char* kind : {"ASCII", "accented", "mixed"}) {
    SCOPED_TRACE(kind);
    const qint64 once = walked(250, kind);
    const qint64 twice = walked(500, kind);
    EXPECT_LE(once, kLookups * kAhead * 250);
    EXPECT_LE(twice, kLookups * kAhead * 500);
    // The second 250 items walk no more than a hundred items a lookup each: the walk grows with
    // the file, not with its square.
    EXPECT_LE(twice - once, kLookups * kAhead * 250);
    // Only PostgreSQL reads the lookups together.
    if (IsPostgres())
      EXPECT_GT(once, 0);
    else
      EXPECT_EQ(once, 0);
  }
}

// The imports that read numbers (both creates and both updates; nutrient values, the weight of the
// values' basis, the serving, the measures, the cost, a recipe's values scaled to its serving, a
// recipe item's quantity), a row of each, and everything stored of the item of the row's user
// code that a number of the file sets.
class ImportNumbersTest : public ImportRunTest {
 protected:
  struct Import {
    int operation;
    const char* fields;
    const char* row;
    const char* code;
  };
  static constexpr Import kImports[] = {
      {IngredientCreate, "10003,10000,1001,0,60,11000,11001,10050,10045,10055,10065,10070,10060",
       "EX-QUINCE,Quince,100,57,1 1/2,40,g,2,tbsp,30,1,lb,3.50", "EX-QUINCE"},
      {IngredientUpdate, "10003,0,60,10035,10030,10040", "EX-QUINCE,61.5,3/4,1,cup,125", "EX-QUINCE"},
      {RecipeCreate, "10000,10003,11000,11001,0,12006,12002,12003", "Quince bowl,EX-QBOWL,250,g,10,EX-OATS,1 1/2,cup",
       "EX-QBOWL"},
      {RecipeUpdate, "10003,0,12006,12002,12003", "EX-QBOWL,20,EX-MILK,0.5,cup", "EX-QBOWL"},
  };
  // The fields of a row that hold numbers (decimals, whole numbers and fractions).
  static bool IsNumberField(const QByteArray& field) {
    static const QRegularExpression number(QStringLiteral("^[0-9]+( [0-9]+)?([./][0-9]+)?$"));
    return number.match(QString::fromLatin1(field)).hasMatch();
  }
  // Runs the import of the row on the items the creates before it made (bare), and answers what
  // it stored.
  QStringList RunOn(const Import& import, const QByteArray& row) {
    for (const Import& create : kImports) {
      if (&create == &import) break;
      if (create.operation == IngredientCreate || create.operation == RecipeCreate)
        RunImport(create.operation, QLatin1String(create.fields), QByteArray(create.row) + '\n');
    }
    RunImport(import.operation, QLatin1String(import.fields), row + '\n');
    const int key = KeyOf(QLatin1String(import.code));
    QStringList rows{QString::number(Items())};
    for (const char* sql :
         {"SELECT d.NutrientKey, d.NutrientValue FROM BaseFoodNutrientData d JOIN BaseFoodName b ON b.NutrientRefNum = "
          "d.NutrientRefNum WHERE b.PrimaryKey = ? ORDER BY d.NutrientKey",
          "SELECT YieldKey, MeasureKey, Quantity, Weight FROM BaseFoodMeasure WHERE PrimaryKey = ? ORDER BY YieldKey, "
          "MeasureKey",
          "SELECT YieldKey, MeasureKey, Quantity, Cost FROM BaseFoodCost WHERE PrimaryKey = ?",
          "SELECT DisplayOrder, ItemKey, Quantity, MeasureKey FROM RecipeItem WHERE RecipeKey = ? ORDER BY "
          "DisplayOrder"}) {
      auto rs = daxLayer::QueryRecordset(conn, QLatin1String(sql), {key});
      for (; rs && !rs->IsEOF(); rs->MoveNext()) {
        QStringList values;
        for (int i = 0; i < rs->FieldCount(); ++i) values << rs->Value(i).toString();
        rows << values.join(QLatin1Char(' '));
      }
    }
    return rows;
  }
};

// Every spelling of a number that files give is that number in every import: in the file's
// qualifiers (as files written with every field qualified give it), with a decimal comma (such a
// file qualifies it), with an exponent (as spreadsheets write small values), both, and with
// no-break spaces around it. The row
// stores what the bare row stores, and the run says nothing. A qualified value was stored as no
// value, with a line calling it no number, and a qualified basis weight rolled the whole run back;
// a decimal comma was then read as the whole part ("0,5" as 0) without a word.
TEST_P(ImportNumbersTest, EverySpellingOfANumberIsThatNumberInEveryImport) {
  CreateExamples();
  const auto quoted = [](const QByteArray& field) { return '"' + field + '"'; };
  // A decimal as the spelling writes it; a fraction stays as it is.
  const auto withComma = [](QByteArray number) {
    return number.contains('.') ? number.replace('.', ',') : number + ",0";
  };
  const auto withExponent = [](const QByteArray& number) { return QByteArray::number(number.toDouble(), 'e', 6); };
  const struct {
    const char* name;
    std::function<QByteArray(const QByteArray&)> number;  // of a decimal or a whole number
    bool quoteEveryField;
  } spellings[] = {
      {"qualified", quoted, true},
      {"decimal comma", [&](const QByteArray& n) { return quoted(withComma(n)); }, false},
      {"exponent", withExponent, false},
      {"decimal comma and exponent",
       [&](const QByteArray& n) { return quoted(withComma(withExponent(n)).replace('e', 'E')); }, false},
      // As spreadsheets and web pages put them beside a number: the amounts' readers trimmed
      // blanks of ASCII alone, so that the value was not stored, while their check trimmed these
      // and found a number (and a serving in grams was refused as weighing nothing).
      {"no-break spaces", [](const QByteArray& n) { return "\u00A0" + n + "\u202F"; }, false},
      {"no-break spaces in the qualifiers", [&](const QByteArray& n) { return quoted("\u2007" + n + "\u00A0"); },
       false},
  };
  for (const Import& import : kImports) {
    SCOPED_TRACE(import.fields);
    const QStringList bare = RunOn(import, import.row);
    EXPECT_FALSE(hadErrors) << Log().toStdString();
    EXPECT_EQ(Log(), QString());
    for (const auto& spelling : spellings) {
      SCOPED_TRACE(spelling.name);
      QByteArrayList fields = QByteArray(import.row).split(',');
      for (QByteArray& field : fields) {
        if (IsNumberField(field) && !field.contains('/'))
          field = spelling.number(field);
        else if (spelling.quoteEveryField)
          field = quoted(field);
      }
      const QByteArray row = fields.join(',');
      SCOPED_TRACE(row.toStdString());
      EXPECT_EQ(RunOn(import, row), bare);
      EXPECT_FALSE(hadErrors) << Log().toStdString();
      EXPECT_EQ(Log(), QString());
    }
  }
  // The last run of the ingredient is its create, before the recipe's update.
  EXPECT_DOUBLE_EQ(Nutrient(KeyOf(QStringLiteral("EX-QUINCE")), 0), 57.0);
  EXPECT_DOUBLE_EQ(Nutrient(KeyOf(QStringLiteral("EX-QUINCE")), 60), 1.5);
  // Per 100 g in the file, stored as they are (one serving of the bowl weighs 250 g).
  EXPECT_DOUBLE_EQ(Nutrient(KeyOf(QStringLiteral("EX-QBOWL")), 0), 20.0);
}

// "1,000" is 1 with a decimal comma and 1000 with a thousands separator: in every number field of
// every import it is refused as a text that is no number is ("abc"), stored as nothing, and the
// line says why in that field's words; so are a lone separator, "1e-400" and a number above the
// largest the program shows. Every number field that is no number is said: the
// serving's, measures' and cost's numbers were left out without a word.
TEST_P(ImportNumbersTest, ACommaThatMayPartThousandsIsRefusedWithItsReasonInEveryNumberField) {
  CreateExamples();
  for (const Import& import : kImports) {
    const QByteArrayList fields = QByteArray(import.row).split(',');
    for (qsizetype i = 0; i < fields.size(); ++i) {
      if (!IsNumberField(fields[i])) continue;
      SCOPED_TRACE(QString::fromLatin1(import.fields).split(QLatin1Char(',')).at(i).toStdString());
      const auto spelled = [&](const QByteArray& text) {
        QByteArrayList row = fields;
        row[i] = text;
        return row.join(',');
      };
      const QStringList asNoNumber = RunOn(import, spelled("abc"));
      const QString noNumberLog = Log();
      EXPECT_NE(noNumberLog, QString()) << "a number field that is no number is said";
      EXPECT_EQ(RunOn(import, spelled("\"1,000\"")), asNoNumber);
      EXPECT_EQ(Log(), QString(noNumberLog)
                           .replace(QStringLiteral("abc"), QStringLiteral("1,000"))
                           .replace(QStringLiteral("\"1,000\" is not a number of 0 or more;"),
                                    QStringLiteral("\"1,000\" is not a number of 0 or more: its comma may part "
                                                   "thousands or decimals;")));
      // A separator without a digit, a number too small for a double and one above the largest
      // the program shows were read as 0 (a measure of 0 cups weighing 240 g) or kept whole (as
      // calories), without a word; "½" is no digit; a blank between a sign and its digits makes no
      // number (a serving of "- 5" g was refused as weighing nothing).
      for (const char* text : {".", "\",\"", "1e-400", "1.7976931348623157e308", "\u00BD", "- 5"}) {
        SCOPED_TRACE(text);
        EXPECT_EQ(RunOn(import, spelled(text)), asNoNumber);
        EXPECT_EQ(Log(), QString(noNumberLog).replace(QStringLiteral("abc"), QString::fromUtf8(text).remove('"')));
      }
    }
  }
}

VARDOLIN_DB_TEST_SUITE(ImportNumbersTest);

// Several stored items may share a name; a row keyed by the name takes the one of the lowest key,
// and the log says which.
TEST_P(ImportRunTest, ARowKeyedByANameOfSeveralItemsSaysWhichItTook) {
  RunImport(IngredientCreate, QStringLiteral("10003,10000,1001,0"), "A1,Apple,100,1\nA2,Apple,100,2\n");
  ASSERT_FALSE(hadErrors) << Log().toStdString();
  const int taken = std::min(KeyOf(QStringLiteral("A1")), KeyOf(QStringLiteral("A2")));
  const QString which = QStringLiteral("Warning: 2 items are named apple; the item with key: %1 was taken.\r\n");
  RunImport(IngredientCreate, QStringLiteral("10000,1001,0"), "apple,100,3\n", MatchLeaveUnchanged);
  EXPECT_EQ(Log(), which.arg(taken) + QStringLiteral("Warning: Skipped existing item with key - apple.\r\n"));
  RunImport(IngredientCreate, QStringLiteral("10000,1001,0"), "apple,100,3\n");
  EXPECT_FALSE(hadErrors) << Log().toStdString();
  EXPECT_EQ(Log(), which.arg(taken));
  EXPECT_DOUBLE_EQ(Nutrient(taken, 0), 3.0);
  // A unique name says nothing.
  RunImport(IngredientCreate, QStringLiteral("10003,10000,1001,0"), "P1,Pear,100,1\n");
  RunImport(IngredientCreate, QStringLiteral("10000,1001,0"), "Pear,100,3\n");
  EXPECT_EQ(Log(), QString());
}

// A save that fails names the database's reason in one line of the log, however many lines the
// database gives it (PostgreSQL's detail, the provider errors).
TEST_P(ImportRunTest, AFailedSaveIsOneLineOfTheLog) {
  RunImport(IngredientCreate, QStringLiteral("10001,10000,10003,1001"), "2999001,Apple,A1,100\n2999002,Pear,P1,100\n");
  ASSERT_FALSE(hadErrors) << Log().toStdString();
  // The update gives the pear the apple's code: the save is refused, and the run with it.
  RunImport(IngredientUpdate, QStringLiteral("10001,10003"), "2999002,A1\n");
  EXPECT_TRUE(hadErrors);
  const QString log = Log();
  EXPECT_TRUE(log.startsWith(QStringLiteral("Pear (with key: 2999002) failed to save for reason: ")))
      << log.toStdString();
  // One line of the failure, then the line of the run's rollback.
  const QString rolledBack =
      QStringLiteral("The import stopped at the error above and was rolled back: nothing of it was imported.\r\n");
  ASSERT_TRUE(log.endsWith(rolledBack)) << log.toStdString();
  const QString failure = log.chopped(rolledBack.size());
  EXPECT_TRUE(failure.endsWith(QStringLiteral("\r\n")));
  EXPECT_EQ(failure.count(QLatin1Char('\n')), 1) << log.toStdString();
  EXPECT_EQ(failure.count(QLatin1Char('\r')), 1) << log.toStdString();
  EXPECT_EQ(KeyOf(QStringLiteral("P1")), 2999002);
}

// Two runs of the same items at once (PostgreSQL, /IgnoreUsers): the other run's items are still
// uncommitted when this run looks their user codes up (a hundred ahead), so it finds none; when it
// saves, they are committed and hold the codes. The refused save (of a unit, or of an item alone
// when the run names products) makes it look the item up again and do with the item it finds
// what the match action says: no item twice, each name once, every line true. (On SQLite runs
// take turns: the other run's items are there before this one starts.)
TEST_P(ImportRunTest, ARunBesideAnotherMakesNoItemTwice) {
  constexpr int kItems = 150;
  const struct {
    const char* fields;
    const char* product;  // a product column: each item is made alone
    int matchAction;
  } cases[] = {{"10003,10000,1001,0", "", MatchLeaveUnchanged},
               {"10003,10000,1001,0", "", MatchAlwaysReplace},
               {"10003,10000,1001,0,10011", ",Acme", MatchLeaveUnchanged},
               {"10003,10000,1001,0,10011", ",Acme", MatchAlwaysReplace}};
  SteppingHost host;
  host.Connection = conn;
  host.CommandLineRun = true;
  host.IgnoreUsers = true;
  importexport::SetDocumentHost(&host);
  const auto restore = qScopeGuard([&] { importexport::SetDocumentHost(&scoped.host); });
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.fields) + " / " + std::to_string(c.matchAction));
    auto stored = daxLayer::QueryRecordset(conn, QStringLiteral("SELECT PrimaryKey FROM BaseFoodName"));
    std::vector<int> keys;
    for (; stored && !stored->IsEOF(); stored->MoveNext()) keys.push_back(stored->Value(0).toInt());
    for (const int key : keys) {
      QString error;
      ASSERT_EQ(CPersist::DeleteIngredient(conn, key, error), 0) << error.toStdString();
    }
    // The other run's items, uncommitted.
    const daxLayer::ConnectionPtr other = Connect();
    other->BeginTrans();
    for (int i = 0; i < kItems; ++i) {
      auto item = IngredientBuilder(2998000 + i)
                      .Name(QStringLiteral("Item %1").arg(i))
                      .UserCode(QStringLiteral("C%1").arg(i))
                      .Basis(100)
                      .Nutrient(0, 1)
                      .Build();
      QString error;
      ASSERT_EQ(item->SaveToDB(other, error), 0) << error.toStdString();
    }
    if (IsPostgres()) {
      host.made = 0;
      host.stepAt = 1;
      host.step = [&] { other->CommitTrans(); };
    } else {
      other->CommitTrans();
    }
    QByteArray rows;
    for (int i = 0; i < kItems; ++i)
      rows += "C" + QByteArray::number(i) + ",Item " + QByteArray::number(i) + ",100,2" + c.product + "\n";
    RunImport(IngredientCreate, QString::fromLatin1(c.fields), rows, c.matchAction);
    host.step = nullptr;
    ASSERT_EQ(other->TransactionLevel(), 0);
    QString skipped;
    if (c.matchAction == MatchLeaveUnchanged)
      for (int i = 0; i < kItems; ++i)
        skipped += QStringLiteral("Warning: Skipped existing item with key - C%1.\r\n").arg(i);
    EXPECT_EQ(Log(), skipped);
    EXPECT_EQ(Items(), kItems);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(DISTINCT Description) FROM BaseFoodName")), kItems);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM BaseFoodUserCode")), kItems);
    EXPECT_EQ(
        Count(QStringLiteral("SELECT COUNT(*) FROM BaseFoodName b JOIN BaseFoodNutrientData d ON "
                             "d.NutrientRefNum = b.NutrientRefNum WHERE d.NutrientKey = 0 AND d.NutrientValue = ?"),
              {c.matchAction == MatchLeaveUnchanged ? 1 : 2}),
        kItems);
  }
}

// The connection lost in the middle of an import (the server ends the run's session): the log
// names the connection's own error in one line and says that the import was rolled back, not that
// an item failed to save; the database is as before the run.
TEST_P(ImportRunTest, AConnectionLostMidImportIsNamedAndTheRunRolledBack) {
  if (!IsPostgres()) GTEST_SKIP() << "a SQLite file has no server to lose";
  RunImport(IngredientCreate, QStringLiteral("10003,10000,1001"), "K1,Kept,100\n");
  ASSERT_FALSE(hadErrors) << Log().toStdString();
  const int before = Items();
  const int session = Count(QStringLiteral("SELECT pg_backend_pid()"));
  const daxLayer::ConnectionPtr server = Connect();
  SteppingHost host;
  host.Connection = conn;
  host.CommandLineRun = true;
  host.stepAt = 150;  // after the run's first unit of items was written
  host.step = [&] {
    // Waits until the session has ended.
    daxLayer::QueryRecordset(server, QStringLiteral("SELECT pg_terminate_backend(?, 10000)"), {session});
  };
  importexport::SetDocumentHost(&host);
  const auto restore = qScopeGuard([&] { importexport::SetDocumentHost(&scoped.host); });
  QByteArray rows;
  for (int i = 0; i < 300; ++i) rows += "L" + QByteArray::number(i) + ",Lost item " + QByteArray::number(i) + ",100\n";
  RunImport(IngredientCreate, QStringLiteral("10003,10000,1001"), rows);
  EXPECT_TRUE(hadErrors);
  const QString log = Log();
  EXPECT_TRUE(log.startsWith(QStringLiteral("Fatal Error - The import failed and was rolled back: ")))
      << log.toStdString();
  EXPECT_TRUE(log.contains(QStringLiteral(") could not be read. The connection to the database was lost: ")))
      << log.toStdString();
  EXPECT_TRUE(databaseFailed);
  // The driver's own reason follows.
  EXPECT_GT(log.size(), 120) << log.toStdString();
  EXPECT_EQ(log.count(QLatin1Char('\n')), 1) << log.toStdString();
  EXPECT_EQ(log.count(QLatin1Char('\r')), 1) << log.toStdString();
  conn = Connect();
  EXPECT_EQ(Items(), before);
}

// Two runs writing the same user codes in opposite orders (PostgreSQL, /IgnoreUsers): this run
// holds the codes of its first unit, one of which the other run waits for, and wants a code the
// other holds. The server ends the deadlock by stopping this run (the other's wait is set longer),
// and again each time it saves the item once more, as it still holds the codes the other waits
// for: the run is rolled back, and its one line says that another run was writing the same items,
// not that the code may already exist. The other run then goes on and keeps its codes.
TEST_P(ImportRunTest, ADeadlockWithAnotherRunIsNamedAndTheRunRolledBack) {
  if (!IsPostgres()) GTEST_SKIP() << "SQLite runs take turns";
  const int before = Items();
  std::latch holding(1);
  std::atomic<bool> go{false};
  const auto letGo = [&] {
    go = true;
    go.notify_all();
  };
  std::atomic<qint64> otherSession{0};
  QString otherFailure;  // the other run's, read once it has ended
  std::thread other([&] {
    bool held = false;
    try {
      const daxLayer::ConnectionPtr otherConn = Connect();
      daxLayer::ExecuteSQLnoResults(otherConn, QStringLiteral("SET deadlock_timeout = '60s'"));
      otherSession = otherConn->SessionId();
      otherConn->BeginTrans();
      daxLayer::ExecuteSQLnoResults(otherConn,
                                    QStringLiteral("INSERT INTO BaseFoodUserCode (PrimaryKey, UserCode) VALUES (?, ?)"),
                                    {2997150, QStringLiteral("C150")});
      held = true;
      holding.count_down();
      go.wait(false);
      // Waits for this run's C0 until this run is rolled back.
      daxLayer::ExecuteSQLnoResults(otherConn,
                                    QStringLiteral("INSERT INTO BaseFoodUserCode (PrimaryKey, UserCode) VALUES (?, ?)"),
                                    {2997000, QStringLiteral("C0")});
      otherConn->CommitTrans();
    } catch (const daxLayer::CAPIException& e) {
      otherFailure = e.GetMessageString();
    }
    if (!held) holding.count_down();
  });
  auto join = qScopeGuard([&] {
    letGo();
    other.join();
  });
  holding.wait();
  if (otherSession == 0 || !otherFailure.isEmpty())
    GTEST_SKIP() << "the test's login may not set the other session's deadlock wait: " << otherFailure.toStdString();

  SteppingHost host;
  host.Connection = conn;
  host.CommandLineRun = true;
  host.IgnoreUsers = true;
  host.stepAt = 150;  // the first unit's codes are written and held
  const daxLayer::ConnectionPtr watcher = Connect();
  host.step = [&] {
    letGo();
    // Until the other run waits for this run's C0.
    QDeadlineTimer deadline(20000);
    while (!deadline.hasExpired() &&
           daxLayer::QueryRecordset(watcher, QStringLiteral("SELECT 1 FROM pg_locks WHERE pid = ? AND NOT granted"),
                                    {otherSession.load()})
               ->IsEOF())
      QThread::msleep(10);
  };
  importexport::SetDocumentHost(&host);
  const auto restore = qScopeGuard([&] { importexport::SetDocumentHost(&scoped.host); });
  QByteArray rows;
  for (int i = 0; i < 200; ++i)
    rows += "C" + QByteArray::number(i) + ",Deadlock item " + QByteArray::number(i) + ",100\n";
  RunImport(IngredientCreate, QStringLiteral("10003,10000,1001"), rows);
  EXPECT_TRUE(hadErrors);
  EXPECT_EQ(Log().toStdString(),
            "Fatal Error - The import failed and was rolled back: another run was writing the same items at the same "
            "time, and the database stopped this one to end their deadlock; run it again once the other run has "
            "ended.\r\n");
  EXPECT_EQ(Items(), before);
  join.dismiss();
  other.join();
  EXPECT_EQ(otherFailure.toStdString(), "");
  EXPECT_EQ(KeyOf(QStringLiteral("C0")), 2997000);
  EXPECT_EQ(KeyOf(QStringLiteral("C150")), 2997150);
}

// A disk that fills up during an import: the run is rolled back, and its log names the cause,
// not only that the transaction ended after it. The item that met the full disk says so in its
// own line, with the database's disk-full error; the first to meet it is the one named.
TEST_P(ImportRunTest, AFullDiskIsNamedAsTheCauseOfAFailedImport) {
  if (IsPostgres()) GTEST_SKIP() << "the server's disk is not the test's to fill";
  const int before = Items();
  // Packed tight, with no room for another page.
  daxLayer::ExecuteSQLnoResults(conn, QStringLiteral("VACUUM"));
  const int pages = Count(QStringLiteral("PRAGMA page_count"));
  daxLayer::ExecuteSQLnoResults(conn, QStringLiteral("PRAGMA max_page_count = %1").arg(pages));
  QByteArray rows;
  QList<QByteArray> each;
  for (int i = 0; i < 2000; ++i) each << "Filling item number " + QByteArray::number(i) + ",100\n";
  for (const QByteArray& row : each) rows += row;
  RunImport(IngredientCreate, QStringLiteral("10000,1001"), rows);
  EXPECT_TRUE(hadErrors);
  const QString log = Log();
  const QRegularExpressionMatch failed =
      QRegularExpression(QStringLiteral("^Item with key: Filling item number (\\d+) failed to save for reason: "))
          .match(log);
  ASSERT_TRUE(failed.hasMatch()) << log.toStdString();
  EXPECT_EQ(log.count(QStringLiteral("failed to save")), 1) << log.toStdString();
  EXPECT_TRUE(log.contains(QStringLiteral("database or disk is full"))) << log.toStdString();
  // The failure itself, not the refusal of a statement after it.
  EXPECT_FALSE(log.contains(QStringLiteral("ended the transaction"))) << log.toStdString();
  EXPECT_FALSE(log.contains(QStringLiteral("after an earlier failure"))) << log.toStdString();
  EXPECT_EQ(Items(), before);
  // The items before it fit: none of them met the full disk unsaid.
  const int named = failed.captured(1).toInt();
  ASSERT_GT(named, 0);
  QByteArray fitting;
  for (int i = 0; i < named; ++i) fitting += each[i];
  RunImport(IngredientCreate, QStringLiteral("10000,1001"), fitting);
  EXPECT_FALSE(hadErrors) << Log().toStdString();
  EXPECT_EQ(Items(), before + named);
}

// A connection of another program of the same login: on PostgreSQL a session of its own; on
// SQLite one process is one session, so the test hook makes it the process that runs the test
// (which lives while the test runs).
daxLayer::ConnectionPtr OtherProgram(const std::function<daxLayer::ConnectionPtr()>& connect, bool postgres) {
  daxLayer::ConnectionPtr other = connect();
  if (!postgres) {
    const CPersist::LockHolder me = CPersist::LockHolderOf(other);
    CPersist::SetLockHolderForTesting(other, {me.login, static_cast<qint64>(getppid()), me.host});
  }
  return other;
}

// An item that another program holds (a window that has it open) is never changed by a run:
// an update leaves it as it was and names it, a create does not replace it, and the run goes on
// with the other items and keeps them. The run gives its own locks back, and a lock whose
// program no longer runs is freed with a warning.
TEST_P(ImportRunTest, AnItemAnotherProgramHoldsIsLeftAsItWasAndNamed) {
  CreateExamples();
  RunExample("recipes-create.vdp", kExamples + QStringLiteral("recipes.txt"));
  ASSERT_FALSE(hadErrors) << Log().toStdString();
  const int butter = KeyOf(QStringLiteral("EX-BUTTER"));
  const int oats = KeyOf(QStringLiteral("EX-OATS"));
  const int bread = KeyOf(QStringLiteral("EX-BANANABREAD"));
  const daxLayer::ConnectionPtr window = OtherProgram([this] { return Connect(); }, IsPostgres());
  const CPersist::LockHolder holder = CPersist::LockHolderOf(window);
  const QString holderText =
      QStringLiteral("%1 (session %2 on %3)").arg(holder.login).arg(holder.session).arg(holder.host);
  for (int key : {butter, bread}) {
    CLockItemInfo lock;
    lock.Key = key;
    ASSERT_EQ(CPersist::LockItem(window, lock, true), 0) << lock.ErrorText.toStdString();
  }

  RunExample("ingredients-update.vdp", kExamples + QStringLiteral("ingredients-update.txt"));
  EXPECT_TRUE(hadErrors);
  EXPECT_EQ(Log(), QStringLiteral("Error: Item with key - EX-BUTTER was not changed: it is open or in use by %1.\r\n")
                       .arg(holderText));
  EXPECT_DOUBLE_EQ(Nutrient(butter, 60), 643.0);
  // The other item of the file was changed, and the run kept.
  EXPECT_EQ(Scalar(QStringLiteral("SELECT Memo FROM BaseFoodMemo WHERE PrimaryKey = ?"), {oats}).toString(),
            QStringLiteral("Rolled oats; quick oats have the same values."));

  // A recipe create that would replace the held recipe leaves it with its items.
  const int breadItems = Count(QStringLiteral("SELECT COUNT(*) FROM RecipeItem WHERE RecipeKey = ?"), {bread});
  daxLayer::ExecuteSQLnoResults(conn, QStringLiteral("UPDATE RecipeItem SET Quantity = 3 WHERE RecipeKey = ?"),
                                {bread});
  RunExample("recipes-create.vdp", kExamples + QStringLiteral("recipes.txt"));
  EXPECT_TRUE(hadErrors);
  EXPECT_TRUE(Log().contains(
      QStringLiteral("Error: Skipped existing item with key - EX-BANANABREAD. It is open or in use by %1.\r\n")
          .arg(holderText)))
      << Log().toStdString();
  EXPECT_EQ(KeyOf(QStringLiteral("EX-BANANABREAD")), bread);
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM RecipeItem WHERE RecipeKey = ? AND Quantity = 3"), {bread}),
            breadItems);
  // Only the holder's locks are left.
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM Locking")), 2);

  // The holder's program ends without giving its locks back: they turn stale, and the next run
  // frees the one it needs, says so, and changes the item.
  CPersist::SetLockGraceForTesting(0);
  const auto graceBack = qScopeGuard([] { CPersist::SetLockGraceForTesting(-1); });
  const qint64 gone = IsPostgres() ? window->SessionId() : 999999999;
  if (IsPostgres()) {
    daxLayer::ExecuteSQLnoResults(conn, QStringLiteral("SELECT pg_terminate_backend(?)"), {gone});
    QDeadlineTimer deadline(30000);
    while (Count(QStringLiteral("SELECT COUNT(*) FROM pg_stat_activity WHERE pid = ?"), {gone}) > 0 &&
           !deadline.hasExpired())
      QThread::msleep(20);
  } else {
    daxLayer::ExecuteSQLnoResults(conn, QStringLiteral("UPDATE Locking SET SessionId = ?"), {gone});
  }
  RunExample("ingredients-update.vdp", kExamples + QStringLiteral("ingredients-update.txt"));
  EXPECT_FALSE(hadErrors) << Log().toStdString();
  EXPECT_EQ(Log(), QStringLiteral("Warning: Item with key - EX-BUTTER: the lock that %1 (session %2 on %3) held "
                                  "was freed: that session has ended, and its program has not renewed the lock since "
                                  "(it no longer runs, or was stopped).\r\n")
                       .arg(holder.login)
                       .arg(gone)
                       .arg(holder.host));
  EXPECT_DOUBLE_EQ(Nutrient(butter, 60), 576.0);
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM Locking WHERE PrimaryKey = ?"), {butter}), 0);
}

// While a run changes an item, it holds the item's lock until the run has ended, so that no window
// opens the item and later saves its older copy over the run's: another program that asks for it
// meanwhile is kept waiting (a window gives up after its lock wait), and gets it once the run has
// ended.
TEST_P(ImportRunTest, ARunHoldsTheItemsItReplacesUntilItEnds) {
  if (!IsPostgres()) GTEST_SKIP() << "PostgreSQL only: on SQLite the run's transaction keeps every other writer out";
  RunImport(IngredientCreate, QStringLiteral("10000,10003,1001"), "Salt,EX-SALT,100\n");
  const int salt = KeyOf(QStringLiteral("EX-SALT"));
  SteppingHost stepping;
  stepping.Connection = conn;
  stepping.CommandLineRun = true;
  importexport::SetDocumentHost(&stepping);
  const auto hostBack = qScopeGuard([this] { importexport::SetDocumentHost(&scoped.host); });
  CLockItemInfo seen;
  bool stepped = false;
  int taken = -1;
  QString failure;
  const daxLayer::ConnectionPtr window = Connect();
  daxLayer::ExecuteSQLnoResults(window, QStringLiteral("SET lock_timeout = '200ms'"));
  stepping.stepAt = 1;
  stepping.step = [&] {
    stepped = true;
    seen.Key = salt;
    taken = CPersist::LockItem(window, seen, true);
    failure = window->LastFailure().sqlState;
  };
  RunImport(IngredientCreate, QStringLiteral("10000,10003,1001"), "Salt,EX-SALT,200\n");
  EXPECT_FALSE(hadErrors) << Log().toStdString();
  ASSERT_TRUE(stepped);
  EXPECT_EQ(taken, 1);
  EXPECT_EQ(failure, QStringLiteral("55P03"));  // its lock was not granted within the wait
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM Locking")), 0);
  EXPECT_DOUBLE_EQ(Nutrient(KeyOf(QStringLiteral("EX-SALT")), 1001), 200.0);
  CLockItemInfo after;
  after.Key = salt;
  ASSERT_EQ(CPersist::LockItem(window, after, true), 0);
  EXPECT_TRUE(CPersist::IsHeldBySession(after, window));
}

// With item security on and the default access level blocked, a run stores no new item that
// its own user could not reach: as a window's save, it gives the item the default security
// groups of the user's roles, and without any refuses it with one line naming it.
TEST_P(ImportRunTest, ARunStoresNoNewItemItsUserCouldNotReach) {
  if (!IsPostgres()) GTEST_SKIP() << "PostgreSQL only: SQLite has no security";
  TestRoles roles;
  const QString login = roles.Name(QStringLiteral("Bob"));
  const QString role = roles.Name(QStringLiteral("Kitchen"));
  QString error;
  ASSERT_EQ(CPersist::CreateSQLUserLogin(conn, login, QStringLiteral("pw"), error), 0) << error.toStdString();
  daxLayer::ExecuteSQLnoResults(conn, QStringLiteral("UPDATE USecurity SET IsEnabled = 1, DefaultAccessLevel = 0"));
  daxLayer::ConnectionPtr bob = daxLayer::OpenConnection(AsLogin(Settings(), login));
  class BobsAnswers : public DataAccessOverride {
   public:
    QString GetCurrentUserName(const daxLayer::ConnectionPtr& c) const override { return c->LoginName(); }
  } answers;
  scoped.host.Connection = bob;
  scoped.host.SecurityEnabled = true;
  RunImport(IngredientCreate, QStringLiteral("10000,10003,1001"), "Saffron,EX-SAFFRON,100\n");
  EXPECT_TRUE(hadErrors);
  EXPECT_EQ(Log(), QStringLiteral("Error: Item with key - EX-SAFFRON was not created: the database's security settings "
                                  "would give you no full access to it (the default access level is not full, and "
                                  "none of its groups, nor a default security group of your roles, gives it).\r\n"));
  EXPECT_EQ(Items(), 0);

  // A security group that Bob's role gets for new items, with full access: the item is stored
  // in it, where Bob reaches it.
  ASSERT_EQ(CPersist::AddRole(conn, role, error), 0) << error.toStdString();
  ASSERT_EQ(CPersist::AddUserToRole(conn, login, role, error), 0) << error.toStdString();
  ASSERT_EQ(CPersist::CreateSecurityGroupRoot(conn, error), 0) << error.toStdString();
  daxLayer::ExecuteSQLnoResults(
      conn, QStringLiteral("INSERT INTO UBaseFoodGroupInfo (GroupKey, GroupType, Name, IsHeading) VALUES (2900001, 4, "
                           "'Kitchen', 0)"));
  daxLayer::ExecuteSQLnoResults(
      conn, QStringLiteral("INSERT INTO UBaseFoodGroupTree (ParentKey, ChildKey) VALUES (900000, 2900001)"));
  ASSERT_EQ(CPersist::SaveGroupPermission(conn, 2900001, role, 2, error), 0) << error.toStdString();
  ASSERT_EQ(CPersist::SaveDefaultSecurityGroup(conn, 2900001, role, error), 0) << error.toStdString();
  RunImport(IngredientCreate, QStringLiteral("10000,10003,1001"), "Saffron,EX-SAFFRON,100\n");
  EXPECT_FALSE(hadErrors) << Log().toStdString();
  const int saffron = KeyOf(QStringLiteral("EX-SAFFRON"));
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM BaseFoodGroup WHERE PrimaryKey = ? AND GroupKey = 2900001"),
                  {saffron}),
            1);
  int level = -1;
  ASSERT_EQ(CPersist::GetItemPermission(bob, saffron, bob->LoginName(), level, error), 0) << error.toStdString();
  EXPECT_EQ(level, 2);
  bob.reset();
  scoped.host.Connection = conn;
}

VARDOLIN_DB_TEST_SUITE(ImportRunTest);

}  // namespace
