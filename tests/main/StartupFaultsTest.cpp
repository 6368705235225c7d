// The programs as their users run them over a database that fails under a read of their
// start-up: a damaged page or a read error (EIO) of the SQLite file, a PostgreSQL session that
// the server ends at that read. An export, an import, the XML import and vardolin-db lists each
// stop before they write anything, with status 3 and one line naming what could not be read and
// why, on standard error and in the run's error log; the earlier export file stays byte for
// byte. A program that does not read the table runs as it always does. Then a database held
// locked by another program, and error logs that cannot be written.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "database/DaxLayer.h"
#include "importexport/DocumentHost.h"
#include "importexport/VardolinDoc.h"
#include "support/CuttingProxy.h"
#include "support/DbTest.h"
#include "support/HeldLocked.h"
#include "support/ProgramRun.h"
#include "support/TestPaths.h"

namespace {

using testsupport::ProgramRun;

QByteArray ReadBytes(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool WriteBytes(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

// What fails.
enum class Fault { Damaged, ReadError, SessionEnded };

// The programs, and the documents and files they run on.
enum class Program { Export, Import, XmlImport, Lists };
const char* ProgramName(Program p) {
  switch (p) {
    case Program::Export:
      return "export";
    case Program::Import:
      return "import";
    case Program::XmlImport:
      return "XML import";
    case Program::Lists:
      return "vardolin-db lists";
  }
  return "";
}

class StartupFaults : public DbTest {
 protected:
  void SetUp() override {
    DbTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    ASSERT_TRUE(dir.isValid());
    ASSERT_TRUE(QDir().mkpath(UserFolder()));
    importexport::SetDocumentHost(&host);
    // The documents lie in the test's folder: a log that moves to the default one moves here.
    const QString examples = testsupport::SourcePath(QStringLiteral("examples/"));
    {
      CVardolinDoc doc;
      QString why;
      ASSERT_TRUE(doc.OnOpenDocument(examples + QStringLiteral("export-ingredients.vdp"), why)) << why.toStdString();
      doc.SetWriteMode(1);  // appends: the worst case, a heading without its columns
      ASSERT_TRUE(doc.OnSaveDocument(File("export.vdp"), why)) << why.toStdString();
    }
    ASSERT_TRUE(QFile::copy(examples + QStringLiteral("ingredients-create.vdp"), File("import.vdp")));
    ASSERT_TRUE(QFile::copy(examples + QStringLiteral("person.xml"), File("person.xml")));
    database = Settings().database;
    WriteSettings(database);
    // The examples' ingredients, for the export's lines.
    const ProgramRun primed = Run(Program::Import, examples + QStringLiteral("ingredients.txt"));
    ASSERT_EQ(primed.exitCode, 0) << primed.errors.toStdString();
    ASSERT_TRUE(WriteBytes(Earlier(), kEarlier));
  }
  void TearDown() override {
    importexport::SetDocumentHost(nullptr);
    DbTest::TearDown();
  }

  QString File(const QString& name) const { return dir.filePath(name); }
  QString UserFolder() const { return dir.filePath(QStringLiteral("home/Tarq Research/vardolin")); }
  QString Earlier() const { return File(QStringLiteral("earlier.csv")); }
  QString Log() const { return File(QStringLiteral("run.log")); }

  // The per-user settings name the database (an SQLite file, or the test's PostgreSQL database,
  // whose port and login the environment gives).
  void WriteSettings(const QString& databaseName, int commandTimeout = 0, const QString& server = QString()) {
    QByteArray ini = "[DatabaseConnection]\r\n";
    if (IsPostgres())
      ini += "Provider=QPSQL\r\nServerName=" + (server.isEmpty() ? Settings().host : server).toUtf8() +
             "\r\nDatabaseName=" + databaseName.toUtf8() + "\r\n";
    else
      ini += "Provider=QSQLITE\r\nServerName=local\r\nDatabaseName=" + databaseName.toUtf8() + "\r\n";
    if (commandTimeout > 0) ini += "CommandTimeout=" + QByteArray::number(commandTimeout) + "\r\n";
    ASSERT_TRUE(WriteBytes(UserFolder() + QStringLiteral("/VardolinSQL.ini"), ini));
  }

  QProcessEnvironment Environment(const QString& readErrors) const {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XDG_DATA_HOME"), dir.filePath(QStringLiteral("home")));
    if (IsPostgres()) {
      if (Settings().port > 0) env.insert(QStringLiteral("PGPORT"), QString::number(Settings().port));
      if (!Settings().user.isEmpty()) env.insert(QStringLiteral("PGUSER"), Settings().user);
    }
    if (!readErrors.isEmpty()) {
      env.insert(QStringLiteral("LD_PRELOAD"),
                 testsupport::BuildPath(QStringLiteral("tests/libvardolin_read_errors.so")));
      env.insert(QStringLiteral("VARDOLIN_READ_ERRORS"), readErrors);
      // A sanitized build's runtime would refuse to come after the preloaded library.
      env.insert(QStringLiteral("ASAN_OPTIONS"),
                 env.value(QStringLiteral("ASAN_OPTIONS")) + QStringLiteral(":verify_asan_link_order=0"));
    }
    return env;
  }

  ProgramRun RunProcess(const QString& program, const QStringList& args, const QString& readErrors = QString()) const {
    return testsupport::RunProgram(program, args, Environment(readErrors), false, dir.path());
  }

  // The program on its document: the export appends to the earlier file, the import reads the
  // data file given, both write the run's log.
  ProgramRun Run(Program program, const QString& data = QString(), const QString& readErrors = QString(),
                 const QString& log = QString()) const {
    const QString elf = QStringLiteral("ELF=") + (log.isEmpty() ? Log() : log);
    switch (program) {
      case Program::Export:
        return RunProcess(
            QStringLiteral("vardolin"),
            {QStringLiteral("/File"), File(QStringLiteral("export.vdp")), QStringLiteral("IEF=") + Earlier(), elf},
            readErrors);
      case Program::Import:
        return RunProcess(
            QStringLiteral("vardolin"),
            {QStringLiteral("/File"), File(QStringLiteral("import.vdp")), QStringLiteral("IEF=") + data, elf},
            readErrors);
      case Program::XmlImport:
        return RunProcess(QStringLiteral("vardolin-db"),
                          {QStringLiteral("import-xml"), File(QStringLiteral("person.xml"))}, readErrors);
      case Program::Lists:
        return RunProcess(QStringLiteral("vardolin-db"), {QStringLiteral("lists")}, readErrors);
    }
    return {};
  }

  // An import file of one new ingredient with its household measure, "1 cup = 125 g".
  QString OneIngredient(int key) const {
    const QString path = File(QStringLiteral("one.txt"));
    const QByteArray header =
        ReadBytes(testsupport::SourcePath(QStringLiteral("examples/ingredients.txt"))).split('\n')[0];
    const QByteArray row = QByteArray::number(key) +
                           ",\"Startup fault item\",\"SF-ITEM\",100,364,10.33,76.31,2.7,0.27,0.98,0.155,0,0,2,15,4.64,"
                           "107,0,1,\"cup\",125,,,\r\n";
    EXPECT_TRUE(WriteBytes(path, header + "\n" + row));
    return path;
  }

  // A count in the database the settings name.
  int Count(const QString& sql, const QVariantList& params = {}) {
    daxLayer::ConnectionSettings s = Settings();
    s.database = database;
    const int count = daxLayer::ExecuteSQLwithResults(daxLayer::OpenConnection(s), sql, params)->Value(0).toInt();
    daxLayer::CloseIdleConnections();
    return count;
  }

  // The root pages of a table and of its indexes in an SQLite file, as byte ranges.
  QList<std::pair<qint64, qint64>> RootPages(const QString& file, const QString& table) {
    daxLayer::ConnectionSettings s = Settings();
    s.database = file;
    s.readOnly = true;
    const auto conn = daxLayer::OpenConnection(s);
    const qint64 pageSize =
        daxLayer::ExecuteSQLwithResults(conn, QStringLiteral("PRAGMA page_size"))->Value(0).toLongLong();
    QList<std::pair<qint64, qint64>> pages;
    for (auto rs = daxLayer::ExecuteSQLwithResults(
             conn, QStringLiteral("SELECT rootpage FROM sqlite_master WHERE tbl_name = ? AND rootpage > 0"), {table});
         !rs->IsEOF(); rs->MoveNext())
      pages.append({(rs->Value(0).toLongLong() - 1) * pageSize, pageSize});
    daxLayer::CloseIdleConnections();
    return pages;
  }

  // Makes the fault happen at the program's first read of the table: on SQLite in a copy of
  // the database that the settings then name (its pages zeroed, as a disk that lost them gives
  // them, or their reads refused); on PostgreSQL the table becomes a view whose read ends the
  // session reading it, as the server's own end of a session does (pg_terminate_backend).
  // Returns what VARDOLIN_READ_ERRORS must hold, if anything.
  QString Inject(Fault fault, const QString& table) {
    if (fault == Fault::SessionEnded) {
      const auto conn = Connect();
      const QString kept = table + QStringLiteral("_kept");
      daxLayer::ExecuteSQLnoResults(conn, QStringLiteral("ALTER TABLE %1 RENAME TO %2").arg(table, kept));
      daxLayer::ExecuteSQLnoResults(
          conn, QStringLiteral("CREATE FUNCTION %1_ended() RETURNS SETOF %2 AS $$ BEGIN PERFORM "
                               "pg_terminate_backend(pg_backend_pid()); PERFORM pg_sleep(10); RETURN QUERY SELECT * "
                               "FROM %2; END $$ LANGUAGE plpgsql")
                    .arg(table, kept));
      daxLayer::ExecuteSQLnoResults(conn, QStringLiteral("CREATE VIEW %1 AS SELECT * FROM %1_ended()").arg(table));
      return QString();
    }
    database = File(QStringLiteral("case.db"));
    // A copy put in place of a file goes without the old file's log, which is not its own.
    for (const QString& suffix : {QString(), QStringLiteral("-wal"), QStringLiteral("-shm")})
      QFile::remove(database + suffix);
    EXPECT_TRUE(QFile::copy(Settings().database, database));
    WriteSettings(database);
    const auto pages = RootPages(database, table);
    EXPECT_FALSE(pages.isEmpty()) << table.toStdString();
    if (fault == Fault::ReadError) {
      QStringList ranges;
      for (const auto& [offset, length] : pages) ranges << QStringLiteral("%1+%2").arg(offset).arg(length);
      return database + QLatin1Char('|') + ranges.join(QLatin1Char(','));
    }
    QFile f(database);
    EXPECT_TRUE(f.open(QIODevice::ReadWrite));
    for (const auto& [offset, length] : pages) {
      EXPECT_TRUE(f.seek(offset));
      EXPECT_EQ(f.write(QByteArray(length, '\0')), length);
    }
    return QString();
  }

  void Restore(Fault fault, const QString& table) {
    if (fault == Fault::SessionEnded) {
      const auto conn = Connect();
      daxLayer::ExecuteSQLnoResults(conn, QStringLiteral("DROP VIEW %1").arg(table));
      daxLayer::ExecuteSQLnoResults(conn, QStringLiteral("DROP FUNCTION %1_ended()").arg(table));
      daxLayer::ExecuteSQLnoResults(conn, QStringLiteral("ALTER TABLE %1_kept RENAME TO %1").arg(table));
      return;
    }
    database = Settings().database;
    WriteSettings(database);
  }

  static constexpr char kEarlier[] = "an earlier export\r\nits last line\r\n";
  const QString kItemCount = QStringLiteral("SELECT COUNT(*) FROM BaseFoodName WHERE PrimaryKey = ?");
  QTemporaryDir dir;
  QString database;  // the one the settings name
  importexport::DefaultDocumentHost host;
};

// Each table the start-up reads, and whether each program reads it: a run on ingredients alone
// loads no label display rules, and vardolin-db lists neither the version record nor the
// preferences.
struct TableCase {
  const char* table;
  bool exportAndImport, xmlImport, lists;
};
const TableCase kTables[] = {
    {"UDatabaseVersion", true, true, false},
    {"ProductCode", true, true, true},
    {"Supplier", true, true, true},
    {"UYieldInfo", true, true, true},
    {"UGenderInfo", true, true, true},
    {"UActivityLevelInfo", true, true, true},
    {"UNutrientGroupInfo", true, true, true},
    {"UBaseFoodGroupInfo", true, true, true},
    {"UPreferences", true, true, false},
    {"UApplicationText", true, true, true},
    {"ULabelDisplayRule", false, true, false},
    {"UMeasureInfo", true, true, true},
    {"UNutrientInfo", true, true, true},
    {"UClaimNutrientInfo", true, true, true},
    {"UNutrientContentClaim", true, true, true},
    {"UFieldInfo", true, true, true},
};

TEST_P(StartupFaults, AStartUpReadThatTheDatabaseFailsStopsEveryProgramWithOneLine) {
  const std::vector<Fault> faults =
      IsPostgres() ? std::vector<Fault>{Fault::SessionEnded} : std::vector<Fault>{Fault::Damaged, Fault::ReadError};
  int item = 3009000;
  for (const TableCase& c : kTables) {
    const QString table = QLatin1String(c.table);
    for (const Fault fault : faults) {
      for (const Program program : {Program::Export, Program::Import, Program::XmlImport, Program::Lists}) {
        SCOPED_TRACE(testing::Message() << c.table << ", fault " << static_cast<int>(fault) << ", "
                                        << ProgramName(program));
        const bool reads = program == Program::XmlImport ? c.xmlImport
                           : program == Program::Lists   ? c.lists
                                                         : c.exportAndImport;
        ASSERT_TRUE(WriteBytes(Earlier(), kEarlier));
        QFile::remove(Log());
        const QString data = program == Program::Import ? OneIngredient(++item) : QString();
        const QString readErrors = Inject(fault, table);
        const ProgramRun r = Run(program, data, readErrors);
        const QByteArray exported = ReadBytes(Earlier());
        const int stored = program == Program::Import ? Count(kItemCount, {item}) : 0;
        const int persons = program == Program::XmlImport ? Count(QStringLiteral("SELECT COUNT(*) FROM Person")) : 0;
        Restore(fault, table);

        if (!reads) {
          // Nothing it needs is missing: it runs as it always does.
          EXPECT_EQ(r.exitCode, 0) << r.errors.toStdString();
          if (program == Program::Export) {
            EXPECT_TRUE(exported.startsWith(kEarlier));
            EXPECT_GT(exported.count('\n'), 10);
          }
          if (program == Program::Import) {
            EXPECT_EQ(stored, 1);
          }
          if (program == Program::Lists) {
            EXPECT_FALSE(r.output.isEmpty());
          }
          continue;
        }
        EXPECT_EQ(r.exitCode, 3) << r.errors.toStdString();
        // One line: what could not be read, and why.
        const QStringList lines = r.ErrorLines();
        ASSERT_EQ(lines.size(), 1) << r.errors.toStdString();
        const QString& line = lines[0];
        EXPECT_TRUE(line.contains(QStringLiteral("(%1) could not be read. ").arg(table))) << line.toStdString();
        const char* why = fault == Fault::Damaged ? "The database could not be read: database disk image is malformed"
                          : fault == Fault::ReadError
                              ? "The database could not be read: the system could not read the file "
                                "(Input/output error)"
                              : "The connection to the database was lost: ";
        EXPECT_TRUE(line.contains(QLatin1String(why))) << line.toStdString();
        // Nothing written: the earlier export byte for byte, no item, no person, no lists.
        EXPECT_EQ(exported, QByteArray(kEarlier));
        EXPECT_EQ(stored, 0);
        EXPECT_TRUE(r.output.isEmpty()) << r.output.toStdString();
        EXPECT_EQ(persons, 0);
        // The run's log holds the line too.
        if (program == Program::Export || program == Program::Import) {
          EXPECT_EQ(QString::fromUtf8(ReadBytes(Log())), line + QStringLiteral("\r\n"));
        }
      }
    }
  }
}

// The server's side of the start-up's session goes without a word (a server process killed, a
// network that failed) while the start-up reads its lists: the run stops at the first read that
// finds it gone, with one line, where it went on through 290 more statements and said each.
TEST_P(StartupFaults, AServerGoneWhileTheStartUpReadsItsListsStopsItAtTheFirstLostRead) {
  if (!IsPostgres()) GTEST_SKIP() << "a PostgreSQL server's side of the session";
  // Here in the lists before the preferences, in the preferences, in the lists after them.
  for (const qint64 bytes : {4000, 12000, 25000}) {
    SCOPED_TRACE(testing::Message() << "cut after " << bytes << " bytes from the server");
    CuttingProxy proxy;
    QString why;
    ASSERT_TRUE(proxy.Start(Settings(), why)) << why.toStdString();
    WriteSettings(database, 0, proxy.Settings().host);
    QFile::remove(Log());
    proxy.CutAfterServerBytes(bytes);
    const ProgramRun r = Run(Program::Export);
    EXPECT_GT(proxy.Cut(), 0);
    EXPECT_EQ(r.exitCode, 3);
    ASSERT_EQ(r.ErrorLines().size(), 1) << r.errors.toStdString();
    EXPECT_TRUE(
        r.ErrorLines()[0].contains(QLatin1String(") could not be read. The connection to the database was lost")))
        << r.errors.toStdString();
    EXPECT_EQ(ReadBytes(Earlier()), QByteArray(kEarlier));
  }
}

// Another program holds the SQLite file locked past the wait of the settings (CommandTimeout):
// each program waits once, and says so with the time it waited, by the file's whole name (its
// folder's name holds a blank).
TEST_P(StartupFaults, ADatabaseHeldLockedIsSaidOnceWithTheTimeWaited) {
  if (IsPostgres()) GTEST_SKIP() << "a PostgreSQL reader waits for the lock's holder without a time limit";
  ASSERT_TRUE(QDir().mkpath(File(QStringLiteral("with blank"))));
  database = File(QStringLiteral("with blank/locked.db"));
  ASSERT_TRUE(QFile::copy(Settings().database, database));
  WriteSettings(database, 1);
  daxLayer::ConnectionSettings s = Settings();
  s.database = database;
  const HeldLocked holder(s);
  const QString locked = QStringLiteral(
                             "The database %1 is locked by another program: it stayed locked for the 1 second the "
                             "program waited. Start again once the other program has let it go.")
                             .arg(database);
  for (const Program program : {Program::Export, Program::Import, Program::XmlImport, Program::Lists}) {
    SCOPED_TRACE(ProgramName(program));
    QFile::remove(Log());
    const ProgramRun r = Run(program, program == Program::Import ? OneIngredient(3009900) : QString());
    EXPECT_EQ(r.exitCode, 3);
    ASSERT_EQ(r.ErrorLines().size(), 1) << r.errors.toStdString();
    EXPECT_TRUE(r.ErrorLines()[0].endsWith(locked)) << r.errors.toStdString();
    EXPECT_EQ(ReadBytes(Earlier()), QByteArray(kEarlier));
    if (program == Program::Export || program == Program::Import) {
      EXPECT_EQ(QString::fromUtf8(ReadBytes(Log())), r.ErrorLines()[0] + QStringLiteral("\r\n"));
    }
  }
  const ProgramRun version = RunProcess(QStringLiteral("vardolin-db"), {QStringLiteral("version")});
  EXPECT_EQ(version.exitCode, 3);
  EXPECT_EQ(version.errors.trimmed(), locked);
}

// An error log in a folder that does not exist moves to the default log beside the document,
// which gets every line of the run, and standard error holds the run's first hundred lines and
// one naming that log. Where the default log cannot be made either, the run does not start:
// one line says why, and nothing is written.
TEST_P(StartupFaults, AnErrorLogThatCannotBeWrittenLosesNoLineAndFloodsNothing) {
  const QString missing = File(QStringLiteral("no such folder/run.log"));
  const QString fallback = File(QStringLiteral("Error Log.txt"));
  {
    // Every row's calories cannot be read: a warning each.
    QByteArray rows = ReadBytes(testsupport::SourcePath(QStringLiteral("examples/ingredients.txt"))).split('\n')[0];
    rows += '\n';
    for (int i = 0; i < 150; ++i)
      rows += QByteArray::number(3009100 + i) + ",\"Warned item " + QByteArray::number(i) + "\",\"WARN-" +
              QByteArray::number(i) +
              "\",100,lots,10.33,76.31,2.7,0.27,0.98,0.155,0,0,2,15,4.64,107,0,1,\"cup\",125,,,\r\n";
    ASSERT_TRUE(WriteBytes(File(QStringLiteral("warned.txt")), rows));
  }
  const ProgramRun warned = Run(Program::Import, File(QStringLiteral("warned.txt")), QString(), missing);
  EXPECT_EQ(warned.exitCode, 1) << warned.errors.toStdString();  // the move is an error line
  const QStringList shown = warned.ErrorLines();
  ASSERT_EQ(shown.size(), 101) << warned.errors.toStdString();
  EXPECT_TRUE(shown[0].startsWith(QStringLiteral("Failed to open %1 : ").arg(missing))) << shown[0].toStdString();
  EXPECT_TRUE(shown[0].endsWith(QStringLiteral("Changed error log file to default: ") + fallback));
  EXPECT_EQ(shown[100], QStringLiteral("The run's further lines are in its error log alone: ") + fallback);
  EXPECT_FALSE(warned.errors.contains(QLatin1String("Failed to write"))) << warned.errors.toStdString();
  const QList<QByteArray> logged = ReadBytes(fallback).split('\n');
  EXPECT_EQ(logged.size(), 152);  // 151 lines, the last ended
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM BaseFoodName WHERE PrimaryKey >= 3009100 AND PrimaryKey < "
                                 "3009250")),
            150);

  // The default log cannot be made: a folder stands under its name.
  ASSERT_TRUE(QFile::remove(fallback));
  ASSERT_TRUE(QDir().mkpath(fallback));
  for (const Program program : {Program::Export, Program::Import}) {
    SCOPED_TRACE(ProgramName(program));
    const ProgramRun r =
        Run(program, program == Program::Import ? OneIngredient(3009300) : QString(), QString(), missing);
    EXPECT_EQ(r.exitCode, 1);
    ASSERT_EQ(r.ErrorLines().size(), 1) << r.errors.toStdString();
    EXPECT_TRUE(r.ErrorLines()[0].startsWith(QStringLiteral("Failed to open %1 : ").arg(missing)));
    EXPECT_TRUE(r.ErrorLines()[0].contains(QStringLiteral(", nor the default error log %1 : ").arg(fallback)));
    EXPECT_EQ(ReadBytes(Earlier()), QByteArray(kEarlier));
    EXPECT_EQ(Count(kItemCount, {3009300}), 0);
  }
}

VARDOLIN_DB_TEST_SUITE(StartupFaults);

}  // namespace
