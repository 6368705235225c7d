// Exports 100,000 ingredients (name, user code, key and four nutrients) from an SQLite database
// through an unattended export run, the selection included, and the same fields with the
// sqlite3 shell's CSV mode (`sqlite3 -csv`), the floor that the run is measured against. The
// items are saved through the base food's save first (not timed). Prints the two times and
// their ratio; VARDOLIN_BENCH_ITEMS sets another number of items.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <cstdio>

#include "app/CommandLine.h"
#include "database/DaxLayer.h"
#include "database/Persist.h"
#include "database/SqliteFile.h"
#include "food/Ingredient.h"
#include "food/ItemFactory.h"
#include "importexport/DocumentHost.h"
#include "importexport/FieldLists.h"
#include "importexport/VardolinDoc.h"
#include "reference/ReferenceLists.h"
#include "reference/ReferenceLoaders.h"
#include "settings/AppContext.h"

using namespace daxLayer;

namespace {

constexpr int kFirstKey = 3000000;

class BenchContext : public util::IAppContext {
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

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const int items =
      qEnvironmentVariableIsSet("VARDOLIN_BENCH_ITEMS") ? qEnvironmentVariableIntValue("VARDOLIN_BENCH_ITEMS") : 100000;
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("export.db"));
  QString error;
  if (!dbschema::CreateSqliteFile(path, QStringLiteral("bench"), error)) {
    std::fprintf(stderr, "cannot create the database: %s\n", qPrintable(error));
    return 1;
  }
  ConnectionSettings settings;
  settings.backend = Backend::SQLite;
  settings.database = path;
  BenchContext context(settings);
  util::SetAppContext(&context);
  CPersist::RegisterPersistProcedures();
  ConnectionPtr conn = OpenConnection(settings);
  if (!LoadMeasureInfoList(conn, error) || !LoadNutrientInfoList(conn, error) || !LoadFieldInfoList(conn, error)) {
    std::fprintf(stderr, "cannot load the reference lists: %s\n", qPrintable(error));
    return 1;
  }
  FieldLists().Build({}, {});

  std::printf("saving %d ingredients (not timed) ...\n", items);
  std::fflush(stdout);
  conn->BeginTrans();
  for (int i = 0; i < items; ++i) {
    if (Item(i)->SaveToDB(conn, error) != 0) {
      std::fprintf(stderr, "cannot save: %s\n", qPrintable(error));
      return 1;
    }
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
  const CVDCommandLine commandLine = CVDCommandLine::Parse({QStringLiteral("/File"), QStringLiteral("bench.vdp")});
  QElapsedTimer timer;
  timer.start();
  doc.RunImportExport(&commandLine);
  const double run = Seconds(timer);
  QFile exported(exportPath);
  exported.open(QIODevice::ReadOnly);
  const qint64 lines = exported.readAll().count('\n');
  if (lines != items + 1 || doc.GetErrorLog().HasErrors()) {
    std::fprintf(stderr, "the export wrote %lld lines for %d items (errors: %d)\n", lines, items,
                 doc.GetErrorLog().HasErrors());
    return 1;
  }

  // The same fields with the sqlite3 shell.
  double shell = -1.0;
  const QString sqlite3 = QStandardPaths::findExecutable(QStringLiteral("sqlite3"));
  if (!sqlite3.isEmpty()) {
    const QString sql = QStringLiteral(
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
        " ORDER BY b.Description;");
    QProcess process;
    process.setStandardOutputFile(dir.filePath(QStringLiteral("shell.csv")));
    timer.restart();
    process.start(sqlite3, {QStringLiteral("-csv"), QStringLiteral("-header"), path, sql});
    process.waitForFinished(-1);
    shell = Seconds(timer);
    if (process.exitCode() != 0) {
      std::fprintf(stderr, "sqlite3 failed: %s\n", process.readAllStandardError().constData());
      shell = -1.0;
    }
  }

  std::printf("\n%-32s %10s %14s\n", "export of ingredients", "seconds", "items/second");
  std::printf("%-32s %10.3f %14.0f\n", "vardolin export run", run, items / run);
  if (shell > 0) {
    std::printf("%-32s %10.3f %14.0f\n", "sqlite3 -csv, same fields", shell, items / shell);
    std::printf("ratio run / sqlite3: %.1f\n", run / shell);
  } else {
    std::printf("sqlite3 -csv: not measured (no sqlite3 shell on the PATH)\n");
  }
  util::SetAppContext(nullptr);
  return 0;
}
