// The programs as their users run them over a database that fails under a read of their
// start-up, for each reason a read fails: a damaged page or a read error (EIO) of the SQLite
// file, or another program that writes it with a rollback journal and holds it past the wait;
// a PostgreSQL session that the server ends at that read, a login that may not read the table,
// or another session that holds the table locked past the login's lock_timeout. An export, an
// import, the XML import and vardolin-db lists each stop before they write anything, with
// status 3 and one line naming what could not be read and why, on standard error and in the
// run's error log; the earlier export file stays byte for byte. A program that does not read
// the table runs as it always does. Then a database held locked by another program, and error
// logs that cannot be opened or that refuse their writes.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <optional>

#include "database/DaxLayer.h"
#include "database/Transaction.h"
#include "importexport/DocumentHost.h"
#include "importexport/VardolinDoc.h"
#include "support/CuttingProxy.h"
#include "support/DbTest.h"
#include "support/HeldLocked.h"
#include "support/ProgramRun.h"
#include "support/TestPaths.h"
#include "support/TestRoles.h"
#include "support/WaitedText.h"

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

// What fails, and why.
enum class Fault { Damaged, ReadError, Busy, SessionEnded, PermissionDenied, LockTimeout };
const char* FaultName(Fault f) {
  switch (f) {
    case Fault::Damaged:
      return "damaged page";
    case Fault::ReadError:
      return "read error";
    case Fault::Busy:
      return "busy file";
    case Fault::SessionEnded:
      return "session ended";
    case Fault::PermissionDenied:
      return "permission denied";
    case Fault::LockTimeout:
      return "lock timeout";
  }
  return "";
}

