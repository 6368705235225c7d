// A recipe counts the same by every route into it, at any of its yields, in every view, on both
// backends. One table walks:
// - the route: 200 g, 1 serving, 2 servings, the whole recipe;
// - the chili's yield: yield 1 (4 servings), yield 3 with its own count (2 servings), yield 4
//   with its own serving by weight (180 g);
// - the chili's four variants: no yield, a cooked yield of 80 % (at that yield), a moisture loss
//   of 10 %, both;
// - where it is used: a bowl beside 50 g of beef (a recipe), a platter holding one serving of
//   that bowl (a recipe in a recipe), a person's lunch with 150 g of beef at dinner (a day);
// - how it is held: built in memory, stored and loaded again, or in memory with the line's
//   amount changed after the line was made (its recipe still scaled to the amount it had).
// For every case:
// - the line weighs and holds what the chili's own figures at that yield say for the amount
//   (its Per Serving and Per 100g, its weight as served), in the spreadsheet;
// - the chili's own panel at that yield weighs and holds one serving of those figures;
// - every spreadsheet row with children adds up to it; the single nutrient report's rows add up
//   to Total, each share is the row's amount over Total, and the shares add up to 100 %;
// - the single nutrient additional report lists the window's rows; the person's spreadsheet
//   additional report adds up to the day; the bowl's analysis export and its report text hold
//   the chili's amount beside the beef.
// The same walk holds for the chili as files bring it: at yield 2, which states no serving of
// its own (it takes the base yield's 4 servings), stored through the XML import and again after
// an XML round trip; with a cooked yield of the base yield in the file, which the import says it
// leaves out (the chili is the one without it). And for a recipe of nothing (a line of 0 g) with
// a stated serving of 50 g, which adds nothing wherever it is used.
#include <QRegularExpression>

#include "ServedAmountsDbFixture.h"
#include "database/PersistDelete.h"
#include "food/ItemCaptions.h"
#include "importexport/ExportFormatOptions.h"
#include "importexport/ExportLabel.h"
#include "importexport/ExportWriters.h"
#include "label/LabelInterface.h"
#include "label/LabelItem.h"
#include "label/LabelTypes.h"
#include "label/LabelValueFormat.h"
#include "labeloptions/LabelOption.h"
#include "report/analysis/PersonSpreadsheetReportHandler.h"
#include "report/analysis/RecipeMultiColumnReportHandler.h"
#include "report/analysis/RecipeSpreadsheetReportHandler.h"
#include "report/framework/FoodlistItemColumnProperties.h"
#include "xml/XMLDataDocument.h"
#include "xml/XMLDataNode.h"
#include "xml/XMLImportExport.h"

using namespace analysistest;
using reportframework::ReportGrid;
using reportframework::ReportModel;
using reportframework::ReportRecord;

namespace servedtest {

namespace {

struct Route {
  const char* name;
  double quantity;
  int measureKey;
};
constexpr Route kRoutes[] = {
    {"200 g", 200, kGram}, {"1 serving", 1, kServing}, {"2 servings", 2, kServing}, {"whole", 1, kWholeItem}};

struct YieldCase {
  const char* name;
  int yieldKey;
  // The yield's own serving: a count (grams -1) or one serving's weight.
  double servings;
  double servingGrams;
};
constexpr YieldCase kYields[] = {
    {"yield 1, 4 servings", 1, 4, -1},
    {"yield 3, its own 2 servings", 3, 2, -1},
    {"yield 4, its own serving of 180 g", 4, 1, 180},
};
// Yield 2 states no serving: the base yield's 4 servings of its weight.
constexpr YieldCase kYieldWithoutServing{"yield 2, no serving of its own (the base yield's 4)", 2, 4, -1};

enum class Held { InMemory, Stored, AmountChanged };
constexpr std::pair<Held, const char*> kHeld[] = {
    {Held::InMemory, "in memory"}, {Held::Stored, "stored"}, {Held::AmountChanged, "amount changed in memory"}};

enum class Place { Bowl, Platter, Day };
constexpr std::pair<Place, const char*> kPlaces[] = {
    {Place::Bowl, "in a bowl"}, {Place::Platter, "in a bowl on a platter"}, {Place::Day, "in a day"}};

// The nutrients the grids show, their columns, and the beef beside the chili: 50 g in a bowl,
// 150 g in the day.
constexpr int kNutrients[] = {kCalories, kWater, kSodium, kWeight};
// The analysis export's Total Weight: the whole recipe, its own yields not applied.
constexpr int kTotalWeightField = 11010;
const std::map<int, int> kColumnOf = {{kCalories, 3}, {kWater, 5}, {kSodium, 6}, {kWeight, 7}};
const std::map<int, double> kBeefPer100g = {{kCalories, 250}, {kWater, 60}, {kSodium, 70}, {kWeight, 100}};

// The chili's own figures at its yield, as its own reports show them.
struct OwnFigures {
  std::map<int, double> perServing, per100g;
  // Its weight as served, whole.
  double wholeGrams = -1.0;

