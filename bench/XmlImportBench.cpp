// The XML import of recipes: a file of recipes (1,000 unless told), each of two lines over two
// stored ingredients and with its label option, goes through the import run of the interchange
// engine into a fresh SQLite database, with the program's application connected as in the
// window program (its loaders make the new items). The table gives the time and the statements
// the database ran, each per imported recipe; with VARDOLIN_TEST_PG naming a server, the same on
// PostgreSQL.
//
//   bench_xmlimport [recipes]
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <cstdio>
#include <memory>

#include "BenchDatabase.h"
#include "app/VDPreferences.h"
#include "app/VardolinApp.h"
#include "database/Persist.h"
#include "database/StatementsRun.h"
#include "food/Ingredient.h"
#include "food/ItemFactory.h"
#include "food/Recipe.h"
#include "label/LabelTypes.h"
#include "person/PersonTypes.h"
#include "reference/RefPersist.h"
#include "reference/ReferenceLoaders.h"
#include "settings/PersistOwners.h"
#include "support/ItemBuilders.h"
#include "support/PrivateHome.h"
#include "xml/XMLDataNode.h"
#include "xml/XMLImportExport.h"

namespace {

constexpr int kFlourKey = 2000101;
constexpr int kSaltKey = 2000102;
constexpr int kTemplateKey = 2000201;
constexpr int kFirstRecipeKey = 2100000;
constexpr int kGram = 8;
constexpr int kHundredGrams = 5;

struct Result {
  const char* backend = "";
  int recipes = 0;
  int imported = 0;
  double seconds = 0.0;
  qint64 statements = 0;
};

bool Save(const daxLayer::ConnectionPtr& conn, CBaseFoodInterface& item) {
  QString error;
  if (item.SaveToDB(conn, error) == 0) return true;
  std::fprintf(stderr, "cannot save %s: %s\n", qPrintable(item.GetName(NameKindName)), qPrintable(error));
  return false;
}

// The element of a recipe of Flour and Salt, with the label option a new recipe of the program
// has, as the export writes it.
std::unique_ptr<CXMLDataNode> TemplateElement(CVardolinApp& app, const daxLayer::ConnectionPtr& conn) {
  auto recipe = RecipeBuilder(kTemplateKey)
                    .Name(QStringLiteral("Template"))
                    .Servings(2)
                    .Item(LoadStored<CIngredient>(conn, kFlourKey, ObjIngredient), 200, kGram)
                    .Item(LoadStored<CIngredient>(conn, kSaltKey, ObjIngredient), 2, kGram)
                    .Recalculated()
                    .Build();
  CXMLImportExport writer;
  QString error;
  if (!writer.AddItem(recipe.get(), conn, error)) {
    std::fprintf(stderr, "cannot write the template: %s\n", qPrintable(error));
    return nullptr;
  }
  auto element = std::make_unique<CXMLDataNode>(QString());
  element->CopyFrom(*writer.GetRootNode()->GetChildAt(0));
  return element;
}

Result Measure(int backend, int recipes) {
  Result r;
  r.backend = backend == 0 ? "SQLite" : "PostgreSQL";
  r.recipes = recipes;
  const daxLayer::ConnectionPtr setup = bench::FreshDatabase(backend, QStringLiteral("vardolin_bench_xmlimport"));
  if (!setup) return r;
  CVardolinApp app;
  app.SetPreferences(std::make_unique<CVDPreferences>());
  if (!app.ConnectWithConnectionString(setup->Settings().ToText(), false)) {
    std::fprintf(stderr, "the application does not connect\n");
    return r;
  }
  const daxLayer::ConnectionPtr conn = daxLayer::OpenConnection(setup->Settings());
  // The lists the program's start-up loads before any item is made.
  QString error;
  if (!LoadMeasureInfoList(conn, error) || !LoadNutrientInfoList(conn, error) || !LoadProductList(conn, error) ||
      !LoadSupplierList(conn, error) || !kvb::LoadYieldInfoList(conn, error)) {
    std::fprintf(stderr, "reference lists: %s\n", qPrintable(error));
    return r;
  }
  // Each with the 100 g measure a new ingredient of the program holds: an item without a measure
  // of its base yield does not load, and a line of it would be refused.
  auto flour = IngredientBuilder(kFlourKey)
                   .Name(QStringLiteral("Flour"))
                   .Basis(100)
                   .Nutrient(0, 364)
                   .Measure(1, kHundredGrams, 100)
                   .Build();
  auto salt = IngredientBuilder(kSaltKey)
                  .Name(QStringLiteral("Salt"))
                  .Basis(100)
                  .Nutrient(0, 0)
                  .Measure(1, kHundredGrams, 100)
                  .Build();
  if (!Save(conn, *flour) || !Save(conn, *salt)) return r;
  std::unique_ptr<CXMLDataNode> element = TemplateElement(app, conn);
  if (!element) return r;

  CXMLImportExport engine;
  for (int i = 0; i < recipes; ++i) {
    CXMLDataNode* copy = engine.GetRootNode()->AddChild(element->GetName());
    copy->CopyFrom(*element);
    copy->SetAttribute(QStringLiteral("description"), QStringLiteral("Bench recipe %1").arg(i));
    copy->SetAttribute(QStringLiteral("primaryKey"), kFirstRecipeKey + i);
    copy->SetAttribute(QStringLiteral("nutrientRefNum"), kFirstRecipeKey + i);
  }
  const qint64 before = daxLayer::StatementsRun();
  QElapsedTimer timer;
  timer.start();
  engine.Import(ImportSkip, conn, nullptr);
  r.seconds = static_cast<double>(timer.nsecsElapsed()) / 1e9;
  r.statements = daxLayer::StatementsRun() - before;
  r.imported = engine.GetCounts().Imported;
  if (!engine.GetLogLines().isEmpty())
    std::fprintf(stderr, "%s: %s\n", r.backend, qPrintable(engine.GetLogLines().first()));
  return r;
}

}  // namespace

int main(int argc, char** argv) {
  // A home of the run's own, before anything reads the environment: nothing of the user's is
  // read or written (the program's per-user data folder among them).
  const testsupport::PrivateHome home;
  QCoreApplication qapp(argc, argv);
  // What the program's start-up registers before it connects.
  CPersist::RegisterPersistProcedures();
  refpersist::RegisterReferenceProcedures();
  CPersist::RegisterOwnerProcedures();
  RegisterPersonObjectTypes();
  RegisterLabelObjectTypes();
  const int recipes = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 1000;
  std::printf("%-11s %8s %9s %10s %14s %16s\n", "backend", "recipes", "imported", "time (s)", "ms per recipe",
              "statements/recipe");
  for (int backend : {0, 1}) {
    if (backend == 1 && qEnvironmentVariableIsEmpty("VARDOLIN_TEST_PG")) continue;
    const Result r = Measure(backend, recipes);
    const double per = r.imported > 0 ? 1.0 / r.imported : 0.0;
    std::printf("%-11s %8d %9d %10.2f %14.2f %16.1f\n", r.backend, r.recipes, r.imported, r.seconds,
                r.seconds * 1000.0 * per, static_cast<double>(r.statements) * per);
  }
  return 0;
}
