// The application's start-up and shutdown against a created database, on both backends.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QScopeGuard>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QThread>

#include "app/AppTestSupport.h"
#include "app/VDPreferences.h"
#include "app/VardolinApp.h"
#include "database/DBVersion.h"
#include "database/Persist.h"
#include "database/Schema.h"
#include "database/SchemaUpgrade.h"
#include "database/Transaction.h"
#include "labeloptions/LabelDisplayRules.h"
#include "platform/IniFile.h"
#include "platform/SystemInfo.h"
#include "reference/ReferenceLists.h"
#include "settings/DataAccess.h"
#include "settings/PersistOwners.h"
#include "settings/Preferences.h"
#include "settings/Product.h"
#include "support/DbTest.h"
#include "support/EndsWithin.h"
#include "support/EventWait.h"
#include "support/HeldLocked.h"
#include "support/TestPaths.h"
#include "support/WaitedText.h"

namespace {

const QStringList kStartupSteps{
    QStringLiteral("Loading product list..."),
    QStringLiteral("Loading supplier list..."),
    QStringLiteral("Loading yield list..."),
    QStringLiteral("Loading gender list..."),
    QStringLiteral("Loading activity level list..."),
    QStringLiteral("Loading nutrient categories list..."),
    QStringLiteral("Clearing temporary data from Report tables..."),
    QStringLiteral("Loading measure list..."),
    QStringLiteral("Loading nutrient list..."),
};

QByteArray ReadFile(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

int CountResultRows(const daxLayer::ConnectionPtr& conn, const QString& sql, const QVariantList& params = {}) {
  return daxLayer::ExecuteSQLwithResults(conn, sql, params)->RecordCount();
}

class StartupTest : public DbTest {
 protected:
  void SetUp() override {
    DbTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    folders.UseDatabase(Settings(), IsPostgres());
    app.SetProgramIniPath(folders.ProgramIni());
    app.SetStartupDisplay(&display);
  }
  void TearDown() override {
    ClearMeasureInfoList();
    ClearNutrientInfoList();
    DbTest::TearDown();
  }

  // A lock of this login held by a session that has ended; answers that session.
  qint64 PlantStaleLock(int key) {
    auto conn = Connect();
    const CPersist::LockHolder me = CPersist::LockHolderOf(conn);
    qint64 gone = -1;
    if (IsPostgres()) {
      {
        auto other = Connect();
        gone = other->SessionId();
      }
      QElapsedTimer t;
      t.start();
      while (CountResultRows(conn, "SELECT pid FROM pg_stat_activity WHERE pid=?", {gone}) > 0 &&
             t.elapsed() < testsupport::kEventWaitMs)
        QThread::msleep(20);
    } else {
      QProcess p;
      p.start(QStringLiteral("true"), {});
      p.waitForStarted();
      gone = p.processId();
      p.waitForFinished();
    }
    // On PostgreSQL with a session start, as this release writes its rows (a row of before is
    // never stale there).
    daxLayer::ExecuteSQLnoResults(
        conn, "INSERT INTO Locking (PrimaryKey, UserName, SessionId, HostName, SessionStart) VALUES (?, ?, ?, ?, ?)",
        {key, me.login, gone, QSysInfo::machineHostName(),
         IsPostgres() ? QVariant(qint64(1)) : QVariant(QMetaType(QMetaType::LongLong))});
    return gone;
  }

  int OwnerPreferenceRows() {
    auto conn = Connect();
    QString error;
    const std::optional<int> owner = CPersist::FindCurrentOwnerId(conn, false, error);
    if (!owner) return 0;
    return CountResultRows(conn, "SELECT PreferenceName FROM UPreferences WHERE OwnerId=?", {*owner});
  }

  // What the start-up names as the database it opens, whichever way the settings give it: the
  // PostgreSQL database (not its server, which may be a socket folder), the SQLite file (its
  // server name means nothing).
  QString OpenedDatabaseName() { return Settings().database; }

  void SetStructureVersion(const QString& version) {
    daxLayer::ExecuteSQLnoResults(Connect(), "UPDATE UDatabaseVersion SET StructureVersion=?", {version});
  }

  AppFolders folders;
  QuietPrompts prompts;
  RecordingProgress display;
  CVardolinApp app;
};

bool IsBrokenLinkKind(const char* kind) { return QByteArray(kind) == "dangling" || QByteArray(kind) == "loop"; }

// Makes path a link that leads nowhere: to a name beside it that does not exist (a share not
// mounted, "dangling") or to itself ("loop").
bool MakeBrokenLink(const char* kind, const QString& path) {
  const QByteArray name = QFile::encodeName(path);
  const QByteArray target = QByteArray(kind) == "dangling" ? name + ".unmounted" : name;
  return ::symlink(target.constData(), name.constData()) == 0;
}

}  // namespace

TEST_P(StartupTest, LoadsTheListsInOrderAndShutsDownCleanly) {
  // The test server may have started within the grace period, which keeps every lock of a
  // session that is gone for its program to take over.
  CPersist::SetLockGraceForTesting(0);
  const auto graceBack = qScopeGuard([] { CPersist::SetLockGraceForTesting(-1); });
  const qint64 gone = PlantStaleLock(4242);
  QDir().mkpath(folders.UserFolder() + QStringLiteral("NutrientFiles"));
  const QString tempList = folders.UserFolder() + QStringLiteral("NutrientFiles/TempNutrientList.nut");
  QFile(tempList).open(QIODevice::WriteOnly);
  const QByteArray programIni = ReadFile(folders.ProgramIni());

  ASSERT_TRUE(app.InitInstance()) << prompts.All().toStdString();
  // The lock of this login's program that no longer runs is freed, and said.
  EXPECT_EQ(prompts.All(), QStringLiteral("The locks of the items with the keys 4242 were freed: %1 (session %2 on %3) "
                                          "held them, that session has ended, and its program has not renewed the "
                                          "lock since (it no longer runs, or was stopped).")
                               .arg(CPersist::LockHolderOf(Connect()).login)
                               .arg(gone)
                               .arg(QSysInfo::machineHostName()));
  EXPECT_TRUE(app.IsDatabaseConnected());
  EXPECT_TRUE(app.CanRunDocuments());
  EXPECT_EQ(app.GetDatabaseStructureVersion(), dbschema::RequiredStructureVersion());
  QStringList expected{QStringLiteral("Opening database connection to %1...").arg(OpenedDatabaseName())};
  expected << kStartupSteps;
  EXPECT_EQ(StartupSteps(display), expected);
  EXPECT_GT(GetMeasureCount(), 0);
  EXPECT_GT(GetNutrientCount(), 0);
  EXPECT_GT(GetAllDisplayRules().GetCount(), 0);
  EXPECT_FALSE(QFile::exists(tempList));
  EXPECT_EQ(CountResultRows(Connect(), "SELECT PrimaryKey FROM Locking WHERE PrimaryKey=4242"), 0);

  // The nutrients to view: the default file, written in the per-user folder.
  const QString nutrients = folders.UserFolder() + QStringLiteral("NutrientFiles/DefaultNutrients.nut");
  EXPECT_EQ(app.GetPreferences()->GetSelectedNutrientsToViewFileName(), nutrients);
  EXPECT_TRUE(QFile::exists(nutrients));
  EXPECT_GT(app.GetNutrientSelection().GetCount(), 0);
  EXPECT_EQ(app.GetNutrientSelection().GetAt(0), 1001);

  EXPECT_EQ(OwnerPreferenceRows(), 0);
  auto* product = dynamic_cast<CVDPreferences*>(app.GetPreferences());
  ASSERT_NE(product, nullptr);
  product->SetIngredientFldsDefaultList(QStringLiteral("10000,1001"));
  EXPECT_EQ(app.ExitInstance(), 0);
  EXPECT_GT(OwnerPreferenceRows(), 0);
  // Shutdown writes what the user changed in the product's own section, only to the per-user
  // file, and copies no value that the files already give.
  const QString userIni = QString::fromUtf8(ReadFile(folders.UserIni()));
  EXPECT_TRUE(userIni.contains(QLatin1String("[Vardolin]")));
  EXPECT_TRUE(userIni.contains(QLatin1String("IngredientFldsDefaultList=10000,1001")));
  EXPECT_FALSE(userIni.contains(QLatin1String("RecipeFoodlistFldsDefaultList=")));
  EXPECT_FALSE(userIni.contains(QLatin1String("[DatabaseConnection]")));
  EXPECT_FALSE(userIni.contains(QLatin1String("[Application]")));
  EXPECT_EQ(ReadFile(folders.ProgramIni()), programIni);
  EXPECT_EQ(app.GetPreferences(), nullptr);
}

TEST_P(StartupTest, AnOlderStructureTheProgramKnowsIsUpgradedFirst) {
  SetStructureVersion(QStringLiteral("9.1.0"));
  ASSERT_TRUE(app.InitInstance()) << prompts.All().toStdString();
  EXPECT_EQ(prompts.All(), QString());
  EXPECT_EQ(app.GetDatabaseStructureVersion(), dbschema::RequiredStructureVersion());
  EXPECT_EQ(app.ExitInstance(), 0);
}

// A file of the structure that lacks some of its indexes (one made from the sqlite3 shell's .dump)
// gets them as the program opens it. Where a unique one would hold two texts that are one, the
// program does not use the file: a command-line run stops, naming them, and nothing is built.
TEST_P(StartupTest, IndexesAFileLacksAreBuiltAsItOpensOrTheRunStops) {
  if (IsPostgres()) GTEST_SKIP() << "pg_dump and pg_restore keep every index";
  {
    auto conn = Connect();
    for (const char* index : {"BaseFoodUserCode_Code", "Supplier_Name"})
      daxLayer::ExecuteSQLnoResults(conn, QStringLiteral("DROP INDEX %1").arg(QLatin1String(index)));
    daxLayer::ExecuteSQLnoResults(
        conn, "INSERT INTO BaseFoodUserCode (PrimaryKey, UserCode) VALUES (2000001, 'EX-1'), (2000002, 'ex-1')");
  }
  const QStringList missing{QStringLiteral("BaseFoodUserCode_Code"), QStringLiteral("Supplier_Name")};
  app.SetCommandLineRun(true);
  EXPECT_FALSE(app.InitInstance());
  EXPECT_FALSE(app.IsDatabaseConnected());
  EXPECT_TRUE(prompts.All().contains(QLatin1String(
      "BaseFoodUserCode.UserCode holds \"EX-1\" and \"ex-1\", which are one text without regard to case")))
      << prompts.All().toStdString();
  EXPECT_EQ(StartupSteps(display).size(), 1);  // the connection only: no list was loaded
  app.ExitInstance();
  EXPECT_EQ(dbschema::MissingIndexes(Connect()), missing);

  daxLayer::ExecuteSQLnoResults(Connect(),
                                "UPDATE BaseFoodUserCode SET UserCode = 'ex-1 2' WHERE PrimaryKey = 2000002");
  daxLayer::CloseIdleConnections();
  CVardolinApp run;
  run.SetProgramIniPath(folders.ProgramIni());
  run.SetCommandLineRun(true);
  prompts.service.ClearShown();
  ASSERT_TRUE(run.InitInstance()) << prompts.All().toStdString();
  EXPECT_EQ(prompts.All(), QString());
  EXPECT_EQ(dbschema::MissingIndexes(Connect()), QStringList());
  EXPECT_EQ(run.ExitInstance(), 0);
}

// A database of the release before holds a serving of 1 at a further yield as that release
// stored a typed "1" and the program's own serving alike: the first start-up names the recipes
// and yields that hold one (not a count stated since, not the base yield's, not an ingredient's),
// once, in the window and, for a command-line run, in its log; every later one says nothing, and
// the README's statement lists them again.
TEST_P(StartupTest, ServingsOfOneAtFurtherYieldsOfBeforeAreNamedOnceOnTheFirstOpening) {
  {
    auto conn = Connect();
    const auto item = [&conn](int key, const char* name, int type) {
      daxLayer::ExecuteSQLnoResults(conn, "INSERT INTO BaseFoodName (PrimaryKey, Description, Type) VALUES (?, ?, ?)",
                                    {key, QString::fromLatin1(name), type});
    };
    const auto serving = [&conn](int key, int yieldKey, double quantity, int userAdded) {
      daxLayer::ExecuteSQLnoResults(conn,
                                    "INSERT INTO BaseFoodMeasure (PrimaryKey, YieldKey, Quantity, MeasureKey, Weight, "
                                    "UserAdded) VALUES (?, ?, ?, 31, -1, ?)",
                                    {key, yieldKey, quantity, userAdded});
    };
    item(2000501, "Chili", 2);
    serving(2000501, 1, 4, 0);
    serving(2000501, 3, 1, 1);
    item(2000502, "Stew", 2);
    serving(2000502, 1, 1, 1);
    serving(2000502, 3, 2, 0);
    item(2000503, "Broth", 2);
    serving(2000503, 4, 1, 1);
    item(2000504, "Beans", 1);
    serving(2000504, 3, 1, 1);
  }
  const QStringList named{
      QStringLiteral("These recipes hold a serving of 1 at a further yield, which the release before this one "
                     "stored as the serving the program makes where a yield states none, and this release reads "
                     "as such: these yields now count the base yield's servings; type 1 again if one serving is "
                     "the whole yield."),
      QStringLiteral("Broth: yield 4, Drained"), QStringLiteral("Chili: yield 3, Cooked")};
  app.SetCommandLineRun(true);
  ASSERT_TRUE(app.InitInstance()) << prompts.All().toStdString();
  EXPECT_EQ(prompts.All(), named[0] + QStringLiteral("\n\nBroth: yield 4, Drained\nChili: yield 3, Cooked"));
  EXPECT_EQ(app.TakeRunLogNotice(), named);
  EXPECT_EQ(app.TakeRunLogNotice(), QStringList());
  EXPECT_EQ(app.ExitInstance(), 0);

  prompts.service.ClearShown();
  CVardolinApp again;
  again.SetProgramIniPath(folders.ProgramIni());
  ASSERT_TRUE(again.InitInstance()) << prompts.All().toStdString();
  EXPECT_EQ(prompts.All(), QString());
  EXPECT_EQ(again.TakeRunLogNotice(), QStringList());
  EXPECT_EQ(again.ExitInstance(), 0);

  // The README's statement, as a user runs it in the sqlite3 shell or psql.
  QString readme = QString::fromUtf8(ReadFile(testsupport::SourcePath(QStringLiteral("README.md"))));
  const qsizetype from = readme.indexOf(QLatin1String("SELECT b.Description, m.YieldKey"));
  ASSERT_GE(from, 0);
  const QString statement = readme.mid(from, readme.indexOf(QLatin1Char(';'), from) - from);
  QStringList listed;
  auto rs = daxLayer::ExecuteSQLwithResults(Connect(), statement);
  for (; !rs->IsEOF(); rs->MoveNext()) listed << rs->Value(0).toString() + QLatin1Char(' ') + rs->Value(1).toString();
  EXPECT_EQ(listed, QStringList({QStringLiteral("Broth 4"), QStringLiteral("Chili 3")}));
}

TEST_P(StartupTest, AStructureVersionBelowTheMinimumStopsACommandLineRun) {
  SetStructureVersion(QStringLiteral("9.0.9"));
  app.SetCommandLineRun(true);
  EXPECT_FALSE(app.InitInstance());
  const QStringList texts = prompts.Texts();
  // One failure, one message: no closing message after it.
  ASSERT_EQ(texts.size(), 1) << prompts.All().toStdString();
  EXPECT_TRUE(texts[0].contains(QLatin1String("structure version 9.0.9"))) << texts[0].toStdString();
  EXPECT_TRUE(texts[0].contains(dbschema::RequiredStructureVersion())) << texts[0].toStdString();
  EXPECT_EQ(prompts.service.Shown()[0].caption, QStringLiteral("Incorrect Database Version"));
  EXPECT_FALSE(app.IsDatabaseConnected());
  EXPECT_EQ(StartupSteps(display).size(), 1);  // the connection only: no list was loaded

  app.ExitInstance();
  EXPECT_EQ(OwnerPreferenceRows(), 0);  // not connected: no rows saved
  EXPECT_FALSE(QString::fromUtf8(ReadFile(folders.UserIni())).contains(QLatin1String("[DatabaseConnection]")));
}

// A structure a newer program made: this one cannot know what changed, and stops before it
// writes anything.
TEST_P(StartupTest, ANewerStructureVersionStopsACommandLineRun) {
  SetStructureVersion(QStringLiteral("9.3.0"));
  app.SetCommandLineRun(true);
  EXPECT_FALSE(app.InitInstance());
  const QStringList texts = prompts.Texts();
  // One failure, one message: no closing message after it.
  ASSERT_EQ(texts.size(), 1) << prompts.All().toStdString();
  EXPECT_EQ(texts[0], QStringLiteral("The database has structure version 9.3.0, which a newer program made: this "
                                     "program (version %1) reads structure versions below %2 and could damage a "
                                     "newer one. Open the database with the newer program.")
                          .arg(platform::GetFileVersionText(2), app.GetMaximumDatabaseVersion()));
  EXPECT_GT(CDBVersion::VersionNumber(app.GetMaximumDatabaseVersion()),
            CDBVersion::VersionNumber(dbschema::RequiredStructureVersion()));
  EXPECT_FALSE(app.IsDatabaseConnected());
  app.ExitInstance();
  EXPECT_EQ(OwnerPreferenceRows(), 0);
  CDBVersion version;
  QString error;
  ASSERT_EQ(version.LoadFromDB(Connect(), error), 0) << error.toStdString();
  EXPECT_EQ(version.GetStructureVersion(), QStringLiteral("9.3.0"));
}

TEST_P(StartupTest, TheWindowProgramsVersionDialogDecidesAndItsCloseBoxCountsAsNo) {
  SetStructureVersion(QStringLiteral("9.0.9"));
  QStringList asked;
  app.SetIncorrectVersionDialog([&](const QString& application, const QString& current, const QString& expected) {
    asked << application << current << expected;
    return 2;  // closed: neither Yes nor No
  });
  EXPECT_FALSE(app.InitInstance());
  ASSERT_EQ(asked.size(), 3);
  EXPECT_EQ(asked[1], QStringLiteral("9.0.9"));
  EXPECT_EQ(asked[2], app.GetVersionString());
  EXPECT_FALSE(prompts.All().contains(QLatin1String("Do you want to start"))) << prompts.All().toStdString();
  app.ExitInstance();
}

TEST_P(StartupTest, AfterAcceptingAWrongVersionTheProgramRunsWithoutItsDatabase) {
  SetStructureVersion(QStringLiteral("9.0.9"));
  prompts.service.QueueAnswer(platform::PromptAnswer::Yes);
  ASSERT_TRUE(app.InitInstance());
  EXPECT_EQ(prompts.service.Shown()[0].buttons, platform::PromptButtons::YesNo);
  EXPECT_FALSE(app.IsDatabaseConnected());
  EXPECT_FALSE(app.CanRunDocuments());
  EXPECT_EQ(StartupSteps(display).size(), 1);
  auto* product = dynamic_cast<CVDPreferences*>(app.GetPreferences());
  ASSERT_NE(product, nullptr);
  product->SetIngredientFldsDefaultList(QStringLiteral("10000,1001"));
  app.ExitInstance();
  EXPECT_EQ(OwnerPreferenceRows(), 0);
  EXPECT_TRUE(QString::fromUtf8(ReadFile(folders.UserIni())).contains(QLatin1String("IngredientFldsDefaultList=10000,1001")));
}

// A database that another program holds locked past the wait of the settings (CommandTimeout) is
// said to be locked, by name, in one line with the time waited: the start-up said it had
// structure version 0, which this program does not accept. Both programs stop there, at the first
// statement that met the lock, as for a database they cannot connect to: the window program,
// started without it, waited as long again for each preference it read, and the start-up waited
// once for each of its statements before it said so (about six times the wait it named).
TEST_P(StartupTest, ADatabaseHeldLockedIsSaidToBeLockedNotOfAnotherVersion) {
  if (IsPostgres()) GTEST_SKIP() << "a PostgreSQL reader waits for the lock's holder without a time limit";
  platform::WriteProfileString(folders.ProgramIni(), QStringLiteral("DatabaseConnection"),
                               QStringLiteral("CommandTimeout"), QStringLiteral("1"));
  const HeldLocked holder(Settings());
  const QString locked = QStringLiteral(
                             "The database %1 is locked by another program: it stayed locked for the 1 "
                             "second the program waited. Start again once the other program has let it go.")
                             .arg(Settings().database);
  for (const bool commandLine : {true, false}) {
    SCOPED_TRACE(commandLine ? "the command-line run" : "the window program");
    CVardolinApp run;
    run.SetProgramIniPath(folders.ProgramIni());
    run.SetCommandLineRun(commandLine);
    prompts.service.ClearShown();
    EXPECT_FALSE(run.InitInstance());
    ASSERT_EQ(prompts.Texts().size(), 1) << prompts.All().toStdString();
    EXPECT_EQ(testsupport::AsWaitedOneSecond(prompts.Texts().first()), locked) << prompts.All().toStdString();
    EXPECT_FALSE(run.IsDatabaseConnected());
    run.ExitInstance();
  }
}

// A database without the program's version record (another program's database, or an empty
// SQLite file, which SQLite opens as a database of no tables) is said to be none of the program's,
// in the window program and the command-line run alike: the start-up said it had "structure
// version 0", a database too old.
TEST_P(StartupTest, ADatabaseWithoutItsVersionRecordIsNoneOfTheProgramsNotAnOldOne) {
  daxLayer::ExecuteSQLnoResults(Connect(), "DROP TABLE UDatabaseVersion");
  std::vector<QString> databases{Settings().database};
  QTemporaryDir emptyFolder;
  if (!IsPostgres()) {
    const QString empty = emptyFolder.filePath(QStringLiteral("empty.db"));
    QFile(empty).open(QIODevice::WriteOnly);
    databases.push_back(empty);
  }
  for (const QString& database : databases) {
    if (database != Settings().database) {
      daxLayer::ConnectionSettings settings = Settings();
      settings.database = database;
      folders.UseDatabase(settings, false);
    }
    for (const bool commandLine : {true, false}) {
      SCOPED_TRACE((commandLine ? "the command-line run, " : "the window program, ") + database.toStdString());
      CVardolinApp run;
      run.SetProgramIniPath(folders.ProgramIni());
      run.SetCommandLineRun(commandLine);
      prompts.service.ClearShown();
      run.InitInstance();
      EXPECT_FALSE(run.IsDatabaseConnected());
      const QString all = prompts.All();
      EXPECT_TRUE(
          all.contains(QLatin1String("The program cannot start: the database is not one of this program's: it "
                                     "holds no version record")))
          << all.toStdString();
      EXPECT_FALSE(all.contains(QLatin1String("structure version"))) << all.toStdString();
      run.ExitInstance();
    }
  }
}

TEST_P(StartupTest, TheProductAcceptsTheStructureVersionItRequiresAlone) {
  const struct {
    const char* version;
    bool accepted;
  } cases[] = {{"9.0.9", false}, {"9.1", false},    {"9.2", false},   {"9.2.1", false}, {"9.2.2", false},
               {"9.2.3", false}, {"9.2.4", false},  {"9.2.5", false}, {"9.2.6", true},  {"9.2.7", false},
               {"9.3", false},   {"10.0.0", false}, {"0", false}};
  app.SetPreferences(std::make_unique<CVDPreferences>());
  app.GetPreferences()->SetProgramIniPath(folders.ProgramIni());
  app.GetPreferences()->LoadAppSettings();
  QString text;
  ASSERT_TRUE(app.GetPreferences()->BuildConnectionText(text, text));
  ASSERT_TRUE(app.GetConnectionStr(text, 0));
  for (const auto& c : cases) {
    SetStructureVersion(QString::fromLatin1(c.version));
    QString version;
    EXPECT_EQ(app.CheckDatabaseVersion(version, app.CheckMinimumDatabaseVersion(), app.CheckMaximumDatabaseVersion()),
              c.accepted)
        << c.version;
    EXPECT_EQ(version, QString::fromLatin1(c.version));
  }
  EXPECT_TRUE(prompts.Texts().isEmpty());
}

// A list the program needs that cannot be read stops the start-up, in the window program too:
// a program on an empty yield list would save its items without their yields. One line names
// the list, its table and the database's refusal.
TEST_P(StartupTest, AListThatCannotBeReadStopsTheStartUpWithOneLine) {
  daxLayer::ExecuteSQLnoResults(Connect(), "DROP TABLE UYieldInfo");
  EXPECT_FALSE(app.InitInstance());
  const QStringList texts = prompts.Texts();
  ASSERT_EQ(texts.size(), 1) << prompts.All().toStdString();
  EXPECT_TRUE(texts[0].startsWith(QLatin1String("The program cannot start: the yield list (UYieldInfo) could not be "
                                                "read. The database refused the statement: ")))
      << texts[0].toStdString();
}

TEST_P(StartupTest, ConnectsThroughADataLinkFileAndKnowsItsUser) {
  const daxLayer::ConnectionSettings& s = Settings();
  const QString udl = QFileInfo(folders.ProgramIni()).absolutePath() + QStringLiteral("/vardolin.udl");
  QFile f(udl);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  const QString link = IsPostgres() ? QStringLiteral("Provider=QPSQL;Initial Catalog=%1;Data Source=%2;User ID=%3")
                                          .arg(s.database, s.host, s.user)
                                    : QStringLiteral(
                                          "Provider=SQLOLEDB.1;Integrated Security=SSPI;Initial "
                                          "Catalog=%1;Data Source=localhost")
                                          .arg(s.database);
  f.write(("[oledb]\r\n; Everything after this line is an OLE DB initstring\r\n" + link + "\r\n").toUtf8());
  f.close();
  const QString section = QStringLiteral("DatabaseConnection");
  platform::WriteProfileString(folders.ProgramIni(), section, QStringLiteral("UsesUDLFileConnection"), "1");
  platform::WriteProfileString(folders.ProgramIni(), section, QStringLiteral("UDLFilePathString"), udl);
  platform::WriteProfileString(folders.ProgramIni(), section, QStringLiteral("DatabaseName"), "not-this-one");
  platform::WriteProfileString(folders.ProgramIni(), section, QStringLiteral("ServerName"), "not\\this-one");

  ASSERT_TRUE(app.InitInstance()) << prompts.All().toStdString();
  EXPECT_TRUE(app.IsDatabaseConnected());
  // The start-up names the file's database, not the server of the settings.
  ASSERT_FALSE(StartupSteps(display).isEmpty());
  EXPECT_EQ(StartupSteps(display).front(),
            QStringLiteral("Opening database connection to %1...").arg(OpenedDatabaseName()));
  auto conn = app.GetDatabaseConnection();
  ASSERT_NE(conn, nullptr);
  EXPECT_EQ(app.GetCurrentUserName(conn), CPersist::CurrentOwnerName(conn));
  QString error;
  EXPECT_EQ(app.GetOwnerId(conn, false), CPersist::FindCurrentOwnerId(conn, false, error).value_or(-1));
  EXPECT_GT(app.GetOwnerId(conn, false), 0);
  EXPECT_FALSE(app.IsSecurityEnabled(conn));  // a new database has security off
  // The session's own access to an item in no secured group: the default level, full.
  EXPECT_EQ(app.GetUserAccessLevel(conn, 2000001, QString()), 2);
  // The libraries below reach the application's preferences and connections.
  EXPECT_EQ(&util::Preferences(), app.GetPreferences());
  EXPECT_NE(util::DataAccess().OpenDatabaseConnection(), nullptr);
  app.ExitInstance();
  EXPECT_NE(&util::Preferences(), app.GetPreferences());
}

VARDOLIN_DB_TEST_SUITE(StartupTest);

// ---------------------------------------------------------------------------------------------
// Start-up failures that need no database.

// An empty value in the INI file reads as the default server name, so the test empties the
// setting after reading, as any other way to a blank setting would leave it.
TEST(StartupFailure, AnEmptyServerNameSaysThatNoDatabaseIsConfigured) {
  struct NoServerPreferences : CVDPreferences {
    int LoadAppSettings(int unused) override {
      CVDPreferences::LoadAppSettings(unused);
      ServerName.clear();
      return 1;
    }
  };
  struct NoServerApp : CVardolinApp {
    std::unique_ptr<CPreferences> CreatePreferences() override { return std::make_unique<NoServerPreferences>(); }
  };
  AppFolders folders;
  folders.WriteConnection(QStringLiteral("QSQLITE"), QStringLiteral("host"), QStringLiteral("x.db"));
  QuietPrompts prompts;
  RecordingProgress display;
  NoServerApp app;
  app.SetProgramIniPath(folders.ProgramIni());
  app.SetStartupDisplay(&display);
  EXPECT_FALSE(app.InitInstance());
  ASSERT_EQ(prompts.Texts().size(), 1) << prompts.All().toStdString();
  const QString text = prompts.Texts()[0];
  EXPECT_TRUE(text.contains(QLatin1String("no database configured"))) << text.toStdString();
  EXPECT_TRUE(text.contains(QLatin1String("ServerName"))) << text.toStdString();
  EXPECT_TRUE(display.texts.isEmpty());
  EXPECT_FALSE(app.IsDatabaseConnected());
}

TEST(StartupFailure, AFailedConnectionNamesTheDatabaseButNeverTheConnectionText) {
  AppFolders folders;
  folders.WriteConnection(QStringLiteral("QSQLITE"), QStringLiteral("myhost"), QStringLiteral("/nowhere/missing.db"));
  QuietPrompts prompts;
  CVardolinApp app;
  app.SetProgramIniPath(folders.ProgramIni());
  EXPECT_FALSE(app.InitInstance());
  const QString all = prompts.All();
  // An SQLite database is a file: its path, no server, and how to make the missing file.
  EXPECT_TRUE(
      all.contains(QLatin1String("The program cannot start. Failed to open the database file /nowhere/missing.db")))
      << all.toStdString();
  EXPECT_TRUE(all.contains(QLatin1String("does not exist"))) << all.toStdString();
  EXPECT_TRUE(all.contains(QLatin1String("vardolin-db create --sqlite \"/nowhere/missing.db\""))) << all.toStdString();
  EXPECT_FALSE(all.contains(QLatin1String("server"), Qt::CaseInsensitive)) << all.toStdString();
  EXPECT_FALSE(all.contains(QLatin1String("dax "))) << all.toStdString();
  EXPECT_FALSE(all.contains(QLatin1String("Driver="))) << all.toStdString();
  // The message says that the program cannot start: no second one to close after it.
  EXPECT_EQ(prompts.Texts().size(), 1) << all.toStdString();
  EXPECT_FALSE(all.contains(QLatin1String("will now end"))) << all.toStdString();
}

// A password written into a name of the settings (after a blank, a '?' or a '=', in a URI, as
// another part of a connection text, after a login and ':', in encoded characters) never
// reaches the message, nor the server: such a name is refused
// before any connection, since the server would repeat it in its reason and its log, and the
// message says the refusal alone. A connection that failed names the database and the server in
// upper case, but a path (a socket folder) keeps its case: in another it names a folder that does
// not exist. The start-up line before it names the database as written, up to where a password
// could begin.
TEST(StartupFailure, TheMessageNamesTheDatabaseAndServerButNoPasswordPutIntoThem) {
  const struct {
    const char* server;
    const char* database;
    const char* names;
    const char* opening;  // the database the start-up line names
    const char* refusal;  // the setting refused before connecting, else null
  } cases[] = {
      {"myhost;Password=Secret-2", "vardolin;Password=Secret-1", "VARDOLIN on server MYHOST", "vardolin",
       "The setting DatabaseName holds ';'"},
      {"myhost", "r6pw password=Secret-1", "R6PW on server MYHOST", "r6pw", "The setting DatabaseName holds a blank"},
      {"myhost", "r6pw\tSecret-1", "R6PW on server MYHOST", "r6pw", "The setting DatabaseName holds a blank"},
      {"myhost", "vardolin;Secret-1", "VARDOLIN on server MYHOST", "vardolin", "The setting DatabaseName holds ';'"},
      {"myhost", "postgresql://u:Secret-1@/db", "POSTGRESQL on server MYHOST", "postgresql",
       "The setting DatabaseName holds \"://\""},
      {"myhost", "db?password=Secret-1", "DB on server MYHOST", "db", "The setting DatabaseName holds '?'"},
      {"myhost password=Secret-2", "Vardolin", "VARDOLIN on server MYHOST", "Vardolin",
       "The setting ServerName holds a blank"},
      {"postgresql://u:Secret-2@myhost", "Vardolin", "VARDOLIN on server POSTGRESQL", "Vardolin",
       "The setting ServerName holds \"://\""},
      {"myhost?Secret-2", "Vardolin", "VARDOLIN on server MYHOST", "Vardolin", "The setting ServerName holds '?'"},
      {"myhost", "user:Secret-1@db", "USER on server MYHOST", "user",
       "The setting DatabaseName holds ':' before an '@' (a login and its password)"},
      {"myhost", "db%20password%3DSecret-1", "DB on server MYHOST", "db",
       "The setting DatabaseName holds '%' and two hexadecimal digits (an encoded character)"},
      {"myhost", "password=Secret-1", "PASSWORD on server MYHOST", "password", "The setting DatabaseName holds '='"},
      {"user:Secret-2@myhost", "Vardolin", "VARDOLIN on server USER", "Vardolin",
       "The setting ServerName holds ':' before an '@' (a login and its password)"},
      {"/nowhere/Socket-Folder", "vardolin", "VARDOLIN on server /nowhere/Socket-Folder", "vardolin", nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.database);
    AppFolders folders;
    folders.WriteConnection(QStringLiteral("QPSQL"), QLatin1String(c.server), QLatin1String(c.database));
    QuietPrompts prompts;
    RecordingProgress display;
    CVardolinApp app;
    app.SetProgramIniPath(folders.ProgramIni());
    app.SetStartupDisplay(&display);
    EXPECT_FALSE(app.InitInstance());
    EXPECT_EQ(StartupSteps(display).value(0),
              QStringLiteral("Opening database connection to %1...").arg(QLatin1String(c.opening)));
    const QString all = prompts.All();
    EXPECT_FALSE(all.contains(QLatin1String("secret"), Qt::CaseInsensitive)) << all.toStdString();
    if (c.refusal) {
      // A refused name reached no server: the refusal alone is said, never a connection that
      // failed to the name's first part in capitals, which names another database.
      EXPECT_TRUE(all.startsWith(QLatin1String("The program cannot start. ") + c.refusal +
                                 QLatin1String(", where a password could begin, so the program does not send it")))
          << all.toStdString();
      EXPECT_FALSE(all.contains(QLatin1String("Failed to connect to"))) << all.toStdString();
    } else {
      EXPECT_TRUE(all.startsWith(QLatin1String("The program cannot start. Failed to connect to ") + c.names + ':'))
          << all.toStdString();
    }
    EXPECT_EQ(prompts.Texts().size(), 1) << all.toStdString();
  }
}

// A settings file that is there but cannot be read stops the start-up before anything is
// opened, named with why: the defaults that stood in for its keys would name another database
// (the program folder's, or the default file). Even a FIFO never holds the start-up up.
TEST(StartupFailure, ASettingsFileThatCannotBeReadStopsTheStartUpBeforeAnythingIsOpened) {
  // A link to nothing (a share not mounted, a dotfiles checkout) and a loop of links were taken
  // as no file at all: the program went to the defaults' database with status 0.
  const struct {
    bool programFile;  // the shared file, else the user's own beside a shared one
    const char* kind;
    const char* why;  // %1: the file's own path
  } cases[] = {
      {false, "folder", "it is a folder, not a file"},
      {false, "fifo", "it is not a regular file"},
      {false, "large", "the file is larger than 4194304 bytes"},
      {true, "folder", "it is a folder, not a file"},
      {false, "dangling", "it is a link to %1.unmounted, which does not exist"},
      {true, "dangling", "it is a link to %1.unmounted, which does not exist"},
      {false, "loop", "it is a link to %1, which leads round a loop of links"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.kind) + (c.programFile ? " (shared)" : " (user's)"));
    AppFolders folders;
    const QString other = QFileInfo(folders.UserFolder()).dir().filePath(QStringLiteral("other.db"));
    if (!c.programFile) folders.WriteConnection(QStringLiteral("QSQLITE"), QStringLiteral("local"), other);
    const QString path = c.programFile ? folders.ProgramIni() : folders.UserIni();
    ASSERT_TRUE(QDir().mkpath(QFileInfo(path).absolutePath()));
    const QByteArray name = QFile::encodeName(path);
    if (QByteArray(c.kind) == "folder") {
      ASSERT_TRUE(QDir().mkpath(path));
    } else if (QByteArray(c.kind) == "fifo") {
      ASSERT_EQ(::mkfifo(name.constData(), 0600), 0);
    } else if (IsBrokenLinkKind(c.kind)) {
      ASSERT_TRUE(QFile::remove(path) || !QFileInfo::exists(path));
      ASSERT_TRUE(MakeBrokenLink(c.kind, path));
    } else {
      QFile f(path);
      ASSERT_TRUE(f.open(QIODevice::WriteOnly));
      f.write("[DatabaseConnection]\r\nProvider=QPSQL\r\n" + QByteArray(4 * 1024 * 1024, ';'));
    }
    // The unattended run and the desktop program start the same way.
    for (const bool commandLineRun : {true, false}) {
      SCOPED_TRACE(commandLineRun ? "unattended" : "desktop");
      using Run = std::pair<bool, QString>;
      const std::optional<Run> run = testsupport::EndsWithin<Run>([commandLineRun, program = folders.ProgramIni()] {
        QuietPrompts prompts;
        CVardolinApp app;
        app.SetCommandLineRun(commandLineRun);
        app.SetProgramIniPath(program);
        const bool started = app.InitInstance();
        return Run(started, prompts.All());
      });
      ASSERT_TRUE(run.has_value()) << "the start-up hung";
      EXPECT_FALSE(run->first);
      EXPECT_EQ(run->second,
                QStringLiteral("The program cannot start. The settings file %1 is there but cannot be read (%2), so "
                               "the database it names is not known; make it a readable settings file, or remove it.")
                    .arg(path, QString::fromLatin1(c.why).replace(QStringLiteral("%1"), path)));
      // Neither the program folder's database nor the default one was made or opened.
      EXPECT_FALSE(QFileInfo::exists(other));
      EXPECT_FALSE(QFileInfo::exists(folders.UserFolder() + QStringLiteral("TARQDATA.db")));
    }
  }
}

