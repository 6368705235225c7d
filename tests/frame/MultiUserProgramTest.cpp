// Several users on one PostgreSQL server of the test's own, logged in as the README tells a team:
// Alice works in the window program (frame::WindowProgram, in this process), Bob runs the
// command line (the program and vardolin-db as processes) and a window of his own (this test
// program again, as a process). For each writer of an item (a window's save, the delimited
// Update, a Recipe Create that replaces, the XML import) and each thing that can happen after
// Alice opened the item (nothing, her own save, the server ending her session, the server
// restarting), the later save is refused and the earlier change kept; and once Alice's hold
// was lost, her save is the one refused.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QThread>

#include "ItemProgramSupport.h"
#include "app/BaseFoodDocument.h"
#include "app/DocManager.h"
#include "app/ItemLocks.h"
#include "database/DaxLayer.h"
#include "database/PersistLocks.h"
#include "database/PersistLogins.h"
#include "food/ObjectTypes.h"
#include "support/EventWait.h"
#include "support/PasswordServer.h"
#include "support/ProgramRun.h"

namespace {

const char* const kBobsWindowVariable = "VARDOLIN_MULTIUSER_BOBS_WINDOW";
const QString kAlice = QStringLiteral("alice");
const QString kBob = QStringLiteral("bob");

// The server, its logins (in "MKRole", as CreateSQLUserLogin makes them) with their passwords
// in a password file of the test's own, and the users' settings naming the database.
struct TeamServer {
  PasswordServer server;
  QTemporaryDir dir;
  ScopedEnv noPassword{"PGPASSWORD"}, noService{"PGSERVICE"}, noServiceFile{"PGSERVICEFILE"};
  std::unique_ptr<ScopedEnv> passFile, port, user;
  AppFolders folders;

  bool Start(QString& why) {
    if (!server.Start(QStringLiteral("admin"), QStringLiteral("Admin-pw-1"), why)) return false;
    QFile pass(dir.filePath(QStringLiteral("pgpass")));
    if (!pass.open(QIODevice::WriteOnly) ||
        pass.write("*:*:*:admin:Admin-pw-1\n*:*:*:alice:Alice-pw-2\n*:*:*:bob:Bob-pw-3\n") < 0) {
      why = QStringLiteral("no password file");
      return false;
    }
    pass.close();
    pass.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    passFile = std::make_unique<ScopedEnv>("PGPASSFILE", pass.fileName().toLocal8Bit());
    port = std::make_unique<ScopedEnv>("PGPORT", QByteArray::number(server.Port()));
    try {
      const daxLayer::ConnectionPtr admin = daxLayer::OpenConnection(server.Settings(QStringLiteral("admin")));
      for (const auto& [login, password] : {std::pair{kAlice, "Alice-pw-2"}, std::pair{kBob, "Bob-pw-3"}})
        if (CPersist::CreateSQLUserLogin(admin, login, QString::fromLatin1(password), why) != 0) return false;
    } catch (const daxLayer::CAPIException& e) {
      why = e.GetMessageString();
      return false;
    }
    QDir().mkpath(folders.UserFolder());
    const QString section = QStringLiteral("DatabaseConnection");
    platform::WriteProfileString(folders.UserIni(), section, QStringLiteral("Provider"), QStringLiteral("QPSQL"));
    platform::WriteProfileString(folders.UserIni(), section, QStringLiteral("ServerName"), server.SocketFolder());
    platform::WriteProfileString(folders.UserIni(), section, QStringLiteral("DatabaseName"), server.Database());
    TurnItemDocumentsOn(folders);
    return true;
  }
  daxLayer::ConnectionPtr Admin() const { return daxLayer::OpenConnection(server.Settings(QStringLiteral("admin"))); }
  // The environment of Bob's programs: his login, the same server and settings.
  QProcessEnvironment BobsEnvironment() const {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("PGUSER"), kBob);
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    return env;
  }
};

QVariant Scalar(const daxLayer::ConnectionPtr& conn, const QString& sql, const QVariantList& values = {}) {
  auto rs = daxLayer::ExecuteSQLwithResults(conn, sql, values);
  return rs->IsEOF() ? QVariant() : rs->Value(0);
}

// What a writer of Bob did.
struct Outcome {
  int status = -1;
  QString said;  // its log, or what it printed
};

}  // namespace

