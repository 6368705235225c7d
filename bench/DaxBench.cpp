// The data-access layer beside the drivers, on SQLite (a temporary file) and, when
// VARDOLIN_TEST_PG names a server (scripts/bench starts one), on PostgreSQL: 100,000 rows of
// three columns written in one transaction and read back. Each work runs as a benchmark; at the
// end one table puts the layer's best time beside plain Qt's (and PostgreSQL's COPY, the floor
// of any write) with their ratio.
#include <benchmark/benchmark.h>
#include <libpq-fe.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QMap>
#include <QSqlDriver>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QVariant>
#include <cstdio>

#include "database/DaxLayer.h"
#include "support/PrivateHome.h"

using namespace daxLayer;

namespace {
constexpr int kRows = 100000;
// Must divide kRows evenly: the multi-row writer binds a full 500 rows on each pass, here 200
// passes for 100,000 rows, and has no shorter last statement.
constexpr int kPlainRowsPerStatement = 500;

// Made on first use and shared by the whole run; the folder is removed when the static is
// destroyed at exit.
QTemporaryDir& Dir() {
  static QTemporaryDir d;
  return d;
}

// The file is created empty on the first call, which SQLite accepts as an empty database. Later
// calls name the same file, so the SQLite benchmarks share one database and Reset has to clear
// what the one before left.
ConnectionSettings SqliteSettings() {
  static QString file;
  if (file.isEmpty()) {
    file = Dir().filePath("bench.db");
    QFile f(file);
    f.open(QIODevice::WriteOnly);
  }
  ConnectionSettings s;
  s.backend = Backend::SQLite;
  s.database = file;
  return s;
}

// False both when the variable is unset or empty and when its text does not parse; the reason in
// why is dropped, and the benchmark is then skipped.
bool PgSettings(ConnectionSettings& s) {
  QString text = QString::fromLocal8Bit(qgetenv("VARDOLIN_TEST_PG"));
  QString why;
  return !text.isEmpty() && ParseConnectionText("Driver=QPSQL;Database=postgres;" + text, s, why);
}

bool Settings(int backend, ConnectionSettings& s) {
  if (backend == 0) {
    s = SqliteSettings();
    return true;
  }
  return PgSettings(s);
}

// Best time in milliseconds per (backend, work), for the closing table.
QMap<QString, double>& Best() {
  static QMap<QString, double> best;
  return best;
}

QString BackendName(int backend) { return backend == 0 ? QStringLiteral("SQLite") : QStringLiteral("PostgreSQL"); }

// Runs the benchmark's iterations, timing only the body; keeps the best time.
template <class Setup, class Body>
void Measure(benchmark::State& st, const char* work, Setup&& setup, Body&& body) {
  // Larger than any real time, so the first iteration replaces it.
  double best = 1e300;
  for (auto _ : st) {
    st.PauseTiming();
    setup();
    st.ResumeTiming();
    // A timer beside the library's own, since the library reports the mean over the iterations
    // while the closing table wants the best. Nanoseconds divided by 1e6 give milliseconds:
    // 2,500,000 ns is 2.5.
    QElapsedTimer t;
    t.start();
    body();
    best = std::min(best, t.nsecsElapsed() / 1e6);
  }
  st.SetItemsProcessed(st.iterations() * kRows);
  // The key reads like "SQLite|write bulk". PrintTable looks up the same work names as literals,
  // so a name changed in a benchmark must be changed there too, or its line disappears from the
  // table.
  Best()[BackendName(static_cast<int>(st.range(0))) + QLatin1Char('|') + QLatin1String(work)] = best;
}

// Each write iteration inserts the keys from 0 again, so rows left from the previous one would
// collide on the primary key.
void Reset(const ConnectionPtr& c) {
  ExecuteSQLnoResults(c, "DROP TABLE IF EXISTS BenchRows");
  ExecuteSQLnoResults(c, "CREATE TABLE BenchRows (PrimaryKey INTEGER PRIMARY KEY, Name TEXT, Amount DOUBLE PRECISION)");
}

// Row 3 is {3, "Item 3", 1.5}. The plain Qt and COPY writers build the same values themselves;
// keep them alike, or the ratios compare different work.
QVariantList Row(int i) { return {i, QStringLiteral("Item %1").arg(i), i * 0.5}; }

void FillBulk(const ConnectionPtr& c) {
  CBulkInsert bulk(c, "BenchRows", {"PrimaryKey", "Name", "Amount"});
  for (int i = 0; i < kRows; ++i) bulk.AddRow(Row(i));
  bulk.Finish();
}

// A macro because its return has to leave the benchmark itself and its variables have to live in
// the benchmark's scope. A skipped benchmark never reaches Measure, so it leaves no entry for the
// closing table.
#define OPEN_OR_SKIP(st, conn)                                                      \
  ConnectionSettings settings;                                                      \
  if (!Settings(static_cast<int>(st.range(0)), settings)) {                         \
    st.SkipWithError("no PostgreSQL server (VARDOLIN_TEST_PG; see scripts/bench)"); \
    return;                                                                         \
  }                                                                                 \
  auto conn = OpenConnection(settings)

void BM_WriteLayerBulk(benchmark::State& st) {
  OPEN_OR_SKIP(st, c);
  Measure(
      st, "write bulk", [&] { Reset(c); }, [&] { FillBulk(c); });
}

void BM_WriteLayerRowByRow(benchmark::State& st) {
  OPEN_OR_SKIP(st, c);
  Measure(
      st, "write row by row", [&] { Reset(c); },
      [&] {
        // One transaction around the loop; otherwise each INSERT would commit by itself and the
        // commits would dominate the time.
        c->BeginTrans();
        for (int i = 0; i < kRows; ++i) ExecuteSQLnoResults(c, "INSERT INTO BenchRows VALUES (?, ?, ?)", Row(i));
        c->CommitTrans();
      });
}

void BM_WritePlainQt(benchmark::State& st) {
  OPEN_OR_SKIP(st, c);
  Measure(
      st, "write plain", [&] { Reset(c); },
      [&] {
        // The layer's own connection is used, so driver and settings are the same on both sides of
        // the comparison.
        QSqlDatabase db = c->Database();
        db.transaction();
        QSqlQuery q(db);
        // Prepared once; the loop only binds and executes.
        q.prepare("INSERT INTO BenchRows VALUES (?, ?, ?)");
        for (int i = 0; i < kRows; ++i) {
          q.bindValue(0, i);
          q.bindValue(1, QStringLiteral("Item %1").arg(i));
          q.bindValue(2, i * 0.5);
          q.exec();
        }
        db.commit();
      });
}

// Plain Qt with 500 rows per prepared INSERT statement.
void BM_WritePlainQtMultiRow(benchmark::State& st) {
  OPEN_OR_SKIP(st, c);
  Measure(
      st, "write plain 500", [&] { Reset(c); },
      [&] {
        QString sql = "INSERT INTO BenchRows VALUES (?,?,?)";
        // The text starts with one group, so 499 more make 500 groups and 1,500 placeholders.
        for (int r = 1; r < kPlainRowsPerStatement; ++r) sql += ",(?,?,?)";
        QSqlDatabase db = c->Database();
        db.transaction();
        QSqlQuery q(db);
        q.prepare(sql);
        for (int i = 0; i < kRows; i += kPlainRowsPerStatement) {
          for (int r = 0; r < kPlainRowsPerStatement; ++r) {
            // Placeholders are numbered through the whole statement: row r takes 3r to 3r + 2.
            // With i = 500 and r = 2, positions 6 to 8 receive the values of row 502.
            q.bindValue(3 * r, i + r);
            q.bindValue(3 * r + 1, QStringLiteral("Item %1").arg(i + r));
            q.bindValue(3 * r + 2, (i + r) * 0.5);
          }
          q.exec();
        }
        db.commit();
      });
}

// The floor: PostgreSQL's COPY through the driver's own connection.
void BM_WriteCopy(benchmark::State& st) {
  OPEN_OR_SKIP(st, c);
  QVariant handle = c->Database().driver()->handle();
  // The type name is checked first because the cast below reads the variant's raw storage as a
  // PGconn pointer.
  if (c->GetBackend() != Backend::PostgreSQL || qstrcmp(handle.typeName(), "pg_conn*") != 0)
    return st.SkipWithError(("COPY is PostgreSQL's; handle " + QByteArray(handle.typeName())).constData());
  // constData() points at the stored pointer, hence the extra dereference. The connection still
  // belongs to the driver and must not be finished here.
  PGconn* pg = *static_cast<PGconn* const*>(handle.constData());
  Measure(
      st, "write copy", [&] { Reset(c); },
      [&] {
        PQclear(PQexec(pg, "BEGIN"));
        PQclear(PQexec(pg, "COPY BenchRows (PrimaryKey, Name, Amount) FROM STDIN"));
        QByteArray chunk;
        for (int i = 0; i < kRows; ++i) {
          // COPY's text format: tabs between columns, a newline after each row. The names hold no
          // tab, newline or backslash, so nothing is escaped. QByteArray::number keeps six
          // significant digits by default, just enough for the largest amount, 49999.5; with more
          // rows, amounts such as 100000.5 would be rounded.
          chunk +=
              QByteArray::number(i) + "\tItem " + QByteArray::number(i) + '\t' + QByteArray::number(i * 0.5) + '\n';
          // Sent in pieces of about 64 KB to spare a call per row; the test for the last row sends
          // the remainder.
          if (chunk.size() > 65536 || i == kRows - 1) {
            PQputCopyData(pg, chunk.constData(), static_cast<int>(chunk.size()));
            chunk.clear();
          }
        }
        // A null message ends the COPY normally instead of making it fail; its result is collected
        // before COMMIT is sent.
        PQputCopyEnd(pg, nullptr);
        PQclear(PQgetResult(pg));
        PQclear(PQexec(pg, "COMMIT"));
      });
}

// Called before Measure, so the filling is not timed. Reading leaves the table unchanged, so one
// filling serves all iterations and the read benchmarks pass an empty setup.
void FillOnce(const ConnectionPtr& c) {
  Reset(c);
  FillBulk(c);
}

void BM_ReadLayer(benchmark::State& st) {
  OPEN_OR_SKIP(st, c);
  FillOnce(c);
  Measure(
      st, "read", [] {},
      [&] {
        auto rs = SelectFromTable(c, "BenchRows", adLockReadOnly);
        double sum = 0;
        int key = 0;
        QString name;
        for (; !rs->IsEOF(); rs->MoveNext()) {
          GetField(rs, QStringLiteral("PrimaryKey"), key, -1);
          GetField(rs, QStringLiteral("Name"), name, QString());
          GetField(rs, QStringLiteral("Amount"), sum, 0.0);
        }
        benchmark::DoNotOptimize(sum);
      });
}

// Set against "read", this separates the cost of opening the recordset from that of walking its
// rows. The closing table does not use it.
void BM_ReadLayerOpenOnly(benchmark::State& st) {
  OPEN_OR_SKIP(st, c);
  FillOnce(c);
  Measure(
      st, "read open", [] {}, [&] { benchmark::DoNotOptimize(SelectFromTable(c, "BenchRows", adLockReadOnly)); });
}

void BM_ReadPlainQt(benchmark::State& st) {
  OPEN_OR_SKIP(st, c);
  FillOnce(c);
  Measure(
      st, "read plain", [] {},
      [&] {
        QSqlQuery q(c->Database());
        // Has to be set before exec to take effect; it spares the driver from keeping rows for
        // moving backwards.
        q.setForwardOnly(true);
        q.exec("SELECT * FROM BenchRows");
        double sum = 0;
        while (q.next()) {
          // Keeps the compiler from dropping conversions whose results are otherwise unused.
          benchmark::DoNotOptimize(q.value(0).toInt());
          benchmark::DoNotOptimize(q.value(1).toString());
          sum += q.value(2).toDouble();
        }
        benchmark::DoNotOptimize(sum);
      });
}

// Argument: 0 SQLite, 1 PostgreSQL.
BENCHMARK(BM_WriteLayerBulk)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_WriteLayerRowByRow)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_WritePlainQt)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_WritePlainQtMultiRow)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);
// Registered for PostgreSQL alone, as SQLite has no COPY.
BENCHMARK(BM_WriteCopy)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ReadLayer)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_ReadLayerOpenOnly)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_ReadPlainQt)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(5);

