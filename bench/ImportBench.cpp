// The import run of ingredients: files of 10,000 and 100,000 ingredients with 30 nutrient
// values each go through Ingredient Create into a fresh database, in one transaction, through
// the application's document host as `vardolin /File` runs it (new items owned by the user, with
// the user's groups), on SQLite and (when VARDOLIN_TEST_PG names a server, as under
// scripts/with-postgres) on PostgreSQL. The closing table gives items per second and the ratio
// to the database's own bulk tool, run right after on the same machine: the sqlite3 shell's
// .import, or psql's \copy, of the same values as normalized rows (one row per item, one per
// nutrient value) into tables of the same shape. The memory of the process before and at its
// peak during each import, its processor time and the statements it ran per item are printed
// too. On PostgreSQL a first import of 2,000 items runs through a relay that counts its round
// trips on the wire (WireCounter.h); the timed imports go to the server directly.
//
//   bench_import [items ...]       (default: 10000 100000)
#include <sys/resource.h>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextStream>
#include <cstdio>
#include <ctime>
#include <random>
#include <vector>

#include "BenchDatabase.h"
#include "LoadAverage.h"
#include "WireCounter.h"
#include "app/CommandLine.h"
#include "app/VDPreferences.h"
#include "app/VardolinApp.h"
#include "database/DaxLayer.h"
#include "database/Persist.h"
#include "database/SqliteFile.h"
#include "database/StatementsRun.h"
#include "importexport/AppDocumentHost.h"
#include "importexport/DocumentHost.h"
#include "importexport/VardolinDoc.h"
#include "reference/RefPersist.h"
#include "reference/ReferenceLoaders.h"
#include "settings/PersistOwners.h"
#include "support/PrivateHome.h"
#include "support/ProcessMemory.h"