  // What the amount of the route holds of the nutrient (its weight for kWeight), and how far a
  // figure of two decimals may be from it: these figures' rounding, times the amount, and its own.
  double Of(const Route& route, int key, double& slack) const {
    // A recipe of nothing weighs nothing in any amount.
    const double served = route.measureKey == kGram && wholeGrams != 0.0 ? route.quantity : wholeGrams;
    if (route.measureKey == kServing) {
      slack = 0.005 * route.quantity + 0.0051;
      return perServing.at(key) * route.quantity;
    }
    slack = 0.005 * served / 100.0 + 0.0051;
    return key == kWeight ? served : served * per100g.at(key) / 100.0;
  }
};

// The served weight of a recipe's weight caption: "Weight: 500.00 g  (Yield: 400.00 g)".
double ServedGrams(const CRecipe& recipe) {
  static const QRegularExpression number(QStringLiteral("([0-9.]+) g"));
  QRegularExpressionMatchIterator it = number.globalMatch(GetWeightText(recipe));
  double grams = -1.0;
  while (it.hasNext()) grams = it.next().captured(1).toDouble();
  return grams;
}

OwnFigures FiguresOf(const CRecipe& recipe) {
  OwnFigures figures;
  figures.perServing = MultiColumnFigures(recipe.Clone(), 1);
  figures.per100g = MultiColumnFigures(recipe.Clone(), 2);
  // The nutrients the routes compare.
  figures.perServing.erase(kFat);
  figures.per100g.erase(kFat);
  figures.wholeGrams = ServedGrams(recipe);
  return figures;
}

// The figures that the row shows for the route, beside what the chili's own figures say.
void ExpectLineHoldsTheAmount(const ReportRecord* row, const OwnFigures& own, const Route& route) {
  ASSERT_NE(row, nullptr);
  for (const int key : kNutrients) {
    double slack = 0.0;
    const double expected = own.Of(route, key, slack);
    EXPECT_NEAR(CellNumber(row->GetItem(kColumnOf.at(key))->GetCaption()), expected, slack) << "nutrient " << key;
  }
}

class recipe_routes_db : public LabelledServedAmountsDbTest {
 protected:
  // The chili of the variant with the yield's own serving, at that yield, with a label option.
  static std::unique_ptr<CRecipe> Chili(const ChiliVariant& variant, const YieldCase& yield) {
    RecipeBuilder chili(-1, yield.yieldKey);
    chili.Name(QStringLiteral("Chili"))
        .Servings(4)
        .Item(Food("Beef", 250, 20, 60, 70), 300, kGram)
        .Item(TomatoSauce(), 200, kGram);
    if (yield.yieldKey == kYieldWithoutServing.yieldKey) {
      // The yield as the program adds one without a serving: it holds the program's serving.
      chili.With([&yield](CRecipe& recipe) {
        auto property = std::make_unique<CBaseFoodProperty>();
        property->Initialize(yield.yieldKey);
        recipe.AddProperty(property);
      });
    } else if (yield.yieldKey != 1) {
      chili.Measure(yield.servings, kServing, yield.servingGrams, yield.yieldKey);
    }
    if (variant.cookedYield) chili.CookedYield(yield.yieldKey, 80, 0);
    if (variant.moistureLoss) chili.YieldAdjustment(0, 0, 10, -2);
    return chili
        .With([](CRecipe& recipe) {
          recipe.SetLabelOption(CreateLabelOption(0, 1));
          recipe.GetLabelOption()->SetDefaultNutrientLines();
        })
        .Recalculated()
        .Build();
  }