// A data folder that cannot be made leaves a relative SQLite database no place: the start-up says
// so alone, naming the folder. It was said as a failed connection "to TARQDATA on server
// <computer>\TARQ", a server that an SQLite file has none of.
TEST(StartupFailure, AnSQLiteDatabaseWithoutAPlaceIsSaidWithoutAServer) {
  QTemporaryDir dir;
  QFile blocker(dir.filePath(QStringLiteral("blocker")));
  ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
  blocker.close();
  const ScopedEnv home("XDG_DATA_HOME", QFile::encodeName(dir.filePath(QStringLiteral("blocker/below"))));
  QuietPrompts prompts;
  CVardolinApp app;
  app.SetCommandLineRun(true);
  app.SetProgramIniPath(dir.filePath(QStringLiteral("program/VardolinSQL.ini")));
  EXPECT_FALSE(app.InitInstance());
  const QString all = prompts.All();
  EXPECT_TRUE(all.startsWith(QStringLiteral("The program cannot start. The per-user data folder \"%1/Tarq "
                                            "Research/vardolin/\" cannot be made, so the database \"TARQDATA\" has "
                                            "no place")
                                 .arg(dir.filePath(QStringLiteral("blocker/below")))))
      << all.toStdString();
  EXPECT_FALSE(all.contains(QLatin1String("server"), Qt::CaseInsensitive)) << all.toStdString();
}