namespace {

// Thirty nutrients of the reference data, as a food composition table gives them.
constexpr int kNutrients[] = {0,  1,  2,  3,  6,  17, 18, 19, 20, 21, 22, 23, 25, 26, 30,
                              31, 32, 34, 35, 37, 39, 43, 44, 47, 53, 54, 57, 58, 60, 61};
constexpr int kNutrientCount = sizeof(kNutrients) / sizeof(kNutrients[0]);
// The items of the PostgreSQL import whose round trips are counted on the wire.
constexpr int kCountedItems = 2000;

struct Result {
  const char* backend = "SQLite";
  int items = 0;
  double importSeconds = 0.0;
  double importCpuSeconds = 0.0;  // the processor time of the import (steadier on a busy machine)
  qint64 statements = 0;          // statements the import ran
  qint64 roundTrips = -1;         // on PostgreSQL, counted on the wire (the counted run only)
  double shellSeconds = -1.0;
  double shellCpuSeconds = -1.0;  // the floor tool's own processor time (on PostgreSQL the server does the work)
  double serverCpuSeconds = -1.0;       // PostgreSQL: the server's processor time during the import
  double shellServerCpuSeconds = -1.0;  // and during the floor
  int stored = 0;
  double peakMegabytes = -1.0;  // of the process during the import
  double baseMegabytes = -1.0;  // of the process before it: the program's own libraries and lists
  double fileMegabytes = 0.0;
  QString load;  // the machine's load average over 1, 5 and 15 minutes when the import ended
};

// The import file and the normalized rows of the same values.
void WriteFiles(int items, const QString& importPath, const QString& itemRows, const QString& valueRows) {
  std::mt19937 random(items);
  std::uniform_real_distribution<double> value(0.0, 500.0);
  QFile import(importPath), names(itemRows), values(valueRows);
  import.open(QIODevice::WriteOnly);
  names.open(QIODevice::WriteOnly);
  values.open(QIODevice::WriteOnly);
  QTextStream in(&import), nameOut(&names), valueOut(&values);
  for (int i = 0; i < items; ++i) {
    const int key = 2000001 + i;
    const QString name = QStringLiteral("Bench ingredient %1").arg(i);
    in << '"' << name << "\",\"B" << i << "\",100";
    nameOut << key << ",\"" << name << "\",1,B" << i << '\n';
    valueOut << key << ",1001,100\n";
    for (int n : kNutrients) {
      const QString text = QString::number(value(random), 'f', 3);
      in << ',' << text;
      valueOut << key << ',' << n << ',' << text << '\n';
    }
    in << "\r\n";
  }
}

double RunShellImport(const QString& dir, const QString& itemRows, const QString& valueRows) {
  const QString script = dir + QStringLiteral("/shell.sql");
  QFile f(script);
  f.open(QIODevice::WriteOnly);
  QTextStream out(&f);
  out << "CREATE TABLE Item (PrimaryKey INTEGER NOT NULL PRIMARY KEY, Description TEXT, Type INTEGER, UserCode TEXT);\n"
      << "CREATE TABLE NutrientValue (NutrientRefNum INTEGER NOT NULL, NutrientKey INTEGER NOT NULL, "
         "NutrientValue REAL, PRIMARY KEY (NutrientRefNum, NutrientKey));\n"
      << ".mode csv\n"
      << "BEGIN;\n"
      << ".import " << itemRows << " Item\n"
      << ".import " << valueRows << " NutrientValue\n"
      << "COMMIT;\n";
  f.close();
  QProcess shell;
  shell.setStandardInputFile(script);
  QElapsedTimer timer;
  timer.start();
  shell.start(QStringLiteral("sqlite3"), {dir + QStringLiteral("/shell.db")});
  if (!shell.waitForFinished(-1) || shell.exitCode() != 0) return -1.0;
  return timer.nsecsElapsed() / 1e9;
}

// psql's \copy of the same rows into tables of the same shape, in one transaction.
double RunPsqlCopy(const daxLayer::ConnectionSettings& settings, const QString& itemRows, const QString& valueRows) {
  const daxLayer::ConnectionPtr conn = daxLayer::OpenConnection(settings);
  daxLayer::ExecuteSQLnoResults(conn, QStringLiteral("DROP TABLE IF EXISTS FloorItem, FloorValue"));
  daxLayer::ExecuteSQLnoResults(conn, QStringLiteral("CREATE TABLE FloorItem (PrimaryKey INTEGER NOT NULL PRIMARY KEY, "
                                                     "Description TEXT, Type INTEGER, UserCode TEXT)"));
  daxLayer::ExecuteSQLnoResults(
      conn, QStringLiteral("CREATE TABLE FloorValue (NutrientRefNum INTEGER NOT NULL, NutrientKey INTEGER NOT NULL, "
                           "NutrientValue DOUBLE PRECISION, PRIMARY KEY (NutrientRefNum, NutrientKey))"));
  QStringList arguments{QStringLiteral("-q"), QStringLiteral("-v"), QStringLiteral("ON_ERROR_STOP=1"),
                        QStringLiteral("-d"), settings.database};
  if (!settings.host.isEmpty()) arguments << QStringLiteral("-h") << settings.host;
  if (settings.port > 0) arguments << QStringLiteral("-p") << QString::number(settings.port);
  if (!settings.user.isEmpty()) arguments << QStringLiteral("-U") << settings.user;
  arguments << QStringLiteral("-c") << QStringLiteral("BEGIN") << QStringLiteral("-c")
            << QStringLiteral("\\copy FloorItem FROM '%1' CSV").arg(itemRows) << QStringLiteral("-c")
            << QStringLiteral("\\copy FloorValue FROM '%1' CSV").arg(valueRows) << QStringLiteral("-c")
            << QStringLiteral("COMMIT");
  QProcess psql;
  QElapsedTimer timer;
  timer.start();
  psql.start(QStringLiteral("psql"), arguments);
  if (!psql.waitForFinished(-1) || psql.exitCode() != 0) {
    std::fprintf(stderr, "psql failed: %s\n", psql.readAllStandardError().constData());
    return -1.0;
  }
  return timer.nsecsElapsed() / 1e9;
}

double CpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

// The processor time of the finished child processes so far.
double ChildrenCpuSeconds() {
  rusage usage{};
  getrusage(RUSAGE_CHILDREN, &usage);
  const auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + t.tv_usec / 1e6; };
  return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// The import of the items into a fresh database; with counted, on PostgreSQL through a relay
// that counts the round trips (no floor is run then).
Result Measure(int items, bool postgres, bool counted = false) {
  Result r;
  r.items = items;
  QTemporaryDir dir;
  QString error;
  daxLayer::ConnectionSettings settings;
  daxLayer::ConnectionPtr conn;
  std::unique_ptr<bench::WireCounter> wire;
  if (postgres) {
    r.backend = "PostgreSQL";
    conn = bench::FreshDatabase(1, QStringLiteral("bench_import"));
    if (!conn) return r;
    settings = conn->Settings();
    if (counted) {
      wire = std::make_unique<bench::WireCounter>(settings.host, settings.port);
      if (!wire->Listening()) {
        std::fprintf(stderr, "cannot relay to the server's socket in %s\n", qPrintable(settings.host));
        return r;
      }
    }
  } else {
    const QString database = dir.filePath(QStringLiteral("bench.db"));
    if (!dbschema::CreateSqliteFile(database, QStringLiteral("1.0.0"), error)) {
      std::fprintf(stderr, "cannot create the database: %s\n", qPrintable(error));
      return r;
    }
    settings.backend = daxLayer::Backend::SQLite;
    settings.database = database;
    conn = daxLayer::OpenConnection(settings);
  }
  LoadMeasureInfoList(conn, error);
  LoadNutrientInfoList(conn, error);
  LoadFieldInfoList(conn, error);
  LoadProductList(conn, error);
  LoadSupplierList(conn, error);

  const QString importPath = dir.filePath(QStringLiteral("ingredients.txt"));
  const QString itemRows = dir.filePath(QStringLiteral("items.csv"));
  const QString valueRows = dir.filePath(QStringLiteral("values.csv"));
  WriteFiles(items, importPath, itemRows, valueRows);

  // The application as an unattended run has it: the run's connections come from its settings.
  CVardolinApp app;
  app.SetPreferences(std::make_unique<CVDPreferences>());
  app.SetCommandLineRun(true);
  daxLayer::ConnectionSettings runSettings = settings;
  if (wire) runSettings.host = wire->Folder();
  if (!app.ConnectWithConnectionString(runSettings.ToText(), false)) {
    std::fprintf(stderr, "the application cannot connect\n");
    return r;
  }
  importexport::AppDocumentHost host(app);
  importexport::SetDocumentHost(&host);
  CVardolinDoc doc;
  doc.SetOperation(IngredientCreate);
  QString fields = QStringLiteral("10000,10003,1001");
  for (int n : kNutrients) fields += QLatin1Char(',') + QString::number(n);
  doc.SetSelectedFields(CLongVector(fields));
  doc.SetFieldSeparator(1);
  doc.SetTextDelimiter(6);
  CVDCommandLine commandLine;
  commandLine.ImportExportFile = importPath;
  commandLine.ErrorLogFile = dir.filePath(QStringLiteral("log.txt"));
  testsupport::StartPeakAgain();
  r.baseMegabytes = testsupport::StatusMegabytes("VmRSS");
  QElapsedTimer timer;
  timer.start();
  const double cpu = CpuSeconds();
  const qint64 statementsBefore = daxLayer::StatementsRun();
  const qint64 roundTripsBefore = wire ? wire->RoundTrips() : 0;
  const double serverBefore = bench::ServerCpuSeconds(conn);
  doc.RunImportExport(&commandLine);
  if (serverBefore >= 0) r.serverCpuSeconds = bench::ServerCpuSeconds(conn) - serverBefore;
  r.statements = daxLayer::StatementsRun() - statementsBefore;
  if (wire) r.roundTrips = wire->RoundTrips() - roundTripsBefore;
  r.importSeconds = timer.nsecsElapsed() / 1e9;
  r.importCpuSeconds = CpuSeconds() - cpu;
  r.load = bench::LoadAverage();
  importexport::SetDocumentHost(nullptr);
  if (doc.GetErrorLog().HasErrors())
    std::fprintf(stderr, "the import logged errors: see %s\n", qPrintable(commandLine.ErrorLogFile));
  auto rs = daxLayer::QueryRecordset(conn, QStringLiteral("SELECT COUNT(*) FROM BaseFoodName WHERE Type = 1"));
  r.stored = rs && !rs->IsEOF() ? rs->Value(0).toInt() : 0;
  r.peakMegabytes = testsupport::StatusMegabytes("VmHWM");
  r.fileMegabytes = QFileInfo(importPath).size() / 1048576.0;
  if (counted) return r;

  const double childrenCpu = ChildrenCpuSeconds();
  const double serverFloorBefore = bench::ServerCpuSeconds(conn);
  r.shellSeconds =
      postgres ? RunPsqlCopy(settings, itemRows, valueRows) : RunShellImport(dir.path(), itemRows, valueRows);
  r.shellCpuSeconds = ChildrenCpuSeconds() - childrenCpu;
  if (serverFloorBefore >= 0) r.shellServerCpuSeconds = bench::ServerCpuSeconds(conn) - serverFloorBefore;
  return r;
}

}  // namespace