  // The beef beside the chili: a new one in memory, the stored one otherwise.
  std::unique_ptr<CBaseFoodInterface> Beef(Held held) {
    if (held != Held::Stored) return Food("Beef", 250, 20, 60, 70);
    if (m_beefKey.GetKey() <= 0) {
      auto beef = Food("Beef", 250, 20, 60, 70);
      Save(*beef);
      m_beefKey = beef->GetObjectKey();
    }
    return LoadAt<CIngredient>(m_beefKey);
  }

  // The line of the chili for the route; with the amount changed, the line was made for another
  // amount (its recipe scaled to that) and given the route's amount afterwards.
  static std::unique_ptr<CFoodlistItem> ChiliLine(std::unique_ptr<CBaseFoodInterface> chili, const Route& route,
                                                  Held held, bool meal) {
    CQuantityMeasure made(route.quantity, route.measureKey);
    if (held == Held::AmountChanged)
      made = route.measureKey == kGram ? CQuantityMeasure(90, kGram) : CQuantityMeasure(3, kServing);
    std::unique_ptr<CFoodlistItem> line;
    if (meal) {
      line = testsupport::MealFood(std::move(chili), made.GetQuantity(), made.GetMeasureKey(),
                                   testsupport::mealtype::Lunch, 2100001);
      line->ScaleToAmount(made);
    } else {
      line = CreateRecipeItemFromProxy(made.GetQuantity(), made.GetMeasureKey(), chili);
    }
    line->SetAmount(CQuantityMeasure(route.quantity, route.measureKey));
    return line;
  }

  std::unique_ptr<CRecipe> Bowl(std::unique_ptr<CBaseFoodInterface> chili, const Route& route, Held held) {
    std::unique_ptr<CFoodlistItem> line = ChiliLine(std::move(chili), route, held, false);
    auto bowl = RecipeBuilder()
                    .Name(QStringLiteral("Bowl"))
                    .Servings(1)
                    .With([&](CRecipe& recipe) { recipe.AddItem(line); })
                    .Item(Beef(held), 50, kGram)
                    .Build();
    if (held != Held::Stored) return bowl;
    Save(*bowl);
    return LoadAt<CRecipe>(bowl->GetObjectKey());
  }

  std::unique_ptr<CRecipe> Platter(std::unique_ptr<CRecipe> bowl, Held held) {
    std::unique_ptr<CBaseFoodInterface> food = std::move(bowl);
    std::unique_ptr<CFoodlistItem> line = CreateRecipeItemFromProxy(1, kServing, food);
    auto platter = RecipeBuilder()
                       .Name(QStringLiteral("Platter"))
                       .Servings(1)
                       .With([&](CRecipe& recipe) { recipe.AddItem(line); })
                       .Build();
    if (held != Held::Stored) return platter;
    Save(*platter);
    return LoadAt<CRecipe>(platter->GetObjectKey());
  }

  std::unique_ptr<CPerson> Day(std::unique_ptr<CBaseFoodInterface> chili, const Route& route, Held held) {
    auto person = testsupport::PersonBuilder()
                      .Names(QStringLiteral("Ann"), QStringLiteral("Lee"))
                      .Profile(testsupport::MakeProfile(30, 1, 60, 165))
                      .Day(2100001, QStringLiteral("Day 1"), testsupport::Utc(2011, 5, 14))
                      .Food(ChiliLine(std::move(chili), route, held, true))
                      .Food(testsupport::MealFood(Beef(held), 150, kGram, testsupport::mealtype::Dinner, 2100001))
                      .Build();
    if (held != Held::Stored) return person;
    Save(*person);
    return LoadAt<CPerson>(person->GetObjectKey());
  }

