// No run that replaces an item leaves another item's line pointing at a yield or measure that is
// gone, whichever import replaces it, on both backends: a replacement that lacks a yield or a
// measure another item's line uses (or that would not keep the item's key) is refused with a line
// for each such use and one that says an Update keeps the item's yields and measures; the lines
// count what they counted. A replacement that keeps them is stored, and the lines count it.
// The callers that delete an item to store another in its place are found in the sources; each
// has a row here.
#include <QDirIterator>
#include <functional>
#include <map>
#include <set>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "DelimitedImportRun.h"
#include "ServedAmountsDbFixture.h"
#include "app/CommandLine.h"
#include "importexport/ImportOperations.h"
#include "importexport/VardolinDoc.h"
#include "support/TestPaths.h"
#include "xml/ImportTextRecipe.h"
#include "xml/XMLDataDocument.h"
#include "xml/XMLDataNode.h"
#include "xml/XMLImportExport.h"

using namespace analysistest;

namespace replacedlines {

namespace {

constexpr int kEach = 18;
constexpr int kIngredientCreate = 1;
constexpr int kRecipeCreate = 3;
constexpr int kOnionKey = 2600101;
constexpr int kSauceKey = 2600102;

// Every file of src/ that deletes an ingredient or a recipe, and what keeps the lines that use it.
struct Caller {
  const char* file;
  // The check called before the deleted item is gone for good, and the files that call it
  // ("file:check", separated by ";").
  const char* guards;
  const char* rows;  // where its rows are
};
constexpr Caller kCallers[] = {
    {"src/importexport/ImportOperations.cpp",
     "src/importexport/ImportIngredientOperations.cpp:KeepsLinesUsing;"
     "src/importexport/ImportRecipeOperations.cpp:KeepsLinesUsing;"
     "src/importexport/ImportRecipeOperations.cpp:LinesTheReplacementDrops",
     "delimited Ingredient and Recipe Create: EveryImportThatReplacesAnItemKeepsTheLinesThatUseIt"},
    {"src/xml/XMLImport.cpp", "src/xml/XMLImport.cpp:LinesTheReplacementDrops",
     "the XML import's replace: EveryImportThatReplacesAnItemKeepsTheLinesThatUseIt"},
    {"src/xml/ImportTextRecipe.cpp", "src/xml/ImportTextRecipe.cpp:LinesTheReplacementDrops",
     "the text recipe import: EveryImportThatReplacesAnItemKeepsTheLinesThatUseIt"},
    {"src/app/DocumentDeletion.cpp", "src/app/DocumentDeletion.cpp:CheckUsedBy",
     "the user's Delete, which refuses an item other items use (tests/app, the deletion tests)"},
};

}  // namespace

TEST(replaced_item_lines, EveryCallerThatDeletesAnItemHasARowAndItsCheck) {
  const QString root = testsupport::SourcePath(QStringLiteral("src"));
  const QRegularExpression deletes(QStringLiteral(R"(CPersist::Delete(Recipe|Ingredient)\s*\()"));
  std::map<QString, QString> found;
  QDirIterator files(root, {QStringLiteral("*.cpp")}, QDir::Files, QDirIterator::Subdirectories);
  while (files.hasNext()) {
    const QString path = files.next();
    const QString relative = QStringLiteral("src/") + QDir(root).relativeFilePath(path);
    if (relative.startsWith(QLatin1String("src/database/"))) continue;  // the deletes themselves
    const QString code = testsupport::CodeOfFile(path);
    if (deletes.match(code).hasMatch()) found[relative] = code;
  }
  std::set<QString> rows;
  for (const Caller& caller : kCallers) rows.insert(QLatin1String(caller.file));
  for (const auto& [file, code] : found) {
    EXPECT_TRUE(rows.count(file)) << file.toStdString()
                                  << " deletes an item and has no row: say what keeps the lines that use it";
  }
  for (const Caller& caller : kCallers) {
    EXPECT_TRUE(found.count(QLatin1String(caller.file))) << caller.file << " is in the table but deletes no item";
    for (const QString& guard : QString::fromLatin1(caller.guards).split(QLatin1Char(';'))) {
      const QString file = guard.section(QLatin1Char(':'), 0, 0);
      const QString check = guard.section(QLatin1Char(':'), 1);
      const QString code = testsupport::CodeOfFile(testsupport::SourcePath(file));
      EXPECT_TRUE(code.contains(check + QLatin1Char('(')))
          << file.toStdString() << " does not call " << check.toStdString();
    }
  }
}

namespace {

class replaced_item_lines_db : public servedtest::ServedAmountsDbTest {
 protected:
  void SetUp() override {
    ServedAmountsDbTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    ASSERT_TRUE(dir.isValid());
    host.CommandLineRun = true;
    StoreMeasureInfo(CMeasureInfo(kEach, 3, 1.0, QStringLiteral("Each"), QStringLiteral("ea")));
    // N Onion: an Each of 50 g, and a yield 3 cooked to 80 %. N Salad uses 1 Each of it and
    // 100 g of it at yield 3.
    std::unique_ptr<CIngredient> onion = Onion(true);
    Save(*onion);
    auto cooked = Onion(true);
    cooked->SetYieldKey(3);
    auto salad = RecipeBuilder()
                     .Name(QStringLiteral("N Salad"))
                     .UserCode(QStringLiteral("N-SALAD"))
                     .Servings(1)
                     .Item(Onion(true), 1, kEach)
                     .Item(std::move(cooked), 100, kGram)
                     .Build();
    Save(*salad);
    saladKey = salad->GetKey();
    // N Sauce: 2 servings at yield 1 and at a yield 3 cooked to 80 %. N Bowl uses a serving of
    // it at yield 3.
    std::unique_ptr<CRecipe> sauce = Sauce(true);
    Save(*sauce);
    std::unique_ptr<CRecipe> atThree = Sauce(true);
    atThree->SetYieldKey(3);
    auto bowl = RecipeBuilder()
                    .Name(QStringLiteral("N Bowl"))
                    .UserCode(QStringLiteral("N-BOWL"))
                    .Servings(1)
                    .Item(std::move(atThree), 1, kServing)
                    .Build();
    Save(*bowl);
    bowlKey = bowl->GetKey();
  }