int main(int argc, char** argv) {
  // A home of the run's own, before anything reads the environment: nothing of the user's is
  // read or written (the program's per-user data folder among them).
  const testsupport::PrivateHome home;
  QCoreApplication app(argc, argv);
  CPersist::RegisterPersistProcedures();
  CPersist::RegisterOwnerProcedures();
  refpersist::RegisterReferenceProcedures();
  std::vector<int> sizes;
  for (int i = 1; i < argc; ++i) sizes.push_back(QString::fromLocal8Bit(argv[i]).toInt());
  if (sizes.empty()) sizes = {10000, 100000};

  std::vector<Result> results;
  Result counted;
  const bool withPostgres = !qEnvironmentVariableIsEmpty("VARDOLIN_TEST_PG");
  for (const bool postgres : {false, true}) {
    if (postgres && !withPostgres) continue;
    if (postgres) {
      std::fprintf(stderr, "importing %d ingredients on PostgreSQL through a relay that counts round trips ...\n",
                   kCountedItems);
      counted = Measure(kCountedItems, true, true);
    }
    for (int items : sizes) {
      std::fprintf(stderr, "importing %d ingredients of %d nutrients on %s ...\n", items, kNutrientCount,
                   postgres ? "PostgreSQL" : "SQLite");
      results.push_back(Measure(items, postgres));
    }
  }
  std::printf("\n%-10s %8s %8s %10s %8s %8s %9s %6s %9s %9s %9s %9s %9s %10s  %s\n", "backend", "items", "stored",
              "import (s)", "CPU (s)", "items/s", "floor (s)", "ratio", "floor CPU", "CPU ratio", "base (MB)",
              "peak (MB)", "file (MB)", "stmts/item", "load");
  for (const Result& r : results) {
    const bool sqlite = QByteArray(r.backend) == "SQLite";
    std::printf(
        "%-10s %8d %8d %10.2f %8.2f %8.0f %9.3f %6.1f %9.3f %9s %9.0f %9.0f %9.1f %10.1f  %s\n", r.backend, r.items,
        r.stored, r.importSeconds, r.importCpuSeconds, r.importSeconds > 0 ? r.items / r.importSeconds : 0.0,
        r.shellSeconds, r.shellSeconds > 0 ? r.importSeconds / r.shellSeconds : 0.0, r.shellCpuSeconds,
        sqlite && r.shellCpuSeconds > 0 ? qPrintable(QString::number(r.importCpuSeconds / r.shellCpuSeconds, 'f', 1))
                                        : "-",
        r.baseMegabytes, r.peakMegabytes, r.fileMegabytes,
        r.items > 0 ? static_cast<double>(r.statements) / r.items : 0.0, qPrintable(r.load));
  }
  std::printf(
      "base: the process before the import (its libraries and lists); peak: during the import; load: the machine's "
      "load average when the import ended.\n");
  std::printf(
      "CPU ratio: the import run's processor time over the sqlite3 shell's (SQLite only: on PostgreSQL the floor's "
      "work is the server's).\n");
  std::printf(
      "ratio: the import run's time over the floor, the sqlite3 shell's .import or psql's \\copy of the same "
      "values as normalized rows.\n");
  for (const Result& r : results)
    if (r.serverCpuSeconds >= 0)
      std::printf("PostgreSQL, %d items: the server's processor time %.2f s during the import, %.2f s during the "
                  "floor\n",
                  r.items, r.serverCpuSeconds, r.shellServerCpuSeconds);
  if (!withPostgres) {
    std::printf("PostgreSQL: not measured (VARDOLIN_TEST_PG is not set; see scripts/with-postgres)\n");
  } else if (counted.roundTrips >= 0 && counted.stored == counted.items) {
    std::printf(
        "PostgreSQL, %d items through a relay: %.2f round trips per item on the wire, %.1f statements per item\n",
        counted.items, static_cast<double>(counted.roundTrips) / counted.items,
        static_cast<double>(counted.statements) / counted.items);
  } else {
    std::printf("PostgreSQL: the round trips could not be counted (%d of %d items stored)\n", counted.stored,
                counted.items);
  }
  return 0;
}
