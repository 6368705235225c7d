// The import run on both backends, from the golden files into a fresh database: counts and log
// lines of each match mode, update records, the replace question and the faults mended.
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <functional>

#include "XmlDbFixture.h"
#include "app/VDPreferences.h"
#include "app/VardolinApp.h"
#include "database/DaxFields.h"
#include "database/PersistLocks.h"
#include "food/AuditTrail.h"
#include "reference/NutrientInfo.h"
#include "support/AnswerOverrides.h"
#include "support/KeySpellings.h"
#include "support/RecordingProgress.h"
#include "support/ServingSpellings.h"
#include "support/TestPaths.h"
#include "util/DateText.h"
#include "xml/XMLDataDocument.h"
#include "xml/XMLImportExport.h"

using namespace xmltest;

namespace {

QString Golden(const char* name) {
  return testsupport::SourcePath(QStringLiteral("tests/xml/data/") + QLatin1String(name));
}

// Scripted answers of the replace question; the texts asked are kept.
class ScriptedPrompts : public IImportPrompts {
 public:
  std::vector<ReplaceAnswer> answers;
  QStringList asked;
  ReplaceAnswer AskReplaceItem(const QString& databaseItemText, const QString& importedItemText) override {
    asked << databaseItemText + QStringLiteral(" | ") + importedItemText;
    if (answers.empty()) return ReplaceNo;
    const ReplaceAnswer answer = answers.front();
    answers.erase(answers.begin());
    return answer;
  }
  void ShowImportSummary(const ImportSummaryCounts&, const QString&) override {}
};

// The yield every ingredient element of the tests' files carries.
const QByteArray kYield =
    "<Yield cookedYield=\"100.000000\" percentRefuse=\"0.000000\" yieldKey=\"1\"><measure "
    "gramWeight=\"100.000000\" measureKey=\"5\" quantity=\"1.000000\"/></Yield>";

}  // namespace

class XmlImport : public XmlDb {
 protected:
  // Imports a file (or bytes) with every item type; the engine stays for its log and counters.
  bool Run(const QString& file, int mode, CIProgressDisplay* progress = nullptr) {
    engine = std::make_unique<CXMLImportExport>();
    QString error;
    EXPECT_TRUE(engine->LoadFromFile(file, kAllTypes, error)) << error.toStdString();
    return engine->Import(mode, conn, progress);
  }
  bool RunBytes(const QByteArray& xml, int mode) {
    engine = std::make_unique<CXMLImportExport>();
    QString error;
    EXPECT_TRUE(CXMLDataDocument().LoadBytes(xml, engine->GetRootNode(), kAllTypes, error)) << error.toStdString();
    return engine->Import(mode, conn, nullptr);
  }
  void ExpectCounts(int total, int imported, int updated, int skipped, int errors) {
    const ImportSummaryCounts& c = engine->GetCounts();
    EXPECT_EQ(c.Total, total);
    EXPECT_EQ(c.Imported, imported);
    EXPECT_EQ(c.Updated, updated);
    EXPECT_EQ(c.Skipped, skipped);
    EXPECT_EQ(c.Errors, errors);
  }
  int CountRows(const QString& sql, const QVariantList& values = {}) {
    auto rs = daxLayer::ExecuteSQLwithResults(conn, sql, values);
    return rs->IsEOF() ? -1 : rs->Value(0).toInt();
  }
  int Items() { return CountRows(QStringLiteral("SELECT COUNT(*) FROM BaseFoodName")); }

  std::unique_ptr<CXMLImportExport> engine;
};

TEST_P(XmlImport, TheGoldenRecipeFileImportsThenSkipsThenReplacesWhenNewer) {
  ASSERT_TRUE(Run(Golden("recipe.xml"), ImportReplace));
  // Bread and Dough, then Flour, Salt and Flour again (its second element replaces the first).
  ExpectCounts(5, 5, 0, 0, 0);
  EXPECT_TRUE(engine->GetLogLines().isEmpty()) << engine->GetLogLines().join('\n').toStdString();
  EXPECT_EQ(Items(), 4);
  auto bread = Load<CRecipe>(kBreadKey, ObjRecipe);
  ASSERT_TRUE(bread);
  EXPECT_EQ(bread->GetName(), QStringLiteral("Bread"));
  EXPECT_EQ(bread->GetItemCount(), 2);
  EXPECT_EQ(bread->GetMemo(), QStringLiteral("Family recipe.\r\nBake on the middle rack."));
  EXPECT_EQ(bread->GetStoredValue(kUserNutrient), 2.5);

  // Again, leaving what is there: every item is skipped with one line.
  EXPECT_TRUE(Run(Golden("recipe.xml"), ImportSkip));
  ExpectCounts(5, 0, 0, 5, 0);
  const QStringList& log = engine->GetLogLines();
  ASSERT_EQ(log.size(), 5) << log.join('\n').toStdString();
  EXPECT_EQ(log[0], QStringLiteral("Bread : Skipped; existing item of this name (or primary key)."));
  EXPECT_EQ(log[4], QStringLiteral("Flour : Skipped; existing item of this name (or primary key)."));

  // The more recent wins: the same dates are skipped, a later one replaces.
  EXPECT_TRUE(Run(Golden("recipe.xml"), ImportNewerWins));
  ExpectCounts(5, 0, 0, 5, 0);
  engine = std::make_unique<CXMLImportExport>();
  QString error;
  ASSERT_TRUE(engine->LoadFromFile(Golden("recipe.xml"), {QStringLiteral("//recipe")}, error));
  engine->GetRootNode()->GetChildAt(0)->SetAttribute(QStringLiteral("modifyDate"), QStringLiteral("03/01/2024"));
  engine->GetRootNode()->GetChildAt(1)->SetAttribute(QStringLiteral("modifyDate"), QString());
  ASSERT_TRUE(engine->Import(ImportNewerWins, conn, nullptr));
  ExpectCounts(2, 1, 0, 1, 0);
  EXPECT_EQ(engine->GetLogLines(),
            QStringList{QStringLiteral("Dough : Skipped; existing item of this name (or primary key).")});
  EXPECT_EQ(Items(), 4);

  // A modify date that does not read is never later, as in every import that keeps the more
  // recent item: the database item stays, and the date is named.
  for (const char* date : {"13/45/2005", "1/1/02020", "1/1/05"}) {
    SCOPED_TRACE(date);
    engine = std::make_unique<CXMLImportExport>();
    ASSERT_TRUE(engine->LoadFromFile(Golden("recipe.xml"), {QStringLiteral("//recipe")}, error));
    engine->GetRootNode()->GetChildAt(0)->SetAttribute(QStringLiteral("modifyDate"), QString::fromLatin1(date));
    engine->GetRootNode()->GetChildAt(0)->SetAttribute(QStringLiteral("PanSize"), QStringLiteral("from the file"));
    ASSERT_TRUE(engine->Import(ImportNewerWins, conn, nullptr));
    const QStringList log = engine->GetLogLines();
    ASSERT_GE(log.size(), 2) << log.join('\n').toStdString();
    EXPECT_TRUE(log[0].startsWith(QStringLiteral("Bread : Warning: modifyDate \"%1\" ").arg(QLatin1String(date))))
        << log[0].toStdString();
    EXPECT_TRUE(log[0].endsWith(QStringLiteral("; the item is no later than the database item.")))
        << log[0].toStdString();
    EXPECT_EQ(log[1], QStringLiteral("Bread : Skipped; existing item of this name (or primary key)."));
    EXPECT_NE(Load<CRecipe>(kBreadKey, ObjRecipe)->GetPanSize(), QStringLiteral("from the file"));
  }
}

TEST_P(XmlImport, UpdateRecordsNeedTheirItemAndItsLock) {
  // The maker's item of the update record is not in a fresh database.
  EXPECT_FALSE(Run(Golden("items.xml"), ImportReplace));
  ExpectCounts(3, 2, 0, 0, 1);
  EXPECT_EQ(engine->GetLogLines(), QStringList{QStringLiteral("Update failed: Unable to find item 4021.")});

  auto makers = MakersIngredient();
  makers->SetImported(true);
  Save(*makers);
  // A lock held by another session (a document open elsewhere) refuses the update.
  const daxLayer::ConnectionPtr other = Connect();
  CPersist::SetLockHolderForTesting(other, {QStringLiteral("someone"), 4242, QStringLiteral("elsewhere")});
  CLockItemInfo held;
  held.Key = kMakersKey;
  ASSERT_EQ(CPersist::LockItem(other, held, true), 0);
  EXPECT_FALSE(Run(Golden("items.xml"), ImportSkip));
  ExpectCounts(3, 0, 0, 2, 1);
  // The holder is named (on PostgreSQL with the note of a session the server no longer lists).
  EXPECT_TRUE(engine->GetLogLines().last().startsWith(
      QStringLiteral("Butter, salted : Update failed. Item open or in use by someone (session 4242 on elsewhere)")))
      << engine->GetLogLines().last().toStdString();
  EXPECT_TRUE(engine->GetLogLines().last().endsWith(QStringLiteral("; unable to get db lock.")));

  ASSERT_EQ(CPersist::LockItem(other, held, false), 0);
  ASSERT_TRUE(Run(Golden("items.xml"), ImportSkip));
  ExpectCounts(3, 0, 1, 2, 0);
  // The lock taken for the merge is gone again.
  EXPECT_EQ(CountRows(QStringLiteral("SELECT COUNT(*) FROM Locking")), 0);
}

