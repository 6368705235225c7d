// A recipe's own values (a value of its nutrient that an import states for it) count wherever it
// is stored, read or eaten, on both backends:
// - through every import that states them: a delimited Recipe Create, a Recipe Update that
//   replaces its items and one of its values alone, which give them per 100 g of the recipe as
//   served and store them so, whatever one serving weighs (a serving by weight, one of 100 g, a
//   count of what every row's item weighs); an XML import, which keeps them as stored;
// - one serving holds them for its weight: 10 mg of sodium and 120 kcal per 100 g are 25 mg and
//   300 kcal in a serving of 250 g, 5 mg and 60 kcal in one of 50 g;
// - for a recipe whose items weigh something, and for one of 0 g items, whose serving weighs
//   what it states (by count it weighs nothing, and holds nothing);
// - eaten by a person: the spreadsheet and single nutrient additional reports list it as one row
//   of its own values, as the window shows it, and their rows add up to the day.
// A text recipe file states no values of a recipe: it has no column for them.
#include <QFile>
#include <QTemporaryDir>

#include "DelimitedImportRun.h"
#include "ServedAmountsDbFixture.h"
#include "app/CommandLine.h"
#include "database/PersistDelete.h"
#include "importexport/ExportFormatOptions.h"
#include "importexport/ExportWriters.h"
#include "importexport/VardolinDoc.h"
#include "report/analysis/RecipeSpreadsheetReportHandler.h"
#include "xml/XMLDataDocument.h"
#include "xml/XMLDataNode.h"
#include "xml/XMLImportExport.h"

using namespace analysistest;

namespace ownvaluestest {

namespace {

using servedtest::CellNumber;
using servedtest::ServedAmountsDbTest;

// The import operations of a settings document.
constexpr int kRecipeUpdate = 2;
constexpr int kRecipeCreate = 3;

// The recipe's own values as every import leaves them (per 100 g, as the file gives them), and
// one serving of it, by hand.
struct ImportCase {
  const char* name;
  int operation;
  const char* fields;
  // The rows of the file (comma separated, texts in double quotes); {code} stands for the
  // recipe's user code. Every row states 10 mg of sodium and 120 kcal per 100 g.
  const char* rows;
  // One serving's weight, sodium and energy.
  double servingGrams, servingSodium, servingCalories;
};

constexpr const char* kCreateFields = "10000,10003,11000,11001,60,0,12006,12002,12003";
constexpr const char* kUpdateItemsFields = "10003,11000,11001,60,0,12006,12002,12003";
constexpr const char* kUpdateValueFields = "10003,60,0";

class recipe_own_values_db : public ServedAmountsDbTest {
 protected:
  void SetUp() override {
    ServedAmountsDbTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    ASSERT_TRUE(dir.isValid());
    host.CommandLineRun = true;
    // The items of the files: 400 mg of sodium per 100 g.
    for (const char* code : {"RI1", "RI2"}) {
      auto food = IngredientBuilder()
                      .Name(QLatin1String(code))
                      .UserCode(QLatin1String(code))
                      .Basis(100)
                      .Measure(1, kGram, 1)
                      .Nutrient(kCalories, 100)
                      .Nutrient(kSodium, 400)
                      .Build();
      Save(*food);
    }
  }

  // Runs a delimited import of the rows unattended, which says no error; the run's log.
  QString RunImport(int operation, const char* fields, const QByteArray& rows) {
    const auto [failed, log] = analysistest::RunDelimitedImport(dir.path(), operation, fields, rows);
    EXPECT_FALSE(failed) << log.toStdString();
    return log;
  }

  // The key of the recipe of the user code.
  int KeyOf(const QString& code) {
    auto rs = daxLayer::QueryRecordset(
        conn, QStringLiteral("SELECT PrimaryKey FROM BaseFoodUserCode WHERE UserCode = ?"), {code});
    return rs && !rs->IsEOF() ? rs->Value(0).toInt() : -1;
  }
  // The recipe's stored value of the nutrient, as its nutrient list has it (-1 none).
  double Stored(int key, int nutrientKey) {
    std::unique_ptr<CRecipe> recipe = LoadAt<CRecipe>(ObjectKey(key, 1, ObjRecipe));
    return recipe ? recipe->GetStoredValue(nutrientKey) : -2.0;
  }