// The faults the preloaded library makes (support/FileFaults.cpp), as its variables.
using Faults = QMap<QString, QString>;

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
      doc.SetWriteMode(1);  // appends: the issue's worst case, a heading without its columns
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
    if (IsPostgres()) {
      // A login of the system that is no superuser, whose rights a test can take away, and
      // which waits for another session's lock only a little.
      login = roles.Name(QStringLiteral("reader"));
      const auto admin = Connect();
      daxLayer::ExecuteSQLnoResults(admin, QStringLiteral("CREATE ROLE \"%1\" LOGIN").arg(login));
      daxLayer::ExecuteSQLnoResults(admin,
                                    QStringLiteral("GRANT ALL ON ALL TABLES IN SCHEMA public TO \"%1\"").arg(login));
      daxLayer::ExecuteSQLnoResults(admin,
                                    QStringLiteral("GRANT ALL ON ALL SEQUENCES IN SCHEMA public TO \"%1\"").arg(login));
      daxLayer::ExecuteSQLnoResults(admin, QStringLiteral("ALTER ROLE \"%1\" SET lock_timeout = '300ms'").arg(login));
    }
  }
  void TearDown() override {
    holder.reset();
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

  QProcessEnvironment Environment(const Faults& faults) const {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XDG_DATA_HOME"), dir.filePath(QStringLiteral("home")));
    if (IsPostgres()) {
      if (Settings().port > 0) env.insert(QStringLiteral("PGPORT"), QString::number(Settings().port));
      const QString user = faults.value(QStringLiteral("PGUSER"), Settings().user);
      if (!user.isEmpty()) env.insert(QStringLiteral("PGUSER"), user);
    }
    const bool preload = std::any_of(faults.keyBegin(), faults.keyEnd(),
                                     [](const QString& key) { return key.startsWith(QLatin1String("VARDOLIN_")); });
    for (auto it = faults.begin(); it != faults.end(); ++it)
      if (it.key() != QLatin1String("PGUSER")) env.insert(it.key(), it.value());
    if (preload) {
      env.insert(QStringLiteral("LD_PRELOAD"),
                 testsupport::BuildPath(QStringLiteral("tests/libvardolin_file_faults.so")));
      // A sanitized build's runtime would refuse to come after the preloaded library.
      env.insert(QStringLiteral("ASAN_OPTIONS"),
                 env.value(QStringLiteral("ASAN_OPTIONS")) + QStringLiteral(":verify_asan_link_order=0"));
    }
    return env;
  }

  ProgramRun RunProcess(const QString& program, const QStringList& args, const Faults& faults = {}) const {
    return testsupport::RunProgram(program, args, Environment(faults), false, dir.path());
  }

  // The program on its document: the export appends to the earlier file, the import reads the
  // data file given, both write the run's log.
  ProgramRun Run(Program program, const QString& data = QString(), const Faults& readErrors = {},
                 const QString& log = QString(), const QString& document = QString()) const {
    const QString elf = QStringLiteral("ELF=") + (log.isEmpty() ? Log() : log);
    switch (program) {
      case Program::Export:
        return RunProcess(QStringLiteral("vardolin"),
                          {QStringLiteral("/File"), document.isEmpty() ? File(QStringLiteral("export.vdp")) : document,
                           QStringLiteral("IEF=") + Earlier(), elf},
                          readErrors);
      case Program::Import: {
        // Beside another session that holds a table locked, which it counts among the other users
        // (in an error line of its own), an import goes on only when told to.
        QStringList arguments{QStringLiteral("/File"),
                              document.isEmpty() ? File(QStringLiteral("import.vdp")) : document,
                              QStringLiteral("IEF=") + data, elf};
        if (holder) arguments << QStringLiteral("/IgnoreUsers");
        return RunProcess(QStringLiteral("vardolin"), arguments, readErrors);
      }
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
    const QByteArray row = QByteArray::number(key) + ",\"Startup fault item\",\"SF-" + QByteArray::number(key) +
                           "\",100,364,10.33,76.31,2.7,0.27,0.98,0.155,0,0,2,15,4.64,"
                           "107,0,1,\"cup\",125,,,\r\n";
    EXPECT_TRUE(WriteBytes(path, header + "\n" + row));
    return path;
  }

  // An import file of 150 new ingredients from the key given on, whose calories cannot be read:
  // a warning each.
  bool WriteWarnedRows(const QString& path, int first) const {
    QByteArray rows = ReadBytes(testsupport::SourcePath(QStringLiteral("examples/ingredients.txt"))).split('\n')[0];
    rows += '\n';
    for (int i = 0; i < 150; ++i)
      rows += QByteArray::number(first + i) + ",\"Warned item " + QByteArray::number(first + i) + "\",\"WARN-" +
              QByteArray::number(first + i) +
              "\",100,lots,10.33,76.31,2.7,0.27,0.98,0.155,0,0,2,15,4.64,107,0,1,\"cup\",125,,,\r\n";
    return WriteBytes(path, rows);
  }

  // A value in the database the settings name.
  QVariant Value(const QString& sql, const QVariantList& params = {}) {
    daxLayer::ConnectionSettings s = Settings();
    s.database = database;
    const QVariant value = daxLayer::ExecuteSQLwithResults(daxLayer::OpenConnection(s), sql, params)->Value(0);
    daxLayer::CloseIdleConnections();
    return value;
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
    QList<std::pair<qint64, qint64>> pages;
    {
      // Let go of before the connections are closed: a reading connection holds the file
      // against other programs' writes for as long as it is open.
      const auto conn = daxLayer::OpenConnection(s);
      const qint64 pageSize =
          daxLayer::ExecuteSQLwithResults(conn, QStringLiteral("PRAGMA page_size"))->Value(0).toLongLong();
      for (auto rs = daxLayer::ExecuteSQLwithResults(
               conn, QStringLiteral("SELECT rootpage FROM sqlite_master WHERE tbl_name = ? AND rootpage > 0"), {table});
           !rs->IsEOF(); rs->MoveNext())
        pages.append({(rs->Value(0).toLongLong() - 1) * pageSize, pageSize});
    }
    daxLayer::CloseIdleConnections();
    return pages;
  }

  // A copy of the database that the settings then name.
  void UseCopy(const QString& name, int commandTimeout = 0) {
    database = File(name);
    // A copy put in place of a file goes without the old file's logs, which are not its own.
    for (const QString& suffix : {QString(), QStringLiteral("-journal"), QStringLiteral("-wal"), QStringLiteral("-shm")})
      QFile::remove(database + suffix);
    EXPECT_TRUE(QFile::copy(Settings().database, database));
    WriteSettings(database, commandTimeout);
  }

  // The preload's read errors of the table's root pages in the file.
  QString ReadErrors(const QString& file, const QString& table) {
    const auto pages = RootPages(file, table);
    EXPECT_FALSE(pages.isEmpty()) << table.toStdString();
    QStringList ranges;
    for (const auto& [offset, length] : pages) ranges << QStringLiteral("%1+%2").arg(offset).arg(length);
    return file + QLatin1Char('|') + ranges.join(QLatin1Char(','));
  }

  // Makes the fault happen at the program's first read of the table. On SQLite in a copy of the
  // database that the settings then name: its pages zeroed, as a disk that lost them gives them,
  // or their reads refused; or the copy kept with a rollback journal, which another program
  // holds for writing from the program's first read of the table on (found by a run that
  // traces the file's locks and reads). On PostgreSQL: the table becomes a view whose read
  // ends the session reading it, as the server's own end of a session does
  // (pg_terminate_backend); the program's login loses the right to read it; or another session
  // holds it locked. Returns the faults the program runs with.
  Faults Inject(Fault fault, const QString& table, Program program, const QString& data) {
    switch (fault) {
      case Fault::SessionEnded: {
        const auto conn = Connect();
        const QString kept = table + QStringLiteral("_kept");
        daxLayer::ExecuteSQLnoResults(conn, QStringLiteral("ALTER TABLE %1 RENAME TO %2").arg(table, kept));
        daxLayer::ExecuteSQLnoResults(
            conn, QStringLiteral("CREATE FUNCTION %1_ended() RETURNS SETOF %2 AS $$ BEGIN PERFORM "
                                 "pg_terminate_backend(pg_backend_pid()); PERFORM pg_sleep(10); RETURN QUERY SELECT * "
                                 "FROM %2; END $$ LANGUAGE plpgsql")
                      .arg(table, kept));
        daxLayer::ExecuteSQLnoResults(conn, QStringLiteral("CREATE VIEW %1 AS SELECT * FROM %1_ended()").arg(table));
        // A delete from it (the clearings') reads it first, which ends the session as well.
        daxLayer::ExecuteSQLnoResults(conn, QStringLiteral("CREATE FUNCTION %1_unchanged() RETURNS trigger AS $$ BEGIN "
                                                           "RETURN NULL; END $$ LANGUAGE plpgsql")
                                                .arg(table));
        daxLayer::ExecuteSQLnoResults(
            conn, QStringLiteral("CREATE TRIGGER %1_delete INSTEAD OF DELETE ON %1 FOR EACH ROW EXECUTE FUNCTION "
                                 "%1_unchanged()")
                      .arg(table));
        return {};
      }
      case Fault::PermissionDenied:
        daxLayer::ExecuteSQLnoResults(Connect(), QStringLiteral("REVOKE SELECT ON %1 FROM \"%2\"").arg(table, login));
        return {{QStringLiteral("PGUSER"), login}};
      case Fault::LockTimeout:
        holder = Connect();
        holding.emplace(holder);
        daxLayer::ExecuteSQLnoResults(holder, QStringLiteral("LOCK TABLE %1 IN ACCESS EXCLUSIVE MODE").arg(table));
        return {{QStringLiteral("PGUSER"), login}};
      case Fault::Damaged: {
        UseCopy(QStringLiteral("case.db"));
        QFile f(database);
        EXPECT_TRUE(f.open(QIODevice::ReadWrite));
        for (const auto& [offset, length] : RootPages(database, table)) {
          EXPECT_TRUE(f.seek(offset));
          EXPECT_EQ(f.write(QByteArray(length, '\0')), length);
        }
        return {};
      }
      case Fault::ReadError:
        UseCopy(QStringLiteral("case.db"));
        return {{QStringLiteral("VARDOLIN_READ_ERRORS"), ReadErrors(database, table)}};
      case Fault::Busy:
        return Busy(table, program, data);
    }
    return {};
  }

  Faults Busy(const QString& table, Program program, const QString& data) {
    // A file with a rollback journal, as one made before the program kept a write-ahead log.
    UseCopy(QStringLiteral("traced.db"), 1);
    {
      daxLayer::ConnectionSettings s = Settings();
      s.database = database;
      daxLayer::ExecuteSQLnoResults(daxLayer::OpenConnection(s), QStringLiteral("PRAGMA journal_mode=DELETE"));
      daxLayer::CloseIdleConnections();
    }
    const QString traced = database;
    UseCopy(QStringLiteral("case.db"), 1);
    QFile::remove(database);
    EXPECT_TRUE(QFile::copy(traced, database));
    // The traced run stops at the table's first read (its root pages cannot be read), having
    // written nothing: the locks taken until then are the ones the run on the copy takes too.
    const QString trace = File(QStringLiteral("locks.trace"));
    WriteSettings(traced, 1);
    Run(program, data,
        {{QStringLiteral("VARDOLIN_LOCK_TRACE"), traced + QLatin1Char('|') + trace},
         {QStringLiteral("VARDOLIN_READ_ERRORS"), ReadErrors(traced, table)}});
    WriteSettings(database, 1);
    QFile::remove(Log());
    EXPECT_TRUE(WriteBytes(Earlier(), kEarlier));
    const auto pages = RootPages(traced, table);
    qint64 locks = 0;
    for (const QByteArray& line : ReadBytes(trace).split('\n')) {
      if (line == "L") ++locks;
      const QList<QByteArray> read = line.split(' ');
      if (read.size() != 3 || read[0] != "R") continue;
      const qint64 offset = read[1].toLongLong(), length = read[2].toLongLong();
      const bool ofTable = std::any_of(pages.begin(), pages.end(), [&](const std::pair<qint64, qint64>& page) {
        return offset < page.first + page.second && page.first < offset + length;
      });
      if (ofTable) break;
    }
    EXPECT_GT(locks, 0) << table.toStdString();
    return {{QStringLiteral("VARDOLIN_LOCK_REFUSALS"), database + QLatin1Char('|') + QString::number(locks)}};
  }

  void Restore(Fault fault, const QString& table) {
    switch (fault) {
      case Fault::SessionEnded: {
        const auto conn = Connect();
        daxLayer::ExecuteSQLnoResults(conn, QStringLiteral("DROP VIEW %1").arg(table));
        daxLayer::ExecuteSQLnoResults(conn, QStringLiteral("DROP FUNCTION %1_ended()").arg(table));
        daxLayer::ExecuteSQLnoResults(conn, QStringLiteral("DROP FUNCTION %1_unchanged()").arg(table));
        daxLayer::ExecuteSQLnoResults(conn, QStringLiteral("ALTER TABLE %1_kept RENAME TO %1").arg(table));
        return;
      }
      case Fault::PermissionDenied:
        daxLayer::ExecuteSQLnoResults(Connect(), QStringLiteral("GRANT SELECT ON %1 TO \"%2\"").arg(table, login));
        return;
      case Fault::LockTimeout:
        holding.reset();
        holder.reset();
        return;
      default:
        database = Settings().database;
        WriteSettings(database);
    }
  }

  // Why each fault's line says the read failed.
  QString Why(Fault fault, const QString& table) const {
    switch (fault) {
      case Fault::Damaged:
        return QStringLiteral("The database could not be read: database disk image is malformed");
      case Fault::ReadError:
        return QStringLiteral(
            "The database could not be read: the system could not read the file (Input/output error)");
      case Fault::Busy:
        return QStringLiteral(
                   "The database %1 is locked by another program: it stayed locked for the 1 second the program "
                   "waited. Start again once the other program has let it go.")
            .arg(database);
      case Fault::SessionEnded:
        return QStringLiteral("The connection to the database was lost: ");
      case Fault::PermissionDenied:
        return QStringLiteral("The database refused the statement: permission denied for table ") + table.toLower();
      case Fault::LockTimeout:
        return QStringLiteral("The database refused the statement: canceling statement due to lock timeout");
    }
    return QString();
  }

  static constexpr char kEarlier[] = "an earlier export\r\nits last line\r\n";
  const QString kItemCount = QStringLiteral("SELECT COUNT(*) FROM BaseFoodName WHERE PrimaryKey = ?");
  QTemporaryDir dir;
  QString database;  // the one the settings name
  importexport::DefaultDocumentHost host;
  TestRoles roles;
  QString login;                   // PostgreSQL: the program's login for the faults of rights and locks
  daxLayer::ConnectionPtr holder;  // another session, holding a table locked
  std::optional<daxLayer::CTransaction> holding;
};

// Each table the start-up reads, and whether each program reads it: a run on ingredients alone
// loads no label display rules, and vardolin-db lists neither the version record nor the
// preferences. The start-up also clears the user's leftover report rows and the record locks of
// sessions that ended, which no run needs: a database that failed under the clearing stops it,
// any other failure is said in one line and the run goes on.
struct TableCase {
  const char* table;
  bool exportAndImport, xmlImport, lists;
  bool clearing = false;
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
    {"ReportHeader", true, true, false, true},
    {"Locking", true, true, false, true},
};

TEST_P(StartupFaults, AStartUpReadThatFailsForAnyReasonStopsEveryProgramWithOneLine) {
  const std::vector<Fault> faults =
      IsPostgres() ? std::vector<Fault>{Fault::SessionEnded, Fault::PermissionDenied, Fault::LockTimeout}
                   : std::vector<Fault>{Fault::Damaged, Fault::ReadError, Fault::Busy};
  int item = 3009000;
  for (const TableCase& c : kTables) {
    const QString table = QLatin1String(c.table);
    for (const Fault fault : faults) {
      for (const Program program : {Program::Export, Program::Import, Program::XmlImport, Program::Lists}) {
        SCOPED_TRACE(testing::Message() << c.table << ", " << FaultName(fault) << ", " << ProgramName(program));
        const bool reads = program == Program::XmlImport ? c.xmlImport
                           : program == Program::Lists   ? c.lists
                                                         : c.exportAndImport;
        // A table the program does not read cannot be found among its reads; a clearing's locks
        // are a writer's, which another writer holds against it whatever the lock met.
        if ((!reads || c.clearing) && fault == Fault::Busy) continue;
        ASSERT_TRUE(WriteBytes(Earlier(), kEarlier));
        QFile::remove(Log());
        const QString data = program == Program::Import ? OneIngredient(++item) : QString();
        const QString personCount = QStringLiteral("SELECT COUNT(*) FROM Person");
        const int personsBefore = program == Program::XmlImport ? Count(personCount) : 0;
        const Faults made = Inject(fault, table, program, data);
        const ProgramRun r = Run(program, data, made);
        const QByteArray exported = ReadBytes(Earlier());
        const int stored = program == Program::Import ? Count(kItemCount, {item}) : 0;
        const int persons = program == Program::XmlImport ? Count(personCount) - personsBefore : 0;
        const QString why = Why(fault, table);
        Restore(fault, table);

        // The session holding a table locked is another user, which an import counts in a line.
        const bool othersCounted = program == Program::Import && fault == Fault::LockTimeout;
        if (!reads) {
          // Nothing it needs is missing: it runs as it always does.
          EXPECT_EQ(r.exitCode, othersCounted ? 1 : 0) << r.errors.toStdString();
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
        if (c.clearing && fault != Fault::Damaged && fault != Fault::ReadError && fault != Fault::SessionEnded) {
          // Said in one line, and the run goes on; the XML import that replaces the person reads
          // the person's lock first, and one that cannot be read stops it (status 3) with one line
          // of its own, never taken for "not locked".
          const bool stopsAtTheLock = program == Program::XmlImport && table == QLatin1String("Locking");
          if (stopsAtTheLock)
            EXPECT_EQ(r.exitCode, 3) << r.errors.toStdString();
          else
            EXPECT_NE(r.exitCode, 3) << r.errors.toStdString();
          if (stopsAtTheLock) {
            EXPECT_EQ(r.ErrorLines().filter(QStringLiteral("The import stopped: the record lock of ")).size(), 1)
                << r.errors.toStdString();
          }
          ASSERT_FALSE(r.ErrorLines().isEmpty());
          EXPECT_TRUE(r.ErrorLines()[0].startsWith(QStringLiteral("Warning: The program starts without clearing ")))
              << r.errors.toStdString();
          // The clearing looks at all its tables with one statement, which names them all.
          EXPECT_TRUE(r.ErrorLines()[0].contains(table)) << r.errors.toStdString();
          EXPECT_TRUE(r.ErrorLines()[0].contains(QStringLiteral("): ") + why)) << r.errors.toStdString();
          EXPECT_EQ(r.ErrorLines().filter(QStringLiteral("starts without clearing")).size(), 1)
              << r.errors.toStdString();
          // Nor is anything else said, at the start or where the program clears the same rows
          // again at its end: one line each, the same judgment, no driver text.
          for (const QString& line : r.ErrorLines())
            EXPECT_TRUE(
                line.startsWith(QStringLiteral("Warning: The program starts without clearing ")) ||
                (line.startsWith(QStringLiteral("Warning: The program ends without clearing ")) &&
                 line.contains(table) && line.contains(QStringLiteral("): ") + why)) ||
                (othersCounted && line.startsWith(QStringLiteral("There is currently 1 user in the database."))) ||
                (program == Program::XmlImport && line.contains(QStringLiteral("The import stopped: the record lock of ")) &&
                 line.contains(why)))
                << r.errors.toStdString();
          continue;
        }
        EXPECT_EQ(r.exitCode, 3) << r.errors.toStdString();
        // One line: what could not be read, and why.
        const QStringList lines = r.ErrorLines();
        ASSERT_EQ(lines.size(), 1) << r.errors.toStdString();
        const QString& line = lines[0];
        if (c.clearing)
          EXPECT_TRUE(line.contains(table) && line.contains(QStringLiteral(") could not be read. ")))
              << line.toStdString();
        else
          EXPECT_TRUE(line.contains(QStringLiteral("(%1) could not be read. ").arg(table))) << line.toStdString();
        EXPECT_TRUE(testsupport::AsWaitedOneSecond(line).contains(why)) << line.toStdString();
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

// The reads a run needs after its start-up, each reached by its program over a fault of the table
// it reads: a decision's read (the stored date of "Most recent", the count of other users, the
// security switch, an item's record lock) and a lookup. A read that fails for any reason is never
// taken for an answer (no date, no users, security off, not locked): the run stops before it
// keeps anything, with one line naming what could not be read and why, and status 3, as the
// start-up does. A lock held past the wait where the run begins to write is said as the start-up
// says it. Besides the line, only the clearings' own warnings (a login that may not read the
// record locks, a file another program writes) may stand on standard error.
struct RunReadCase {
  const char* route;
  Program program;
  const char* table;
  std::vector<Fault> faults;
  // What the line says could not be read, for each fault; null: any read of the table (a lookup
  // before it may meet the fault first).
  const char* what;
  // For Fault::PermissionDenied: only the column ModifyDate is refused (a column grant).
  bool columnGrant = false;
  // The import's row is butter dated later than the stored item: "Most recent" replaces it, and
  // takes its record lock first.
  bool newerButter = false;
  // Item security is on, and the login is in a role of the program's (which passes none of its
  // rights on): a new item's default groups are read before it is stored.
  bool securityOn = false;
};

TEST_P(StartupFaults, AReadARunNeedsThatFailsStopsItBeforeItKeepsAnything) {
  const QString examples = testsupport::SourcePath(QStringLiteral("examples/"));
  // Butter of the examples again, at 999 kcal, dated 2001: older than the stored item, so "Most
  // recent" keeps the stored one, unless a failed read of its date were taken for no date.
  {
    CVardolinDoc doc;
    QString why;
    ASSERT_TRUE(doc.OnOpenDocument(examples + QStringLiteral("ingredients-create.vdp"), why)) << why.toStdString();
    doc.SetMatchAction(MatchMostRecent);
    CLongVector fields = doc.GetSelectedFields();
    fields.Add(10025);
    doc.SetSelectedFields(fields);
    ASSERT_TRUE(doc.OnSaveDocument(File(QStringLiteral("recent.vdp")), why)) << why.toStdString();
    const QList<QByteArray> lines = ReadBytes(examples + QStringLiteral("ingredients.txt")).split('\n');
    QByteArray butter;
    for (const QByteArray& line : lines)
      if (line.startsWith("3000003,")) butter = line.trimmed();
    ASSERT_FALSE(butter.isEmpty());
    QList<QByteArray> cells = butter.split(',');
    cells[5] = "999";  // the calories, after the name's comma
    ASSERT_TRUE(WriteBytes(File(QStringLiteral("butter.txt")),
                           lines[0].trimmed() + ",\"Modified\"\r\n" + cells.join(',') + ",1/1/2001\r\n"));
    ASSERT_TRUE(WriteBytes(File(QStringLiteral("newer-butter.txt")),
                           lines[0].trimmed() + ",\"Modified\"\r\n" + cells.join(',') + ",1/1/2099\r\n"));
  }
  const std::vector<Fault> all =
      IsPostgres() ? std::vector<Fault>{Fault::PermissionDenied, Fault::LockTimeout, Fault::SessionEnded}
                   : std::vector<Fault>{Fault::Damaged, Fault::ReadError};
  const RunReadCase cases[] = {
      {"the stored date of \"Most recent\"", Program::Import, "BaseFoodName",
       IsPostgres() ? std::vector<Fault>{Fault::PermissionDenied} : std::vector<Fault>{},
       "the date item 3000003 was last changed (BaseFoodName) could not be read. ", true},
      {"the item of the row's key", Program::Import, "BaseFoodName", all, nullptr},
      {"the count of other users", Program::Import, "ActiveUsers",
       IsPostgres() ? std::vector<Fault>{Fault::PermissionDenied, Fault::SessionEnded} : std::vector<Fault>{},
       "the other sessions on the database (ActiveUsers) could not be read. "},
      {"the security switch of an import", Program::Import, "USecurity", IsPostgres() ? all : std::vector<Fault>{},
       "the security settings (USecurity) could not be read. "},
      {"the security switch of an export", Program::Export, "USecurity", IsPostgres() ? all : std::vector<Fault>{},
       "the security settings (USecurity) could not be read. "},
      {"an item's record lock", Program::XmlImport, "Locking",
       IsPostgres() ? std::vector<Fault>{Fault::PermissionDenied, Fault::LockTimeout} : std::vector<Fault>{},
       "the record lock of Wheat flour, white, all-purpose, enriched (Locking) could not be read. "},
      {"the record lock of an item an import replaces", Program::Import, "Locking",
       IsPostgres() ? std::vector<Fault>{Fault::PermissionDenied, Fault::LockTimeout} : std::vector<Fault>{},
       "the record lock of item 3000003 (Locking) could not be read. ", false, true},
      {"the security settings of an import's new items", Program::Import, "DefaultSecurityGroup",
       IsPostgres() ? all : std::vector<Fault>{}, "the security settings of new items (", false, false, true},
  };
  QString team;
  const QString butterDate = QStringLiteral("SELECT ModifyDate FROM BaseFoodName WHERE PrimaryKey = 3000003");
  const QString groups = QStringLiteral("SELECT COUNT(*) FROM BaseFoodGroup WHERE PrimaryKey = 3000001");
  int item = 3009500;
  for (const RunReadCase& c : cases) {
    for (const Fault fault : c.faults) {
      SCOPED_TRACE(testing::Message() << c.route << ", " << FaultName(fault));
      const QString table = QLatin1String(c.table);
      ASSERT_TRUE(WriteBytes(Earlier(), kEarlier));
      QFile::remove(Log());
      const bool recent = c.table == QLatin1String("BaseFoodName") || c.newerButter;
      const QString data = c.program != Program::Import ? QString()
                           : c.newerButter              ? File(QStringLiteral("newer-butter.txt"))
                           : recent                     ? File(QStringLiteral("butter.txt"))
                                                        : OneIngredient(++item);
      const QString document = recent ? File(QStringLiteral("recent.vdp")) : QString();
      const QVariant dateBefore = Value(butterDate);
      const int groupsBefore = Count(groups);
      const QString security = QStringLiteral("UPDATE USecurity SET IsEnabled = ?");
      if (c.securityOn) {
        if (team.isEmpty()) {
          team = roles.Name(QStringLiteral("team"));
          daxLayer::ExecuteSQLnoResults(Connect(),
                                        QStringLiteral("CREATE ROLE \"%1\" NOINHERIT IN ROLE \"MKRole\"").arg(team));
        }
        daxLayer::ExecuteSQLnoResults(Connect(), QStringLiteral("GRANT \"%1\" TO \"%2\"").arg(team, login));
        daxLayer::ExecuteSQLnoResults(Connect(), security, {1});
      }
      Faults made;
      if (c.columnGrant) {
        // Every column of the table but its date of change.
        const auto admin = Connect();
        QStringList columns;
        for (auto rs = daxLayer::ExecuteSQLwithResults(
                 admin, QStringLiteral("SELECT column_name FROM information_schema.columns WHERE table_name = "
                                       "'basefoodname' AND column_name <> 'modifydate'"));
             !rs->IsEOF(); rs->MoveNext())
          columns << rs->Value(0).toString();
        daxLayer::ExecuteSQLnoResults(admin, QStringLiteral("REVOKE SELECT ON BaseFoodName FROM \"%1\"").arg(login));
        daxLayer::ExecuteSQLnoResults(
            admin,
            QStringLiteral("GRANT SELECT (%1) ON BaseFoodName TO \"%2\"").arg(columns.join(QLatin1Char(',')), login));
        made = {{QStringLiteral("PGUSER"), login}};
      } else {
        made = Inject(fault, table, c.program, data);
      }
      // An import goes on beside the session that holds a table locked (/IgnoreUsers), which it
      // counts among the other users in a line of its own.
      const ProgramRun r =
          c.program == Program::XmlImport
              ? RunProcess(QStringLiteral("vardolin-db"),
                           {QStringLiteral("import-xml"), examples + QStringLiteral("allergens.xml")}, made)
          : c.program == Program::Import
              ? RunProcess(
                    QStringLiteral("vardolin"),
                    {QStringLiteral("/File"), document.isEmpty() ? File(QStringLiteral("import.vdp")) : document,
                     QStringLiteral("IEF=") + data, QStringLiteral("ELF=") + Log(), QStringLiteral("/IgnoreUsers")},
                    made)
              : Run(c.program, data, made);
      const QByteArray exported = ReadBytes(Earlier());
      // What the run left in the database it ran on: read back once the fault is gone on PostgreSQL
      // (a table held locked would hold the reads up), in the copy the run ran on on SQLite (a
      // file with damaged pages is not read back: the run leaves it as it was anyway).
      int stored = 0;
      QVariant dateAfter = dateBefore;
      int groupsAfter = groupsBefore;
      const auto readBack = [&] {
        stored = c.program == Program::Import && !recent ? Count(kItemCount, {item}) : 0;
        if (fault != Fault::Damaged) dateAfter = Value(butterDate);
        groupsAfter = Count(groups);
      };
      if (!IsPostgres()) readBack();
      const QString why = Why(fault, table);
      if (c.columnGrant)
        daxLayer::ExecuteSQLnoResults(Connect(), QStringLiteral("GRANT SELECT ON BaseFoodName TO \"%1\"").arg(login));
      else
        Restore(fault, table);
      if (c.securityOn) {
        daxLayer::ExecuteSQLnoResults(Connect(), security, {0});
        daxLayer::ExecuteSQLnoResults(Connect(), QStringLiteral("REVOKE \"%1\" FROM \"%2\"").arg(team, login));
      }
      if (IsPostgres()) readBack();

      EXPECT_EQ(r.exitCode, 3) << r.errors.toStdString();
      // One line, beside what the clearings of the start-up and the end say of a table they
      // could not clear.
      QStringList lines;
      for (const QString& line : r.ErrorLines())
        if (!line.startsWith(QLatin1String("Warning: The program starts without clearing ")) &&
            !line.startsWith(QLatin1String("Warning: The program ends without clearing ")) &&
            !line.startsWith(QLatin1String("There is currently 1 user in the database.")))
          lines << line;
      ASSERT_EQ(lines.size(), 1) << r.errors.toStdString();
      const QString& line = lines[0];
      EXPECT_TRUE(line.contains(c.what ? QLatin1String(c.what) : QLatin1String(") could not be read. ")))
          << line.toStdString();
      if (!c.what) {
        EXPECT_TRUE(line.contains(table)) << line.toStdString();
      }
      // The reason, in the words the start-up gives it (a view is refused as one).
      if (fault == Fault::PermissionDenied)
        EXPECT_TRUE(line.contains(QLatin1String("The database refused the statement: permission denied for ")))
            << line.toStdString();
      else
        EXPECT_TRUE(testsupport::AsWaitedOneSecond(line).contains(why)) << line.toStdString();
      // Nothing kept: the earlier export, no new item, butter as it was, the allergens as they
      // were.
      EXPECT_EQ(exported, QByteArray(kEarlier));
      EXPECT_EQ(stored, 0);
      EXPECT_EQ(dateAfter, dateBefore);
      EXPECT_EQ(groupsAfter, groupsBefore);
      if (c.program != Program::XmlImport) {
        EXPECT_TRUE(QString::fromUtf8(ReadBytes(Log())).contains(line)) << ReadBytes(Log()).toStdString();
      }
    }
  }
  // Without a fault, "Most recent" keeps butter, whose date is later than the row's.
  const ProgramRun kept =
      Run(Program::Import, File(QStringLiteral("butter.txt")), {}, QString(), File(QStringLiteral("recent.vdp")));
  EXPECT_NE(kept.exitCode, 3) << kept.errors.toStdString();
  EXPECT_EQ(QString::fromUtf8(ReadBytes(Log())),
            QStringLiteral("Warning: Skipped existing item with key - 3000003.\r\n"));
}

// Another program writes the SQLite file (it holds the write lock) while a run begins to write:
// the import and the XML import each wait once and stop with the start-up's line for a locked
// database, status 3, where they said the driver's "database is locked" with status 1. The
// clearings of the start-up and the end, which write too, each say in a warning that they could
// not.
TEST_P(StartupFaults, AWriterHoldingTheFileWhereARunBeginsToWriteIsSaidAsTheStartUpSaysIt) {
  if (IsPostgres()) GTEST_SKIP() << "a PostgreSQL writer holds rows, not the database";
  UseCopy(QStringLiteral("held.db"), 1);
  daxLayer::ConnectionSettings s = Settings();
  s.database = database;
  const auto writer = daxLayer::OpenConnection(s);
  std::optional<daxLayer::CTransaction> writing(std::in_place, writer);
  const QString locked = QStringLiteral(
                             "The database %1 is locked by another program: it stayed locked for the 1 second the "
                             "program waited. Start again once the other program has let it go.")
                             .arg(database);
  for (const Program program : {Program::Import, Program::XmlImport}) {
    SCOPED_TRACE(ProgramName(program));
    QFile::remove(Log());
    const ProgramRun r = program == Program::Import
                             ? Run(program, OneIngredient(3009700))
                             : RunProcess(QStringLiteral("vardolin-db"),
                                          {QStringLiteral("import-xml"),
                                           testsupport::SourcePath(QStringLiteral("examples/allergens.xml"))});
    EXPECT_EQ(r.exitCode, 3) << r.errors.toStdString();
    QStringList lines;
    for (const QString& line : r.ErrorLines())
      if (!line.contains(QLatin1String("without clearing "))) lines << line;
    ASSERT_EQ(lines.size(), 1) << r.errors.toStdString();
    EXPECT_TRUE(testsupport::AsWaitedOneSecond(lines[0]).endsWith(locked)) << lines[0].toStdString();
    EXPECT_FALSE(r.errors.contains(QLatin1String("dax "))) << r.errors.toStdString();
  }
  writing.reset();
  EXPECT_EQ(Count(kItemCount, {3009700}), 0);
  daxLayer::CloseIdleConnections();
}

// Two users of the system, logins of their own in "MKRole" as the README sets several users up:
// while one is connected, the other's unattended import says how many other users there are and
// stops before it changes anything; once the first has gone, the same import runs. (The view of
// the other sessions listed only those of the import's own login.)
TEST_P(StartupFaults, AnImportStopsWhileAnotherLoginIsConnected) {
  if (!IsPostgres()) GTEST_SKIP() << "an SQLite file has no other sessions";
  const QString alice = roles.Name(QStringLiteral("alice")), bob = roles.Name(QStringLiteral("bob"));
  for (const QString& user : {alice, bob})
    daxLayer::ExecuteSQLnoResults(Connect(), QStringLiteral("CREATE ROLE \"%1\" LOGIN IN ROLE \"MKRole\"").arg(user));
  const QString data = OneIngredient(3009800);
  const auto import = [&] {
    return RunProcess(QStringLiteral("vardolin"),
                      {QStringLiteral("/File"), File(QStringLiteral("import.vdp")), QStringLiteral("IEF=") + data,
                       QStringLiteral("ELF=") + Log()},
                      {{QStringLiteral("PGUSER"), alice}});
  };
  {
    // Bob's program, connected to the database.
    daxLayer::ConnectionPtr bobs = daxLayer::OpenConnection(AsLogin(Settings(), bob));
    daxLayer::ExecuteSQLwithResults(bobs, QStringLiteral("SELECT set_config('application_name', 'vardolin', false)"));
    const ProgramRun r = import();
    EXPECT_EQ(r.exitCode, 1) << r.errors.toStdString();
    EXPECT_TRUE(r.errors.startsWith(QLatin1String("There is currently 1 user in the database.")))
        << r.errors.toStdString();
    EXPECT_TRUE(r.errors.contains(QLatin1String("Aborting import."))) << r.errors.toStdString();
    EXPECT_EQ(Count(kItemCount, {3009800}), 0);
  }
  // The server forgets Bob's session as it ends.
  ProgramRun r;
  for (int attempt = 0; attempt < 20; ++attempt) {
    r = import();
    if (r.exitCode == 0) break;
  }
  EXPECT_EQ(r.exitCode, 0) << r.errors.toStdString();
  EXPECT_EQ(Count(kItemCount, {3009800}), 1);
}

// A read error (EIO) met by an item's read, after the start-up, is said as a read error, not as
// the damaged database that SQLite takes it for; the import keeps nothing.
TEST_P(StartupFaults, AnItemsReadErrorIsNamedAsAReadError) {
  if (IsPostgres()) GTEST_SKIP() << "a read error of an SQLite file";
  UseCopy(QStringLiteral("case.db"));
  const ProgramRun r =
      Run(Program::Import, OneIngredient(3009950),
          {{QStringLiteral("VARDOLIN_READ_ERRORS"), ReadErrors(database, QStringLiteral("BaseFoodName"))}});
  const int stored = Count(kItemCount, {3009950});
  Restore(Fault::ReadError, QString());
  // A failure of the database, after the start-up as at it.
  EXPECT_EQ(r.exitCode, 3) << r.errors.toStdString();
  EXPECT_TRUE(
      r.errors.contains(QLatin1String("The database could not be read: the system could not read the file "
                                      "(Input/output error)")))
      << r.errors.toStdString();
  EXPECT_FALSE(r.errors.contains(QLatin1String("malformed"))) << r.errors.toStdString();
  EXPECT_EQ(stored, 0);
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
  // The file with its write-ahead log, and with a rollback journal (as made before the program
  // kept a log), whose writer holds it whole once it wrote.
  for (const bool journal : {false, true}) {
    SCOPED_TRACE(journal ? "rollback journal" : "write-ahead log");
    database = File(journal ? QStringLiteral("with blank/journal.db") : QStringLiteral("with blank/locked.db"));
    ASSERT_TRUE(QFile::copy(Settings().database, database));
    WriteSettings(database, 1);
    daxLayer::ConnectionSettings s = Settings();
    s.database = database;
    std::optional<HeldLocked> held;
    daxLayer::ConnectionPtr writer;
    if (journal) {
      daxLayer::ExecuteSQLnoResults(daxLayer::OpenConnection(s), QStringLiteral("PRAGMA journal_mode=DELETE"));
      daxLayer::CloseIdleConnections();
      writer = daxLayer::OpenConnection(s);
      daxLayer::ExecuteSQLnoResults(writer, QStringLiteral("PRAGMA locking_mode=EXCLUSIVE"));
      daxLayer::ExecuteSQLnoResults(writer, QStringLiteral("UPDATE UDatabaseVersion SET VersionKey = VersionKey"));
    } else {
      held.emplace(s);
    }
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
      EXPECT_TRUE(testsupport::AsWaitedOneSecond(r.ErrorLines()[0]).endsWith(locked)) << r.errors.toStdString();
      EXPECT_EQ(ReadBytes(Earlier()), QByteArray(kEarlier));
      if (program == Program::Export || program == Program::Import) {
        EXPECT_EQ(QString::fromUtf8(ReadBytes(Log())), r.ErrorLines()[0] + QStringLiteral("\r\n"));
      }
    }
    const ProgramRun version = RunProcess(QStringLiteral("vardolin-db"), {QStringLiteral("version")});
    EXPECT_EQ(version.exitCode, 3);
    EXPECT_EQ(version.errors.trimmed(), locked);
    writer.reset();
    held.reset();
    daxLayer::CloseIdleConnections();
  }
}

// An error log in a folder that does not exist moves to the default log beside the document,
// which gets every line of the run, and standard error holds the run's first hundred lines and
// one naming that log. Where the default log cannot be made either, the run does not start:
// one line says why, and nothing is written.
TEST_P(StartupFaults, AnErrorLogThatCannotBeWrittenLosesNoLineAndFloodsNothing) {
  const QString missing = File(QStringLiteral("no such folder/run.log"));
  const QString fallback = File(QStringLiteral("Error Log.txt"));
  ASSERT_TRUE(WriteWarnedRows(File(QStringLiteral("warned.txt")), 3009100));
  const ProgramRun warned = Run(Program::Import, File(QStringLiteral("warned.txt")), {}, missing);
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
    const ProgramRun r = Run(program, program == Program::Import ? OneIngredient(3009300) : QString(), {}, missing);
    EXPECT_EQ(r.exitCode, 1);
    ASSERT_EQ(r.ErrorLines().size(), 1) << r.errors.toStdString();
    EXPECT_TRUE(r.ErrorLines()[0].startsWith(QStringLiteral("Failed to open %1 : ").arg(missing)));
    EXPECT_TRUE(r.ErrorLines()[0].contains(QStringLiteral(", nor the default error log %1 : ").arg(fallback)));
    EXPECT_EQ(ReadBytes(Earlier()), QByteArray(kEarlier));
    EXPECT_EQ(Count(kItemCount, {3009300}), 0);
  }
}

// An error log that opens but refuses every write, as on a full disk (ENOSPC): the run's lines
// go on in the default log beside the document, whose first line says why, and standard error
// names it; every warning is in it and every item imported. Where the default log is on the
// full disk too, no line of the run can be kept: the import keeps nothing (rolled back), and
// says so on standard error.
TEST_P(StartupFaults, AnErrorLogWhoseWritesFailKeepsEveryLineSomewhereNamedOrNothingIsImported) {
  const QString full = File(QStringLiteral("full"));
  ASSERT_TRUE(QDir().mkpath(full));
  const Faults diskFull{{QStringLiteral("VARDOLIN_WRITE_ERRORS"), full + QLatin1Char('/')}};
  const QString log = full + QStringLiteral("/run.log");
  const QString fallback = File(QStringLiteral("Error Log.txt"));
  const QString noSpace = QStringLiteral("No space left on device");

  ASSERT_TRUE(WriteWarnedRows(File(QStringLiteral("warned.txt")), 3009400));
  const ProgramRun moved = Run(Program::Import, File(QStringLiteral("warned.txt")), diskFull, log);
  EXPECT_EQ(moved.exitCode, 1) << moved.errors.toStdString();  // the move is an error line
  const QString movedLine = QStringLiteral(
                                "Failed to write to the error log %1 : %2. Its earlier lines stay in it. Changed "
                                "error log file to default: %3")
                                .arg(log, noSpace, fallback);
  const QStringList shown = moved.ErrorLines();
  ASSERT_EQ(shown.size(), 101) << moved.errors.toStdString();
  EXPECT_EQ(shown[0], movedLine);
  EXPECT_EQ(shown[100], QStringLiteral("The run's further lines are in its error log alone: ") + fallback);
  const QList<QByteArray> logged = ReadBytes(fallback).split('\n');
  ASSERT_EQ(logged.size(), 152);  // the move and the 150 warnings, the last ended
  EXPECT_EQ(QString::fromUtf8(logged[0]).trimmed(), movedLine);
  for (int i = 1; i <= 150; ++i) EXPECT_TRUE(logged[i].contains("Warned item ")) << logged[i].toStdString();
  EXPECT_EQ(ReadBytes(log), QByteArray());
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM BaseFoodName WHERE PrimaryKey >= 3009400 AND PrimaryKey < "
                                 "3009550")),
            150);

  // The document, and so its default log, on the full disk as well.
  ASSERT_TRUE(QFile::remove(fallback));
  ASSERT_TRUE(QFile::copy(File(QStringLiteral("import.vdp")), full + QStringLiteral("/import.vdp")));
  ASSERT_TRUE(WriteWarnedRows(File(QStringLiteral("warned.txt")), 3009600));
  const ProgramRun lost =
      Run(Program::Import, File(QStringLiteral("warned.txt")), diskFull, log, full + QStringLiteral("/import.vdp"));
  EXPECT_EQ(lost.exitCode, 1) << lost.errors.toStdString();
  // Why the lines are lost, the line that was, and that nothing was imported.
  EXPECT_EQ(lost.ErrorLines(),
            (QStringList{QStringLiteral("Failed to write to the error log %1 : %2, nor to the default error log "
                                        "%3/Error Log.txt : %2")
                             .arg(log, noSpace, full),
                         QStringLiteral("Warned item 3009600 warning:  Calories \"lots\" is not a number of 0 or "
                                        "more; the item has no value for it."),
                         QStringLiteral("Error: The import was rolled back, nothing was imported: its error log could "
                                        "not take its lines.")}));
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM BaseFoodName WHERE PrimaryKey >= 3009600 AND PrimaryKey < "
                                 "3009750")),
            0);
}

VARDOLIN_DB_TEST_SUITE(StartupFaults);

}  // namespace
