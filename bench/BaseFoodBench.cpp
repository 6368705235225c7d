// Saves 10,000 ingredients with 30 nutrient values each through the base food's save in one
// transaction and loads them all back through the item factory, beside the same main and
// nutrient rows written with plain bound INSERTs in one transaction. SQLite (a temporary file)
// and, when VARDOLIN_TEST_PG names a server, PostgreSQL (a database of its own).
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include "BenchDatabase.h"
#include "database/DaxLayer.h"
#include "database/Persist.h"
#include "database/Schema.h"
#include "food/Ingredient.h"
#include "food/ItemFactory.h"
#include "support/PrivateHome.h"

using namespace daxLayer;

namespace {
constexpr int kItems = 10000;
constexpr int kNutrients = 30;
constexpr int kFirstKey = 3000000;

// A fresh database with the schema for each run.
ConnectionPtr FreshDatabase(int backend, int run) {
  return bench::FreshDatabase(backend, QStringLiteral("vardolin_bench_%1").arg(run));
}

std::unique_ptr<CIngredient> Item(int i) {
  CBaseFoodInterfaceFactory factory;
  ObjectKey key(kFirstKey + i, 1, ObjIngredient);
  auto made = factory.Alloc(ObjIngredient, key);
  std::unique_ptr<CIngredient> item(dynamic_cast<CIngredient*>(made.release()));
  item->SetName(QStringLiteral("Ingredient %1").arg(i));
  item->SetWeight(100.0);
  for (int n = 0; n < kNutrients - 1; ++n) item->SetNutrientValue(n == 0 ? 0 : 200 + n, i * 0.01 + n);
  return item;
}

int run = 0;

void BM_SaveAndLoadIngredients(benchmark::State& st) {
  CPersist::RegisterPersistProcedures();
  for (auto _ : st) {
    st.PauseTiming();
    auto conn = FreshDatabase(st.range(0), ++run);
    if (!conn) return st.SkipWithError("no database");
    std::vector<std::unique_ptr<CIngredient>> items;
    for (int i = 0; i < kItems; ++i) items.push_back(Item(i));
    st.ResumeTiming();
    QString error;
    conn->BeginTrans();
    for (auto& item : items)
      if (item->CBaseFood::SaveToDB(conn, error) != 0) return st.SkipWithError(error.toStdString().c_str());
    conn->CommitTrans();
    CBaseFoodInterfaceFactory factory;
    for (int i = 0; i < kItems; ++i) {
      ObjectKey key(kFirstKey + i, 1, ObjIngredient);
      int status = -1;
      if (!factory.AllocAndLoadFromDB(key, false, conn, &status, nullptr))
        return st.SkipWithError(factory.GetErrorText().toStdString().c_str());
    }
  }
  st.SetItemsProcessed(st.iterations() * kItems);
}

void BM_PlainInserts(benchmark::State& st) {
  for (auto _ : st) {
    st.PauseTiming();
    auto conn = FreshDatabase(st.range(0), ++run);
    if (!conn) return st.SkipWithError("no database");
    st.ResumeTiming();
    conn->BeginTrans();
    for (int i = 0; i < kItems; ++i) {
      const int key = kFirstKey + i;
      ExecuteSQLnoResults(conn,
                          "INSERT INTO BaseFoodName (PrimaryKey, Description, Type, TarqCode, NutrientRefNum) "
                          "VALUES (?, ?, 1, 0, ?)",
                          {key, QStringLiteral("Ingredient %1").arg(i), key});
      for (int n = 0; n < kNutrients; ++n)
        ExecuteSQLnoResults(conn,
                            "INSERT INTO BaseFoodNutrientData (NutrientRefNum, NutrientKey, NutrientValue) "
                            "VALUES (?, ?, ?)",
                            {key, n == 0 ? 0 : (n == 1 ? 1001 : 200 + n), i * 0.01 + n});
    }
    conn->CommitTrans();
  }
  st.SetItemsProcessed(st.iterations() * kItems);
}

}  // namespace

BENCHMARK(BM_SaveAndLoadIngredients)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_PlainInserts)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(1);

int main(int argc, char** argv) {
  // A home of the run's own, before anything reads the environment: nothing of the user's is
  // read or written (the program's per-user data folder among them).
  const testsupport::PrivateHome home;
  QCoreApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