  // The stored recipe written to an XML file, deleted and read back by the import.
  std::unique_ptr<CRecipe> ThroughXmlFile(int key) {
    std::unique_ptr<CRecipe> stored = LoadAt<CRecipe>(ObjectKey(key, 1, ObjRecipe));
    if (!stored) return nullptr;
    CXMLImportExport exporter;
    QString error;
    EXPECT_TRUE(exporter.AddItem(stored.get(), conn, error)) << error.toStdString();
    const QByteArray file = CXMLDataDocument::GetXML(*exporter.GetRootNode());
    EXPECT_EQ(CPersist::DeleteRecipe(conn, key, error), 0) << error.toStdString();
    CXMLImportExport importer;
    EXPECT_TRUE(CXMLDataDocument().LoadBytes(file, importer.GetRootNode(), {QStringLiteral("//recipe")}, error))
        << error.toStdString();
    EXPECT_TRUE(importer.Import(ImportReplace, conn, nullptr));
    EXPECT_EQ(importer.GetCounts().Imported, 1);
    EXPECT_TRUE(importer.GetLogLines().isEmpty()) << importer.GetLogLines().join(QLatin1Char('\n')).toStdString();
    return LoadAt<CRecipe>(ObjectKey(key, 1, ObjRecipe));
  }

  // A person eats one serving of the stored recipe at lunch and 150 g of RI2 at dinner. The
  // spreadsheet additional report lists the recipe as one row of its own values (its components
  // do not hold them), as the window shows it, and its rows add up to the day; the single
  // nutrient report's window and additional report list it as one row too, and agree.
  void ExpectEatenAsOneRowOfItsOwnValues(int key) {
    std::unique_ptr<CRecipe> recipe = LoadAt<CRecipe>(ObjectKey(key, 1, ObjRecipe));
    ASSERT_NE(recipe, nullptr);
    const QString name = recipe->GetName();
    CNutrientFormatOption serving(1.0, kServing, CNutrientFormatOption::kApplyBoth,
                                  CNutrientFormatOption::kStoredElseComputed);
    const double grams = recipe->GetWeight(serving);
    const double sodium = recipe->GetNutrientValue(kSodium, serving);
    std::unique_ptr<CBaseFoodInterface> food = std::move(recipe);
    std::unique_ptr<CFoodlistItem> lunch =
        testsupport::MealFood(std::move(food), 1, kServing, testsupport::mealtype::Lunch, 2100001);
    lunch->ScaleToAmount(CQuantityMeasure(1, kServing));
    auto second =
        IngredientBuilder().Name(QStringLiteral("RI2")).Basis(100).Measure(1, kGram, 1).Nutrient(kSodium, 400);
    CPersonDoc day(testsupport::PersonBuilder()
                       .Names(QStringLiteral("Ann"), QStringLiteral("Lee"))
                       .Profile(testsupport::MakeProfile(30, 1, 60, 165))
                       .Day(2100001, QStringLiteral("Day 1"), testsupport::Utc(2011, 5, 14))
                       .Food(std::move(lunch))
                       .Food(testsupport::MealFood(second.Build(), 150, kGram, testsupport::mealtype::Dinner, 2100001))
                       .Build());
    ASSERT_NE(day.GetPerson(), nullptr);
    const std::vector<QStringList> lines =
        AdditionalReportLines(*day.GetPerson(), kSpreadsheetData, {kSodium, kWeight});
    const auto named = [&name](const QStringList& line) { return line.value(0) == name; };
    ASSERT_EQ(lines.size(), 2u);
    const auto row = std::find_if(lines.begin(), lines.end(), named);
    ASSERT_NE(row, lines.end());
    EXPECT_NEAR(CellNumber(row->value(3)), sodium, 0.006);
    EXPECT_NEAR(CellNumber(row->value(4)), grams, 0.006);
    EXPECT_NEAR(CellNumber(lines[0].value(3)) + CellNumber(lines[1].value(3)), sodium + 600.0, 0.012);
    EXPECT_NEAR(CellNumber(lines[0].value(4)) + CellNumber(lines[1].value(4)), grams + 150.0, 0.012);
    const std::vector<QStringList> listed = SingleNutrientLines(*day.GetPerson(), kSodium);
    ASSERT_EQ(listed.size(), 2u);
    const auto own = std::find_if(listed.begin(), listed.end(), named);
    ASSERT_NE(own, listed.end());
    EXPECT_NEAR(CellNumber(own->value(1)), sodium, 0.006);
    ExpectSingleNutrientReportAgrees(day, kSodium);
  }