// A lock whose program no longer runs holds nobody out of an update record or a replacing element:
// the import frees it, names its holder in the log, and writes the item. A lock of a session that
// runs, however old its time, still refuses the item.
TEST_P(XmlImport, AStaleLockIsFreedAndSaidByTheImportButALiveOneRefuses) {
  CPersist::SetLockGraceForTesting(0);
  const auto graceBack = qScopeGuard([] { CPersist::SetLockGraceForTesting(-1); });
  const QString host = CPersist::LockHolderOf(conn).host;
  // On PostgreSQL a session of the server that runs, on SQLite a process of this host that runs
  // (the one that started the test); a number that names none.
  const daxLayer::ConnectionPtr live = IsPostgres() ? Connect() : nullptr;
  const qint64 liveSession = IsPostgres() ? live->SessionId() : static_cast<qint64>(getppid());
  const qint64 goneSession = IsPostgres() ? 999999 : 999999999;
  const QString freed = QStringLiteral(
                            "the lock that bob (session %1 on %2) held was freed: that session has ended, and its "
                            "program has not renewed the lock since (it no longer runs, or was stopped).")
                            .arg(goneSession)
                            .arg(host);
  const QString pan = QStringLiteral("UPDATE Recipe SET PanSize = 'before' WHERE RecipeKey = ?");
  auto makers = MakersIngredient();
  makers->SetImported(true);
  Save(*makers);
  ASSERT_TRUE(Run(Golden("recipe.xml"), ImportReplace));
  const auto butterWritten = [&] {
    return CountRows(QStringLiteral("SELECT COUNT(*) FROM BaseFoodName WHERE PrimaryKey = ? AND ModifyDate > ?"),
                     {kMakersKey, daxLayer::DateValue(SYSTEMTIME{2021, 1, 5, 1})}) == 1;
  };
  const auto breadWritten = [&] {
    return Load<CRecipe>(kBreadKey, ObjRecipe)->GetPanSize() != QStringLiteral("before");
  };
  const struct {
    const char* what;
    const char* file;
    int mode;
    int key;
    const char* name;
    const char* refusal;
    std::function<bool()> written;
  } writers[] = {
      {"an update record", "items.xml", ImportSkip, kMakersKey, "Butter, salted", "Update failed", butterWritten},
      {"a replacing element", "recipe.xml", ImportReplace, kBreadKey, "Bread", "Replace failed", breadWritten},
  };
  for (const auto& w : writers) {
    for (const bool stale : {false, true}) {
      SCOPED_TRACE(std::string(w.what) + (stale ? ", stale" : ", live"));
      daxLayer::ExecuteSQLnoResults(conn, QStringLiteral("DELETE FROM Locking"));
      daxLayer::ExecuteSQLnoResults(conn, QStringLiteral("UPDATE BaseFoodName SET ModifyDate = ? WHERE PrimaryKey = ?"),
                                    {daxLayer::DateValue(SYSTEMTIME{2020, 1, 3, 1}), kMakersKey});
      daxLayer::ExecuteSQLnoResults(conn, pan, {kBreadKey});
      daxLayer::ExecuteSQLnoResults(
          conn,
          QStringLiteral("INSERT INTO Locking (PrimaryKey, UserName, SessionId, HostName, LockTime, SessionStart) "
                         "VALUES (?, 'bob', ?, ?, ?, ?)"),
          {w.key, stale ? goneSession : liveSession, host, daxLayer::DateValue(SYSTEMTIME{2020, 1, 3, 1}),
           // On PostgreSQL with a session start, as this release writes its rows (a row of before is
           // never stale there).
           !IsPostgres() ? QVariant(QMetaType(QMetaType::LongLong))
                         : QVariant(stale ? qint64(1) : live->SessionStart())});
      engine = std::make_unique<CXMLImportExport>();
      QString error;
      ASSERT_TRUE(engine->LoadFromFile(Golden(w.file), kAllTypes, error)) << error.toStdString();
      const bool ok = engine->Import(w.mode, conn, nullptr);
      // The lines of the item held (the file's other items are skipped, each with its own line).
      const QString name = QString::fromLatin1(w.name);
      QStringList log;
      for (const QString& line : engine->GetLogLines())
        if (line.startsWith(name + QStringLiteral(" : "))) log << line;
      if (stale) {
        EXPECT_TRUE(ok) << log.join('\n').toStdString();
        EXPECT_EQ(log, QStringList{name + QStringLiteral(" : ") + freed});
        EXPECT_EQ(engine->GetCounts().Errors, 0);
        EXPECT_EQ(CountRows(QStringLiteral("SELECT COUNT(*) FROM Locking")), 0);
        EXPECT_TRUE(w.written());
      } else {
        EXPECT_FALSE(ok);
        EXPECT_EQ(log, QStringList{name + QStringLiteral(" : %1. Item open or in use by bob (session %2 on %3); "
                                                         "unable to get db lock.")
                                              .arg(QLatin1String(w.refusal))
                                              .arg(liveSession)
                                              .arg(host)});
        EXPECT_EQ(engine->GetCounts().Errors, 1);
        EXPECT_EQ(CountRows(QStringLiteral("SELECT COUNT(*) FROM Locking WHERE SessionId = ?"), {liveSession}), 1);
        EXPECT_FALSE(w.written());
      }
    }
  }
}

// A file's nutrientRefNum never makes an item write another item's values: a new item keeps its
// values under its own key, an update record under the stored item's reference, each said. An
// item whose values another item shares is held with that item: when it is open elsewhere the
// update leaves both as they were and names it.
TEST_P(XmlImport, AFilesNutrientReferenceNeverWritesAnotherItemsValues) {
  const auto ingredient = [](int key, const char* name, const char* extra, int kcal, int sodium) {
    return QByteArray("<ingredient description=\"") + name + "\" primaryKey=\"" + QByteArray::number(key) + "\" " +
           extra + " version=\"2.2.0\">" + kYield + "<nutrientData nutrientId=\"0\" value=\"" +
           QByteArray::number(kcal) + "\"/><nutrientData nutrientId=\"60\" value=\"" + QByteArray::number(sodium) +
           "\"/></ingredient>";
  };
  const auto file = [](const QByteArray& items) {
    return QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?><data program=\"Vardolin\" programVersion=\"1.0\">") +
           items + "</data>";
  };
  const auto value = [&](int refNum, int nutrient) {
    auto rs = daxLayer::ExecuteSQLwithResults(
        conn,
        QStringLiteral("SELECT NutrientValue FROM BaseFoodNutrientData WHERE NutrientRefNum = ? AND NutrientKey = ?"),
        {refNum, nutrient});
    return rs->IsEOF() ? -1.0 : rs->Value(0).toDouble();
  };
  ASSERT_TRUE(RunBytes(file(ingredient(3000003, "Butter, salted", "nutrientRefNum=\"3000003\"", 555, 55) +
                            ingredient(3000002, "Sugar", "nutrientRefNum=\"3000002\"", 387, 1)),
                       ImportReplace));
  ExpectCounts(2, 2, 0, 0, 0);

  // A new item naming Butter's values.
  ASSERT_TRUE(
      RunBytes(file(ingredient(3000078, "Butter, whipped 2", "nutrientRefNum=\"3000003\"", 888, 8)), ImportReplace));
  ExpectCounts(1, 1, 0, 0, 0);
  EXPECT_EQ(engine->GetLogLines(),
            QStringList{QStringLiteral("Butter, whipped 2 : Warning: nutrientRefNum 3000003 names the nutrient values "
                                       "of another item; the item's values were stored under its own key (3000078).")});
  EXPECT_EQ(value(3000003, 60), 55.0);
  EXPECT_EQ(value(3000078, 60), 8.0);
  EXPECT_EQ(CountRows(QStringLiteral("SELECT NutrientRefNum FROM BaseFoodName WHERE PrimaryKey = 3000078")), 3000078);

  // An update record of Sugar naming Butter's values.
  ASSERT_TRUE(RunBytes(file("<ingredient primaryKey=\"3000002\" recordType=\"update\" nutrientRefNum=\"3000003\" "
                            "version=\"2.2.0\"><nutrientData nutrientId=\"60\" value=\"2\"/></ingredient>"),
                       ImportReplace));
  ExpectCounts(1, 0, 1, 0, 0);
  EXPECT_EQ(engine->GetLogLines(),
            QStringList{QStringLiteral("Sugar : Warning: nutrientRefNum 3000003 names the nutrient values of another "
                                       "item; the item keeps its own (3000002).")});
  EXPECT_EQ(value(3000003, 60), 55.0);
  EXPECT_EQ(value(3000002, 60), 2.0);

  // Sugar shares Butter's values (as items of a maker's data do), and Butter is open elsewhere.
  daxLayer::ExecuteSQLnoResults(
      conn, QStringLiteral("UPDATE BaseFoodName SET NutrientRefNum = 3000003 WHERE PrimaryKey = 3000002"));
  const daxLayer::ConnectionPtr other = Connect();
  CPersist::SetLockHolderForTesting(other, {QStringLiteral("alice"), 4242, QStringLiteral("elsewhere")});
  CLockItemInfo held;
  held.Key = 3000003;
  ASSERT_EQ(CPersist::LockItem(other, held, true), 0);
  EXPECT_FALSE(RunBytes(file("<ingredient primaryKey=\"3000002\" recordType=\"update\" version=\"2.2.0\">"
                             "<nutrientData nutrientId=\"60\" value=\"3\"/></ingredient>"),
                        ImportReplace));
  ExpectCounts(1, 0, 0, 0, 1);
  ASSERT_EQ(engine->GetLogLines().size(), 1);
  EXPECT_TRUE(engine->GetLogLines()[0].startsWith(
      QStringLiteral("Sugar : Update failed. Its nutrient values are those of Butter, salted (primary key 3000003) "
                     "as well, which is open or in use by alice (session 4242 on elsewhere)")))
      << engine->GetLogLines()[0].toStdString();
  EXPECT_TRUE(engine->GetLogLines()[0].endsWith(QStringLiteral("; unable to get db lock.")));
  EXPECT_EQ(value(3000003, 60), 55.0);
  ASSERT_EQ(CPersist::LockItem(other, held, false), 0);
  ASSERT_TRUE(RunBytes(file("<ingredient primaryKey=\"3000002\" recordType=\"update\" version=\"2.2.0\">"
                            "<nutrientData nutrientId=\"60\" value=\"3\"/></ingredient>"),
                       ImportReplace));
  ExpectCounts(1, 0, 1, 0, 0);
  EXPECT_EQ(value(3000003, 60), 3.0);
  EXPECT_EQ(CountRows(QStringLiteral("SELECT COUNT(*) FROM Locking")), 0);
}