// A per-user data folder that stands there but cannot be used (the maker's folder or the
// program's a link to a share not mounted, a loop of links, a file) hides the user's settings
// file as one that cannot be read does: the start-up stops before anything is opened, naming the
// folder and why. The program folder's settings named another database, which the unattended
// run, vardolin-db and the desktop program opened with status 0.
TEST(StartupFailure, ADataFolderThatCannotBeUsedStopsTheStartUpBeforeAnythingIsOpened) {
  const struct {
    const char* folder;  // below $XDG_DATA_HOME
    const char* kind;
    const char* why;  // %1: the folder's own path
  } cases[] = {
      {"Tarq Research", "dangling", "it is a link to %1.unmounted, which does not exist"},
      {"Tarq Research/vardolin", "dangling", "it is a link to %1.unmounted, which does not exist"},
      {"Tarq Research", "loop", "it is a link to %1, which leads round a loop of links"},
      {"Tarq Research/vardolin", "loop", "it is a link to %1, which leads round a loop of links"},
      {"Tarq Research/vardolin", "file", "it is not a folder"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.folder) + " " + c.kind);
    AppFolders folders;
    QString base = folders.UserFolder();
    base.chop(QStringLiteral("/Tarq Research/vardolin/").size());
    const QString other = base + QStringLiteral("/other.db");
    folders.WriteConnection(QStringLiteral("QSQLITE"), QStringLiteral("local"), other);
    const QString path = base + QLatin1Char('/') + QLatin1String(c.folder);
    ASSERT_TRUE(QDir().mkpath(QFileInfo(path).absolutePath()));
    if (IsBrokenLinkKind(c.kind)) {
      ASSERT_TRUE(MakeBrokenLink(c.kind, path));
    } else {
      QFile f(path);
      ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    for (const bool commandLineRun : {true, false}) {
      SCOPED_TRACE(commandLineRun ? "unattended" : "desktop");
      QuietPrompts prompts;
      CVardolinApp app;
      app.SetCommandLineRun(commandLineRun);
      app.SetProgramIniPath(folders.ProgramIni());
      EXPECT_FALSE(app.InitInstance());
      EXPECT_EQ(prompts.All(),
                QStringLiteral("The program cannot start. The per-user data folder %1 is there but cannot be used "
                               "(%2), so the settings file in it and the database it names are not known; make it a "
                               "folder you may use, or remove it.")
                    .arg(path, QString::fromLatin1(c.why).replace(QStringLiteral("%1"), path)));
      EXPECT_FALSE(QFileInfo::exists(other));
      EXPECT_FALSE(QFileInfo::exists(path + QStringLiteral(".unmounted")));
    }
  }
}