// 850 becomes "850 ms" and 1500 becomes "1.50 s".
QString Ms(double ms) {
  return ms < 1000 ? QStringLiteral("%1 ms").arg(ms, 0, 'f', 0) : QStringLiteral("%1 s").arg(ms / 1000, 0, 'f', 2);
}

// The closing table: one line per backend and work, where both sides were measured.
void PrintTable() {
  const QMap<QString, double>& best = Best();
  // -1 stands for a work that was skipped or filtered out; the tests for > 0 below then leave out
  // its line or its part of one.
  auto get = [&](const QString& backend, const char* work) { return best.value(backend + '|' + work, -1); };
  std::printf("\n| work (%d rows of three columns) | through the layer | plain Qt or the server's own tool | ratio |\n",
              kRows);
  std::printf("|---|---|---|---|\n");
  for (const QString& backend : {QStringLiteral("SQLite"), QStringLiteral("PostgreSQL")}) {
    const double bulk = get(backend, "write bulk"), rowByRow = get(backend, "write row by row");
    const double plain = get(backend, "write plain"), plain500 = get(backend, "write plain 500");
    const double copy = get(backend, "write copy");
    if (bulk > 0 && plain > 0) {
      QString others = Ms(plain) + " (prepared `QSqlQuery`, row by row)";
      // Layer time over plain time: 200 ms against 400 ms gives 0.50x, so below 1 the layer is
      // faster.
      QString ratio = QStringLiteral("%1x").arg(bulk / plain, 0, 'f', 2);
      if (plain500 > 0) others += ", " + Ms(plain500) + " (500-row INSERT statements)";
      // With a COPY time, which only PostgreSQL can have, COPY is listed first and the ratio is
      // rebuilt to show both comparisons.
      if (copy > 0) {
        others = Ms(copy) + " (`COPY`), " + others;
        ratio =
            QStringLiteral("%1x of COPY; %2x of row by row").arg(bulk / copy, 0, 'f', 2).arg(bulk / plain, 0, 'f', 2);
      }
      std::printf("| %s write, one transaction, bulk | %s | %s | %s |\n", qPrintable(backend), qPrintable(Ms(bulk)),
                  qPrintable(others), qPrintable(ratio));
    }
    if (rowByRow > 0 && plain > 0)
      std::printf("| %s write, one transaction, row by row | %s | %s (prepared `QSqlQuery`) | %.2fx |\n",
                  qPrintable(backend), qPrintable(Ms(rowByRow)), qPrintable(Ms(plain)), rowByRow / plain);
    const double read = get(backend, "read"), readPlain = get(backend, "read plain");
    if (read > 0 && readPlain > 0)
      std::printf("| %s read | %s | %s (forward-only `QSqlQuery`) | %.2fx |\n", qPrintable(backend),
                  qPrintable(Ms(read)), qPrintable(Ms(readPlain)), read / readPlain);
  }
}
}  // namespace

int main(int argc, char** argv) {
  // A home of the run's own, before anything reads the environment: nothing of the user's is
  // read or written (the program's per-user data folder among them).
  const testsupport::PrivateHome home;
  QCoreApplication app(argc, argv);
  // Takes the library's own flags out of argv; a filter given there also limits which lines
  // PrintTable can print.
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  // Last, because the benchmarks fill the best times as they run.
  PrintTable();
  return 0;
}
