// The structure version of the database on every route into it: the window program's start, the
// unattended run's import and export (/File) and vardolin-db import-xml. The program's own
// structure opens; an older one it knows is upgraded first; one a newer program made (newer by a
// patch or by a minor, by its version record or, on SQLite, by the guard its program writes) is
// refused on every route with one message, and nothing is written: the window program no longer
// asks whether to go on into it.
#include <gtest/gtest.h>

#include <sqlite3.h>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "FrameAppDbTest.h"
#include "app/VardolinApp.h"
#include "database/DBVersion.h"
#include "database/DaxLayer.h"
#include "database/Schema.h"
#include "frame/WindowProgram.h"
#include "platform/IniFile.h"
#include "platform/ProductName.h"
#include "platform/SystemInfo.h"
#include "support/ProgramRun.h"
#include "support/TestPaths.h"

namespace {

enum class Route { WindowStart, Import, Export, XmlImport };
const char* RouteName(Route route) {
  switch (route) {
    case Route::WindowStart:
      return "the window program's start";
    case Route::Import:
      return "/File import";
    case Route::Export:
      return "/File export";
    case Route::XmlImport:
      return "vardolin-db import-xml";
  }
  return "";
}

class StructureVersionProgramTest : public FrameAppDbTest {
 protected:
  void SetUp() override {
    FrameAppDbTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    // The runs in processes of their own read the user's settings, which name the same database.
    QDir().mkpath(folders.UserFolder());
    ASSERT_TRUE(QFile::copy(folders.ProgramIni(), folders.UserIni()));
  }

  // What the route changes when it writes: the file itself on SQLite; on PostgreSQL the version
  // record and the rows each route writes (items, persons, the user and preferences, locks).
  QByteArray State() const {
    if (!IsPostgres()) {
      daxLayer::CloseIdleConnections();
      QFile f(Settings().database);
      return f.open(QIODevice::ReadOnly) ? QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256)
                                         : QByteArray();
    }
    auto c = Connect();
    QByteArray out;
    for (const char* sql :
         {"SELECT StructureVersion || ' ' || StructureDate FROM UDatabaseVersion", "SELECT COUNT(*) FROM BaseFoodName",
          "SELECT COUNT(*) FROM Person", "SELECT COUNT(*) FROM OwnerLookup", "SELECT COUNT(*) FROM UPreferences",
          "SELECT COUNT(*) FROM Locking"}) {
      auto rs = daxLayer::ExecuteSQLwithResults(c, QString::fromLatin1(sql));
      out += rs->Value(0).toString().toUtf8() + '\n';
    }
    return out;
  }