TEST_P(XmlImport, TheReplaceQuestionDecidesEachItemUntilAnAllAnswer) {
  ASSERT_TRUE(Run(Golden("recipe.xml"), ImportReplace));
  ScriptedPrompts prompts;
  SetImportPrompts(&prompts);
  prompts.answers = {ReplaceYes, ReplaceNoToAll};
  EXPECT_TRUE(Run(Golden("recipe.xml"), ImportAsk));
  ExpectCounts(5, 1, 0, 4, 0);
  ASSERT_EQ(prompts.asked.size(), 2);
  EXPECT_TRUE(prompts.asked[0].startsWith(QStringLiteral("Bread\nlast modified "))) << prompts.asked[0].toStdString();

  // Cancel on the third item: the first two stay as answered, the run stops at once.
  prompts.asked.clear();
  prompts.answers = {ReplaceNo, ReplaceYesToAll, ReplaceCancel};
  EXPECT_TRUE(Run(Golden("recipe.xml"), ImportAsk));
  EXPECT_EQ(prompts.asked.size(), 2);  // Yes to all asks no more
  prompts.answers = {ReplaceNo, ReplaceNo, ReplaceCancel};
  EXPECT_FALSE(Run(Golden("recipe.xml"), ImportAsk));
  ExpectCounts(3, 0, 0, 2, 0);
  EXPECT_EQ(conn->TransactionLevel(), 0);

  // Headless, nothing is replaced.
  SetImportPrompts(nullptr);
  EXPECT_TRUE(Run(Golden("recipe.xml"), ImportAsk));
  ExpectCounts(5, 0, 0, 5, 0);
}

TEST_P(XmlImport, FaultsOfMatchingEndTheElementAndLeaveTheDatabase) {
  SaveFixtureItems();
  auto makers = MakersIngredient();
  makers->SetImported(true);
  Save(*makers);
  const int before = Items();
  // A name of another item type, a maker's item replaced by a full element, and a user code in
  // use elsewhere.
  EXPECT_FALSE(RunBytes("<data><ingredient description=\"Bread\" primaryKey=\"2000900\">" + kYield +
                            "</ingredient><ingredient description=\"Butter, salted\" primaryKey=\"4021\">" + kYield +
                            "</ingredient><ingredient description=\"Rye\" primaryKey=\"2000901\" userCode=\"FL-1\">" +
                            kYield + "</ingredient></data>",
                        ImportReplace));
  ExpectCounts(3, 1, 0, 0, 2);
  EXPECT_EQ(engine->GetLogLines(),
            (QStringList{QStringLiteral("Bread : Error: duplicates name of a different item type."),
                         QStringLiteral("Butter, salted : Error: a built-in item can be changed only through an "
                                        "update record."),
                         QStringLiteral("Rye : Duplicate user code 'FL-1' was removed")}));
  EXPECT_EQ(Items(), before + 1);
  EXPECT_TRUE(Load<CRecipe>(kBreadKey, ObjRecipe));
  EXPECT_TRUE(Load<CIngredient>(kMakersKey, ObjIngredient));
  EXPECT_EQ(Load<CIngredient>(2000901, ObjIngredient)->GetUserCode(), QString());
}

// Every spelling of a user code that a stored item holds (support/KeySpellings.h) is that item's
// code: a new item with it is imported without it, with the line that says so, never lost to the
// database's refusal of a code held twice. The Greek code's spellings are one code on both
// backends.
TEST_P(XmlImport, EverySpellingOfAHeldUserCodeIsThatCode) {
  int key = 2999100;
  for (const testsupport::HeldUserCode& table : testsupport::kHeldUserCodes) {
    SCOPED_TRACE(table.held);
    ASSERT_TRUE(RunBytes(QByteArray("<data><ingredient description=\"Holder\" primaryKey=\"") +
                             QByteArray::number(table.holder) + "\" userCode=\"" + table.held + "\">" + kYield +
                             "</ingredient></data>",
                         ImportReplace));
    for (const testsupport::UserCodeSpelling& code : table.spellings) {
      if (!code.attribute) continue;
      SCOPED_TRACE(code.attribute);
      const QByteArray name = "Newer " + QByteArray::number(++key);
      EXPECT_TRUE(RunBytes("<data><ingredient description=\"" + name + "\" primaryKey=\"" + QByteArray::number(key) +
                               "\" userCode=\"" + code.attribute + "\">" + kYield + "</ingredient></data>",
                           ImportReplace));
      ExpectCounts(1, 1, 0, 0, 0);
      EXPECT_EQ(engine->GetLogLines(), QStringList{QStringLiteral("%1 : Duplicate user code '%2' was removed")
                                                       .arg(QString::fromUtf8(name), QString::fromUtf8(code.named))});
      auto made = Load<CIngredient>(key, ObjIngredient);
      ASSERT_TRUE(made);
      EXPECT_EQ(made->GetUserCode(), QString());
    }
    EXPECT_EQ(Load<CIngredient>(table.holder, ObjIngredient)->GetUserCode(), QString::fromUtf8(table.held));
  }
}

// Every spelling of a name that a stored item holds (support/KeySpellings.h) is that name on both
// backends: an element of another key with it is skipped or replaces the item, as the mode says,
// never made as a second item of the name; the name is stored without the tab after it.
TEST_P(XmlImport, EverySpellingOfAHeldNameIsThatName) {
  ASSERT_TRUE(RunBytes(QByteArray("<data><ingredient description=\"") + testsupport::kHeldGreekName +
                           "\" primaryKey=\"2999001\">" + kYield + "</ingredient></data>",
                       ImportReplace));
  const int items = Items();
  int key = 2999100;
  for (const testsupport::NameSpelling& name : testsupport::kHeldGreekNameSpellings) {
    if (!name.attribute) continue;
    SCOPED_TRACE(name.attribute);
    const QString named = QString::fromUtf8(name.named);
    const QByteArray element = QByteArray("<data><ingredient description=\"") + name.attribute + "\" primaryKey=\"" +
                               QByteArray::number(++key) + "\">" + kYield + "</ingredient></data>";
    EXPECT_TRUE(RunBytes(element, ImportSkip));
    ExpectCounts(1, 0, 0, 1, 0);
    EXPECT_EQ(engine->GetLogLines(),
              QStringList{named + QStringLiteral(" : Skipped; existing item of this name (or primary key).")});
    EXPECT_TRUE(RunBytes(element, ImportReplace));
    ExpectCounts(1, 1, 0, 0, 0);
    EXPECT_EQ(Items(), items);
    EXPECT_EQ(Load<CIngredient>(key, ObjIngredient)->GetName(), named.trimmed());
  }
}

