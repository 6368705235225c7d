// Exports 100,000 ingredients (name, user code, key and four nutrients) as an unattended export
// run does: the selection of all records, then each item loaded and written; and the same
// fields with the database's own tool, the floor the run is measured against: the sqlite3
// shell's CSV mode (`sqlite3 -csv`) on SQLite, psql's `\copy` of the same query on PostgreSQL
// (when VARDOLIN_TEST_PG names a server, as under scripts/with-postgres). Prints the wall and
// processor times, the statements per item and the ratios; VARDOLIN_BENCH_ITEMS sets another
// number of items (a multiple of 1,000 above 1,000), VARDOLIN_BENCH_KEEP_EXPORT a file to copy the
// SQLite export to (to compare two builds' bytes). Every item is written: the selection is read
// in pages, without a result limit. VARDOLIN_BENCH_UNATTENDED=1 runs the export as the command
// line does, the selection inside the run (in its view of the database), and times the two as one;
// VARDOLIN_BENCH_BACKEND=postgresql (or sqlite) measures one backend alone.
#include <sys/resource.h>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <ctime>

#include "BenchDatabase.h"
#include "LoadAverage.h"
#include "app/CommandLine.h"
#include "database/DaxLayer.h"
#include "database/Persist.h"
#include "database/SqliteFile.h"
#include "database/StatementsRun.h"
#include "food/Ingredient.h"
#include "food/ItemFactory.h"
#include "importexport/DocumentHost.h"
#include "importexport/FieldLists.h"
#include "importexport/VardolinDoc.h"
#include "platform/Prompt.h"
#include "reference/ReferenceLists.h"
#include "reference/ReferenceLoaders.h"
#include "support/AnswerOverrides.h"
#include "support/PrivateHome.h"

using namespace daxLayer;

namespace {

constexpr int kFirstKey = 3000000;
constexpr int kTemplates = 1000;

class BenchContext : public DataAccessOverride {
 public:
  explicit BenchContext(ConnectionSettings settings) : Settings(std::move(settings)) {}
  ConnectionPtr OpenDatabaseConnection() override { return OpenConnection(Settings); }