  void SetStructure(const QString& version, bool withGuard) {
    daxLayer::CloseIdleConnections();
    if (withGuard) {
      // The next structure's program writes its guard, whose ci() takes one argument more.
      sqlite3* h = nullptr;
      ASSERT_EQ(sqlite3_open_v2(Settings().database.toUtf8().constData(), &h, SQLITE_OPEN_READWRITE, nullptr),
                SQLITE_OK);
      const auto lower = [](sqlite3_context* ctx, int, sqlite3_value** argv) { sqlite3_result_value(ctx, argv[0]); };
      const int arguments = dbschema::GuardArguments(dbschema::RequiredStructureVersion()) + 1;
      for (int n = 1; n <= arguments; ++n)
        sqlite3_create_function_v2(h, "ci", n, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, lower, nullptr, nullptr,
                                   nullptr);
      QString guard = QStringLiteral("StructureVersion");
      for (int n = 1; n < arguments; ++n) guard += QStringLiteral(", 0");
      const QString sql = QStringLiteral(
                              "DROP INDEX UDatabaseVersion_NewerProgramNeeded; CREATE INDEX "
                              "UDatabaseVersion_NewerProgramNeeded ON UDatabaseVersion (ci(%1)); UPDATE "
                              "UDatabaseVersion SET StructureVersion = '%2'")
                              .arg(guard, version);
      EXPECT_EQ(sqlite3_exec(h, sql.toUtf8().constData(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(h);
      sqlite3_close(h);
      return;
    }
    daxLayer::ExecuteSQLnoResults(Connect(), QStringLiteral("UPDATE UDatabaseVersion SET StructureVersion = ?"),
                                  {version});
    daxLayer::CloseIdleConnections();
  }

  QString StructureNow() const {
    daxLayer::ConnectionSettings read = Settings();
    read.readOnly = true;
    const QString version =
        daxLayer::ExecuteSQLwithResults(daxLayer::OpenConnection(read),
                                        QStringLiteral("SELECT StructureVersion FROM UDatabaseVersion"))
            ->Value(0)
            .toString();
    daxLayer::CloseIdleConnections();
    return version;
  }

  // The route's run: whether it went through, and the messages it gave (a run in a process of its
  // own: the lines of standard error).
  bool RunRoute(Route route, QStringList& messages) {
    if (route == Route::WindowStart) {
      prompts.service.ClearShown();
      CVardolinApp app;
      app.SetProgramIniPath(folders.ProgramIni());
      bool started = false;
      {
        frame::WindowProgram program(app, &prompts.service);
        // The version dialog, answered as the user's Enter answers it (Yes, its default button).
        QStringList asked;
        app.SetIncorrectVersionDialog([&](const QString&, const QString& current, const QString&) {
          asked << QStringLiteral("Continue opening the application? (structure version %1)").arg(current);
          return 6;
        });
        started = program.Start();
        messages << asked;
        if (started) program.Finish();
      }
      messages << prompts.Texts();
      daxLayer::CloseIdleConnections();
      return started;
    }
    const QString examples = testsupport::SourcePath(QStringLiteral("examples/"));
    testsupport::ProgramRun run;
    const QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    if (route == Route::XmlImport) {
      run = testsupport::RunProgram(QStringLiteral("vardolin-db"),
                                    {QStringLiteral("import-xml"), examples + QStringLiteral("person.xml")},
                                    environment, false, work.path());
    } else {
      const bool import = route == Route::Import;
      run = testsupport::RunProgram(
          QStringLiteral("vardolin"),
          {QStringLiteral("/File"),
           examples + (import ? QStringLiteral("ingredients-create.vdp") : QStringLiteral("export-ingredients.vdp")),
           QStringLiteral("IEF=") +
               (import ? examples + QStringLiteral("ingredients.txt") : work.filePath(QStringLiteral("out.csv"))),
           QStringLiteral("ELF=") + work.filePath(QStringLiteral("run.log"))},
          environment, false, work.path());
    }
    messages = run.ErrorLines();
    return run.exitCode == 0;
  }

  QTemporaryDir work;
};

TEST_P(StructureVersionProgramTest, ANewerStructureIsRefusedOnEveryRouteWithNothingWritten) {
  const QString required = dbschema::RequiredStructureVersion();
  const QString patch = QStringLiteral("%1.%2.%3")
                            .arg(CDBVersion::GetMajorNumber(required))
                            .arg(CDBVersion::GetMinorNumber(required))
                            .arg(CDBVersion::GetBuildNumber(required) + 1);
  const QString minor =
      QStringLiteral("%1.%2.0").arg(CDBVersion::GetMajorNumber(required)).arg(CDBVersion::GetMinorNumber(required) + 1);
  enum class Outcome { Opens, Upgraded, Refused };
  const struct {
    const char* what;
    QString version;
    bool guard;  // the guard of its program too (SQLite)
    Outcome outcome;
  } structures[] = {
      {"the program's own", required, false, Outcome::Opens},
      {"an older one", QStringLiteral("9.2.3"), false, Outcome::Upgraded},
      {"newer by a patch", patch, false, Outcome::Refused},
      {"newer by a minor", minor, false, Outcome::Refused},
      {"newer by a patch, with its program's guard", patch, true, Outcome::Refused},
  };
  const QString program = platform::GetFileVersionText(2);
  for (const auto& s : structures) {
    if (s.guard && IsPostgres()) continue;
    for (const Route route : {Route::WindowStart, Route::Import, Route::Export, Route::XmlImport}) {
      SCOPED_TRACE(testing::Message() << s.what << ", " << RouteName(route));
      SetStructure(s.version, s.guard);
      const QByteArray before = State();
      QStringList messages;
      const bool through = RunRoute(route, messages);
      if (s.outcome != Outcome::Refused) {
        EXPECT_TRUE(through) << messages.join('\n').toStdString();
        EXPECT_EQ(StructureNow(), required);
        continue;
      }
      EXPECT_FALSE(through);
      const QString made =
          s.guard ? QStringLiteral(
                        "The database holds a structure that a newer program made (its guard against "
                        "older programs, which this program cannot read)")
                  : QStringLiteral("The database has structure version %1, which a newer program made").arg(s.version);
      const QString text = QStringLiteral(
                               "%1: this program (version %2) reads structure versions below %3 and could damage a "
                               "newer one. Open the database with the newer program.")
                               .arg(made, program, patch);
      ASSERT_EQ(messages.size(), 1) << messages.join('\n').toStdString();
      EXPECT_TRUE(messages[0].endsWith(text)) << messages[0].toStdString();
      EXPECT_EQ(State(), before) << "the run wrote into the database";
      if (!s.guard) {
        SetStructure(required, false);
      } else {
        // The guard of this program's own structure again.
        daxLayer::CloseIdleConnections();
        sqlite3* h = nullptr;
        ASSERT_EQ(sqlite3_open_v2(Settings().database.toUtf8().constData(), &h, SQLITE_OPEN_READWRITE, nullptr),
                  SQLITE_OK);
        const auto same = [](sqlite3_context* ctx, int, sqlite3_value** argv) { sqlite3_result_value(ctx, argv[0]); };
        for (int n = 1; n <= dbschema::GuardArguments(dbschema::RequiredStructureVersion()) + 1; ++n)
          sqlite3_create_function_v2(h, "ci", n, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, same, nullptr, nullptr,
                                     nullptr);
        const QString sql = QStringLiteral(
                                "DROP INDEX UDatabaseVersion_NewerProgramNeeded; UPDATE UDatabaseVersion SET "
                                "StructureVersion = '%1'")
                                .arg(required);
        EXPECT_EQ(sqlite3_exec(h, sql.toUtf8().constData(), nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(h);
        auto c = Connect();
        daxLayer::ExecuteSQLnoResults(c, dbschema::OlderProgramsGuard());
        daxLayer::CloseIdleConnections();
      }
    }
  }
}

}  // namespace

VARDOLIN_DB_TEST_SUITE(StructureVersionProgramTest);
