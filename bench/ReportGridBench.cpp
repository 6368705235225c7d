// Fills a report grid model with 10,000 records of four columns (a name, two numbers and a
// code) and sorts it by the row comparison of the report grids: once by a number column, once
// by the name, as a grid does after every repopulation. No widget is made.
#include <benchmark/benchmark.h>

#include <QCoreApplication>

#include "report/framework/CompareReportRows.h"
#include "report/framework/ReportModel.h"
#include "support/PrivateHome.h"

using reportframework::ReportColumn;
using reportframework::ReportModel;

namespace {

constexpr int kRows = 10000;

void Fill(ReportModel& model) {
  for (int i = 0; i < 4; ++i)
    model.AddColumn(std::make_unique<ReportColumn>(i, QStringLiteral("Column %1").arg(i), 70));
  for (int i = 0; i < kRows; ++i) {
    // A spread of values that is not the record order.
    const int scrambled = (i * 7919) % kRows;
    auto* record = model.AddRecord();
    record->AddItem(QStringLiteral("Item %1").arg(scrambled));
    record->AddItem(QString::number(scrambled * 0.37, 'f', 2));
    record->AddItem(QString::number(kRows - scrambled));
    record->AddItem(scrambled % 3 ? QStringLiteral("abc%1").arg(scrambled % 50) : QString::number(scrambled % 50));
  }
}

void BM_FillReportGrid(benchmark::State& state) {
  for (auto _ : state) {
    ReportModel model;
    Fill(model);
    model.Populate();
    benchmark::DoNotOptimize(model.GetRows().size());
  }
}
BENCHMARK(BM_FillReportGrid)->Unit(benchmark::kMillisecond);

void BM_SortReportGrid(benchmark::State& state) {
  ReportModel model;
  Fill(model);
  model.SetRowCompare(CompareReportRows);
  const int column = static_cast<int>(state.range(0));
  bool increasing = true;
  for (auto _ : state) {
    model.SetSortOrder({{column, increasing}});
    model.Populate();
    increasing = !increasing;
    benchmark::DoNotOptimize(model.GetRows().front());
  }
}
BENCHMARK(BM_SortReportGrid)->Arg(1)->Arg(0)->Arg(3)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  // A home of the run's own, before anything reads the environment: nothing of the user's is
  // read or written (the program's per-user data folder among them).
  const testsupport::PrivateHome home;
  QCoreApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  return 0;
}
