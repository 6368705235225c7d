// Panels per second: a 2 × 4 inch panel of about forty rows (title, serving lines, nutrient rows
// with percent columns and hairline rules, a footnote paragraph) laid out on the screen's
// metrics, drawn at 720 pixels per inch, shrunk to 600 keeping black pixels and written as a
// 1-bit PNG. The steps are measured one by one on a panel built from the generator's building
// blocks; BM_LabelPanelsAsPng times the whole path of the export for the United States adult
// panel of a recipe's label (generate, render, copy at 600 pixels per inch, write), and
// BM_PngEncodingAlone its floor, the writing of that panel's finished image alone; the run ends
// with the ratio of the two.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <QGuiApplication>
#include <QTemporaryDir>
#include <cstdio>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "BenchDatabase.h"
#include "LoadAverage.h"
#include "database/Persist.h"
#include "label/LabelItem.h"
#include "label/LabelProxy.h"
#include "label/LabelTypes.h"
#include "labeloptions/LabelOption.h"
#include "nutritionpanel/Generator.h"
#include "nutritionpanel/MuffinMix.h"
#include "nutritionpanel/NutritionFactsPanel.h"
#include "nutritionpanel/PanelImageFile.h"
#include "person/PersonTypes.h"
#include "platform/MetricsCanvas.h"
#include "platform/MonoBitmap.h"
#include "platform/PainterCanvas.h"
#include "reference/ReferenceLists.h"
#include "reference/ReferenceLoaders.h"
#include "support/PrivateHome.h"

using namespace nutritionpanel;