// A nutrient value that is no number (support/KeySpellings.h) is no value, as in the delimited
// import and in its words, and the item is imported; it was stored as 0 without a word. -1 is the
// writers' mark of no value and says nothing.
TEST_P(XmlImport, ANutrientValueThatIsNoNumberIsNamedAndStoresNoValue) {
  // The item's stored value of the nutrient; -1 for none.
  const auto value = [&](int key, int nutrient) {
    auto rs = daxLayer::ExecuteSQLwithResults(
        conn,
        QStringLiteral("SELECT d.NutrientValue FROM BaseFoodNutrientData d JOIN BaseFoodName b ON b.NutrientRefNum = "
                       "d.NutrientRefNum WHERE b.PrimaryKey = ? AND d.NutrientKey = ?"),
        {key, nutrient});
    return rs->IsEOF() || rs->Value(0).isNull() ? -1.0 : rs->Value(0).toDouble();
  };
  int key = 2999100;
  for (const char* text : testsupport::kNutrientTextsNoNumber) {
    SCOPED_TRACE(text);
    EXPECT_TRUE(RunBytes("<data><ingredient description=\"Apple\" primaryKey=\"" + QByteArray::number(++key) + "\">" +
                             kYield + "<nutrientData nutrientId=\"0\" value=\"" + text +
                             "\"/><nutrientData nutrientId=\"60\" value=\"5.000000\"/></ingredient></data>",
                         ImportReplace));
    ExpectCounts(1, 1, 0, 0, 0);
    EXPECT_EQ(engine->GetLogLines(),
              QStringList{QStringLiteral("Apple : Calories \"%1\" is not a number of 0 or more; the item has no value "
                                         "for it.")
                              .arg(QLatin1String(text))});
    EXPECT_EQ(value(key, 0), -1.0);
    EXPECT_EQ(value(key, 60), 5.0);
  }
  EXPECT_TRUE(RunBytes("<data><ingredient description=\"Pear\" primaryKey=\"" + QByteArray::number(++key) + "\">" +
                           kYield + "<nutrientData nutrientId=\"0\" value=\"-1.000000\"/></ingredient></data>",
                       ImportReplace));
  EXPECT_EQ(engine->GetLogLines(), QStringList());
  EXPECT_EQ(value(key, 0), -1.0);
}

// Every number of an item element (its glycemic index, a yield's cooked yield and refuse, a
// measure's quantity and weight, the cost, nutrient values) in the spellings files give numbers:
// as the writers write them, shorter, with a decimal comma, with an exponent, and both. Each is
// that number, and nothing is said: an exponent in a nutrient value was no value with a warning,
// a decimal comma its whole part ("0,5" as 0) without a word. "1,000" (1 or 1000) is read as
// nothing, as a text that is no number is, with a line naming the element, the attribute and why.
TEST_P(XmlImport, EverySpellingOfANumberIsThatNumberAndACommaThatMayPartThousandsIsSaid) {
  // The item's stored rows that its numbers make.
  const auto stored = [&](int key) {
    QStringList rows{QString::number(Items())};
    for (const char* sql :
         {"SELECT d.NutrientKey, d.NutrientValue FROM BaseFoodNutrientData d JOIN BaseFoodName b ON b.NutrientRefNum = "
          "d.NutrientRefNum WHERE b.PrimaryKey = ? ORDER BY d.NutrientKey",
          "SELECT YieldKey, MeasureKey, Quantity, Weight FROM BaseFoodMeasure WHERE PrimaryKey = ? ORDER BY YieldKey, "
          "MeasureKey",
          "SELECT YieldKey, MeasureKey, Quantity, Cost FROM BaseFoodCost WHERE PrimaryKey = ?",
          "SELECT YieldKey, PercentRefuse, CookedYield FROM BaseFoodCookedYield WHERE PrimaryKey = ? ORDER BY YieldKey",
          "SELECT g.GlycemicIndex FROM BaseFoodGlycemicIndex g JOIN BaseFoodName b ON b.NutrientRefNum = "
          "g.NutrientRefNum WHERE b.PrimaryKey = ?"}) {
      auto rs = daxLayer::ExecuteSQLwithResults(conn, QLatin1String(sql), {key});
      for (; !rs->IsEOF(); rs->MoveNext()) {
        QStringList values;
        for (int i = 0; i < rs->FieldCount(); ++i) values << rs->Value(i).toString();
        rows << values.join(QLatin1Char(' '));
      }
    }
    return rows;
  };
  // The numbers of the element, in its order, as the writers write them.
  const std::vector<double> numbers = {35.5, 100, 0, 1, 100, 2, 30.5, 90, 10, 1, 3.5, 57.25, 0.5};
  const auto element = [](int key, const std::vector<QByteArray>& n) {
    return "<data><ingredient description=\"Quince\" primaryKey=\"" + QByteArray::number(key) + "\" glycemicIndex=\"" +
           n[0] + "\"><Yield cookedYield=\"" + n[1] + "\" percentRefuse=\"" + n[2] +
           "\" yieldKey=\"1\"><measure quantity=\"" + n[3] + "\" measureKey=\"5\" gramWeight=\"" + n[4] +
           "\"/><measure quantity=\"" + n[5] + "\" measureKey=\"11\" gramWeight=\"" + n[6] +
           "\"/></Yield><Yield cookedYield=\"" + n[7] + "\" percentRefuse=\"" + n[8] +
           "\" yieldKey=\"3\"><cost quantity=\"" + n[9] + "\" measureKey=\"5\" cost=\"" + n[10] +
           "\"/></Yield><nutrientData nutrientId=\"0\" value=\"" + n[11] +
           "\"/><nutrientData nutrientId=\"60\" value=\"" + n[12] + "\"/></ingredient></data>";
  };
  const auto spelled = [&](const std::function<QByteArray(double)>& number) {
    std::vector<QByteArray> texts;
    for (const double n : numbers) texts.push_back(number(n));
    return texts;
  };
  const auto withComma = [](QByteArray text) { return text.replace('.', ','); };
  int key = 2999300;
  ASSERT_TRUE(RunBytes(element(++key, spelled([](double n) { return QByteArray::number(n, 'f', 6); })), ImportReplace));
  ASSERT_EQ(engine->GetLogLines(), QStringList());
  const QStringList written = stored(key);
  const struct {
    const char* name;
    std::function<QByteArray(double)> number;
  } spellings[] = {
      {"shortest", [](double n) { return QByteArray::number(n); }},
      {"decimal comma", [&](double n) { return withComma(QByteArray::number(n, 'f', 2)); }},
      {"exponent", [](double n) { return QByteArray::number(n, 'e', 3); }},
      {"decimal comma and exponent", [&](double n) { return withComma(QByteArray::number(n, 'E', 4)); }},
      // As spreadsheets and web pages put them beside a number: the amounts' readers trimmed
      // blanks of ASCII alone, while their check trimmed these and found a number.
      {"no-break spaces", [](double n) { return "\u00A0" + QByteArray::number(n) + "\u202F"; }},
  };
  for (const auto& spelling : spellings) {
    SCOPED_TRACE(spelling.name);
    ASSERT_TRUE(RunBytes(element(key, spelled(spelling.number)), ImportReplace));
    EXPECT_EQ(engine->GetLogLines(), QStringList());
    EXPECT_EQ(stored(key), written);
  }
  // "1,000" in each place is read as "abc" is, and said in its own words.
  const char* named[] = {"ingredient glycemicIndex",
                         "Yield cookedYield",
                         "Yield percentRefuse",
                         "measure quantity",
                         "measure gramWeight",
                         "measure quantity",
                         "measure gramWeight",
                         "Yield cookedYield",
                         "Yield percentRefuse",
                         "cost quantity",
                         "cost cost",
                         "Calories",
                         "Sodium"};
  for (size_t i = 0; i < numbers.size(); ++i) {
    SCOPED_TRACE(named[i]);
    std::vector<QByteArray> texts = spelled([](double n) { return QByteArray::number(n); });
    texts[i] = "abc";
    RunBytes(element(key, texts), ImportReplace);
    const QStringList asNoNumber = stored(key);
    const QStringList noNumberLines = engine->GetLogLines();
    EXPECT_EQ(noNumberLines.filter(QLatin1String(named[i]) + QStringLiteral(" \"abc\" is not a number")).size(), 1)
        << noNumberLines.join('\n').toStdString();
    texts[i] = "1,000";
    RunBytes(element(key, texts), ImportReplace);
    EXPECT_EQ(stored(key), asNoNumber);
    // Nutrient values and the glycemic index, which the delimited files give as one, keep the
    // words of every import's nutrient values.
    const QString kind = i < 11 && i != 0 ? QString() : QStringLiteral(" of 0 or more");
    QStringList expected;
    for (const QString& line : noNumberLines)
      expected << QString(line).replace(QStringLiteral("\"abc\" is not a number") + kind + QLatin1Char(';'),
                                        QStringLiteral("\"1,000\" is not a number") + kind +
                                            QStringLiteral(": its comma may part thousands or decimals;"));
    EXPECT_EQ(engine->GetLogLines(), expected);
  }
}