  std::unique_ptr<CIngredient> Onion(bool whole) {
    IngredientBuilder onion(onionKey);
    onion.Name(QStringLiteral("N Onion"))
        .UserCode(QStringLiteral("N-ONION"))
        .Basis(100)
        .Measure(1, kGram, 1)
        .Nutrient(kCalories, 40);
    if (whole) onion.Measure(1, kEach, 50).Measure(1, kGram, 1, 3).CookedYield(3, 80, 0);
    return onion.Build();
  }
  std::unique_ptr<CRecipe> Sauce(bool whole) {
    RecipeBuilder sauce(sauceKey);
    sauce.Name(QStringLiteral("N Sauce")).UserCode(QStringLiteral("N-SAUCE")).Servings(2);
    if (whole) sauce.Measure(2, kServing, -1, 3).CookedYield(3, 80, 0);
    return sauce.Item(Onion(true), 100, kGram).Recalculated().Build();
  }

  double Calories(int key) {
    std::unique_ptr<CRecipe> recipe = LoadAt<CRecipe>(ObjectKey(key, 1, ObjRecipe));
    if (!recipe) return -1;
    CNutrientFormatOption whole(1, kWholeItem, CNutrientFormatOption::kApplyBoth,
                                CNutrientFormatOption::kStoredElseComputed);
    return recipe->GetNutrientValue(kCalories, whole);
  }

  // A delimited import unattended: whether it failed, and its log.
  std::pair<bool, QString> Delimited(int operation, const char* fields, const QByteArray& rows) {
    return analysistest::RunDelimitedImport(dir.path(), operation, fields, rows);
  }

  // The item written to an XML file and imported over the stored one: whether it was imported,
  // and the import's log.
  std::pair<bool, QString> Xml(CBaseFoodInterface& item) {
    CXMLImportExport exporter;
    QString error;
    EXPECT_TRUE(exporter.AddItem(&item, conn, error)) << error.toStdString();
    const QByteArray file = CXMLDataDocument::GetXML(*exporter.GetRootNode());
    CXMLImportExport importer;
    const QString path =
        item.GetObjectType() == ObjRecipe ? QStringLiteral("//recipe") : QStringLiteral("//ingredient");
    EXPECT_TRUE(CXMLDataDocument().LoadBytes(file, importer.GetRootNode(), {path}, error)) << error.toStdString();
    importer.Import(ImportReplace, conn, nullptr);
    return {importer.GetCounts().Imported == 1, importer.GetLogLines().join(QLatin1Char('\n'))};
  }