// A command-line run cannot ask for another data-link file: it says what is wrong with the one
// of its settings.
TEST(StartupFailure, ADataLinkFileMustExistAndMayHoldNoPassword) {
  AppFolders folders;
  folders.WriteConnection(QStringLiteral("QSQLITE"), QStringLiteral("myhost"), QStringLiteral("x.db"));
  platform::WriteProfileString(folders.ProgramIni(), QStringLiteral("DatabaseConnection"),
                               QStringLiteral("UsesUDLFileConnection"), QStringLiteral("1"));
  const QString udl = QFileInfo(folders.ProgramIni()).absolutePath() + QStringLiteral("/link.udl");
  platform::WriteProfileString(folders.ProgramIni(), QStringLiteral("DatabaseConnection"),
                               QStringLiteral("UDLFilePathString"), udl);
  // What a command-line start-up says of the settings.
  const auto started = [&] {
    QuietPrompts prompts;
    CVardolinApp app;
    app.SetCommandLineRun(true);
    app.SetProgramIniPath(folders.ProgramIni());
    EXPECT_FALSE(app.InitInstance());
    return prompts.All();
  };
  // The data-link file of the text, written as such files usually are: UTF-16 with a byte-order
  // mark.
  const auto writeLink = [&](const QString& text) {
    QFile f(udl);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(QByteArray("\xFF\xFE", 2) +
            QByteArray(reinterpret_cast<const char*>(text.utf16()), static_cast<int>(text.size() * 2)));
  };
  QString said = started();
  EXPECT_TRUE(said.contains(QLatin1String("link.udl does not exist"))) << said.toStdString();
  writeLink(
      QStringLiteral("[oledb]\r\n; Everything after this line is an OLE DB initstring\r\n"
                     "Provider=QPSQL;Password=secret1;User ID=alice;Initial Catalog=db;Data Source=host\r\n"));
  said = started();
  EXPECT_TRUE(said.contains(QLatin1String("holds a password"))) << said.toStdString();
  EXPECT_FALSE(said.contains(QLatin1String("secret1")));
  // A login where a password could begin is refused as a database or server name is: the server
  // would repeat a login it does not know in its reason and its log.
  writeLink(
      QStringLiteral("[oledb]\r\nProvider=QPSQL;User ID=alice:secret2@host;Initial Catalog=db;Data Source=host\r\n"));
  said = started();
  EXPECT_TRUE(said.contains(QLatin1String(
      "The data-link file's user holds ':' before an '@' (a login and its password), where a password could begin")))
      << said.toStdString();
  EXPECT_FALSE(said.contains(QLatin1String("secret2")));
}