namespace {

std::unique_ptr<CElement> BuildPanel(platform::Canvas& dc) {
  platform::PrintPageMetrics metrics;
  platform::ComputePrintPageMetrics(dc, 1.0, metrics);
  CGenerator g;
  auto root = CGenerator::CreateElementOfSize(2880, 0, kTable);
  root->AddNewElement(dc, 90, 0, kCompositeColumn, 5);
  CElement* body = root->AddNewElement(dc, 2700, 0, kCompositeColumn, 5);
  root->AddNewElement(dc, 90, 0, kCompositeColumn, 5);
  ElementFormat title;
  title.Text = QStringLiteral("Nutrition Facts");
  title.PointSize = 22;
  title.Weight = 900;
  title.Width = 2700;
  body->AddChild(dc, CreateElement(title, kCenteredNutritionFacts), 11);
  CGenerator::AddFittedTextRow(dc, body, QStringLiteral("Serving Size 1 cup (228g)"), 2700, 0, 8, 400);
  CGenerator::AddFittedTextRow(dc, body, QStringLiteral("Servings Per Container about 2"), 2700, 0, 8, 400);
  CGenerator::AddRule(dc, body, CGenerator::PixelsToUnitsY(7, metrics));
  const char* names[] = {"Total Fat 12g",
                         "Saturated Fat 3g",
                         "Trans Fat 0g",
                         "Cholesterol 30mg",
                         "Sodium 470mg",
                         "Potassium 700mg",
                         "Total Carbohydrate 31g",
                         "Dietary Fiber 0g",
                         "Sugars 5g",
                         "Protein 5g",
                         "Vitamin A",
                         "Vitamin C",
                         "Calcium",
                         "Iron",
                         "Vitamin D",
                         "Thiamin"};
  int i = 0;
  for (const char* name : names) {
    const int level = (i == 1 || i == 2 || i == 7 || i == 8) ? 1 : 0;
    CElement* row = g.AddIndentedRow(dc, body, level, metrics);
    CGenerator::AddTextChild(dc, 0, 0, row, 5, QString::fromLatin1(name), 0, level ? 400 : 700, 8);
    CGenerator::AddPercentDailyValue(dc, row, QString::number(5 + 3 * i), false);
    g.AddThinRule(dc, body, metrics, level);
    ++i;
  }
  CElement* note = body->AddNewElement(dc, 2700, 0, kCompositeRow, 11);
  ElementFormat footnote;
  footnote.Text = QStringLiteral(
      "* Percent Daily Values are based on a 2,000 calorie diet. Your daily values may be higher or lower "
      "depending on your calorie needs.");
  footnote.PointSize = 6;
  footnote.Weight = 500;
  footnote.Width = 2700;
  note->AddChild(dc, CreateElement(footnote, kParagraph), 5);
  return root;
}

QImage Render(platform::Canvas& layoutDc, CElement& root) {
  const QSize units = root.GetSize(layoutDc);
  platform::PainterCanvas canvas(QSize(units.width() / 2, units.height() / 2), 720,
                                 platform::PainterCanvas::Surface::DrawnInOneThread);
  canvas.SetMapping({true, QSize(1440, 1440), QSize(720, 720)});
  root.Draw(canvas, 0, 0);
  return canvas.ToMonochrome();
}

void BM_LayOutPanel(benchmark::State& state) {
  platform::MetricsCanvas dc;
  for (auto _ : state) benchmark::DoNotOptimize(BuildPanel(dc));
}
BENCHMARK(BM_LayOutPanel)->Unit(benchmark::kMillisecond);

void BM_DrawPanel(benchmark::State& state) {
  platform::MetricsCanvas dc;
  auto root = BuildPanel(dc);
  for (auto _ : state) benchmark::DoNotOptimize(Render(dc, *root));
}
BENCHMARK(BM_DrawPanel)->Unit(benchmark::kMillisecond);

void BM_ShrinkTo600(benchmark::State& state) {
  platform::MetricsCanvas dc;
  auto root = BuildPanel(dc);
  QImage image = Render(dc, *root);
  for (auto _ : state) benchmark::DoNotOptimize(platform::ScaleMonochrome(image, QSize(1200, 2400)));
}
BENCHMARK(BM_ShrinkTo600)->Unit(benchmark::kMillisecond);

// The panel drawn at the resolution it is written at, 600 pixels per inch, instead of drawn at
// 720 and shrunk keeping black pixels: the counters say how many pixels of the two images
// differ, and how many are black in each (the shrink keeps every hairline; text and rules drawn
// at 600 fall on other pixels, some hairlines not at all).
void BM_DrawAtTheWrittenSize(benchmark::State& state) {
  platform::MetricsCanvas dc;
  auto root = BuildPanel(dc);
  const QSize units = root->GetSize(dc);
  const QSize written(units.width() * 600 / 1440, units.height() * 600 / 1440);
  const QImage shrunk = platform::ScaleMonochrome(Render(dc, *root), written);
  QImage drawn;
  for (auto _ : state) {
    platform::PainterCanvas canvas(written, 600);
    canvas.SetMapping({true, QSize(1440, 1440), QSize(600, 600)});
    root->Draw(canvas, 0, 0);
    drawn = canvas.ToMonochrome();
  }
  qint64 differing = 0, blackShrunk = 0, blackDrawn = 0;
  for (int y = 0; y < written.height(); ++y)
    for (int x = 0; x < written.width(); ++x) {
      const bool a = shrunk.pixelIndex(x, y) == 0, b = drawn.pixelIndex(x, y) == 0;
      differing += a != b;
      blackShrunk += a;
      blackDrawn += b;
    }
  state.counters["differing px"] = static_cast<double>(differing);
  state.counters["black shrunk"] = static_cast<double>(blackShrunk);
  state.counters["black drawn"] = static_cast<double>(blackDrawn);
}
BENCHMARK(BM_DrawAtTheWrittenSize)->Unit(benchmark::kMillisecond);

void BM_PanelsAsPng(benchmark::State& state) {
  QTemporaryDir dir;
  platform::MetricsCanvas dc;
  QString message;
  for (auto _ : state) {
    auto root = BuildPanel(dc);
    QImage image = platform::ScaleMonochrome(Render(dc, *root), QSize(1200, 2400));
    if (!SavePanelImageFile(image, dir.filePath(QStringLiteral("Panel.png")), 600, 600, message)) {
      state.SkipWithError("the panel image could not be written");
      break;
    }
  }
  state.counters["panels/s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_PanelsAsPng)->Unit(benchmark::kMillisecond);

// A label proxy around a recipe of one 100 g serving whose only item carries the core
// nutrients and the vitamins of the standard panel.
struct RecipeLabel {
  std::unique_ptr<CRecipe> recipe;
  std::unique_ptr<CLabelProxy> proxy;
};

RecipeLabel MakeRecipeLabel() {
  RecipeLabel made;
  auto mix = MakeMuffinMix();
  constexpr int kGram = 8;
  made.recipe =
      RecipeBuilder().Name(QStringLiteral("Muffin")).ServingWeight(100).Item(std::move(mix), 100, kGram).Build();
  auto option = CreateLabelOption(0, 1);
  option->SetDefaultNutrientLines();
  option->SetServingSizeText(QStringLiteral("1 muffin"), 1);
  option->SetServingsPerContainerText(QStringLiteral("6"), 1);
  made.recipe->SetLabelOption(std::move(option));
  CBaseFoodInterfaceFactory factory;
  ObjectKey key(0, 1, ObjLabelProxy);
  made.proxy.reset(dynamic_cast<CLabelProxy*>(factory.Alloc(ObjLabelProxy, key).release()));
  made.proxy->AddLabelItem(std::make_unique<CLabelItemProxy>(made.recipe->GetKey(), 1, ObjRecipe, made.recipe.get()));
  return made;
}

// The units and nutrients of the panel's lines come from the reference lists of a database;
// false (the benchmark skipped) when they could not be loaded.
bool LoadPanelReferences(benchmark::State& state) {
  auto conn = bench::FreshDatabase(0, QStringLiteral("panel"));
  QString error;
  if (!conn || !LoadMeasureInfoList(conn, error) || !LoadNutrientInfoList(conn, error)) {
    state.SkipWithError("the reference lists could not be loaded");
    return false;
  }
  CPersist::RegisterPersistProcedures();
  RegisterPersonObjectTypes();
  RegisterLabelObjectTypes();
  return true;
}

// The context switches of the process so far (every thread's, voluntary or not): a panel drawn
// with the help of Qt's thread pool switches thousands of times.
long ContextSwitches() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_nvcsw + usage.ru_nivcsw;
}

void BM_LabelPanelsAsPng(benchmark::State& state) {
  if (!LoadPanelReferences(state)) return;
  RecipeLabel label = MakeRecipeLabel();
  QTemporaryDir dir;
  QString message;
  const long switches = ContextSwitches();
  for (auto _ : state) {
    nutritionpanel::CNutritionFactsPanel panel;
    if (!panel.GenerateLabel(nullptr, *label.proxy, 1.0)) {
      state.SkipWithError("the panel could not be generated");
      break;
    }
    const QImage image = panel.CopyToBitmap(600 * 2.0, 600 * 4.0);
    if (!SavePanelImageFile(image, dir.filePath(QStringLiteral("Muffin.png")), 600, 600, message)) {
      state.SkipWithError("the panel image could not be written");
      break;
    }
  }
  state.counters["panels/s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["switches/panel"] =
      benchmark::Counter(static_cast<double>(ContextSwitches() - switches), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_LabelPanelsAsPng)->Unit(benchmark::kMillisecond);

// The floor of the panels: the same label's finished image written as a PNG, again and again,
// with nothing drawn.
void BM_PngEncodingAlone(benchmark::State& state) {
  if (!LoadPanelReferences(state)) return;
  RecipeLabel label = MakeRecipeLabel();
  nutritionpanel::CNutritionFactsPanel panel;
  if (!panel.GenerateLabel(nullptr, *label.proxy, 1.0)) {
    state.SkipWithError("the panel could not be generated");
    return;
  }
  const QImage image = panel.CopyToBitmap(600 * 2.0, 600 * 4.0);
  QTemporaryDir dir;
  QString message;
  for (auto _ : state) {
    if (!SavePanelImageFile(image, dir.filePath(QStringLiteral("Muffin.png")), 600, 600, message)) {
      state.SkipWithError("the panel image could not be written");
      break;
    }
  }
  state.counters["panels/s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_PngEncodingAlone)->Unit(benchmark::kMillisecond);

// The console's table, then the label panels beside their floor as a ratio of their times.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs)
      if (!run.error_occurred && run.iterations > 0)
        Times[run.benchmark_name()] = {run.GetAdjustedRealTime(), run.GetAdjustedCPUTime()};
    ConsoleReporter::ReportRuns(runs);
  }
  void Finalize() override {
    ConsoleReporter::Finalize();
    const auto panels = Times.find("BM_LabelPanelsAsPng");
    const auto floor = Times.find("BM_PngEncodingAlone");
    if (panels == Times.end() || floor == Times.end() || floor->second.first <= 0 || floor->second.second <= 0) return;
    // On a loaded machine the wall times wait for the processor: the CPU times are the steadier.
    std::printf(
        "\nlabel panels as PNG: %.2f ms each (CPU %.2f ms), PNG encoding alone: %.2f ms (CPU %.2f ms); ratio %.1f "
        "(CPU %.1f), load %s\n",
        panels->second.first, panels->second.second, floor->second.first, floor->second.second,
        panels->second.first / floor->second.first, panels->second.second / floor->second.second,
        qPrintable(bench::LoadAverage()));
  }

 private:
  std::map<std::string, std::pair<double, double>> Times;  // each run's real and CPU time (ms)
};

}  // namespace

int main(int argc, char** argv) {
  // A home of the run's own, before anything reads the environment: nothing of the user's is
  // read or written (the program's per-user data folder among them).
  const testsupport::PrivateHome home;
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