// Every key of an element is read as every key is: one with a fraction other than zeros, of
// another base, with a sign or other text names no item, and its element is refused with a line
// counted as an error. "2600050.7" replaced item 2600050 with exit 0 ("Imported 1 of 1 items"),
// where the delimited import refused it as no whole number. The file's spellings of the stored
// key itself (a spreadsheet's zeros, either decimal separator, no-break spaces) are that key.
TEST_P(XmlImport, AKeyThatIsNoWholeNumberNeverNamesTheItemOfItsDigits) {
  ASSERT_TRUE(
      RunBytes("<data><ingredient description=\"Kept\" primaryKey=\"2600050\">" + kYield + "</ingredient></data>",
               ImportReplace));
  const int before = Items();
  const auto element = [](const QByteArray& primaryKey, const QByteArray& yieldKey, const QByteArray& measureKey) {
    return "<data><ingredient description=\"Intruder\" userCode=\"INT\" primaryKey=\"" + primaryKey +
           "\"><Yield cookedYield=\"100.000000\" percentRefuse=\"0.000000\" yieldKey=\"" + yieldKey +
           "\"><measure gramWeight=\"100.000000\" measureKey=\"" + measureKey +
           "\" quantity=\"1.000000\"/></Yield></ingredient></data>";
  };
  for (const char* text : {"2600050.7", "2600050,5", "2600050abc", "+2600050", "-0", "0x10", "1,000", "2600050e0"}) {
    SCOPED_TRACE(text);
    const QByteArray key(text);
    const struct {
      QByteArray xml;
      QString named;
    } cases[] = {
        {element(key, "1", "5"), QStringLiteral("The key ")},
        {element("2600051", key, "5"), QStringLiteral("The yieldKey ")},
        {element("2600051", "1", key), QStringLiteral("The measureKey ")},
    };
    for (const auto& c : cases) {
      SCOPED_TRACE(c.named.toStdString());
      EXPECT_FALSE(RunBytes(c.xml, ImportReplace));
      ExpectCounts(1, 0, 0, 0, 1);
      EXPECT_EQ(engine->GetLogLines(),
                QStringList{QStringLiteral("Intruder : Error: ") + c.named + QString::fromUtf8(text) +
                            QStringLiteral(" is not a whole number.")});
    }
    EXPECT_EQ(Items(), before);
  }
  EXPECT_EQ(CountRows(QStringLiteral("SELECT COUNT(*) FROM BaseFoodName WHERE PrimaryKey = 2600050 AND "
                                     "Description = 'Kept'")),
            1);
  // The stored key as files spell it replaces the item of that key.
  for (const char* text : {"2600050.0", "2600050,000", "\u00A02600050\u00A0"}) {
    SCOPED_TRACE(text);
    ASSERT_TRUE(RunBytes(element(text, "1", "5").replace("Intruder", "Kept"), ImportReplace));
    ExpectCounts(1, 1, 0, 0, 0);
    EXPECT_EQ(Items(), before);
  }
}

// A key above the largest was cut to it: both items below took key 2,147,483,647, the second
// replacing the first, and both were counted as imported.
TEST_P(XmlImport, KeysAboveTheRangeAreRefusedAndCountedAsErrors) {
  const int before = Items();
  EXPECT_FALSE(RunBytes("<data><ingredient description=\"Far\" primaryKey=\"99999999999\">" + kYield +
                            "</ingredient><ingredient description=\"Farther\" primaryKey=\" 3000000000\">" + kYield +
                            "</ingredient><ingredient description=\"Near\" primaryKey=\"2147483647\">" + kYield +
                            "</ingredient></data>",
                        ImportReplace));
  ExpectCounts(3, 1, 0, 0, 2);
  EXPECT_EQ(engine->GetLogLines(),
            (QStringList{QStringLiteral("Far : Error: The key 99999999999 is outside the range of keys (1 to "
                                        "2147483647)."),
                         QStringLiteral("Farther : Error: The key 3000000000 is outside the range of keys (1 to "
                                        "2147483647).")}));
  EXPECT_EQ(Items(), before + 1);
  EXPECT_EQ(CountRows(QStringLiteral("SELECT COUNT(*) FROM BaseFoodName WHERE PrimaryKey = 2147483647 AND "
                                     "Description = 'Near'")),
            1);
}

// The spellings that files give keys past the largest (support/KeySpellings.h), in the item's
// key and in every other key the element holds, beside an item at the largest key: each element
// is refused with the range line and counted as an error, by a full element and by an update
// record; the stored item stays as it was and nothing is made under a new key.
TEST_P(XmlImport, KeySpellingsBeyondTheRangeNeverReachTheLargestKey) {
  ASSERT_TRUE(
      RunBytes("<data><ingredient description=\"Top\" primaryKey=\"2147483647\">" + kYield + "</ingredient></data>",
               ImportReplace));
  const int before = Items();
  const auto element = [](const QByteArray& attributes, const QByteArray& yieldKey, const QByteArray& measureKey) {
    return "<data><ingredient description=\"Taken\" " + attributes +
           "><Yield cookedYield=\"100.000000\" percentRefuse=\"0.000000\" yieldKey=\"" + yieldKey +
           "\"><measure gramWeight=\"100.000000\" measureKey=\"" + measureKey +
           "\" quantity=\"1.000000\"/></Yield></ingredient></data>";
  };
  for (const testsupport::KeySpelling& key : testsupport::kKeysBeyondTheRange) {
    if (!key.attribute) continue;
    SCOPED_TRACE(key.attribute);
    const QByteArray text(key.attribute);
    const struct {
      QByteArray xml;
      QString named;
    } cases[] = {
        {element("primaryKey=\"" + text + "\"", "1", "5"), QStringLiteral("The key ")},
        {element("primaryKey=\"" + text + "\" recordType=\"update\"", "1", "5"), QStringLiteral("The key ")},
        {element("primaryKey=\"2999002\" nutrientRefNum=\"" + text + "\"", "1", "5"),
         QStringLiteral("The nutrientRefNum ")},
        {element("primaryKey=\"2999002\"", text, "5"), QStringLiteral("The yieldKey ")},
        {element("primaryKey=\"2999002\"", "1", text), QStringLiteral("The measureKey ")},
    };
    for (const auto& c : cases) {
      SCOPED_TRACE(c.named.toStdString());
      EXPECT_FALSE(RunBytes(c.xml, ImportReplace));
      ExpectCounts(1, 0, 0, 0, 1);
      EXPECT_EQ(engine->GetLogLines(),
                QStringList{QStringLiteral("Taken : Error: ") + c.named + QString::fromUtf8(key.attribute) +
                            QStringLiteral(" is outside the range of keys (1 to 2147483647).")});
    }
  }
  EXPECT_EQ(Items(), before);
  EXPECT_EQ(CountRows(QStringLiteral("SELECT COUNT(*) FROM BaseFoodName WHERE PrimaryKey = 2147483647 AND "
                                     "Description = 'Top'")),
            1);
}

// A serving given a weight of 0 g or less would count as one serving of the whole item and weigh
// 0 g where its weight is shown: the weight is refused with a line naming the item, whose rest is
// imported. A recipe keeps the count of servings its measure states, without the weight; an
// ingredient is imported without the serving, and an update record leaves the stored serving as
// it was. A serving without a weight (-1) is none of that. The recipes' cases are the table every
// import of recipes runs (support/ServingSpellings.h).
TEST_P(XmlImport, AServingThatWeighsNothingLosesItsWeightWithALineAndTheItemIsImported) {
  // The serving stored for the item: its quantity and gram weight (-1: none).
  const auto serving = [&](int key) {
    auto rs = daxLayer::ExecuteSQLwithResults(conn,
                                              QStringLiteral("SELECT Quantity, Weight FROM BaseFoodMeasure WHERE "
                                                             "PrimaryKey = ? AND YieldKey = 1 AND MeasureKey = 31"),
                                              {key});
    return rs->IsEOF() ? QStringLiteral("none")
                       : QStringLiteral("%1 x %2 g").arg(rs->Value(0).toDouble()).arg(rs->Value(1).toDouble());
  };
  // An item element whose yield holds a 100 g measure and the serving.
  const auto element = [](const QByteArray& tag, const QByteArray& name, int key, const QByteArray& quantity,
                          const QByteArray& weight) {
    return "<" + tag + " description=\"" + name + "\" primaryKey=\"" + QByteArray::number(key) +
           "\"><Yield cookedYield=\"100.000000\" percentRefuse=\"0.000000\" yieldKey=\"1\"><measure "
           "gramWeight=\"100.000000\" measureKey=\"5\" quantity=\"1.000000\"/><measure gramWeight=\"" +
           weight + "\" measureKey=\"31\" quantity=\"" + quantity + "\"/></Yield></" + tag + ">";
  };
  const QString refused = QStringLiteral(" refused: a serving must weigh more than 0 g. The item is imported ");
  struct Case {
    const char* tag;
    const char* name;
    const char* quantity;
    const char* weight;
    const char* stored;
    QString line;
  };
  std::vector<Case> cases;
  for (const testsupport::ServingSpelling& spelling : testsupport::kServingSpellings) {
    const double count = QByteArray(spelling.xmlQuantity).toDouble();
    const QString quoted = spelling.refused ? QStringLiteral("%1 : Serving Size \"%2\"")
                                                  .arg(QLatin1String(spelling.recipe), QLatin1String(spelling.refused))
                                            : QString();
    const QString line = !spelling.refused   ? QString()
                         : spelling.noNumber ? QStringLiteral(
                                                   "%1 : measure quantity \"%2\" is not a number; it was not "
                                                   "read.")
                                                   .arg(QLatin1String(spelling.recipe), QLatin1String(spelling.refused))
                         : spelling.countRefused
                             ? quoted + QLatin1String(testsupport::kCountRefused)
                             : quoted + refused +
                                   QStringLiteral("with its %1 %2, without the weight.")
                                       .arg(count)
                                       .arg(count == 1.0 ? QStringLiteral("serving") : QStringLiteral("servings"));
    cases.push_back({"recipe", spelling.recipe, spelling.xmlQuantity, spelling.xmlWeight, spelling.stored, line});
  }
  cases.push_back({"recipe", "Pea bowl", "2.000000", "-5", "2 x -1 g",
                   QStringLiteral("Pea bowl : Serving Size \"-5 g\"") + refused +
                       QStringLiteral("with its 2 servings, without the weight.")});
  cases.push_back({"ingredient", "Oats", "1.000000", "-0.000000", "none",
                   QStringLiteral("Oats : Serving Size \"0 g\"") + refused + QStringLiteral("without it.")});
  int key = 2999100;
  for (const Case& c : cases) {
    SCOPED_TRACE(QStringLiteral("%1 %2 x %3 g")
                     .arg(QLatin1String(c.tag), QLatin1String(c.quantity), QLatin1String(c.weight))
                     .toStdString());
    ++key;
    const int before = Items();
    EXPECT_TRUE(RunBytes("<data>" + element(c.tag, c.name, key, c.quantity, c.weight) + "</data>", ImportReplace));
    ExpectCounts(1, 1, 0, 0, 0);
    EXPECT_EQ(engine->GetLogLines(), c.line.isEmpty() ? QStringList() : QStringList{c.line});
    EXPECT_EQ(Items(), before + 1);
    EXPECT_EQ(serving(key), QString::fromLatin1(c.stored));
    EXPECT_EQ(CountRows(QStringLiteral("SELECT COUNT(*) FROM BaseFoodMeasure WHERE PrimaryKey = ? AND MeasureKey = 5"),
                        {key}),
              1);
  }

  // An update record of an ingredient with a serving of 40 g.
  ASSERT_TRUE(
      RunBytes("<data>" + element("ingredient", "Grits", 2999200, "1.000000", "40.000000") + "</data>", ImportReplace));
  ASSERT_EQ(serving(2999200), QStringLiteral("1 x 40 g"));
  EXPECT_TRUE(RunBytes("<data>" +
                           element("ingredient", "Grits, renamed", 2999200, "1.000000", "0.000000")
                               .replace("<ingredient ", "<ingredient recordType=\"update\" ") +
                           "</data>",
                       ImportReplace));
  ExpectCounts(1, 0, 1, 0, 0);
  EXPECT_EQ(engine->GetLogLines(),
            QStringList{QStringLiteral("Grits : Serving Size \"0 g\"") + refused + QStringLiteral("without it.")});
  EXPECT_EQ(serving(2999200), QStringLiteral("1 x 40 g"));
  EXPECT_EQ(Load<CIngredient>(2999200, ObjIngredient)->GetName(), QStringLiteral("Grits, renamed"));
}

