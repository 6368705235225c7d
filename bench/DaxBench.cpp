// Reads 100,000 rows through a recordset and writes 100,000 rows through the layer in one
// transaction, each beside the same work done with plain QSqlQuery, on SQLite (a temporary
// file) and, when VARDOLIN_TEST_PG names a server, on PostgreSQL.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QFile>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QVariant>

#include "database/DaxLayer.h"

using namespace daxLayer;

namespace {
constexpr int kRows = 100000;

QTemporaryDir& Dir() {
  static QTemporaryDir d;
  return d;
}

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

bool PgSettings(ConnectionSettings& s) {
  QString text = QString::fromLocal8Bit(qgetenv("VARDOLIN_TEST_PG"));
  QString why;
  return !text.isEmpty() && ParseConnectionText("Driver=QPSQL;Database=postgres;" + text, s, why);
}

void Reset(const ConnectionPtr& c) {
  ExecuteSQLnoResults(c, "DROP TABLE IF EXISTS BenchRows");
  ExecuteSQLnoResults(c, "CREATE TABLE BenchRows (PrimaryKey INTEGER PRIMARY KEY, Name TEXT, Amount DOUBLE PRECISION)");
}

void Fill(const ConnectionPtr& c) {
  Reset(c);
  c->BeginTrans();
  for (int i = 0; i < kRows; ++i)
    ExecuteSQLnoResults(c, "INSERT INTO BenchRows VALUES (?, ?, ?)", {i, QStringLiteral("Item %1").arg(i), i * 0.5});
  c->CommitTrans();
}

bool Settings(int backend, ConnectionSettings& s) {
  if (backend == 0) {
    s = SqliteSettings();
    return true;
  }
  return PgSettings(s);
}

void BM_WriteLayer(benchmark::State& st) {
  ConnectionSettings s;
  if (!Settings(st.range(0), s)) return st.SkipWithError("no PostgreSQL server");
  auto c = OpenConnection(s);
  for (auto _ : st) Fill(c);
  st.SetItemsProcessed(st.iterations() * kRows);
}

void BM_WritePlainQt(benchmark::State& st) {
  ConnectionSettings s;
  if (!Settings(st.range(0), s)) return st.SkipWithError("no PostgreSQL server");
  auto c = OpenConnection(s);
  for (auto _ : st) {
    Reset(c);
    QSqlDatabase db = c->Database();
    db.transaction();
    QSqlQuery q(db);
    q.prepare("INSERT INTO BenchRows VALUES (?, ?, ?)");
    for (int i = 0; i < kRows; ++i) {
      q.bindValue(0, i);
      q.bindValue(1, QStringLiteral("Item %1").arg(i));
      q.bindValue(2, i * 0.5);
      q.exec();
    }
    db.commit();
  }
  st.SetItemsProcessed(st.iterations() * kRows);
}

void BM_ReadLayer(benchmark::State& st) {
  ConnectionSettings s;
  if (!Settings(st.range(0), s)) return st.SkipWithError("no PostgreSQL server");
  auto c = OpenConnection(s);
  Fill(c);
  for (auto _ : st) {
    auto rs = SelectFromTable(c, "BenchRows", adLockReadOnly);
    double sum = 0;
    int key = 0;
    QString name;
    for (; !rs->IsEOF(); rs->MoveNext()) {
      GetField(rs, "PrimaryKey", key, -1);
      GetField(rs, "Name", name, QString());
      GetField(rs, "Amount", sum, 0.0);
    }
    benchmark::DoNotOptimize(sum);
  }
  st.SetItemsProcessed(st.iterations() * kRows);
}

void BM_ReadPlainQt(benchmark::State& st) {
  ConnectionSettings s;
  if (!Settings(st.range(0), s)) return st.SkipWithError("no PostgreSQL server");
  auto c = OpenConnection(s);
  Fill(c);
  for (auto _ : st) {
    QSqlQuery q(c->Database());
    q.setForwardOnly(true);
    q.exec("SELECT * FROM BenchRows");
    double sum = 0;
    while (q.next()) {
      benchmark::DoNotOptimize(q.value(0).toInt());
      benchmark::DoNotOptimize(q.value(1).toString());
      sum += q.value(2).toDouble();
    }
    benchmark::DoNotOptimize(sum);
  }
  st.SetItemsProcessed(st.iterations() * kRows);
}

// Argument: 0 SQLite, 1 PostgreSQL.
BENCHMARK(BM_WriteLayer)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_WritePlainQt)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_ReadLayer)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ReadPlainQt)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);
}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
