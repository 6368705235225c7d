// A line of a recipe file names its food one way or another (primary key, maker's code, user
// code, name), and whichever way it takes, the import makes the same line of it: the food, the
// yield the file gives and the amount. A yield the food does not have is refused with a line, and
// the run with it. On both backends, by Recipe Create, by Recipe Update and by the program's own
// Recipe Ingredients export imported again.
#include <gtest/gtest.h>

#include <QFile>

#include "ExportTestSupport.h"
#include "food/NutrientFormatOption.h"
#include "food/Recipe.h"
#include "importexport/ImportOperations.h"
#include "reference/ReferenceLoaders.h"
#include "reference/ReferenceLookups.h"
#include "support/ItemBuilders.h"
#include "util/NumberText.h"

namespace linenaming {

namespace {

constexpr int kCalories = 0;
constexpr int kSodium = 60;
constexpr int kSauceKey = 1500;
constexpr int kSauceCode = 91500;
constexpr int kServing = CQuantityMeasure::kServingKey;

// The ways a row names the sauce: its field and its text there.
struct Naming {
  const char* name;
  int field;
  const char* text;
};
constexpr Naming kNamings[] = {
    {"primary key", 12001, "1500"},
    {"maker's code", 12005, "91500"},
    {"user code", 12006, "RY-SAUCE"},
    {"name", 12000, "RY Sauce"},
};

// The line's yield, and one serving of the bowl (150 g of the sauce) by hand: 134 kcal and 37.5
// mg of sodium per 100 g; yield 3 cooks to 125 %, so 150 g of it weigh 187.5 g of the sauce's
// values. Yield 2 is a yield of the reference list that the sauce does not have.
struct Yield {
  int key;
  double calories;
  double sodium;
  bool refused;
};
constexpr Yield kYields[] = {{1, 201.0, 56.25, false}, {3, 251.25, 70.3125, false}, {2, 0.0, 0.0, true}};

enum class Route { Create, Update, ExportedAgain };
constexpr std::pair<Route, const char*> kRoutes[] = {
    {Route::Create, "Recipe Create"}, {Route::Update, "Recipe Update"}, {Route::ExportedAgain, "its own export again"}};

class recipe_line_naming : public ExportDbTest {
 protected:
  void SetUp() override {
    ExportDbTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    CPersist::RegisterPersistProcedures();
    QString error;
    ASSERT_TRUE(LoadYieldInfoList(conn, error)) << error.toStdString();
    host.host.Connection = conn;
    host.host.CommandLineRun = true;
    auto sauce = IngredientBuilder(kSauceKey)
                     .Name(QStringLiteral("RY Sauce"))
                     .TarqCode(kSauceCode)
                     .UserCode(QStringLiteral("RY-SAUCE"))
                     .Basis(100)
                     .Nutrient(kCalories, 134)
                     .Nutrient(kSodium, 37.5)
                     .Measure(1, kGram, 1)
                     .Measure(1, kGram, 1, 3)
                     .CookedYield(3, 125, 0)
                     .With([](CIngredient& item) { item.SetImported(true); })
                     .Build();
    ASSERT_EQ(sauce->SaveToDB(conn, error), 0) << error.toStdString();
  }