// The base yield is the item as it is made: the program gives it no cooked yield and the database
// keeps none for it. A file's cooked yield of the base yield is said with a line naming the item
// and the cooked yield; the rest of the item (its servings, a further yield's cooked yield) is
// imported, and what is stored is what the item in memory holds.
TEST_P(XmlImport, ABaseYieldsCookedYieldIsSaidAndTheRestOfTheItemImported) {
  const QString why = QStringLiteral(
      " of the base yield refused: the base yield is the item as it is made and keeps no cooked yield. The item "
      "is imported without it; give it to a further yield to keep it.");
  const struct {
    const char* tag;
    const char* name;
    const char* cookedYield;
    const char* refuse;
    QString line;
  } cases[] = {
      {"recipe", "Beef stew", "80.000000", "0.000000", QStringLiteral("Beef stew : Cooked Yield 80 %") + why},
      {"ingredient", "Rice", "250.000000", "10.000000",
       QStringLiteral("Rice : Cooked Yield 250 % (refuse 10 %)") + why},
      {"recipe", "Raw stew", "100.000000", "0.000000", QString()},
  };
  int key = 2999300;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ++key;
    const QByteArray tag(c.tag);
    const QByteArray xml = "<data><" + tag + " description=\"" + c.name + "\" primaryKey=\"" + QByteArray::number(key) +
                           "\"><Yield cookedYield=\"" + c.cookedYield + "\" percentRefuse=\"" + c.refuse +
                           "\" yieldKey=\"1\"><measure gramWeight=\"100.000000\" measureKey=\"5\" "
                           "quantity=\"1.000000\"/><measure gramWeight=\"-1.000000\" measureKey=\"31\" "
                           "quantity=\"4.000000\"/></Yield><Yield cookedYield=\"75.000000\" percentRefuse=\"0.000000\" "
                           "yieldKey=\"3\"/></" +
                           tag + "></data>";
    EXPECT_TRUE(RunBytes(xml, ImportReplace));
    ExpectCounts(1, 1, 0, 0, 0);
    EXPECT_EQ(engine->GetLogLines(), c.line.isEmpty() ? QStringList() : QStringList{c.line});
    EXPECT_EQ(
        CountRows(QStringLiteral("SELECT COUNT(*) FROM BaseFoodCookedYield WHERE PrimaryKey = ? AND YieldKey = 1"),
                  {key}),
        0);
    EXPECT_EQ(CountRows(QStringLiteral("SELECT CookedYield FROM BaseFoodCookedYield WHERE PrimaryKey = ? AND "
                                       "YieldKey = 3"),
                        {key}),
              75);
    EXPECT_EQ(
        CountRows(QStringLiteral("SELECT COUNT(*) FROM BaseFoodMeasure WHERE PrimaryKey = ? AND YieldKey = 1"), {key}),
        2);
  }
}

TEST_P(XmlImport, TheProgressCancelStopsBeforeTheNextItem) {
  RecordingProgress progress;
  progress.cancelAt = 3;
  EXPECT_TRUE(Run(Golden("recipe.xml"), ImportReplace, &progress));
  ExpectCounts(3, 2, 0, 0, 0);
  EXPECT_EQ(progress.texts[0], QStringLiteral("Importing 1 of 5: Bread"));
  EXPECT_EQ(Items(), 2);
}

TEST_P(XmlImport, AuditEntriesOfTheFileAreKeptMarkedAndTheImportIsNoted) {
  CVardolinApp app;
  app.SetPreferences(std::make_unique<CVDPreferences>());
  app.GetPreferences()->ShowAuditTrail = 1;
  const QByteArray element =
      "<ingredient description=\"Rye\" primaryKey=\"2000901\" modifyDate=\"%1\"><Yield cookedYield=\"100.000000\" "
      "percentRefuse=\"0.000000\" yieldKey=\"1\"><measure gramWeight=\"100.000000\" measureKey=\"5\" "
      "quantity=\"1.000000\"/></Yield><auditList><auditEntry auditKey=\"7\" auditOwnerName=\"ann\" "
      "auditDateTime=\"05/06/2022\"><![CDATA[Checked]]></auditEntry></auditList></ingredient>";
  ASSERT_TRUE(RunBytes("<data>" + QByteArray(element).replace("%1", "01/15/2024") + "</data>", ImportReplace));
  auto rye = CXMLImportExport::LoadExistingItem(ObjectKey(2000901, 1, ObjIngredient), conn);
  ASSERT_TRUE(rye);
  const CAuditHandler& audits = rye->GetAuditHandler();
  ASSERT_EQ(audits.GetAuditCount(), 2);
  EXPECT_EQ(audits.GetAudit(0).GetComment(), QStringLiteral("Imported: Checked"));
  EXPECT_EQ(audits.GetAudit(0).GetOwnerName(), QStringLiteral("ann"));
  EXPECT_EQ(audits.GetAudit(0).GetModifyDate().wYear, 2022);
  EXPECT_EQ(audits.GetAudit(1).GetComment(), QStringLiteral("Imported from an XML file."));

  // An update record adds to the stored trail instead of replacing it.
  ASSERT_TRUE(RunBytes("<data>" +
                           QByteArray(element)
                               .replace("%1", "01/15/2024")
                               .replace("<ingredient ", "<ingredient recordType=\"update\" ") +
                           "</data>",
                       ImportReplace));
  ExpectCounts(1, 0, 1, 0, 0);
  rye = CXMLImportExport::LoadExistingItem(ObjectKey(2000901, 1, ObjIngredient), conn);
  EXPECT_EQ(rye->GetAuditHandler().GetAuditCount(), 4);
}

// An audit entry whose date does not read, or that has none, keeps what it says, dated as the
// import, and the line says so; one without its key or owner is not imported, and said: each was
// dropped without a word.
TEST_P(XmlImport, AnAuditEntryWhoseDateDoesNotReadIsKeptAndSaid) {
  CVardolinApp app;
  app.SetPreferences(std::make_unique<CVDPreferences>());
  app.GetPreferences()->ShowAuditTrail = 1;
  const SYSTEMTIME before = platform::NowUtc();
  ASSERT_TRUE(
      RunBytes("<data><ingredient description=\"Rye\" primaryKey=\"2000902\">" + kYield +
                   "<auditList><auditEntry auditKey=\"7\" auditOwnerName=\"ann\" "
                   "auditDateTime=\"13/45/2005\"><![CDATA[Checked]]></auditEntry><auditEntry auditKey=\"8\" "
                   "auditOwnerName=\"bo\"><![CDATA[Weighed]]></auditEntry><auditEntry auditOwnerName=\"cy\" "
                   "auditDateTime=\"05/06/2022\"><![CDATA[Keyless]]></auditEntry></auditList></ingredient></data>",
               ImportReplace));
  const QString today = FormatSystemDate(UTCToLocalTime(platform::NowUtc()));
  EXPECT_EQ(
      engine->GetLogLines(),
      (QStringList{QStringLiteral("Rye : auditEntry auditDateTime \"13/45/2005\" is not a date; a date is "
                                  "month/day/year, the year in four digits from 1900 on (12/31/2026); the entry "
                                  "was imported dated %1.")
                       .arg(today),
                   QStringLiteral("Rye : auditEntry has no auditDateTime; the entry was imported dated %1.").arg(today),
                   QStringLiteral("Rye : auditEntry without its auditKey or auditOwnerName; it was not imported.")}));
  auto rye = CXMLImportExport::LoadExistingItem(ObjectKey(2000902, 1, ObjIngredient), conn);
  ASSERT_TRUE(rye);
  const CAuditHandler& audits = rye->GetAuditHandler();
  ASSERT_EQ(audits.GetAuditCount(), 3);
  EXPECT_EQ(audits.GetAudit(0).GetComment(), QStringLiteral("Imported: Checked"));
  EXPECT_EQ(audits.GetAudit(1).GetComment(), QStringLiteral("Imported: Weighed"));
  for (int i = 0; i < 2; ++i) EXPECT_GE(CompareSystemDates(audits.GetAudit(i).GetModifyDate(), before), 0);
}