  // The document's spreadsheet shows the line of the recipe of the name holding the amount, and
  // every row with children adds up; its single nutrient report adds up and agrees with its
  // additional report.
  template <class Sheet, class Document>
  void ExpectGridsAgree(Sheet& sheet, Document& document, const OwnFigures& own, const Route& route,
                        const QString& name) {
    ReportGrid grid;
    Refresh(sheet, grid, document);
    ExpectLineHoldsTheAmount(FindRow(grid.GetModel(), name), own, route);
    ExpectRowsAddUp(grid.GetModel());
    for (const int key : {kCalories, kWater, kWeight}) ExpectSingleNutrientReportAgrees(document, key);
  }

  // The recipe's own panel shows one serving of its own figures.
  static void ExpectPanelShowsOneServing(CRecipe& recipe, const OwnFigures& own) {
    const std::unique_ptr<IExportLabel> label = MakeRecipeExportLabel(recipe);
    ASSERT_NE(label, nullptr);
    CLabelItemInterface* panel = label->GetLabelInterface()->GetLabelItem(0);
    ASSERT_NE(panel, nullptr);
    EXPECT_NEAR(panel->GetServingGramWeightValue(), own.perServing.at(kWeight), 0.005);
    CNutrientFormatOption serving(panel->GetAmount(), label::kLabelFormat, CNutrientFormatOption::kStoredElseComputed);
    EXPECT_NEAR(panel->GetNutrientValue(kCalories, serving), own.perServing.at(kCalories), 0.005);
  }

  // A recipe read from a file has the figures of the one stored before (own), shows one serving
  // of them on its panel, and every route into it as stored agrees.
  void ExpectImportedAsStored(CRecipe& imported, const OwnFigures& own, const ObjectKey& stored) {
    const OwnFigures fromFile = FiguresOf(imported);
    EXPECT_EQ(fromFile.perServing, own.perServing);
    EXPECT_EQ(fromFile.per100g, own.per100g);
    ExpectPanelShowsOneServing(imported, fromFile);
    WalkRoutes(
        fromFile, [&]() -> std::unique_ptr<CBaseFoodInterface> { return LoadAt<CRecipe>(stored); }, Held::Stored);
  }

  // One serving is the yield's own: its weight, or its share of the count.
  static void ExpectOneServingOfTheYield(const OwnFigures& own, const YieldCase& yield) {
    if (yield.servingGrams > 0.0) {
      EXPECT_DOUBLE_EQ(own.perServing.at(kWeight), yield.servingGrams);
    } else {
      EXPECT_NEAR(own.perServing.at(kWeight) * yield.servings, own.wholeGrams, 0.005 * yield.servings + 0.005);
    }
  }

