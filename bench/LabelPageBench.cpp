// Label pages drawn per second at 100 %: the page of a recipe's label (title, generated facts
// panel, ingredient and allergen statements, date) drawn on a screen-sized 96 pixels-per-inch
// canvas over its background, as the label window repaints it; and the same page printed as
// one PDF page.
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QTemporaryDir>

#include "BenchDatabase.h"
#include "database/Persist.h"
#include "label/LabelItem.h"
#include "label/LabelProxy.h"
#include "label/LabelTypes.h"
#include "labeloptions/LabelOption.h"
#include "nutritionpanel/MuffinMix.h"
#include "person/PersonTypes.h"
#include "platform/PainterCanvas.h"
#include "reference/ReferenceLists.h"
#include "reference/ReferenceLoaders.h"
#include "report/labelview/LabelViewBaseReportHandler.h"
#include "settings/LabelPageLayout.h"
#include "support/PrivateHome.h"

namespace {

class RecipeLabelDisplay : public ILabelDisplayObj {
 public:
  CBaseFoodDocument* GetDisplayDocument() override { return nullptr; }
  CLabelInterface* GetLabelData() override { return proxy.get(); }
  std::unique_ptr<CRecipe> recipe;
  std::unique_ptr<CLabelProxy> proxy;
};

// Null when the reference lists of a fresh database cannot be loaded.
std::unique_ptr<RecipeLabelDisplay> MakeDisplay() {
  static daxLayer::ConnectionPtr conn = bench::FreshDatabase(0, QStringLiteral("labelpage"));
  QString error;
  if (!conn || !LoadMeasureInfoList(conn, error) || !LoadNutrientInfoList(conn, error)) return nullptr;
  CPersist::RegisterPersistProcedures();
  RegisterPersonObjectTypes();
  RegisterLabelObjectTypes();
  auto display = std::make_unique<RecipeLabelDisplay>();
  constexpr int kGram = 8;
  display->recipe = RecipeBuilder()
                        .Name(QStringLiteral("Muffin"))
                        .ServingWeight(100)
                        .Item(MakeMuffinMix(), 100, kGram)
                        .With([](CRecipe& r) {
                          r.SetUseStaticIngrStmt(true);
                          r.SetUseStaticAllergenStmt(true);
                          CIngredientStatementInfo info = r.GetIngredientStatementInfo();
                          info.SetText(QStringLiteral("Enriched flour, sugar, eggs, butter, baking powder, salt"), 1);
                          r.SetIngredientStatementInfo(info);
                          r.GetAllergenStatementInfo().SetText(QStringLiteral("Contains wheat, eggs, milk"), 1);
                        })
                        .Build();
  auto option = CreateLabelOption(0, 1);
  option->SetDefaultNutrientLines();
  option->SetServingSizeText(QStringLiteral("1 muffin"), 1);
  option->SetServingsPerContainerText(QStringLiteral("6"), 1);
  display->recipe->SetLabelOption(std::move(option));
  auto layouts = std::make_unique<CLabelPageLayoutList>();
  layouts->CreateDefaultObjects(0);
  display->recipe->SetPageLayouts(std::move(layouts));
  CBaseFoodInterfaceFactory factory;
  ObjectKey key(0, 1, ObjLabelProxy);
  display->proxy.reset(dynamic_cast<CLabelProxy*>(factory.Alloc(ObjLabelProxy, key).release()));
  display->proxy->AddLabelItem(
      std::make_unique<CLabelItemProxy>(display->recipe->GetKey(), 1, ObjRecipe, display->recipe.get()));
  return display;
}

// The page of the label on a screen canvas, its objects rebuilt and its panel generated, as the
// label window first shows it.
struct ShownPage {
  std::unique_ptr<RecipeLabelDisplay> display = MakeDisplay();
  platform::PainterCanvas screen{QSize(828, 1068), 96};
  CLabelViewBaseReportHandler page;
  ShownPage() {
    if (!display) return;
    page.Initialize(screen, display.get(), LabelPageModeRecipe);
    page.RebuildObjects(screen);
    page.RefreshGeneratedObjects(screen, nullptr);
  }
};

void BM_LabelPagesDrawnAt100(benchmark::State& state) {
  ShownPage shown;
  if (!shown.display) {
    state.SkipWithError("the reference lists could not be loaded");
    return;
  }
  for (auto _ : state) {
    shown.page.DrawPage(shown.screen, nullptr);
    benchmark::DoNotOptimize(shown.screen.Image().constBits());
  }
  state.counters["pages/s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_LabelPagesDrawnAt100)->Unit(benchmark::kMillisecond);

void BM_LabelPagesPrintedAsPdf(benchmark::State& state) {
  ShownPage shown;
  if (!shown.display) {
    state.SkipWithError("the reference lists could not be loaded");
    return;
  }
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("Muffin.pdf"));
  QString error;
  for (auto _ : state) {
    if (!shown.page.PrintPageToPdf(path, error)) {
      state.SkipWithError("the PDF file could not be written");
      break;
    }
  }
  state.counters["pages/s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_LabelPagesPrintedAsPdf)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  // A home of the run's own, before anything reads the environment: nothing of the user's is
  // read or written (the program's per-user data folder among them).
  const testsupport::PrivateHome home;
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