TEST_P(XmlImport, UserNutrientDefinitionsNeverChangeAStoredOne) {
  CNutrientInfo stored;
  stored.Set(2000002, false, true, QStringLiteral("Lutein"), QStringLiteral("Lut"), QStringLiteral("mcg"), 60003, 0);
  QString error;
  ASSERT_EQ(stored.SaveToDB(conn, error), 0) << error.toStdString();
  // A new definition without a category, the stored one again, and the stored key with another
  // name and unit.
  const QByteArray definitions =
      "<nutrientNode><nutrient nutrientKey=\"2000003\" fullName=\"Zeaxanthin\" abbrName=\"Zea\" "
      "unitOfMeasure=\"mcg\"/>%1</nutrientNode>";
  RunBytes("<data>" +
               QByteArray(definitions)
                   .replace("%1",
                            "<nutrient nutrientKey=\"2000002\" fullName=\"Lutein\" abbrName=\"Lut\" "
                            "unitOfMeasure=\"mcg\" nutrientCategory=\"60003\"/>") +
               "</data>",
           ImportReplace);
  EXPECT_TRUE(engine->GetLogLines().isEmpty()) << engine->GetLogLines().join('\n').toStdString();
  RunBytes("<data>" +
               QByteArray(definitions)
                   .replace("%1",
                            "<nutrient nutrientKey=\"2000002\" fullName=\"Iron (file)\" abbrName=\"Fe\" "
                            "unitOfMeasure=\"g\"/>") +
               "</data>",
           ImportReplace);
  EXPECT_EQ(engine->GetLogLines(),
            QStringList{QStringLiteral("Nutrient 2000002: the database keeps its definition \"Lutein\" (mcg); the "
                                       "file's \"Iron (file)\" (g) was not imported.")});
  auto rs = daxLayer::ExecuteSQLwithResults(
      conn,
      QStringLiteral("SELECT NutrientKey, Name, UnitOfMeasure, PrimaryGroup FROM UNutrientInfo WHERE NutrientKey IN "
                     "(2000002, 2000003) ORDER BY NutrientKey"),
      {});
  QStringList rows;
  for (; !rs->IsEOF(); rs->MoveNext())
    rows << QStringLiteral("%1 %2 %3 %4")
                .arg(rs->Value(0).toInt())
                .arg(rs->Value(1).toString(), rs->Value(2).toString())
                .arg(rs->Value(3).toInt());
  EXPECT_EQ(rows, (QStringList{"2000002 Lutein mcg 60003", "2000003 Zeaxanthin mcg 60000"}));
  EXPECT_EQ(GetNutrientInfo(2000002).GetName(), QStringLiteral("Lutein"));
}

TEST_P(XmlImport, AnItemCreatedBesideItsMatchNeverTakesTheMatchedKey) {
  ASSERT_TRUE(Run(Golden("recipe.xml"), ImportReplace));
  const int before = Items();
  // An answer of the replace question that decides nothing creates the file's item beside the
  // database's; Bread matches by its key.
  ScriptedPrompts prompts;
  SetImportPrompts(&prompts);
  prompts.answers = {static_cast<ReplaceAnswer>(0)};
  engine = std::make_unique<CXMLImportExport>();
  QString error;
  ASSERT_TRUE(engine->LoadFromFile(Golden("recipe.xml"), {QStringLiteral("//recipe")}, error));
  engine->GetRootNode()->GetChildAt(0)->SetAttribute(QStringLiteral("description"), QStringLiteral("Bread, new"));
  engine->GetRootNode()->TakeChildAt(1);
  EXPECT_TRUE(engine->Import(ImportAsk, conn, nullptr)) << engine->GetLogLines().join('\n').toStdString();
  SetImportPrompts(nullptr);
  ExpectCounts(1, 1, 0, 0, 0);
  EXPECT_EQ(Items(), before + 1);
  auto bread = Load<CRecipe>(kBreadKey, ObjRecipe);
  ASSERT_TRUE(bread);
  EXPECT_EQ(bread->GetName(), QStringLiteral("Bread"));
  EXPECT_EQ(CountRows(QStringLiteral("SELECT COUNT(*) FROM BaseFoodName WHERE Description = ? AND PrimaryKey <> ? "
                                     "AND NutrientRefNum = PrimaryKey"),
                      {QStringLiteral("Bread, new"), kBreadKey}),
            1);
}

namespace {

// Item security that counts how often its switch is asked for.
class CountingSecurity : public CDatabaseUserSecurity {
 public:
  explicit CountingSecurity(int* asked) : m_asked(asked) {}
  bool GetSecurityEnabled(const daxLayer::ConnectionPtr& conn, bool& enabled, QString& errorText) override {
    ++*m_asked;
    return CDatabaseUserSecurity::GetSecurityEnabled(conn, enabled, errorText);
  }

 private:
  int* m_asked;
};

}  // namespace

TEST_P(XmlImport, TheUsersRightsAreReadOncePerRun) {
  CVardolinApp app;
  app.SetPreferences(std::make_unique<CVDPreferences>());
  int asked = 0;
  app.SetUserSecurity(std::make_unique<CountingSecurity>(&asked));
  ASSERT_TRUE(Run(Golden("recipe.xml"), ImportReplace));
  // Every item of the second run matches a stored one, whose rights are checked.
  asked = 0;
  ASSERT_TRUE(Run(Golden("recipe.xml"), ImportSkip));
  ExpectCounts(5, 0, 0, 5, 0);
  EXPECT_EQ(asked, 1);
  // The next run asks again.
  ASSERT_TRUE(Run(Golden("recipe.xml"), ImportSkip));
  EXPECT_EQ(asked, 2);
}

// An element that replaces a stored item takes the item's lock first, as an update record does:
// an item that another program holds (a window that has it open) is left as it is, and the
// others are replaced. A refusal names the item also for an element without a description.
TEST_P(XmlImport, AReplacedItemNeedsItsLockAndARefusalNamesTheItem) {
  ASSERT_TRUE(Run(Golden("recipe.xml"), ImportReplace));
  const daxLayer::ConnectionPtr other = Connect();
  CPersist::SetLockHolderForTesting(other, {QStringLiteral("someone"), 4242, QStringLiteral("elsewhere")});
  CLockItemInfo held;
  held.Key = kBreadKey;
  ASSERT_EQ(CPersist::LockItem(other, held, true), 0);
  daxLayer::ExecuteSQLnoResults(conn, QStringLiteral("UPDATE BaseFoodMemo SET Memo = 'Kept' WHERE PrimaryKey = ?"),
                                {kBreadKey});
  EXPECT_FALSE(Run(Golden("recipe.xml"), ImportReplace));
  ExpectCounts(5, 4, 0, 0, 1);
  ASSERT_EQ(engine->GetLogLines().size(), 1);
  EXPECT_TRUE(engine->GetLogLines()[0].startsWith(
      QStringLiteral("Bread : Replace failed. Item open or in use by someone (session 4242 on elsewhere)")))
      << engine->GetLogLines()[0].toStdString();
  EXPECT_TRUE(engine->GetLogLines()[0].endsWith(QStringLiteral("; unable to get db lock.")));
  auto bread = Load<CRecipe>(kBreadKey, ObjRecipe);
  ASSERT_TRUE(bread);
  EXPECT_EQ(bread->GetMemo(), QStringLiteral("Kept"));
  EXPECT_EQ(CountRows(QStringLiteral("SELECT COUNT(*) FROM Locking")), 1);

  ASSERT_EQ(CPersist::LockItem(other, held, false), 0);
  ASSERT_TRUE(Run(Golden("recipe.xml"), ImportReplace));
  ExpectCounts(5, 5, 0, 0, 0);
  EXPECT_EQ(CountRows(QStringLiteral("SELECT COUNT(*) FROM Locking")), 0);
  bread = Load<CRecipe>(kBreadKey, ObjRecipe);
  ASSERT_TRUE(bread);
  EXPECT_EQ(bread->GetMemo(), QStringLiteral("Family recipe.\r\nBake on the middle rack."));

  // A user without the right to change it, and an element that names the item by its key alone.
  class Blocked : public DataAccessOverride {
   public:
    bool IsSecurityEnabled(const daxLayer::ConnectionPtr&) override { return true; }
    int GetUserAccessLevel(const daxLayer::ConnectionPtr&, int) override { return 0; }
  } blocked;
  engine = std::make_unique<CXMLImportExport>();
  QString error;
  ASSERT_TRUE(engine->LoadFromFile(Golden("recipe.xml"), {QStringLiteral("//recipe")}, error));
  engine->GetRootNode()->GetChildAt(0)->SetAttribute(QStringLiteral("description"), QString());
  EXPECT_FALSE(engine->Import(ImportReplace, conn, nullptr));
  EXPECT_EQ(engine->GetLogLines().value(0), QStringLiteral("Bread (primary key %1) : Access denied.").arg(kBreadKey));
}