  // Runs an import of the operation and fields (comma, double quote, no heading row) on the file.
  void Import(int operation, const QList<int>& fields, const QString& file) {
    CVardolinDoc doc;
    doc.SetOperation(operation);
    CLongVector keys;
    for (const int key : fields) keys.Add(key);
    doc.SetSelectedFields(keys);
    doc.SetFieldSeparator(1);
    doc.SetTextDelimiter(6);
    doc.SetMatchAction(MatchAlwaysReplace);
    CVDCommandLine commandLine;
    commandLine.ImportExportFile = file;
    commandLine.ErrorLogFile = LogPath();
    QFile::remove(LogPath());
    doc.RunImportExport(&commandLine);
    failed = doc.GetErrorLog().HasErrors() != 0;
  }
  void ImportBytes(int operation, const QList<int>& fields, const QByteArray& bytes) {
    const QString path = dir.filePath(QStringLiteral("import.txt"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
    file.close();
    Import(operation, fields, path);
  }

  int Scalar(const QString& sql, const QVariantList& params = {}) {
    auto rs = daxLayer::QueryRecordset(conn, sql, params);
    return rs && !rs->IsEOF() ? rs->Value(0).toInt() : -1;
  }
  int Bowl() { return Scalar(QStringLiteral("SELECT PrimaryKey FROM BaseFoodUserCode WHERE UserCode = 'RY-BOWL'")); }
  // The bowl's one line: its food, yield, quantity and measure.
  QString StoredLine() {
    auto rs = daxLayer::QueryRecordset(
        conn, QStringLiteral("SELECT ItemKey, ItemYieldKey, Quantity, MeasureKey FROM RecipeItem WHERE RecipeKey = ?"),
        {Bowl()});
    QStringList lines;
    for (; rs && !rs->IsEOF(); rs->MoveNext())
      lines << QStringLiteral("%1 at yield %2: %3 of %4")
                   .arg(rs->Value(0).toInt())
                   .arg(rs->Value(1).toInt())
                   .arg(rs->Value(2).toDouble())
                   .arg(rs->Value(3).toInt());
    return lines.join(QLatin1Char('|'));
  }
  // One serving of the stored bowl, as the program loads it.
  std::pair<double, double> OneServing() {
    std::unique_ptr<CRecipe> bowl = LoadStored<CRecipe>(conn, Bowl(), ObjRecipe);
    if (!bowl) return {-1.0, -1.0};
    CNutrientFormatOption calories(1.0, CQuantityMeasure::kServingKey, CNutrientFormatOption::kApplyBoth,
                                   CNutrientFormatOption::kStoredElseComputed);
    CNutrientFormatOption sodium = calories;
    return {bowl->GetNutrientValue(kCalories, calories), bowl->GetNutrientValue(kSodium, sodium)};
  }

  // The bowl made by primary key at the yield (a yield the sauce lacks written over a good line,
  // as a line stored before the sauce lost the yield is).
  void MakeBowl(int yieldKey, bool storedAsIs) {
    ImportBytes(RecipeCreate, {10000, 10003, 11000, 11001, 12001, 12002, 12003, 12012},
                "RY Bowl,RY-BOWL,1,Serving,1500,150,g," + QByteArray::number(storedAsIs ? 1 : yieldKey) + "\n");
    ASSERT_FALSE(failed) << Log().toStdString();
    if (storedAsIs) {
      ASSERT_EQ(
          daxLayer::ExecuteSQLnoResults(
              conn, QStringLiteral("UPDATE RecipeItem SET ItemYieldKey = ? WHERE RecipeKey = ?"), {yieldKey, Bowl()}),
          1);
    }
  }

  // The program's own Recipe Ingredients export of the bowl, of the fields, without headings.
  void ExportBowl(const QList<int>& fields) {
    CVardolinDoc exportDoc;
    SetUpExport(exportDoc, ExportRecipeIngredients, fields);
    exportDoc.SetFirstRowHeadings(0);
    search.all = {ItemRow(QStringLiteral("RY Bowl"), ObjectKey(Bowl(), 1, ObjRecipe))};
    RunUnattended(exportDoc);
    ASSERT_EQ(exportDoc.GetErrorLog().HasErrors(), 0) << Log().toStdString();
  }

  bool failed = false;
};

}  // namespace

TEST_P(recipe_line_naming, EveryWayOfNamingTheFoodGivesTheSameLine) {
  for (const auto& [route, routeName] : kRoutes) {
    for (const Naming& naming : kNamings) {
      for (const Yield& yield : kYields) {
        SCOPED_TRACE(QStringLiteral("%1, by %2, yield %3")
                         .arg(QLatin1String(routeName), QLatin1String(naming.name))
                         .arg(yield.key)
                         .toStdString());
        // The bowl as it stood before the run: no line for a Create (which replaces it); one line of
        // the sauce at yield 1 for an Update; the line at the yield for its own export.
        daxLayer::ExecuteSQLnoResults(conn, QStringLiteral("DELETE FROM RecipeItem"));
        QString before;
        const QByteArray yieldText = QByteArray::number(yield.key);
        const QByteArray amount = "," + QByteArray(naming.text) + ",150,g," + yieldText + "\n";
        switch (route) {
          case Route::Create:
            ImportBytes(RecipeCreate, {10000, 10003, 11000, 11001, naming.field, 12002, 12003, 12012},
                        "RY Bowl,RY-BOWL,1,Serving" + amount);
            break;
          case Route::Update:
            MakeBowl(1, false);
            before = StoredLine();
            ImportBytes(RecipeUpdate, {10003, naming.field, 12002, 12003, 12012}, "RY-BOWL" + amount);
            break;
          case Route::ExportedAgain: {
            MakeBowl(yield.key, yield.refused);
            before = StoredLine();
            const QList<int> fields{10000, 10003, 11000, 11001, naming.field, 12002, 12003, 12012};
            ASSERT_NO_FATAL_FAILURE(ExportBowl(fields));
            Import(RecipeCreate, fields, OutputPath());
            break;
          }
        }
        if (yield.refused) {
          EXPECT_TRUE(failed);
          // Its own export of a line whose food does not load knows the food's keys, not its user
          // code nor its name: that row names no food, and is refused as such.
          const bool namesFood = route != Route::ExportedAgain || naming.field == 12001 || naming.field == 12005;
          EXPECT_TRUE(
              Log().contains(namesFood ? "The item has no yield 2. Invalid item skipped" : "Invalid item skipped"))
              << Log().toStdString();
          // Nothing of the run is kept.
          EXPECT_EQ(StoredLine(), before);
          continue;
        }
        EXPECT_FALSE(failed) << Log().toStdString();
        EXPECT_EQ(Log(), QByteArray());
        EXPECT_EQ(StoredLine(), QStringLiteral("1500 at yield %1: 150 of %2").arg(yield.key).arg(kGram));
        const auto [calories, sodium] = OneServing();
        EXPECT_NEAR(calories, yield.calories, 1e-9);
        EXPECT_NEAR(sodium, yield.sodium, 1e-9);
      }
    }
  }
}

// The export's "<name> (<yield>)" reads two ways where a food holds the whole text: that food, and
// the sauce at the yield. The row's other columns (its key, its user code) tell which; a row of the
// name alone names both, and is refused with one line naming them, never taken for either.
TEST_P(recipe_line_naming, ANameWithAYieldInBracketsThatAFoodHoldsWholeIsToldByTheOtherColumns) {
  QString error;
  auto cooked = IngredientBuilder(2700001)
                    .Name(QStringLiteral("RY Sauce (Cooked)"))
                    .UserCode(QStringLiteral("RY-COOKED"))
                    .Basis(100)
                    .Nutrient(kCalories, 100)
                    .Measure(1, kGram, 1)
                    .Measure(1, kGram, 1, 3)
                    .Build();
  ASSERT_EQ(cooked->SaveToDB(conn, error), 0) << error.toStdString();
  struct Case {
    const char* beside;  // the user code column's text, or null for none
    const char* stored;  // the line stored, or null: refused
  };
  const QString sauceLine = QStringLiteral("1500 at yield 3: 150 of %1").arg(kGram);
  const QString cookedLine = QStringLiteral("2700001 at yield 3: 150 of %1").arg(kGram);
  for (const auto& [beside, stored] : {std::pair<const char*, QString>{"RY-SAUCE", sauceLine},
                                       std::pair<const char*, QString>{"RY-COOKED", cookedLine},
                                       std::pair<const char*, QString>{nullptr, QString()}}) {
    SCOPED_TRACE(beside ? beside : "the name alone");
    if (beside)
      ImportBytes(RecipeCreate, {10000, 10003, 11000, 11001, 12000, 12006, 12002, 12003, 12012},
                  QStringLiteral("RY Bowl,RY-BOWL,1,Serving,RY Sauce (Cooked),%1,150,g,3\n").arg(QLatin1String(beside)).toUtf8());
    else
      ImportBytes(RecipeCreate, {10000, 10003, 11000, 11001, 12000, 12002, 12003, 12012},
                  "RY Bowl,RY-BOWL,1,Serving,RY Sauce (Cooked),150,g,3\n");
    if (!stored.isEmpty()) {
      EXPECT_FALSE(failed) << Log().toStdString();
      EXPECT_EQ(StoredLine(), stored);
      continue;
    }
    EXPECT_TRUE(failed);
    const QStringList lines = QString::fromUtf8(Log()).split(QLatin1Char('\n'));
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const QString& line) {
      return line.contains(QStringLiteral("names 2 foods")) && line.contains(QStringLiteral("key 2700001")) &&
             line.contains(QStringLiteral("key 1500"));
    })) << Log().toStdString();
  }
}