 private:
  ConnectionSettings Settings;
};

std::unique_ptr<CIngredient> Item(int i) {
  CBaseFoodInterfaceFactory factory;
  ObjectKey key(kFirstKey + i, 1, ObjIngredient);
  auto made = factory.Alloc(ObjIngredient, key);
  std::unique_ptr<CIngredient> item(dynamic_cast<CIngredient*>(made.release()));
  item->SetName(QStringLiteral("Ingredient %1, \"bench\"").arg(i));
  item->SetUserCode(QStringLiteral("B-%1").arg(i));
  item->SetWeight(100.0);
  item->SetNutrientValue(0, 100 + i % 700);
  item->SetNutrientValue(1, (i % 300) * 0.1);
  item->SetNutrientValue(17, (i % 500) * 0.1);
  item->SetNutrientValue(60, i % 2000);
  return item;
}

double Seconds(const QElapsedTimer& timer) { return static_cast<double>(timer.nsecsElapsed()) / 1e9; }

// The processor time of this process, and of its finished children, in seconds: on a shared
// machine the wall times wait for the processor, the processor times are the steadier figures.
double CpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}
double ChildrenCpuSeconds() {
  rusage usage{};
  getrusage(RUSAGE_CHILDREN, &usage);
  const auto seconds = [](const timeval& v) { return static_cast<double>(v.tv_sec) + v.tv_usec / 1e6; };
  return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// The export of the items on one backend beside its floor; 0 when every item was written.
int Run(bool postgres, int items) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("export.db"));
  QString error;
  ConnectionSettings settings;
  if (postgres) {
    ConnectionPtr fresh = bench::FreshDatabase(1, QStringLiteral("bench_export"));
    if (!fresh) return 1;
    settings = fresh->Settings();
  } else {
    if (!dbschema::CreateSqliteFile(path, QStringLiteral("bench"), error)) {
      std::fprintf(stderr, "cannot create the database: %s\n", qPrintable(error));
      return 1;
    }
    settings.backend = Backend::SQLite;
    settings.database = path;
  }
  BenchContext context(settings);
  ConnectionPtr conn = OpenConnection(settings);
  if (!LoadMeasureInfoList(conn, error) || !LoadNutrientInfoList(conn, error) || !LoadFieldInfoList(conn, error)) {
    std::fprintf(stderr, "cannot load the reference lists: %s\n", qPrintable(error));
    return 1;
  }
  FieldLists().Build({}, {});

  // Setup (not timed): 1,000 ingredients saved through the base food's save, then copied in
  // SQL under new keys, names and user codes until there are as many as asked.
  const int saved = std::min(items, kTemplates);
  std::printf("%s: saving %d ingredients and copying them to %d (not timed) ...\n", postgres ? "PostgreSQL" : "SQLite",
              saved, items);
  std::fflush(stdout);
  conn->BeginTrans();
  for (int i = 0; i < saved; ++i) {
    if (Item(i)->SaveToDB(conn, error) != 0) {
      std::fprintf(stderr, "cannot save: %s\n", qPrintable(error));
      return 1;
    }
  }
  const int copies = (items + kTemplates - 1) / kTemplates - 1;
  if (copies > 0) {
    const QString seq =
        QStringLiteral("WITH RECURSIVE seq(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM seq WHERE n < %1) ").arg(copies);
    const QString last = QString::number(kFirstKey + kTemplates - 1);
    const QString range = QStringLiteral(" BETWEEN %1 AND %2").arg(kFirstKey).arg(last);
    const QStringList statements = {
        seq +
            "INSERT INTO BaseFoodName SELECT PrimaryKey + n * 1000, Description || ' #' || n, Type, TarqCode, "
            "USDACode, NutrientRefNum + n * 1000, ProductKey, SupplierKey, IngStmtKey, OwnerId, CreateDate, "
            "ModifyDate FROM BaseFoodName, seq WHERE PrimaryKey" +
            range,
        seq +
            "INSERT INTO BaseFoodUserCode SELECT PrimaryKey + n * 1000, UserCode || '-' || n FROM BaseFoodUserCode, "
            "seq WHERE PrimaryKey" +
            range,
        seq +
            "INSERT INTO BaseFoodMeasure (PrimaryKey, YieldKey, Quantity, MeasureKey, Weight, UserAdded) SELECT "
            "PrimaryKey + n * 1000, YieldKey, Quantity, MeasureKey, Weight, UserAdded FROM BaseFoodMeasure, seq "
            "WHERE PrimaryKey" +
            range,
        seq +
            "INSERT INTO BaseFoodNutrientData SELECT NutrientRefNum + n * 1000, NutrientKey, NutrientValue FROM "
            "BaseFoodNutrientData, seq WHERE NutrientRefNum" +
            range,
    };
    for (const QString& sql : statements) ExecuteSQLnoResults(conn, sql);
    // The rows beyond the number asked for go again.
    const QString beyond = QString::number(kFirstKey + items - 1);
    ExecuteSQLnoResults(conn, "DELETE FROM BaseFoodName WHERE PrimaryKey > " + beyond);
  }
  conn->CommitTrans();

  // The export run: all records, comma separated, texts in double quotes, a heading row.
  const QString exportPath = dir.filePath(QStringLiteral("export.csv"));
  CVardolinDoc doc;
  doc.SetDocumentOperation(DocumentExport);
  doc.SetOperation(ExportIngredient);
  doc.SetSelectedFields(CLongVector(QStringLiteral("10000,10003,10001,0,1,17,60")));
  doc.SetFieldSeparator(1);
  doc.SetTextDelimiter(6);
  doc.SetFirstRowHeadings(1);
  doc.SetImportExportFile(exportPath);
  doc.SetErrorLogFile(dir.filePath(QStringLiteral("export.log")));
  // The selection as an unattended run makes it, then the run over the selected items (as an
  // interactive run, which exports what was selected), each timed.
  // VARDOLIN_BENCH_SKIP_SEARCH lists the items by their keys instead (the rows the search
  // would give), to time the writing alone.
  QElapsedTimer timer;
  timer.start();
  double cpu = CpuSeconds();
  double selection = -1.0, selectionCpu = -1.0;
  const bool unattended = qEnvironmentVariableIsSet("VARDOLIN_BENCH_UNATTENDED");
  if (unattended) {
    // The run selects its items itself.
  } else if (qEnvironmentVariableIsSet("VARDOLIN_BENCH_SKIP_SEARCH")) {
    for (int i = 0; i < items; ++i) {
      CProxyBaseFood row;
      row.SetObjectKey(ObjectKey(kFirstKey + i, 1, ObjIngredient));
      doc.GetSelectedItems().AddUnique(row);
    }
  } else {
    doc.SelectExportItems(doc.GetSelectedItems());
    selection = Seconds(timer);
    selectionCpu = CpuSeconds() - cpu;
  }
  platform::HeadlessPromptService quiet(nullptr);
  quiet.SetSink([](const QString&) {});
  platform::ScopedPromptService scoped(&quiet);
  timer.restart();
  cpu = CpuSeconds();
  const qint64 statementsBefore = daxLayer::StatementsRun();
  if (unattended) {
    const CVDCommandLine commandLine =
        CVDCommandLine::Parse(QStringList{QStringLiteral("/File"), QStringLiteral("bench.vdp")});
    doc.RunImportExport(&commandLine);
  } else {
    doc.RunImportExport(nullptr);
  }
  const double writing = Seconds(timer);
  const qint64 statements = daxLayer::StatementsRun() - statementsBefore;
  const double writingCpu = CpuSeconds() - cpu;
  const double run = std::max(selection, 0.0) + writing;
  const double runCpu = std::max(selectionCpu, 0.0) + writingCpu;
  const QString keep = qEnvironmentVariable("VARDOLIN_BENCH_KEEP_EXPORT");
  if (!keep.isEmpty() && !postgres) {
    QFile::remove(keep);
    QFile::copy(exportPath, keep);
  }
  QFile exported(exportPath);
  exported.open(QIODevice::ReadOnly);
  const qint64 lines = exported.readAll().count('\n');
  // The selection is read in pages: every item is written, and the log stays empty.
  const int expected = items;
  if (lines != expected + 1 || doc.GetErrorLog().HasErrors()) {
    std::fprintf(stderr, "the export wrote %lld lines for %d items, %d expected (errors: %d)\n", lines, items,
                 expected + 1, doc.GetErrorLog().HasErrors());
    return 1;
  }

  // The same fields with the database's own tool: the sqlite3 shell's CSV mode, or psql's
  // \\copy of the same query.
  double shell = -1.0, shellCpu = -1.0;
  const QString sql =
      QStringLiteral(
          "SELECT b.Description, u.UserCode, b.PrimaryKey,"
          " (SELECT NutrientValue FROM BaseFoodNutrientData n WHERE n.NutrientRefNum = b.NutrientRefNum AND "
          "n.NutrientKey = 0),"
          " (SELECT NutrientValue FROM BaseFoodNutrientData n WHERE n.NutrientRefNum = b.NutrientRefNum AND "
          "n.NutrientKey = 1),"
          " (SELECT NutrientValue FROM BaseFoodNutrientData n WHERE n.NutrientRefNum = b.NutrientRefNum AND "
          "n.NutrientKey = 17),"
          " (SELECT NutrientValue FROM BaseFoodNutrientData n WHERE n.NutrientRefNum = b.NutrientRefNum AND "
          "n.NutrientKey = 60)"
          " FROM BaseFoodName b LEFT JOIN BaseFoodUserCode u ON u.PrimaryKey = b.PrimaryKey WHERE b.Type = 1"
          " ORDER BY b.Description LIMIT %1")
          .arg(expected);
  const QString tool = QStandardPaths::findExecutable(postgres ? QStringLiteral("psql") : QStringLiteral("sqlite3"));
  if (!tool.isEmpty()) {
    QStringList arguments;
    if (postgres) {
      arguments << QStringLiteral("-q") << QStringLiteral("-v") << QStringLiteral("ON_ERROR_STOP=1")
                << QStringLiteral("-d") << settings.database;
      if (!settings.host.isEmpty()) arguments << QStringLiteral("-h") << settings.host;
      if (settings.port > 0) arguments << QStringLiteral("-p") << QString::number(settings.port);
      if (!settings.user.isEmpty()) arguments << QStringLiteral("-U") << settings.user;
      arguments << QStringLiteral("-c")
                << QStringLiteral("\\copy (%1) TO '%2' CSV HEADER").arg(sql, dir.filePath(QStringLiteral("floor.csv")));
    } else {
      arguments << QStringLiteral("-csv") << QStringLiteral("-header") << path << sql + QLatin1Char(';');
    }
    QProcess process;
    process.setStandardOutputFile(dir.filePath(QStringLiteral("shell.csv")));
    timer.restart();
    const double childrenBefore = ChildrenCpuSeconds();
    process.start(tool, arguments);
    process.waitForFinished(-1);
    shell = Seconds(timer);
    shellCpu = ChildrenCpuSeconds() - childrenBefore;
    if (process.exitCode() != 0) {
      std::fprintf(stderr, "%s failed: %s\n", qPrintable(tool), process.readAllStandardError().constData());
      shell = -1.0;
    }
  }

  std::printf("\n%-32s %10s %10s %14s\n",
              postgres ? "export of ingredients, PostgreSQL" : "export of ingredients, SQLite", "seconds", "CPU s",
              "items/second");
  std::printf("%-32s %10.3f %10.3f %14.0f\n", "vardolin export run", run, runCpu, expected / run);
  if (selection >= 0)
    std::printf("%-32s %10.3f %10.3f\n", "  of which the selection", selection, selectionCpu);
  else
    std::printf("%-32s %10s\n", "  of which the selection", unattended ? "in the run" : "skipped");
  std::printf("%-32s %10.3f %10.3f\n", "  of which loading and writing", writing, writingCpu);
  std::printf("%-32s %10.1f\n", "  statements per item", static_cast<double>(statements) / expected);
  const char* floorName = postgres ? "psql \\copy, same fields" : "sqlite3 -csv, same fields";
  if (shell > 0) {
    std::printf("%-32s %10.3f %10.3f %14.0f\n", floorName, shell, shellCpu, expected / shell);
    std::printf("ratio run / floor: %.1f (CPU %.1f; the floor's CPU is the tool's, not the server's), load %s\n",
                run / shell, shellCpu > 0 ? runCpu / shellCpu : 0.0, qPrintable(bench::LoadAverage()));
  } else {
    std::printf("%s: not measured (not on the PATH)\n", floorName);
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  // A home of the run's own, before anything reads the environment: nothing of the user's is
  // read or written (the program's per-user data folder among them).
  const testsupport::PrivateHome home;
  QCoreApplication app(argc, argv);
  CPersist::RegisterPersistProcedures();
  const int items =
      qEnvironmentVariableIsSet("VARDOLIN_BENCH_ITEMS") ? qEnvironmentVariableIntValue("VARDOLIN_BENCH_ITEMS") : 100000;
  // VARDOLIN_BENCH_BACKEND=postgresql measures that backend alone, in a process of its own (as a
  // program run is), sqlite the other.
  const QString backend = qEnvironmentVariable("VARDOLIN_BENCH_BACKEND").toLower();
  int status = backend == QLatin1String("postgresql") ? 0 : Run(false, items);
  if (backend == QLatin1String("sqlite")) return status;
  if (qEnvironmentVariableIsEmpty("VARDOLIN_TEST_PG"))
    std::printf("PostgreSQL: not measured (VARDOLIN_TEST_PG is not set; see scripts/with-postgres)\n");
  else
    status = Run(true, items) || status;
  return status;
}