// Bob's window, run by the test below in a process of its own as Bob: opens the recipe of the
// key, answers Yes when asked to open it anyway, renames it, saves, and prints what it saw.
TEST(MultiUserBobsWindow, OpensRenamesAndSaves) {
  const QString key = qEnvironmentVariable(kBobsWindowVariable);
  if (key.isEmpty()) GTEST_SKIP() << "run by MultiUserProgram.ALaterSaveIsRefusedAndTheEarlierChangeKept";
  // This process has a home of its own: Bob's settings name the team's database there.
  AppFolders folders;
  QDir().mkpath(folders.UserFolder());
  const QString section = QStringLiteral("DatabaseConnection");
  platform::WriteProfileString(folders.UserIni(), section, QStringLiteral("Provider"), QStringLiteral("QPSQL"));
  platform::WriteProfileString(folders.UserIni(), section, QStringLiteral("ServerName"),
                               qEnvironmentVariable("VARDOLIN_MULTIUSER_SERVER"));
  platform::WriteProfileString(folders.UserIni(), section, QStringLiteral("DatabaseName"),
                               qEnvironmentVariable("VARDOLIN_MULTIUSER_DATABASE"));
  TurnItemDocumentsOn(folders);
  QuietPrompts prompts;
  CVardolinApp app;
  app.SetProgramIniPath(folders.ProgramIni());
  {
    frame::WindowProgram program(app, &prompts.service);
    ASSERT_TRUE(program.Start()) << prompts.All().toStdString();
    prompts.service.QueueAnswer(platform::PromptAnswer::Yes);
    CBaseFoodDocument* doc = app.GetDocManager().OpenDocumentByKey(ObjectKey(key.toInt(), 1, ObjRecipe), QString());
    std::printf("opened=%d\n", doc ? 1 : 0);
    frame::CTARQAppWindows* items = program.ItemWindows();
    if (doc && items) {
      std::printf("readonly=%d\n", doc->IsReadOnly());
      doc->GetBaseFood()->SetName(QStringLiteral("Bob's bread"));
      doc->SetModifiedFlag(true);
      // Saved as Bob saves it: Ctrl+S in the recipe's window.
      items->Frame().setGeometry(0, 0, 1100, 800);
      Press(items->Frame(), Qt::Key_S, Qt::ControlModifier);
      std::printf("saved=%d\n", doc->IsModified() ? 0 : 1);
      doc->SetModifiedFlag(false);
    }
    for (const QString& text : prompts.Texts())
      std::printf("prompt=%s\n", text.toUtf8().replace('\n', "\\n").constData());
    program.Finish();
  }
  std::fflush(stdout);
}