// The export written without the yield column (the fields a user picks from the list) names a
// line of a further yield by its name, "RY Sauce (Cooked)": read back by whichever columns the
// file has, the line keeps its yield, whether the user code or the name finds the food.
TEST_P(recipe_line_naming, TheNameGivesTheYieldWhereTheFileHasNoYieldColumn) {
  const QList<QList<int>> namings{{12006, 12000}, {12000}, {12001, 12000}, {12006, 12000, 12011}};
  for (const QList<int>& naming : namings) {
    for (const int operation : {RecipeCreate, RecipeUpdate}) {
      SCOPED_TRACE(QStringLiteral("fields %1, operation %2")
                       .arg(QString::number(naming.front()) + (naming.size() > 1 ? QStringLiteral("...") : QString()))
                       .arg(operation)
                       .toStdString());
      daxLayer::ExecuteSQLnoResults(conn, QStringLiteral("DELETE FROM RecipeItem"));
      MakeBowl(3, false);
      ASSERT_EQ(StoredLine(), QStringLiteral("1500 at yield 3: 150 of %1").arg(kGram));
      QList<int> fields{10000, 10003, 11000, 11001};
      fields << naming << 12002 << 12003;
      ASSERT_NO_FATAL_FAILURE(ExportBowl(fields));
      Import(operation, fields, OutputPath());
      EXPECT_FALSE(failed) << Log().toStdString();
      EXPECT_EQ(StoredLine(), QStringLiteral("1500 at yield 3: 150 of %1").arg(kGram));
      const auto [calories, sodium] = OneServing();
      EXPECT_NEAR(calories, 251.25, 1e-9);
      EXPECT_NEAR(sodium, 70.3125, 1e-9);
    }
  }
}