  QTemporaryDir dir;
};

// One serving of the recipe weighs and holds what the case says.
void ExpectOneServing(CRecipe& recipe, const ImportCase& c) {
  CNutrientFormatOption serving(1.0, kServing, CNutrientFormatOption::kApplyBoth,
                                CNutrientFormatOption::kStoredElseComputed);
  EXPECT_NEAR(recipe.GetWeight(serving), c.servingGrams, 1e-9);
  EXPECT_NEAR(recipe.GetNutrientValue(kSodium, serving), c.servingSodium, 1e-9);
  EXPECT_TRUE(serving.IsStoredValue());
  EXPECT_NEAR(recipe.GetNutrientValue(kCalories, serving), c.servingCalories, 1e-9);
}

}  // namespace

// The delimited imports store the file's values per 100 g as they are, whatever one serving of
// the recipe weighs and whatever row states them: one serving holds them for its weight, on
// Create and Update alike.
TEST_P(recipe_own_values_db, TheImportsStoreARecipesOwnValuesPer100gAsTheFileGivesThem) {
  const ImportCase cases[] = {
      {"by weight, 250 g", kRecipeCreate, kCreateFields,
       "\"Scaled\",\"{code}\",250,\"g\",10,120,\"RI1\",50,\"g\"\n", 250, 25, 300},
      {"a serving of 50 g", kRecipeCreate, kCreateFields,
       "\"Fifty\",\"{code}\",50,\"g\",10,120,\"RI1\",250,\"g\"\n", 50, 5, 60},
      {"a serving of 100 g", kRecipeCreate, kCreateFields,
       "\"Hundred\",\"{code}\",100,\"g\",10,120,\"RI1\",50,\"g\"\n", 100, 10, 120},
      // 4 servings of 200 g: 50 g, what every row's item weighs.
      {"by count, of every row's item", kRecipeCreate, kCreateFields,
       "\"Counted\",\"{code}\",4,\"svg\",10,120,\"RI1\",50,\"g\"\n"
       "\"Counted\",\"{code}\",4,\"svg\",10,120,\"RI2\",150,\"g\"\n",
       50, 5, 60},
      {"of 0 g items, by weight", kRecipeCreate, kCreateFields,
       "\"Zero\",\"{code}\",250,\"g\",10,120,\"RI1\",0,\"g\"\n", 250, 25, 300},
      {"of 0 g items, a serving of 100 g", kRecipeCreate, kCreateFields,
       "\"Zero\",\"{code}\",100,\"g\",10,120,\"RI1\",0,\"g\"\n", 100, 10, 120},
      // A count of servings of nothing weighs nothing: the values are kept all the same.
      {"of 0 g items, by count", kRecipeCreate, kCreateFields,
       "\"Zero\",\"{code}\",4,\"svg\",10,120,\"RI1\",0,\"g\"\n", 0, 0, 0},
      // The recipe is stored (RI2, 100 g) before these: its items replaced, or its values alone.
      {"update, its items replaced", kRecipeUpdate, kUpdateItemsFields,
       "\"{code}\",250,\"g\",10,120,\"RI1\",50,\"g\"\n", 250, 25, 300},
      {"update, by count", kRecipeUpdate, kUpdateItemsFields,
       "\"{code}\",4,\"svg\",10,120,\"RI1\",200,\"g\"\n", 50, 5, 60},
      {"update, of 0 g items", kRecipeUpdate, kUpdateItemsFields,
       "\"{code}\",250,\"g\",10,120,\"RI1\",0,\"g\"\n", 250, 25, 300},
      {"update of the values alone", kRecipeUpdate, kUpdateValueFields, "\"{code}\",10,120\n", 250, 25, 300},
  };
  int made = 0;
  for (const ImportCase& c : cases) {
    SCOPED_TRACE(c.name);
    const QString code = QStringLiteral("OWN%1").arg(++made);
    if (c.operation == kRecipeUpdate) {
      const QString created =
          RunImport(kRecipeCreate, kCreateFields,
                    QStringLiteral("\"Updated\",\"%1\",250,\"g\",,,\"RI2\",100,\"g\"\n").arg(code).toUtf8());
      ASSERT_EQ(created, QString());
      ASSERT_EQ(Stored(KeyOf(code), kSodium), -1.0);
    }
    const QString log =
        RunImport(c.operation, c.fields, QString::fromLatin1(c.rows).replace(QLatin1String("{code}"), code).toUtf8());
    EXPECT_EQ(log, QString());
    const int key = KeyOf(code);
    ASSERT_GT(key, 0) << log.toStdString();
    std::unique_ptr<CRecipe> recipe = LoadAt<CRecipe>(ObjectKey(key, 1, ObjRecipe));
    ASSERT_NE(recipe, nullptr);
    EXPECT_DOUBLE_EQ(recipe->GetStoredValue(kSodium), 10.0);
    EXPECT_DOUBLE_EQ(recipe->GetStoredValue(kCalories), 120.0);
    ExpectOneServing(*recipe, c);

    // The XML interchange keeps the values as stored, also of a recipe of 0 g items (whose lines
    // the import saves before their foods are loaded).
    std::unique_ptr<CRecipe> imported = ThroughXmlFile(key);
    ASSERT_NE(imported, nullptr);
    EXPECT_DOUBLE_EQ(imported->GetStoredValue(kSodium), 10.0);
    ExpectOneServing(*imported, c);
    ExpectEatenAsOneRowOfItsOwnValues(key);
  }
}

// One answer each: a recipe of its own values (200 kcal per 100 g) whose items weigh nothing
// holds one serving of 50 g and 100 kcal in its Per Serving, its spreadsheet's Total and its
// single nutrient report's Total; a recipe of nothing that states a serving of 50 g writes that
// serving as its Serving Size, as its Recipe page shows it, though it weighs 0 in every amount.
TEST_P(recipe_own_values_db, ARecipeOfItsOwnValuesAndARecipeOfNothingGiveOneAnswerEach) {
  const auto made = [](bool ownValues) {
    RecipeBuilder recipe;
    recipe.Name(ownValues ? QStringLiteral("Broth") : QStringLiteral("Nothing"))
        .ServingWeight(50)
        .Item(Food("Salt", 0, 0, 0, 38000), 0, kGram);
    if (ownValues) recipe.Nutrient(kCalories, 200);
    return recipe.Build();
  };
  CRecipeDoc broth(made(true));
  CNutrientFormatOption serving(1.0, kServing, CNutrientFormatOption::kApplyBoth,
                                CNutrientFormatOption::kStoredElseComputed);
  EXPECT_DOUBLE_EQ(broth.GetRecipe()->GetWeight(serving), 50.0);
  EXPECT_DOUBLE_EQ(broth.GetRecipe()->GetNutrientValue(kCalories, serving), 100.0);
  View({kCalories, kWeight});
  CRecipeSpreadsheetReportHandler sheet(false);
  reportframework::ReportGrid grid;
  Refresh(sheet, grid, broth);
  const reportframework::ReportRecord* total = servedtest::TotalRecord(grid.GetModel());
  ASSERT_NE(total, nullptr);
  EXPECT_EQ(total->GetItem(3)->GetCaption(), QStringLiteral("100.00"));
  EXPECT_EQ(total->GetItem(4)->GetCaption(), QStringLiteral("50.00"));
  CRecipeSingleNutrientReportHandler single;
  reportframework::ReportGrid singleGrid;
  single.AttachReportControl(&singleGrid, &broth);
  single.FillForNutrient(singleGrid, kCalories, IReportHandler::kRebuildColumns);
  const reportframework::ReportRecord* singleTotal = servedtest::TotalRecord(singleGrid.GetModel());
  ASSERT_NE(singleTotal, nullptr);
  EXPECT_EQ(singleTotal->GetItem(3)->GetCaption(), QStringLiteral("100.00"));
  // By weight too: its 50 g are its own, of which its lines hold nothing; one row of them, the
  // whole, as for its values, and its additional report lists that row.
  for (const int key : {kCalories, kWeight}) {
    SCOPED_TRACE(key);
    CRecipeSingleNutrientReportHandler byKey;
    reportframework::ReportGrid keyGrid;
    FillAddingUp(byKey, keyGrid, broth, key);
    const std::vector<QStringList> rows = servedtest::SingleNutrientRows(keyGrid.GetModel(), true);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].value(0), QStringLiteral("Broth"));
    EXPECT_EQ(rows[0].value(1), key == kWeight ? QStringLiteral("50.00") : QStringLiteral("100.00"));
    EXPECT_EQ(rows[0].value(2), QStringLiteral("100.00%"));
    ExpectSingleNutrientReportAgrees(broth, key);
  }

  std::unique_ptr<CRecipe> nothing = made(false);
  EXPECT_DOUBLE_EQ(nothing->GetWeight(serving), 0.0);
  CLongVector keys;
  keys.Add(11000);
  const auto options = CreateExportFormatOptions(QLatin1Char('\t'), QChar(), false, 2, QStringLiteral("--"), &keys);
  CExportRecipeAnalysisToASCII exporter(nothing.get(), nullptr, options.get());
  QString size;
  CVDFieldInfo info;
  exporter.FieldText(11000, size, info);
  EXPECT_EQ(size, QStringLiteral("50.00"));
}

VARDOLIN_DB_TEST_SUITE(recipe_own_values_db);

}  // namespace ownvaluestest