  // A text recipe file of the sauce (100 g of the onion, 2 servings) imported over the stored one.
  std::pair<bool, QString> TextRecipe() {
    const QString path = dir.filePath(QStringLiteral("recipes.txt"));
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(
        "Recipe name,User code,Item name,Item user code,Item TARQ code,Is Recipe,Quantity,Measure,Serving size\n"
        "N Sauce,N-SAUCE,N Onion,N-ONION,,F,100,8,2\n");
    file.close();
    CImportTextRecipe importer;
    importer.SetConnection(conn);
    EXPECT_TRUE(importer.ImportFile(path, ImportReplace, true));
    return {importer.GetCounts().Imported == 1, importer.GetLogLines().join(QLatin1Char('\n'))};
  }

  QTemporaryDir dir;
  const int onionKey = kOnionKey;
  const int sauceKey = kSauceKey;
  int saladKey = -1;
  int bowlKey = -1;
};

}  // namespace

// Each import that replaces an item, against the onion (an Each and a yield 3 that the salad's
// lines use) and the sauce (a yield 3 that the bowl's line uses), each replaced by an item
// without them: refused with a line per use and the line that says an Update keeps them; the
// salad and the bowl count what they counted. The XML import of the item as stored keeps both
// and is stored.
TEST_P(replaced_item_lines_db, EveryImportThatReplacesAnItemKeepsTheLinesThatUseIt) {
  const double salad = Calories(saladKey);
  const double bowl = Calories(bowlKey);
  ASSERT_GT(salad, 0);
  ASSERT_GT(bowl, 0);
  const QString updateKeeps = QStringLiteral("An Update keeps the item's yields and measures");
  const struct {
    const char* name;
    std::function<std::pair<bool, QString>()> run;
    bool stored;  // the replacement was stored (else refused)
    std::vector<const char*> said;
  } cases[] = {
      {"a delimited Ingredient Create of the onion",
       [&] {
         const auto [failed, log] = Delimited(kIngredientCreate, "10000,10003,0", "\"N Onion\",\"N-ONION\",40\n");
         return std::pair<bool, QString>{!failed, log};
       },
       false,
       {"Error: N Salad uses N Onion at the yield 3", "by the measure \"Each\", which the file's ingredient does not "
                                                       "have."}},
      {"a delimited Recipe Create of the sauce",
       [&] {
         const auto [failed, log] = Delimited(kRecipeCreate, "10000,10003,11000,11001,12006,12002,12003",
                                              "\"N Sauce\",\"N-SAUCE\",2,\"Serving\",\"N-ONION\",100,\"g\"\n");
         return std::pair<bool, QString>{!failed, log};
       },
       false,
       {"Error: N Bowl uses N Sauce at the yield 3"}},
      {"the XML import of the onion without them", [&] { return Xml(*Onion(false)); }, false,
       {"Error: N Salad uses N Onion at the yield 3", "by the measure \"Each\", which the file's item does not have."}},
      {"the XML import of the sauce without them", [&] { return Xml(*Sauce(false)); }, false,
       {"Error: N Bowl uses N Sauce at the yield 3"}},
      {"the text recipe import of the sauce", [&] { return TextRecipe(); }, false,
       {"Error: N Bowl uses N Sauce, and the file's recipe would be stored under a key of its own"}},
      {"the XML import of the onion as stored",
       [&] {
         std::unique_ptr<CIngredient> stored = LoadAt<CIngredient>(ObjectKey(onionKey, 1, ObjIngredient));
         return Xml(*stored);
       },
       true,
       {}},
      {"the XML import of the sauce as stored",
       [&] {
         std::unique_ptr<CRecipe> stored = LoadAt<CRecipe>(ObjectKey(sauceKey, 1, ObjRecipe));
         return Xml(*stored);
       },
       true,
       {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto [stored, log] = c.run();
    EXPECT_EQ(stored, c.stored) << log.toStdString();
    for (const char* said : c.said) EXPECT_TRUE(log.contains(QLatin1String(said))) << log.toStdString();
    if (!c.stored) {
      EXPECT_TRUE(log.contains(updateKeeps)) << log.toStdString();
    }
    EXPECT_NEAR(Calories(saladKey), salad, 1e-9);
    EXPECT_NEAR(Calories(bowlKey), bowl, 1e-9);
  }
}

VARDOLIN_DB_TEST_SUITE(replaced_item_lines_db);

}  // namespace replacedlines