// A recipe's line names a food the recipe can load: an ingredient or a recipe as its type says, that
// the database holds or the file stores before it is done, at a yield the food has and in a measure
// it holds there (any weight). A line that names none is said with the element, and its recipe is
// refused: without the line it would hold other figures than the file's.
TEST_P(XmlImport, ARecipeLineNamesAStoredOrImportedFoodAtItsYieldInAMeasureItHolds) {
  SaveFixtureItems();
  struct Case {
    const char* name;
    int key;
    int type;
    int yield;
    int measure;
    const char* why;  // empty: the line is read
  };
  const Case cases[] = {
      {"Flour by cup", kFlourKey, 1, 1, kCup, ""},
      {"Flour by the teaspoon, a volume as its cup", kFlourKey, 1, 1, kTeaspoon, ""},
      {"Flour by gram", kFlourKey, 1, 1, kGram, ""},
      {"Dough by serving", kDoughKey, 2, 1, kServing, ""},
      {"Oats later in the file", 2999402, 1, 1, kGram, ""},
      {"No such item", 2999999, 1, 1, kGram,
       "names item 2999999 as an ingredient, which neither the database nor the file holds"},
      {"Rye, later in the file, as a recipe", 2999403, 2, 1, kGram,
       "its itemDataType \"2\" names a recipe, and Rye, which its itemKey \"2999403\" names, is an ingredient"},
      {"Flour as a recipe", kFlourKey, 2, 1, kGram, "its itemDataType \"2\" names a recipe, and Flour, which its itemKey \"2000102\" names, is an ingredient"},
      {"Dough as an ingredient", kDoughKey, 1, 1, kServing,
       "its itemDataType \"1\" names an ingredient, and Dough, which its itemKey \"2000201\" names, is a recipe"},
      {"Flour drained", kFlourKey, 1, 4, kGram, "names its food at yield 4 (Drained), which the food does not have"},
      {"Flour by each", kFlourKey, 1, 1, 18, "names measure 18 (Each), which its food does not have at yield 1"},
      {"Of type 7", kFlourKey, 7, 1, kGram,
       "is no line the recipe can hold: its itemDataType, the type of its food, is 1 (an ingredient) or 2 (a recipe)"},
  };
  const auto line = [](const Case& c) {
    return QStringLiteral(
               "RecipeItem ItemName=\"%1\" itemDataType=\"%2\" itemKey=\"%3\" itemMeasureKey=\"%4\" "
               "itemQuantity=\"1\" itemYieldKey=\"%5\"")
        .arg(QLatin1String(c.name))
        .arg(c.type)
        .arg(c.key)
        .arg(c.measure)
        .arg(c.yield);
  };
  // Ingredients a file stores after its recipe.
  const QByteArray oats = "<ingredient description=\"Oats\" primaryKey=\"2999402\">" + kYield + "</ingredient>";
  const QByteArray rye = "<ingredient description=\"Rye\" primaryKey=\"2999403\">" + kYield + "</ingredient>";
  // Every line that names a food it can hold, in one recipe: each read, each of its food.
  QByteArray good = "<data><recipe description=\"Lines\" primaryKey=\"2999401\">" + kYield;
  int read = 0;
  for (const Case& c : cases)
    if (!*c.why) {
      good += "<" + line(c).toUtf8() + "/>";
      ++read;
    }
  EXPECT_TRUE(RunBytes(good + "</recipe>" + oats + "</data>", ImportReplace));
  ExpectCounts(2, 2, 0, 0, 0);
  EXPECT_EQ(engine->GetLogLines(), QStringList());
  auto recipe = Load<CRecipe>(2999401, ObjRecipe);
  ASSERT_TRUE(recipe);
  ASSERT_EQ(recipe->GetItemCount(), read);
  for (int i = 0; i < read; ++i) {
    SCOPED_TRACE(recipe->GetItem(i)->GetName().toStdString());
    EXPECT_TRUE(recipe->GetItem(i)->IsNutrientListValid());
  }
  // Each line that does not, beside one that does: said, and the recipe refused.
  int key = 2999410;
  for (const Case& c : cases) {
    if (!*c.why) continue;
    SCOPED_TRACE(c.name);
    ++key;
    const QByteArray xml = "<data><recipe description=\"Bad\" primaryKey=\"" + QByteArray::number(key) + "\">" +
                           kYield + "<" + line(cases[0]).toUtf8() + "/><" + line(c).toUtf8() + "/></recipe>" +
                           (c.key == 2999403 ? rye : QByteArray()) + "</data>";
    EXPECT_FALSE(RunBytes(xml, ImportReplace));
    const int withRye = c.key == 2999403 ? 1 : 0;
    ExpectCounts(1 + withRye, withRye, 0, 0, 1);
    const QStringList log = engine->GetLogLines();
    EXPECT_TRUE(log.contains(QStringLiteral("Bad : %1 %2; it was not read.").arg(line(c), QLatin1String(c.why))))
        << log.join('\n').toStdString();
    // A line whose quantity does not read is no line the recipe holds, whatever its food.
    EXPECT_EQ(log.filter(QStringLiteral("The recipe is not imported: 1 of its lines, named in this log, are no line "
                                        "it can hold,"))
                  .size(),
              2)
        << log.join('\n').toStdString();
    EXPECT_EQ(CountRows(QStringLiteral("SELECT COUNT(*) FROM BaseFoodName WHERE PrimaryKey = ?"), {key}), 0);
  }
}

// A user-defined allergen statement travels as the user wrote it, whatever the upper-case
// preferences of the program that exports it (they shape what a label shows, not what is
// stored). A file of an earlier release, which wrote the displayed upper case, keeps the stored
// text's case where the file's text is only that text upper-cased; a text that says something
// else is the file's.
TEST_P(XmlImport, AStatementTravelsInTheCaseItWasWrittenWhateverTheDisplayPreference) {
  CVardolinApp app;
  app.SetPreferences(std::make_unique<CVDPreferences>());
  app.GetPreferences()->AllergenStmtForceUpperCase = 1;
  app.GetPreferences()->AdditionalAllergenStmtForceUpperCase = 1;
  app.GetPreferences()->IngredientStmtForceUpperCase = 1;
  SaveFixtureItems();
  const QString written = QStringLiteral("Contains wheat (spelt).|Made near nuts.");
  {
    auto bread = Load<CRecipe>(kBreadKey, ObjRecipe);
    ASSERT_TRUE(bread);
    bread->SetUseStaticAllergenStmt(true);
    bread->SetUseStaticAdditionalAllergenStmt(true);
    bread->GetAllergenStatementInfo().SetText(written, 1);
    Save(*bread);
  }
  auto bread = Load<CRecipe>(kBreadKey, ObjRecipe);
  ASSERT_TRUE(bread);
  QTemporaryDir folder;
  const QString path = QDir(folder.path()).filePath(QStringLiteral("bread.xml"));
  CXMLImportExport writer;
  QString error;
  ASSERT_TRUE(writer.ExportDocument(bread.get(), conn, path, error)) << error.toStdString();
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QByteArray exported = file.readAll();
  EXPECT_TRUE(exported.contains("AllergenStmtText=\"Contains wheat (spelt).|Made near nuts.\""))
      << exported.toStdString();
  EXPECT_FALSE(exported.contains("CONTAINS")) << exported.toStdString();

  const struct {
    const char* what;
    QString fileText;
    QString stored;
  } cases[] = {
      {"as written", written, written},
      {"an earlier release's upper case", written.toUpper(), written},
      {"the main part alone upper-cased", QStringLiteral("CONTAINS WHEAT (SPELT).|Made near nuts."), written},
      {"another text", QStringLiteral("Contains wheat.|Made near nuts."),
       QStringLiteral("Contains wheat.|Made near nuts.")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    QByteArray bytes = exported;
    bytes.replace("AllergenStmtText=\"Contains wheat (spelt).|Made near nuts.\"",
                  "AllergenStmtText=\"" + c.fileText.toUtf8() + "\"");
    bytes.replace("<recipe ", "<recipe recordType=\"update\" ");
    ASSERT_TRUE(RunBytes(bytes, ImportReplace)) << engine->GetLogLines().join('\n').toStdString();
    auto read = Load<CRecipe>(kBreadKey, ObjRecipe);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->GetAllergenStatementInfo().GetText(1), c.stored);
    // The next case starts from the text as written.
    read->GetAllergenStatementInfo().SetText(written, 1);
    Save(*read);
  }
}

VARDOLIN_DB_TEST_SUITE(XmlImport);