// A row whose columns name two foods, or a yield in its name and another in its yield column,
// names no line: it is refused with a line that says so, rather than one of them taken in silence.
TEST_P(recipe_line_naming, ColumnsThatNameTwoFoodsOrTwoYieldsAreRefused) {
  QString error;
  auto other = IngredientBuilder(1501)
                   .Name(QStringLiteral("RY Other"))
                   .TarqCode(91501)
                   .UserCode(QStringLiteral("RY-OTHER"))
                   .Basis(100)
                   .Nutrient(kCalories, 50)
                   .Measure(1, kGram, 1)
                   .With([](CIngredient& item) { item.SetImported(true); })
                   .Build();
  ASSERT_EQ(other->SaveToDB(conn, error), 0) << error.toStdString();
  const struct {
    const char* name;
    QList<int> fields;
    QByteArray row;
    const char* said;  // empty where the row is whole
  } cases[] = {
      {"key and user code agree", {12001, 12006}, "1500,RY-SAUCE,150,g", ""},
      {"key and user code disagree", {12001, 12006}, "1500,RY-OTHER,150,g", "a line is of one food"},
      {"maker's code and user code disagree", {12005, 12006}, "91500,RY-OTHER,150,g", "a line is of one food"},
      {"user code and name disagree", {12006, 12000}, "RY-SAUCE,RY Other,150,g", "a line is of one food"},
      {"key and name at a yield agree", {12001, 12000, 12012}, "1500,RY Sauce (Cooked),150,g,3", ""},
      {"name and yield column disagree", {12001, 12000, 12012}, "1500,RY Sauce (Cooked),150,g,1", "names the yield 3"},
      {"the export's 0 for no maker's code", {12006, 12005}, "RY-OTHER,0,150,g", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    daxLayer::ExecuteSQLnoResults(conn, QStringLiteral("DELETE FROM RecipeItem"));
    QList<int> fields{10000, 10003, 11000, 11001};
    fields << c.fields << 12002 << 12003;
    if (c.fields.contains(12012)) {
      fields.removeAll(12012);
      fields << 12012;
    }
    ImportBytes(RecipeCreate, fields, "RY Bowl,RY-BOWL,1,Serving," + c.row + "\n");
    if (QByteArray(c.said).isEmpty()) {
      EXPECT_FALSE(failed) << Log().toStdString();
      EXPECT_EQ(StoredLine().count(QLatin1Char('|')), 0) << StoredLine().toStdString();
      EXPECT_FALSE(StoredLine().isEmpty());
    } else {
      EXPECT_TRUE(failed);
      EXPECT_TRUE(Log().contains(c.said)) << Log().toStdString();
      EXPECT_TRUE(Log().contains("Invalid item skipped")) << Log().toStdString();
      EXPECT_EQ(StoredLine(), QString());
    }
  }
}

// A Create that replaces a recipe gives it the file's rows and no more: where another item uses
// the recipe at a yield or by a measure the file's recipe lacks, the run is refused with a line
// naming each such use, whatever order the file's recipes come in, and nothing of it is kept.
TEST_P(recipe_line_naming, ACreateThatReplacesARecipeLeavesNoLineThatUsesItCountingNothing) {
  QString error;
  std::unique_ptr<CIngredient> sauce = LoadStored<CIngredient>(conn, kSauceKey, ObjIngredient);
  ASSERT_NE(sauce, nullptr);
  auto base = RecipeBuilder(2600001)
                  .Name(QStringLiteral("RY Base"))
                  .UserCode(QStringLiteral("RY-BASE"))
                  .Servings(2)
                  .Measure(2, kServing, -1, 3)
                  .CookedYield(3, 80, 0)
                  .Item(std::move(sauce), 100, kGram)
                  .Recalculated()
                  .Build();
  ASSERT_EQ(base->SaveToDB(conn, error), 0) << error.toStdString();
  const QList<int> bowlFields{10000, 10003, 11000, 11001, 12006, 12011, 12002, 12003, 12012};
  const QList<int> fields{10000, 10003, 11000, 11001, 12001, 12002, 12003};
  for (const int yieldKey : {3, 1}) {
    for (const bool baseFirst : {true, false}) {
      SCOPED_TRACE(QStringLiteral("the bowl uses the base at yield %1; the base comes %2 in the file")
                       .arg(yieldKey)
                       .arg(baseFirst ? "first" : "last")
                       .toStdString());
      ImportBytes(RecipeCreate, bowlFields,
                  "RY Bowl,RY-BOWL,1,Serving,RY-BASE,2,1,Serving," + QByteArray::number(yieldKey) + "\n");
      ASSERT_FALSE(failed) << Log().toStdString();
      const QString before = StoredLine();
      const double caloriesBefore = OneServing().first;
      ASSERT_GT(caloriesBefore, 0.0);
      // The base again, without its cooked yield, beside a recipe of its own name order.
      const QByteArray baseRow = "RY Base,RY-BASE,2,Serving,1500,100,g\n";
      const QByteArray otherRow = "RY Soup,RY-SOUP,1,Serving,1500,50,g\n";
      ImportBytes(RecipeCreate, fields, baseFirst ? baseRow + otherRow : otherRow + baseRow);
      if (yieldKey == 1) {
        EXPECT_FALSE(failed) << Log().toStdString();
        EXPECT_NEAR(OneServing().first, caloriesBefore, 1e-9);
        continue;
      }
      EXPECT_TRUE(failed);
      EXPECT_TRUE(
          Log().contains("Error: RY Bowl uses RY Base at the yield 3 (Cooked) by the measure \"Serving\", "
                         "which the file's recipe does not have."))
          << Log().toStdString();
      EXPECT_TRUE(Log().contains("RY Base: not replaced")) << Log().toStdString();
      EXPECT_TRUE(Log().contains("An Update keeps the item's yields and measures: change it with a Recipe Update."))
          << Log().toStdString();
      EXPECT_EQ(StoredLine(), before);
      EXPECT_NEAR(OneServing().first, caloriesBefore, 1e-9);
      EXPECT_EQ(Scalar(QStringLiteral("SELECT COUNT(*) FROM BaseFoodUserCode WHERE UserCode = 'RY-SOUP'")), 0);
    }
  }
}

// The export writes the amount a line holds, not its display: 0.000004 g, a third and
// 0.123456789 g come back from Recipe Update as they were, not as 0, 0.33333 and 0.12346.
TEST_P(recipe_line_naming, TheExportCarriesTheAmountALineHolds) {
  for (const char* text : {"0.000004", "1/3", "0.123456789"}) {
    const QByteArray quantity(text);
    SCOPED_TRACE(quantity.toStdString());
    daxLayer::ExecuteSQLnoResults(conn, QStringLiteral("DELETE FROM RecipeItem"));
    const QList<int> fields{10000, 10003, 11000, 11001, 12001, 12002, 12003, 12012};
    ImportBytes(RecipeCreate, fields, "RY Bowl,RY-BOWL,1,Serving,1500," + quantity + ",g,1\n");
    ASSERT_FALSE(failed) << Log().toStdString();
    const QString before = StoredLine();
    ASSERT_NO_FATAL_FAILURE(ExportBowl(fields));
    daxLayer::ExecuteSQLnoResults(conn, QStringLiteral("UPDATE RecipeItem SET Quantity = 5"));
    Import(RecipeUpdate, fields, OutputPath());
    EXPECT_FALSE(failed) << Log().toStdString();
    auto rs = daxLayer::QueryRecordset(conn, QStringLiteral("SELECT Quantity FROM RecipeItem"));
    ASSERT_TRUE(rs && !rs->IsEOF());
    double expected = -1;
    ASSERT_TRUE(ParseQuantity(QString::fromLatin1(quantity), expected));
    EXPECT_EQ(rs->Value(0).toDouble(), expected);
    EXPECT_EQ(StoredLine(), before);
  }
}

// The program's own Recipe Ingredients export of a recipe that uses a recipe (at its base yield
// and at a cooked yield, by weight and by serving) beside an ingredient, with every choice of
// fields that names its lines (any of key, maker's code, user code and name, with or without the
// item's type, and its yield by the yield column or the name), imports again to the same lines
// and the same figures.
TEST_P(recipe_line_naming, ARecipeOfRecipesExportedWithAnyNamingFieldsImportsToTheSameFigures) {
  QString error;
  const auto sauce = [&](int yieldKey) {
    std::unique_ptr<CIngredient> item = LoadStored<CIngredient>(conn, kSauceKey, ObjIngredient);
    if (item) item->SetYieldKey(yieldKey);
    return item;
  };
  const auto gravy = [&](int yieldKey) {
    auto item = RecipeBuilder(2700600)
                    .Name(QStringLiteral("RY Gravy"))
                    .UserCode(QStringLiteral("RY-GRAVY"))
                    .Servings(2)
                    .Measure(2, kServing, -1, 3)
                    .CookedYield(3, 80, 0)
                    .Item(sauce(1), 100, kGram)
                    .Recalculated()
                    .Build();
    item->SetYieldKey(yieldKey);
    return item;
  };
  ASSERT_EQ(gravy(1)->SaveToDB(conn, error), 0) << error.toStdString();
  auto bowl = RecipeBuilder(2700601)
                  .Name(QStringLiteral("RY Bowl"))
                  .UserCode(QStringLiteral("RY-BOWL"))
                  .Servings(1)
                  .Item(gravy(3), 1, kServing)
                  .Item(gravy(1), 50, kGram)
                  .Item(sauce(3), 150, kGram)
                  .Build();
  ASSERT_EQ(bowl->SaveToDB(conn, error), 0) << error.toStdString();
  const auto lines = [&] {
    QStringList sorted = StoredLine().split(QLatin1Char('|'));
    sorted.sort();
    return sorted;
  };
  const QStringList before = lines();
  ASSERT_EQ(before.size(), 3);
  const auto [calories, sodium] = OneServing();
  ASSERT_GT(calories, 0);

  const QList<int> namings{12001, 12005, 12006, 12000};
  // Then again beside an ingredient whose whole name is the gravy's line at yield 3, "RY Gravy
  // (Cooked)": the key, the user code or the type tells the line's food; a file that names its
  // lines by name alone names both, and is refused with one line naming them.
  for (const bool twin : {false, true}) {
    if (twin) {
      auto cooked = IngredientBuilder(2700602)
                        .Name(QStringLiteral("RY Gravy (%1)").arg(GetYieldInfo(3).GetName()))
                        .Basis(100)
                        .Nutrient(kCalories, 100)
                        .Measure(1, kGram, 1)
                        .Build();
      ASSERT_EQ(cooked->SaveToDB(conn, error), 0) << error.toStdString();
    }
    int choices = 0;
    for (int mask = 1; mask < 16; ++mask)
      for (const bool typed : {false, true})
        for (const bool yielded : {false, true}) {
          QList<int> fields{10000, 10003, 11000, 11001};
          for (int i = 0; i < namings.size(); ++i)
            if (mask & (1 << i)) fields << namings[i];
          // A line of a recipe is named by its key, user code or name (a recipe of the user has no
          // maker's code), and its yield by the yield column or the name.
          if (!fields.contains(12001) && !fields.contains(12006) && !fields.contains(12000)) continue;
          if (typed) fields << 12011;
          fields << 12002 << 12003;
          if (yielded) fields << 12012;
          if (!yielded && !fields.contains(12000)) {
            // Neither the yield nor the name: the lines at yield 3 would read back at yield 1, so
            // the bowl is not written, and the export says which lines and which fields.
            if (twin) continue;
            SCOPED_TRACE(QStringLiteral("%1 fields").arg(fields.size()).toStdString());
            CVardolinDoc exportDoc;
            SetUpExport(exportDoc, ExportRecipeIngredients, fields);
            exportDoc.SetFirstRowHeadings(0);
            search.all = {ItemRow(QStringLiteral("RY Bowl"), ObjectKey(Bowl(), 1, ObjRecipe))};
            RunUnattended(exportDoc);
            EXPECT_NE(exportDoc.GetErrorLog().HasErrors(), 0);
            const QString log = QString::fromUtf8(Log());
            EXPECT_TRUE(log.contains(QStringLiteral("RY Bowl: not written")) &&
                        log.contains(QStringLiteral("RY Gravy at the yield 3")) &&
                        log.contains(QStringLiteral("RY Sauce at the yield 3")) && !log.contains(QStringLiteral("RY Gravy at the yield 1")))
                << log.toStdString();
            QFile written(OutputPath());
            EXPECT_TRUE(!written.open(QIODevice::ReadOnly) || written.readAll().trimmed().isEmpty());
            continue;
          }
          ++choices;
          QStringList shown;
          for (const int field : fields) shown << QString::number(field);
          SCOPED_TRACE((shown.join(QLatin1Char(',')) + (twin ? QStringLiteral(" beside the ingredient") : QString()))
                           .toStdString());
          ASSERT_NO_FATAL_FAILURE(ExportBowl(fields));
          Import(RecipeCreate, fields, OutputPath());
          const bool told = !twin || fields.contains(12001) || fields.contains(12006) || typed;
          if (told) {
            EXPECT_FALSE(failed) << Log().toStdString();
            EXPECT_EQ(Log(), QByteArray());
          } else {
            EXPECT_TRUE(failed);
            EXPECT_TRUE(Log().contains("names 2 foods") && Log().contains("key 2700600") && Log().contains("key 2700602"))
                << Log().toStdString();
          }
          EXPECT_EQ(lines(), before);
          const auto [againCalories, againSodium] = OneServing();
          EXPECT_NEAR(againCalories, calories, 1e-9);
          EXPECT_NEAR(againSodium, sodium, 1e-9);
        }
    EXPECT_EQ(choices, 44);
  }
}

VARDOLIN_DB_TEST_SUITE(recipe_line_naming);

}  // namespace linenaming