  // Every route into the recipe (made by chili, as it is held), in a bowl, on a platter and in a
  // day: the line holds what the recipe's own figures say, the grids add up, the reports agree.
  void WalkRoutes(const OwnFigures& own, const std::function<std::unique_ptr<CBaseFoodInterface>()>& chili, Held held,
                  const QString& name = QStringLiteral("Chili")) {
    for (const Route& route : kRoutes) {
      SCOPED_TRACE(route.name);
      // A recipe scaled to a part cannot become whole again in memory: a changed amount is a part
      // of it.
      if (held == Held::AmountChanged && route.measureKey == kWholeItem) continue;
      for (const auto& [place, placeName] : kPlaces) {
        SCOPED_TRACE(placeName);
        if (place == Place::Day) {
          CPersonDoc day(Day(chili(), route, held));
          ASSERT_NE(day.GetPerson(), nullptr);
          CPersonSpreadsheetReportHandler sheet;
          ExpectGridsAgree(sheet, day, own, route, name);
          // The spreadsheet additional report: the recipe's components and yield rows add up to
          // what the recipe holds, beside the beef.
          double calories = 0.0;
          double grams = 0.0;
          for (const QStringList& line :
               AdditionalReportLines(*day.GetPerson(), kSpreadsheetData, {kCalories, kWeight})) {
            calories += CellNumber(line.value(3));
            grams += CellNumber(line.value(4));
          }
          double slack = 0.0;
          EXPECT_NEAR(calories, own.Of(route, kCalories, slack) + 375.0, slack + 0.05);
          EXPECT_NEAR(grams, own.Of(route, kWeight, slack) + 150.0, slack + 0.05);
          continue;
        }
        std::unique_ptr<CRecipe> bowl = Bowl(chili(), route, held);
        ASSERT_NE(bowl, nullptr);
        std::unique_ptr<CRecipe> recipe = place == Place::Bowl ? std::move(bowl) : Platter(std::move(bowl), held);
        ASSERT_NE(recipe, nullptr);
        CRecipeDoc document(std::move(recipe));
        CRecipeSpreadsheetReportHandler sheet(false);
        ExpectGridsAgree(sheet, document, own, route, name);

        // One serving of the bowl (and so of the platter) is the recipe's amount and the beef, in
        // its own figures, its report text and the analysis export.
        const OwnFigures container = FiguresOf(*document.GetRecipe());
        CLongVector keys;
        for (const int key : kNutrients) keys.Add(key);
        const auto options =
            CreateExportFormatOptions(QLatin1Char('\t'), QChar(), false, 2, QStringLiteral("--"), &keys);
        auto copy = document.GetRecipe()->Clone();
        CExportRecipeAnalysisToASCII exporter(dynamic_cast<CRecipe*>(copy.get()), nullptr, options.get());
        CRecipeMultiColumnReportHandler text;
        ReportGrid textGrid;
        Refresh(text, textGrid, document);
        const QString plain = text.GetExportText(QLatin1Char('\t'));
        for (const int key : kNutrients) {
          double slack = 0.0;
          const double expected = own.Of(route, key, slack) + 50.0 * kBeefPer100g.at(key) / 100.0;
          EXPECT_NEAR(container.perServing.at(key), expected, slack + 0.006) << "nutrient " << key;
          QString value;
          CVDFieldInfo info;
          exporter.FieldText(key, value, info);
          EXPECT_NEAR(CellNumber(value), expected, slack + 0.006) << "export, nutrient " << key;
          const QString figure = FormatNumberText(container.perServing.at(key), 2, false);
          EXPECT_TRUE(plain.contains(QLatin1Char('\t') + figure + QLatin1Char('\t'))) << figure.toStdString();
        }
        // One weight per line: the bowl's Total Weight (raw: its own yields not applied) holds
        // the chili as the bowl uses it, at the chili's yields, beside the beef's 50 g, and so
        // do the Total Weight and Yield Weight columns of the chili's line.
        double slack = 0.0;
        const double chiliGrams = own.Of(route, kWeight, slack);
        QString total;
        CVDFieldInfo info;
        exporter.FieldText(kTotalWeightField, total, info);
        EXPECT_NEAR(CellNumber(total), chiliGrams + 50.0, slack + 0.006) << "Total Weight";
        if (place == Place::Bowl) {
          const CFoodlistItem* line = document.GetRecipe()->GetItem(0);
          ASSERT_EQ(line->GetName(), name);
          EXPECT_NEAR(CellNumber(CFoodlistItemTotalWeightColumnItemProperties(*line).GetText()), chiliGrams, slack);
          EXPECT_NEAR(CellNumber(CFoodlistItemYieldWeightColumnItemProperties(*line).GetText()), chiliGrams, slack);
        }
      }
    }
  }

  // The stored recipe written to an XML file (the file's element changed by edit, when given),
  // deleted, and read back by the import: the import's log lines, and the recipe loaded at the
  // yield.
  std::unique_ptr<CRecipe> ThroughXmlFile(const ObjectKey& key, QStringList& log,
                                          const std::function<void(CXMLDataNode&)>& edit = {}) {
    std::unique_ptr<CRecipe> stored = LoadAt<CRecipe>(ObjectKey(key.GetKey(), 1, ObjRecipe));
    if (!stored) return nullptr;
    CXMLImportExport exporter;
    QString error;
    EXPECT_TRUE(exporter.AddItem(stored.get(), conn, error)) << error.toStdString();
    CXMLDataNode* element = exporter.GetRootNode()->GetChildAt(0);
    if (!element) return nullptr;
    if (edit) edit(*element);
    const QByteArray file = CXMLDataDocument::GetXML(*exporter.GetRootNode());
    EXPECT_EQ(CPersist::DeleteRecipe(conn, key.GetKey(), error), 0) << error.toStdString();
    // An earlier case's recipe of the name, which the items of earlier routes use, is not the
    // one the file brings back: the import would match it by name and refuse to replace it.
    daxLayer::ExecuteSQLnoResults(
        conn, QStringLiteral("UPDATE BaseFoodName SET Description = 'Chili (earlier)' WHERE Description = 'Chili'"));
    CXMLImportExport importer;
    EXPECT_TRUE(CXMLDataDocument().LoadBytes(file, importer.GetRootNode(), {QStringLiteral("//recipe")}, error))
        << error.toStdString();
    EXPECT_TRUE(importer.Import(ImportReplace, conn, nullptr))
        << importer.GetLogLines().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(importer.GetCounts().Imported, 1);
    log = importer.GetLogLines();
    return LoadAt<CRecipe>(key);
  }