TEST(ConnectionServices, AFailedConnectionIsShownOnceWithItsReason) {
  QuietPrompts prompts;
  CVardolinApp app;
  ASSERT_TRUE(daxLayer::SetConnectionString(0, QStringLiteral("Driver=QSQLITE;Database=/nowhere/gone.db")));
  EXPECT_EQ(app.OpenDatabaseConnection(), nullptr);  // shows nothing itself
  EXPECT_TRUE(prompts.Texts().isEmpty());
  // Its reason waits in the error handler for the next error shown.
  EXPECT_EQ(app.GetErrorHandler().GetReason(), QStringLiteral("Failed to open the database connection."));
  app.GetErrorHandler().Clear();
  EXPECT_EQ(app.GetDatabaseConnection(), nullptr);
  ASSERT_EQ(prompts.Texts().size(), 1);
  const QString text = prompts.Texts()[0];
  EXPECT_TRUE(text.startsWith(QLatin1String("Reason: Failed to open the database connection.\nDetails: ")))
      << text.toStdString();
  EXPECT_EQ(text.count(QLatin1String("Failed to open the database connection.")), 1);
  EXPECT_TRUE(text.contains(QLatin1String("gone.db\" does not exist."))) << text.toStdString();
  EXPECT_FALSE(text.contains(QLatin1String("Driver=")));
  daxLayer::SetConnectionString(0, QString());
}