TEST(MultiUserProgram, ALaterSaveIsRefusedAndTheEarlierChangeKept) {
  if (!PasswordServer::Available()) {
    if (qEnvironmentVariableIsSet("VARDOLIN_REQUIRE_PG")) ADD_FAILURE() << "no PostgreSQL server binaries to start";
    GTEST_SKIP() << "runs beside the test server of scripts/with-postgres";
  }
  TeamServer team;
  QString why;
  ASSERT_TRUE(team.Start(why)) << why.toStdString();
  QTemporaryDir runs;
  ASSERT_TRUE(runs.isValid());
  // Bob's settings documents and files, copied where their logs may be written.
  for (const char* name : {"ingredients-update.vdp", "ingredients-update.txt", "ingredients.txt",
                           "ingredients-create.vdp", "recipes-create.vdp", "recipes.txt", "allergens.xml"})
    ASSERT_TRUE(QFile::copy(testsupport::SourcePath(QStringLiteral("examples/")) + QLatin1String(name),
                            runs.filePath(QLatin1String(name))));
  const QProcessEnvironment bobs = team.BobsEnvironment();
  const auto runVardolin = [&](const char* document) {
    const QString log = runs.filePath(QStringLiteral("run.log"));
    QFile::remove(log);
    const testsupport::ProgramRun run =
        testsupport::RunProgram(QStringLiteral("vardolin"),
                                {QStringLiteral("/File"), runs.filePath(QLatin1String(document)),
                                 QStringLiteral("ELF=") + log, QStringLiteral("/IgnoreUsers")},
                                bobs);
    QFile file(log);
    return Outcome{run.exitCode, file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : run.output};
  };

  // The team's items, made by Bob's runs as the README's examples make them.
  ASSERT_EQ(runVardolin("ingredients-create.vdp").status, 0);
  ASSERT_EQ(runVardolin("recipes-create.vdp").status, 0);
  const daxLayer::ConnectionPtr admin = team.Admin();
  const int butter =
      Scalar(admin, QStringLiteral("SELECT PrimaryKey FROM BaseFoodUserCode WHERE UserCode = 'EX-BUTTER'")).toInt();
  const int bread =
      Scalar(admin, QStringLiteral("SELECT PrimaryKey FROM BaseFoodUserCode WHERE UserCode = 'EX-BANANABREAD'"))
          .toInt();
  const int sugar =
      Scalar(admin, QStringLiteral("SELECT PrimaryKey FROM BaseFoodUserCode WHERE UserCode = 'EX-SUGAR'")).toInt();
  ASSERT_GT(butter, 0);
  ASSERT_GT(bread, 0);
  ASSERT_GT(sugar, 0);
  // Sugar's values are Butter's (items may share them, as a maker's items do): a write of them
  // writes Butter's. And a file that names Butter's values for an item of its own.
  daxLayer::ExecuteSQLnoResults(
      admin, QStringLiteral("UPDATE BaseFoodName SET NutrientRefNum = ? WHERE PrimaryKey = ?"), {butter, sugar});
  const auto writeXml = [&](const char* fileName, const QString& items) {
    QFile file(runs.filePath(QLatin1String(fileName)));
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<data program=\"Vardolin\" programVersion=\"1.0\">" +
                items + "</data>\n")
                   .toUtf8());
    return file.fileName();
  };
  const QString sugarUpdate = writeXml(
      "sugar-update.xml", QStringLiteral("<ingredient primaryKey=\"%1\" recordType=\"update\" version=\"2.2.0\">"
                                         "<nutrientData nutrientId=\"60\" value=\"9\"/></ingredient>")
                              .arg(sugar));
  const QString whipped = writeXml(
      "whipped.xml",
      QStringLiteral("<ingredient description=\"Butter, whipped 2\" primaryKey=\"3000078\" nutrientRefNum=\"%1\" "
                     "version=\"2.2.0\"><Yield cookedYield=\"100\" percentRefuse=\"0\" yieldKey=\"1\"><measure "
                     "gramWeight=\"100\" measureKey=\"5\" quantity=\"1\"/></Yield><nutrientData nutrientId=\"60\" "
                     "value=\"8\"/></ingredient>")
          .arg(butter));
  const auto sodium = [&] {
    return Scalar(team.Admin(),
                  QStringLiteral("SELECT d.NutrientValue FROM BaseFoodNutrientData d JOIN BaseFoodName b ON "
                                 "b.NutrientRefNum = d.NutrientRefNum WHERE b.PrimaryKey = ? AND d.NutrientKey = 60"),
                  {butter})
        .toDouble();
  };
  const auto name = [&](int key) {
    return Scalar(team.Admin(), QStringLiteral("SELECT Description FROM BaseFoodName WHERE PrimaryKey = ?"), {key})
        .toString();
  };
  const auto quantities = [&] {
    return Scalar(team.Admin(), QStringLiteral("SELECT SUM(Quantity) FROM RecipeItem WHERE RecipeKey = ?"), {bread})
        .toDouble();
  };
  const auto allergenGroups = [&] {
    return Scalar(team.Admin(),
                  QStringLiteral("SELECT COUNT(*) FROM BaseFoodGroup g JOIN UBaseFoodGroupInfo i ON i.GroupKey = "
                                 "g.GroupKey WHERE g.PrimaryKey = ? AND i.GroupType = 5"),
                  {butter})
        .toInt();
  };

  // Bob's four writers, each refused while Alice holds the item: it changes nothing and says so.
  const auto bobsWindow = [&] {
    QProcessEnvironment env = bobs;
    env.insert(QString::fromLatin1(kBobsWindowVariable), QString::number(bread));
    env.insert(QStringLiteral("VARDOLIN_MULTIUSER_SERVER"), team.server.SocketFolder());
    env.insert(QStringLiteral("VARDOLIN_MULTIUSER_DATABASE"), team.server.Database());
    QProcess process;
    process.setProcessEnvironment(env);
    process.start(QCoreApplication::applicationFilePath(),
                  {QStringLiteral("--gtest_filter=MultiUserBobsWindow.OpensRenamesAndSaves")});
    EXPECT_TRUE(process.waitForFinished(testsupport::kEventWaitMs));
    const QString said = QString::fromUtf8(process.readAllStandardOutput());
    EXPECT_EQ(process.exitCode(), 0) << said.toStdString() << process.readAllStandardError().toStdString();
    // Its status: 0 when it saved.
    return Outcome{said.contains(QStringLiteral("saved=1")) ? 0 : 1, said};
  };
  struct Writer {
    const char* what;
    std::function<Outcome()> write;
    const char* refusal;
  };
  const std::vector<Writer> writers = {
      {"Bob's window save", bobsWindow, "This record is in use by another user (alice"},
      {"the delimited Update", [&] { return runVardolin("ingredients-update.vdp"); },
       "was not changed: it is open or in use by alice"},
      {"a Recipe Create that replaces", [&] { return runVardolin("recipes-create.vdp"); },
       "It is open or in use by alice"},
      {"the XML import",
       [&] {
         const testsupport::ProgramRun run = testsupport::RunProgram(
             QStringLiteral("vardolin-db"),
             {QStringLiteral("import-xml"), runs.filePath(QStringLiteral("allergens.xml"))}, bobs);
         return Outcome{run.exitCode, run.output};
       },
       "Butter, salted : Update failed. Item open or in use by alice"},
      {"the XML import of an item whose values are Butter's",
       [&] {
         const testsupport::ProgramRun run =
             testsupport::RunProgram(QStringLiteral("vardolin-db"), {QStringLiteral("import-xml"), sugarUpdate}, bobs);
         return Outcome{run.exitCode, run.output};
       },
       "Update failed. Its nutrient values are those of Butter, salted"},
  };

  // Alice's window.
  QuietPrompts prompts;
  ScopedEnv alice("PGUSER", kAlice.toLocal8Bit());
  CVardolinApp app;
  app.SetProgramIniPath(team.folders.ProgramIni());
  frame::WindowProgram program(app, &prompts.service);
  ASSERT_TRUE(program.Start()) << prompts.All().toStdString();
  CBaseFoodDocument* butterDoc = app.GetDocManager().OpenDocumentByKey(ObjectKey(butter, 1, ObjIngredient), QString());
  CBaseFoodDocument* breadDoc = app.GetDocManager().OpenDocumentByKey(ObjectKey(bread, 1, ObjRecipe), QString());
  ASSERT_TRUE(butterDoc && breadDoc) << prompts.All().toStdString();
  ASSERT_FALSE(butterDoc->IsReadOnly());
  ASSERT_FALSE(breadDoc->IsReadOnly());
  {
    // A new item of a file that names Butter's values keeps its values under its own key.
    const double before = sodium();
    const testsupport::ProgramRun run =
        testsupport::RunProgram(QStringLiteral("vardolin-db"), {QStringLiteral("import-xml"), whipped}, bobs);
    EXPECT_TRUE(run.output.contains(QStringLiteral("names the nutrient values of another item")))
        << run.output.toStdString();
    EXPECT_EQ(sodium(), before);
  }
  const auto endAlicesSession = [&] {
    const qint64 pid = CPersist::LockHolderOf(itemlocks::LockConnection()).session;
    const daxLayer::ConnectionPtr conn = team.Admin();
    daxLayer::ExecuteSQLnoResults(conn, QStringLiteral("SELECT pg_terminate_backend(?)"), {pid});
    for (int i = 0;
         i < 1500 &&
         Scalar(conn, QStringLiteral("SELECT COUNT(*) FROM pg_stat_activity WHERE pid = ?"), {pid}).toInt() > 0;
         ++i)
      QThread::msleep(20);
  };
  int saves = 0;
  // Alice saves both items: her change is the one stored afterwards, whatever happened before.
  const auto aliceSaves = [&](const QString& why) {
    ++saves;
    const QString breadName = QStringLiteral("Alice's bread %1").arg(saves);
    breadDoc->GetBaseFood()->SetName(breadName);
    breadDoc->SetModifiedFlag(true);
    butterDoc->GetBaseFood()->SetMemo(QStringLiteral("Alice's note %1").arg(saves));
    butterDoc->SetModifiedFlag(true);
    prompts.service.ClearShown();
    EXPECT_TRUE(breadDoc->Save()) << why.toStdString() << ": " << prompts.All().toStdString();
    EXPECT_TRUE(butterDoc->Save()) << why.toStdString() << ": " << prompts.All().toStdString();
    EXPECT_EQ(name(bread), breadName) << why.toStdString();
  };

  const struct Event {
    const char* what;
    std::function<void()> happen;
    bool sessionEnded;
  } events[] = {
      {"nothing", [] {}, false},
      {"Alice's own save", [&] { aliceSaves(QStringLiteral("the earlier save")); }, false},
      {"the server ended Alice's session", endAlicesSession, true},
      {"the server restarted",
       [&] {
         QString restartWhy;
         ASSERT_TRUE(team.server.Restart(restartWhy)) << restartWhy.toStdString();
       },
       true},
  };
  for (const Event& event : events) {
    SCOPED_TRACE(event.what);
    event.happen();
    const QString storedName = name(bread);
    const double storedSodium = sodium();
    const double storedQuantities = quantities();
    const int storedGroups = allergenGroups();
    for (const Writer& writer : writers) {
      SCOPED_TRACE(writer.what);
      const Outcome outcome = writer.write();
      EXPECT_TRUE(outcome.said.contains(QString::fromUtf8(writer.refusal))) << outcome.said.toStdString();
      EXPECT_FALSE(outcome.said.contains(QStringLiteral("saved successfully"))) << outcome.said.toStdString();
      EXPECT_NE(outcome.status, 0) << outcome.said.toStdString();
      EXPECT_EQ(name(bread), storedName);
      EXPECT_EQ(sodium(), storedSodium);
      EXPECT_EQ(quantities(), storedQuantities);
      EXPECT_EQ(allergenGroups(), storedGroups);
    }
    // Alice still holds both items: her later save goes through, and says the session ended.
    aliceSaves(QStringLiteral("the later save"));
    EXPECT_EQ(prompts.All().contains(QStringLiteral("The database server ended this program's session")),
              event.sessionEnded)
        << prompts.All().toStdString();
  }

  // Alice's hold is lost: the server ends her session and, once no grace is left, a run of her
  // login frees her locks before her program takes them over. Bob's update and window save now
  // go through; Alice's later saves are refused, and Bob's changes stay.
  endAlicesSession();
  CPersist::SetLockGraceForTesting(0);
  CLockItemInfo cleanup;
  cleanup.Key = -1;
  ASSERT_EQ(CPersist::LockItem(daxLayer::GetConnection(0), cleanup, false), 0);
  CPersist::SetLockGraceForTesting(-1);
  EXPECT_EQ(runVardolin("ingredients-update.vdp").status, 0);
  EXPECT_EQ(sodium(), 576.0);
  const Outcome bobSaved = bobsWindow();
  EXPECT_TRUE(bobSaved.said.contains(QStringLiteral("saved=1"))) << bobSaved.said.toStdString();
  EXPECT_EQ(name(bread), QStringLiteral("Bob's bread"));
  prompts.service.ClearShown();
  breadDoc->GetBaseFood()->SetName(QStringLiteral("Alice's last bread"));
  breadDoc->SetModifiedFlag(true);
  EXPECT_FALSE(breadDoc->Save());
  butterDoc->GetBaseFood()->SetMemo(QStringLiteral("Alice's last note"));
  butterDoc->SetModifiedFlag(true);
  EXPECT_FALSE(butterDoc->Save());
  EXPECT_TRUE(prompts.All().contains(QStringLiteral("The database server ended this program's session")))
      << prompts.All().toStdString();
  EXPECT_FALSE(prompts.All().contains(QStringLiteral("saved successfully"))) << prompts.All().toStdString();
  EXPECT_EQ(name(bread), QStringLiteral("Bob's bread"));
  EXPECT_EQ(sodium(), 576.0);
  EXPECT_TRUE(breadDoc->IsReadOnly());
  EXPECT_TRUE(butterDoc->IsReadOnly());
  breadDoc->SetModifiedFlag(false);
  butterDoc->SetModifiedFlag(false);
  program.Finish();
}