  ObjectKey m_beefKey;
};

}  // namespace

TEST_P(recipe_routes_db, ARecipeCountsTheSameByEveryRouteAtEveryYieldInEveryView) {
  for (const YieldCase& yield : kYields) {
    SCOPED_TRACE(yield.name);
    for (const ChiliVariant& variant : kChiliVariants) {
      SCOPED_TRACE(variant.name);
      // The chili as it is made, and as it is stored and loaded again at the yield. The base
      // yield stores no cooked yield of its own (a further yield does), so a chili cooked at
      // yield 1 is another recipe once stored; any other is the same.
      std::unique_ptr<CRecipe> made = Chili(variant, yield);
      SaveWithFoods(*made);
      const ObjectKey stored(made->GetKey(), yield.yieldKey, ObjRecipe);
      std::unique_ptr<CRecipe> loaded = LoadAt<CRecipe>(stored);
      ASSERT_NE(loaded, nullptr);
      const OwnFigures ownMade = FiguresOf(*made);
      const OwnFigures ownStored = FiguresOf(*loaded);
      ASSERT_GT(ownMade.wholeGrams, 0.0);
      if (!(yield.yieldKey == 1 && variant.cookedYield)) {
        EXPECT_EQ(ownStored.perServing, ownMade.perServing);
        EXPECT_EQ(ownStored.per100g, ownMade.per100g);
      }
      ExpectOneServingOfTheYield(ownMade, yield);
      for (CRecipe* recipe : {made.get(), loaded.get()})
        ExpectPanelShowsOneServing(*recipe, recipe == made.get() ? ownMade : ownStored);

      for (const auto& [held, heldName] : kHeld) {
        SCOPED_TRACE(heldName);
        WalkRoutes(
            held == Held::Stored ? ownStored : ownMade,
            [&, held = held]() -> std::unique_ptr<CBaseFoodInterface> {
              if (held == Held::Stored) return LoadAt<CRecipe>(stored);
              return Chili(variant, yield);
            },
            held);
      }
    }
  }
}

// A further yield that states no serving of its own takes the base yield's 4 servings of its
// weight: as made, stored through the XML import (the file's yield without a serving) and again
// after an XML round trip, every figure is the recipe's own and every route agrees with them.
TEST_P(recipe_routes_db, AYieldWithoutAServingOfItsOwnCountsTheBaseYieldsThroughTheXmlImportAndItsRoundTrip) {
  const YieldCase& yield = kYieldWithoutServing;
  for (const ChiliVariant& variant : kChiliVariants) {
    SCOPED_TRACE(variant.name);
    std::unique_ptr<CRecipe> made = Chili(variant, yield);
    ASSERT_FALSE(made->GetCurrentProperty()->StatesServing());
    SaveWithFoods(*made);
    const ObjectKey stored(made->GetKey(), yield.yieldKey, ObjRecipe);
    const OwnFigures own = FiguresOf(*made);
    ASSERT_GT(own.wholeGrams, 0.0);
    ExpectOneServingOfTheYield(own, yield);
    for (const char* pass : {"through the XML import", "after an XML round trip"}) {
      SCOPED_TRACE(pass);
      QStringList log;
      std::unique_ptr<CRecipe> imported = ThroughXmlFile(stored, log);
      ASSERT_NE(imported, nullptr);
      EXPECT_TRUE(log.isEmpty()) << log.join(QLatin1Char('\n')).toStdString();
      EXPECT_FALSE(imported->GetCurrentProperty()->StatesServing());
      ExpectImportedAsStored(*imported, own, stored);
    }
  }
}

// A file's cooked yield of the base yield is left out with a line that says so: the chili stored
// is the one without it, and every route agrees with its figures.
TEST_P(recipe_routes_db, ABaseYieldsCookedYieldFromAFileIsSaidAndLeftOut) {
  const YieldCase& yield = kYields[0];
  for (const ChiliVariant& variant : kChiliVariants) {
    if (variant.cookedYield) continue;
    SCOPED_TRACE(variant.name);
    std::unique_ptr<CRecipe> made = Chili(variant, yield);
    SaveWithFoods(*made);
    const ObjectKey stored(made->GetKey(), yield.yieldKey, ObjRecipe);
    const OwnFigures own = FiguresOf(*made);
    QStringList log;
    std::unique_ptr<CRecipe> imported = ThroughXmlFile(stored, log, [](CXMLDataNode& element) {
      for (CXMLDataNode* node : element.FindChildren(QStringLiteral("Yield")))
        if (node->GetAttribute(QStringLiteral("yieldKey")) == QLatin1String("1"))
          node->SetAttribute(QStringLiteral("cookedYield"), 80.0);
    });
    ASSERT_NE(imported, nullptr);
    EXPECT_EQ(log, QStringList{QStringLiteral(
                       "Chili : Cooked Yield 80 % of the base yield refused: the base yield is the item as it is made "
                       "and keeps no cooked yield. The item is imported without it; give it to a further yield to "
                       "keep it.")});
    EXPECT_EQ(imported->GetCookedYieldPercent(), 100.0);
    ExpectImportedAsStored(*imported, own, stored);
  }
}

// A recipe of nothing (a line of 0 g) with a stated serving of 50 g weighs and holds nothing by
// any route: a bowl of it and 50 g of beef is the beef, in its weight, its figures, its panel and
// its figures per 100 g.
TEST_P(recipe_routes_db, ARecipeOfNothingWithAStatedServingAddsNothingWhereverItIsUsed) {
  const auto nothing = [] {
    return RecipeBuilder()
        .Name(QStringLiteral("Nothing"))
        .ServingWeight(50)
        .Item(Food("Salt", 0, 0, 0, 38000), 0, kGram)
        .Build();
  };
  std::unique_ptr<CRecipe> made = nothing();
  SaveWithFoods(*made);
  const ObjectKey stored = made->GetObjectKey();
  OwnFigures own;
  for (const int key : kNutrients) own.perServing[key] = own.per100g[key] = 0.0;
  own.wholeGrams = 0.0;
  EXPECT_EQ(FiguresOf(*made).perServing, own.perServing);
  for (const Held held : {Held::InMemory, Held::Stored}) {
    SCOPED_TRACE(held == Held::Stored ? "stored" : "in memory");
    WalkRoutes(
        own,
        [&]() -> std::unique_ptr<CBaseFoodInterface> {
          if (held == Held::Stored) return LoadAt<CRecipe>(stored);
          return nothing();
        },
        held, QStringLiteral("Nothing"));
  }
  // A bowl of one serving of it and 50 g of beef: its panel serves the beef's 50 g, and 100 g of
  // it are 100 g of beef.
  std::unique_ptr<CRecipe> bowl = Bowl(nothing(), kRoutes[1], Held::InMemory);
  bowl->SetLabelOption(CreateLabelOption(0, 1));
  bowl->GetLabelOption()->SetDefaultNutrientLines();
  OwnFigures beef;
  for (const int key : kNutrients) beef.perServing[key] = 50.0 * kBeefPer100g.at(key) / 100.0;
  EXPECT_EQ(FiguresOf(*bowl).perServing, beef.perServing);
  ExpectPanelShowsOneServing(*bowl, beef);
  CNutrientFormatOption per100g(1.0, kWholeItem, CNutrientFormatOption::kApplyBoth,
                                CNutrientFormatOption::kStoredElseComputed);
  EXPECT_NEAR(bowl->GetNutrientValuePer100g(kCalories, per100g), kBeefPer100g.at(kCalories), 1e-9);
}

VARDOLIN_DB_TEST_SUITE(recipe_routes_db);

}  // namespace servedtest
