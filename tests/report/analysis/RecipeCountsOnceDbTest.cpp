// Every amount of a recipe is counted once, on both backends: a line holds its amount of its
// food as served, whatever its measure (grams, servings, the whole), scaled or not; a line that
// weighs nothing holds nothing; one serving has one weight on every route; a recipe's values of
// its own are per 100 g of it as served.
//
// Rows by hand, each through every route that shows it (the recipe's own figures, its
// spreadsheet, its single nutrient report, its analysis export, its panel, a person's day and
// its additional reports), built in memory and stored:
// - the whole of a sub-recipe or of an ingredient in a recipe that is itself used by servings
//   (its line scaled to the serving counts the whole once);
// - 0 g, 0 servings and none of the whole of a recipe, in a person's day and in another recipe;
// - values of its own with a moisture loss, by count and by weight.
//
// And a generated check: a small model of the counting rules, written apart from the program
// (a line's weight at each measure, a serving by weight and by count, a cooked yield and a
// moisture loss, values of its own per 100 g as served), fed recipes made of combinations of
// those shapes three levels deep, compared with the program along every route: the analysis
// export, the panel's serving, the spreadsheet row by row, and a person's day.
#include <QRegularExpression>
#include <random>

#include "ServedAmountsDbFixture.h"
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

using namespace analysistest;
using reportframework::ReportGrid;
using reportframework::ReportModel;
using reportframework::ReportRecord;

namespace countsonce {

namespace {

using servedtest::ExpectRowsAddUp;
using servedtest::FindRow;
using servedtest::ServedAmountsDbTest;

using servedtest::CellNumber;

// The spreadsheet's nutrient columns: after the name, quantity and measure.
const std::vector<std::pair<int, int>> kColumns = {{kCalories, 3}, {kFat, 4}, {kWater, 5}, {kSodium, 6}, {kWeight, 7}};

bool IsYieldRow(const ReportRecord& row) {
  const QString caption = row.GetItem(0)->GetCaption();
  return caption == QLatin1String("Cooked Yield") || caption.contains(QLatin1String(" Adjustment: "));
}

// What an amount weighs and holds: its grams and its value of each nutrient.
struct Figures {
  double grams = 0.0;
  std::map<int, double> values;

  double Of(int key) const { return key == kWeight ? grams : values.at(key); }
};

// ---- The model --------------------------------------------------------------------------------
//
// The counting rules, apart from the program:
// - an ingredient holds its values per 100 g; a gram of it is a gram, its whole its 100 g;
// - a recipe's raw weight is what its lines weigh as used, its values what they hold; as served
//   it weighs that times its cooked yield, less 10 % of its water with a moisture loss (the water
//   it holds loses the same); a value of its own is that value per 100 g of the recipe as served;
//   a recipe whose lines weigh nothing and that states no value of its own is nothing, and
//   weighs nothing in any amount;
// - one serving of a recipe is its weight as served over its count of servings, or the weight it
//   states (nothing for a recipe of nothing);
// - an amount of a recipe weighs its grams, its servings' weight or its wholes' weight, and
//   holds its values of its own for that weight, the rest in proportion to the recipe as served.
struct ModelLine {
  // The food's index in the model.
  int food;
  double quantity;
  int measureKey;
};

struct ModelFood {
  QString name;
  bool recipe = false;
  // An ingredient's values per 100 g.
  std::map<int, double> per100g;
  // A recipe's lines, its serving (a count, or one serving's weight), its cooked yield at the
  // yield it is used at, whether it loses 10 % of its water, and its values of its own.
  std::vector<ModelLine> lines;
  double servings = 1.0;
  double servingGrams = -1.0;
  double cookedYield = 100.0;
  bool moistureLoss = false;
  std::map<int, double> own;
  // The yield the recipe is used at: the base yield, or yield 3, which states its own count of
  // servings and its cooked yield.
  int yieldKey = 1;
};

constexpr int kModelNutrients[] = {kCalories, kFat, kWater, kSodium};

class CountingModel {
 public:
  int Add(ModelFood food) {
    foods.push_back(std::move(food));
    return static_cast<int>(foods.size()) - 1;
  }
  const ModelFood& Food(int index) const { return foods[static_cast<size_t>(index)]; }

  // The recipe whole as served (an ingredient: its 100 g).
  Figures Whole(int index) const {
    const ModelFood& food = Food(index);
    Figures whole;
    if (!food.recipe) {
      whole.grams = 100.0;
      whole.values = food.per100g;
      return whole;
    }
    for (const int key : kModelNutrients) whole.values[key] = 0.0;
    for (const ModelLine& line : food.lines) {
      const Figures held = OfAmount(line.food, line.quantity, line.measureKey);
      whole.grams += held.grams;
      for (const int key : kModelNutrients) whole.values[key] += held.values.at(key);
    }
    whole.grams *= food.cookedYield / 100.0;
    if (food.moistureLoss && whole.grams > 0.0 && whole.values[kWater] > 0.0) {
      const double lost = 0.1 * whole.values[kWater];
      whole.grams -= lost;
      whole.values[kWater] -= lost;
    }
    for (const auto& [key, per100g] : food.own) whole.values[key] = per100g * whole.grams / 100.0;
    return whole;
  }

  bool IsNothing(int index) const {
    const ModelFood& food = Food(index);
    if (!food.recipe || !food.own.empty()) return false;
    double grams = 0.0;
    for (const ModelLine& line : food.lines) grams += OfAmount(line.food, line.quantity, line.measureKey).grams;
    return grams == 0.0;
  }

  double ServingGrams(int index) const {
    const ModelFood& food = Food(index);
    if (food.servingGrams > 0.0) return IsNothing(index) ? 0.0 : food.servingGrams;
    return Whole(index).grams / food.servings;
  }

  Figures OfAmount(int index, double quantity, int measureKey) const {
    const ModelFood& food = Food(index);
    const Figures whole = Whole(index);
    Figures amount;
    if (measureKey == kWholeItem)
      amount.grams = quantity * whole.grams;
    else if (measureKey == kServing)
      amount.grams = quantity * ServingGrams(index);
    else
      amount.grams = IsNothing(index) ? 0.0 : quantity;
    for (const int key : kModelNutrients) {
      const auto own = food.own.find(key);
      if (own != food.own.end())
        amount.values[key] = own->second * amount.grams / 100.0;
      else if (measureKey == kWholeItem)
        amount.values[key] = quantity * whole.values.at(key);
      else
        amount.values[key] = whole.grams > 0.0 ? whole.values.at(key) * amount.grams / whole.grams : 0.0;
    }
    return amount;
  }

  // What a line's food holds of itself when the line holds its amount: the share of the food's
  // whole its amount is (what the lines under it hold of theirs).
  double ShareHeld(const ModelLine& line) const {
    const double whole = Whole(line.food).grams;
    const double grams = OfAmount(line.food, line.quantity, line.measureKey).grams;
    if (grams == 0.0) return 0.0;
    return whole > 0.0 ? grams / whole : 1.0;
  }

  // The recipe as a text, for the trace.
  QString Describe(int index, int depth = 0) const {
    const ModelFood& food = Food(index);
    QString text = QString(depth * 2, QLatin1Char(' ')) + food.name;
    if (!food.recipe) return text;
    text += food.servingGrams > 0.0 ? QStringLiteral(", a serving of %1 g").arg(food.servingGrams)
                                    : QStringLiteral(", %1 servings").arg(food.servings);
    if (food.cookedYield != 100.0) text += QStringLiteral(", cooked yield %1 %").arg(food.cookedYield);
    if (food.moistureLoss) text += QStringLiteral(", moisture loss 10 %");
    if (!food.own.empty()) text += QStringLiteral(", values of its own");
    for (const ModelLine& line : food.lines) {
      text += QStringLiteral("\n") + QString(depth * 2 + 2, QLatin1Char(' ')) +
              QStringLiteral("%1 of measure %2:\n").arg(line.quantity).arg(line.measureKey) +
              Describe(line.food, depth + 2);
    }
    return text;
  }

 private:
  std::vector<ModelFood> foods;
};

// ---- The fixture ------------------------------------------------------------------------------

// How a recipe is held when it is read: as made, or stored and loaded again.
enum class Held { InMemory, Stored };
constexpr std::pair<Held, const char*> kHeld[] = {{Held::InMemory, "in memory"}, {Held::Stored, "stored"}};

class recipe_counts_once_db : public servedtest::LabelledServedAmountsDbTest {
 protected:
  // The recipe as made, or stored (with the foods of its lines, unless they are stored already: a
  // line's food holds the line's amount, not what is stored) and loaded again.
  std::unique_ptr<CRecipe> AsHeld(std::unique_ptr<CRecipe> made, Held held, bool foodsStored = false) {
    if (held == Held::InMemory) return made;
    if (foodsStored)
      Save(*made);
    else
      SaveWithFoods(*made);
    return LoadAt<CRecipe>(made->GetObjectKey());
  }

  // The recipe's own Per Serving of the nutrients, as its multi-column report shows it.
  static std::map<int, double> PerServing(const CRecipe& recipe) {
    return servedtest::MultiColumnFigures(recipe.Clone(), 1);
  }

  // The analysis export's one serving of the recipe, by nutrient.
  static std::map<int, double> Exported(CRecipe& recipe) {
    CLongVector keys;
    for (const auto& [key, column] : kColumns) keys.Add(key);
    const auto options = CreateExportFormatOptions(QLatin1Char('\t'), QChar(), false, 2, QStringLiteral("--"), &keys);
    CExportRecipeAnalysisToASCII exporter(&recipe, nullptr, options.get());
    std::map<int, double> figures;
    for (const auto& [key, column] : kColumns) {
      QString value;
      CVDFieldInfo info;
      exporter.FieldText(key, value, info);
      figures[key] = CellNumber(value);
    }
    return figures;
  }

  // The panel's serving of the recipe: its grams and its calories, unrounded.
  static std::map<int, double> PanelServing(CRecipe& recipe) {
    std::map<int, double> serving;
    recipe.SetLabelOption(CreateLabelOption(0, 1));
    recipe.GetLabelOption()->SetDefaultNutrientLines();
    const std::unique_ptr<IExportLabel> label = MakeRecipeExportLabel(recipe);
    CLabelItemInterface* panel = label ? label->GetLabelInterface()->GetLabelItem(0) : nullptr;
    EXPECT_NE(panel, nullptr);
    if (!panel) return serving;
    serving[kWeight] = panel->GetServingGramWeightValue();
    CNutrientFormatOption request(panel->GetAmount(), label::kLabelFormat, CNutrientFormatOption::kStoredElseComputed);
    serving[kCalories] = panel->GetNutrientValue(kCalories, request);
    return serving;
  }

  // A day of Ann's: the amount of the recipe at lunch, 150 g of beef at dinner.
  static std::unique_ptr<CPerson> Day(std::unique_ptr<CBaseFoodInterface> recipe, double quantity, int measureKey) {
    return servedtest::Eater(std::move(recipe), quantity, measureKey);
  }
  static constexpr double kBeefCalories = 375.0;
  static constexpr double kBeefSodium = 105.0;

  // The person's spreadsheet additional report adds up to the day: its rows' calories, sodium
  // and grams are the recipe's amount and the beef.
  void ExpectDayAddsUp(CPerson& person, const Figures& eaten) {
    double calories = 0.0, sodium = 0.0, grams = 0.0;
    for (const QStringList& line : AdditionalReportLines(person, kSpreadsheetData, {kCalories, kWeight})) {
      calories += CellNumber(line.value(3));
      grams += CellNumber(line.value(4));
    }
    for (const QStringList& line : AdditionalReportLines(person, kSpreadsheetData, {kSodium, kWeight}))
      sodium += CellNumber(line.value(3));
    EXPECT_NEAR(calories, eaten.Of(kCalories) + kBeefCalories, 0.05) << "calories of the day";
    EXPECT_NEAR(sodium, eaten.Of(kSodium) + kBeefSodium, 0.05) << "sodium of the day";
    EXPECT_NEAR(grams, eaten.grams + 150.0, 0.05) << "grams of the day";
  }
};

void ExpectFigures(const std::map<int, double>& shown, const Figures& expected, const char* route,
                   const std::vector<int>& keys = {kCalories, kSodium, kWeight}) {
  for (const int key : keys) {
    const auto found = shown.find(key);
    ASSERT_NE(found, shown.end()) << route << ", nutrient " << key;
    EXPECT_NEAR(found->second, expected.Of(key), 0.006 + 1e-9 * std::fabs(expected.Of(key)))
        << route << ", nutrient " << key;
  }
}

std::map<int, double> RowFigures(const ReportRecord& row) {
  std::map<int, double> figures;
  for (const auto& [key, column] : kColumns) figures[key] = CellNumber(row.GetItem(column)->GetCaption());
  return figures;
}

}  // namespace

// The whole of a food in a recipe that is itself used by servings: a bowl of the whole of a sauce
// (100 g of tomato: 20 kcal, 10 mg sodium) or of the tomato itself and 100 g of beef (250 kcal,
// 70 mg), 2 servings; a plate of one serving of the bowl, and a day that eats one. The serving
// holds half the bowl, by every route: 100 g, 135 kcal, 40 mg (twice the whole: 150 g, 145 kcal,
// 45 mg).
TEST_P(recipe_counts_once_db, TheWholeOfAFoodCountsOnceInARecipeUsedByServings) {
  const struct {
    const char* name;
    bool subRecipe;
    double wholes;
    Figures serving;
  } cases[] = {
      {"the whole of a sauce", true, 1, {100, {{kCalories, 135}, {kSodium, 40}}}},
      {"the whole of a tomato", false, 1, {100, {{kCalories, 135}, {kSodium, 40}}}},
      {"twice the whole of a sauce", true, 2, {150, {{kCalories, 145}, {kSodium, 45}}}},
      {"twice the whole of a tomato", false, 2, {150, {{kCalories, 145}, {kSodium, 45}}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto bowl = [&c] {
      std::unique_ptr<CBaseFoodInterface> tomato = Food("Tomato", 20, 0, 90, 10);
      if (c.subRecipe)
        tomato = RecipeBuilder().Name(QStringLiteral("Sauce")).Servings(1).Item(std::move(tomato), 100, kGram).Build();
      return RecipeBuilder()
          .Name(QStringLiteral("Bowl"))
          .Servings(2)
          .Item(std::move(tomato), c.wholes, kWholeItem)
          .Item(Food("Beef", 250, 20, 60, 70), 100, kGram)
          .Build();
    };
    for (const auto& [held, heldName] : kHeld) {
      SCOPED_TRACE(heldName);
      std::unique_ptr<CRecipe> stored = AsHeld(bowl(), held);
      ASSERT_NE(stored, nullptr);
      ExpectFigures(PerServing(*stored), c.serving, "the bowl's Per Serving");

      // The plate: one serving of the bowl, as its own figures, its export and its spreadsheet
      // show it; the spreadsheet's rows add up to the bowl's line.
      std::unique_ptr<CBaseFoodInterface> food = stored->Clone();
      std::unique_ptr<CFoodlistItem> line = CreateRecipeItemFromProxy(1, kServing, food);
      auto plate = AsHeld(RecipeBuilder()
                              .Name(QStringLiteral("Plate"))
                              .Servings(1)
                              .With([&](CRecipe& recipe) { recipe.AddItem(line); })
                              .Build(),
                          held, true);
      ASSERT_NE(plate, nullptr);
      ExpectFigures(PerServing(*plate), c.serving, "the plate's Per Serving");
      ExpectFigures(Exported(*plate), c.serving, "the plate's analysis export");
      ExpectFigures(PanelServing(*plate), c.serving, "the plate's panel", {kCalories, kWeight});
      CRecipeDoc document(std::move(plate));
      CRecipeSpreadsheetReportHandler sheet(false);
      ReportGrid grid;
      Refresh(sheet, grid, document);
      const ReportRecord* row = FindRow(grid.GetModel(), QStringLiteral("Bowl"));
      ASSERT_NE(row, nullptr);
      ExpectFigures(RowFigures(*row), c.serving, "the plate's spreadsheet");
      ExpectRowsAddUp(grid.GetModel());

      // A day that eats one serving of the bowl: its row, its rows and its additional report.
      CPersonDoc day(Day(stored->Clone(), 1, kServing));
      CPersonSpreadsheetReportHandler personSheet;
      ReportGrid personGrid;
      Refresh(personSheet, personGrid, day);
      const ReportRecord* eaten = FindRow(personGrid.GetModel(), QStringLiteral("Bowl"));
      ASSERT_NE(eaten, nullptr);
      ExpectFigures(RowFigures(*eaten), c.serving, "the day's spreadsheet");
      ExpectRowsAddUp(personGrid.GetModel());
      ExpectDayAddsUp(*day.GetPerson(), c.serving);
    }
  }
}

// A line that weighs nothing holds nothing in every report: Ann eats 0 g of the tomato sauce
// (190 g of tomato and 10 g of salt) and one serving of a dish of none of that sauce (0 g, 0
// servings, none of its whole) and 50 g of tomato, and 100 g of beef: 150 g, 259 kcal, 72.5 mg of
// sodium. Her spreadsheet and single nutrient additional reports add up to that, with no row of
// salt above 0; the dish's own spreadsheet and single nutrient reports add up to its serving of
// 50 g, 9 kcal and 2.5 mg, their shares to 100 %.
TEST_P(recipe_counts_once_db, ALineThatWeighsNothingHoldsNothingInEveryReport) {
  const Figures day{150, {{kCalories, 259}, {kSodium, 72.5}}};
  const Figures dishServing{50, {{kCalories, 9}, {kSodium, 2.5}}};
  const std::pair<int, const char*> nothings[] = {
      {kGram, "0 g of the sauce"}, {kServing, "0 servings of the sauce"}, {kWholeItem, "none of the whole sauce"}};
  for (const auto& [measureKey, name] : nothings) {
    SCOPED_TRACE(name);
    const auto dish = [measureKey = measureKey] {
      return RecipeBuilder()
          .Name(QStringLiteral("Dish"))
          .Servings(1)
          .Item(TomatoSauce(), 0, measureKey)
          .Item(Food("Tomato", 18, 0.2, 94, 5), 50, kGram)
          .Build();
    };
    for (const auto& [held, heldName] : kHeld) {
      SCOPED_TRACE(heldName);
      std::unique_ptr<CRecipe> stored = AsHeld(dish(), held);
      ASSERT_NE(stored, nullptr);
      std::unique_ptr<CRecipe> sauce = AsHeld(TomatoSauce(), held);
      ASSERT_NE(sauce, nullptr);
      using testsupport::MealFood;
      namespace meal = testsupport::mealtype;
      auto lunch = [](std::unique_ptr<CBaseFoodInterface> food, double quantity, int measure) {
        std::unique_ptr<CFoodlistItem> line = MealFood(std::move(food), quantity, measure, meal::Lunch, 2100001);
        line->ScaleToAmount(line->GetAmount());
        return line;
      };
      CPersonDoc ann(testsupport::PersonBuilder()
                         .Names(QStringLiteral("Ann"), QStringLiteral("Lee"))
                         .Profile(testsupport::MakeProfile(30, 1, 60, 165))
                         .Day(2100001, QStringLiteral("Day 1"), testsupport::Utc(2011, 5, 14))
                         .Food(lunch(std::move(sauce), 0, kGram))
                         .Food(lunch(stored->Clone(), 1, kServing))
                         .Food(MealFood(Food("Beef", 250, 20, 60, 70), 100, kGram, meal::Dinner, 2100001))
                         .Build());
      CPerson& person = *ann.GetPerson();
      double calories = 0.0, sodium = 0.0, grams = 0.0;
      for (const QStringList& line : AdditionalReportLines(person, kSpreadsheetData, {kCalories, kWeight})) {
        calories += CellNumber(line.value(3));
        grams += CellNumber(line.value(4));
      }
      for (const QStringList& line : AdditionalReportLines(person, kSpreadsheetData, {kSodium, kWeight})) {
        sodium += CellNumber(line.value(3));
        EXPECT_LE(CellNumber(line.value(3)), 70.0) << line.join(QLatin1Char('|')).toStdString();
      }
      EXPECT_NEAR(calories, day.Of(kCalories), 0.05);
      EXPECT_NEAR(sodium, day.Of(kSodium), 0.05);
      EXPECT_NEAR(grams, day.grams, 0.05);
      double amounts = 0.0, shares = 0.0;
      for (const QStringList& line : SingleNutrientLines(person, kSodium)) {
        amounts += CellNumber(line.value(1));
        shares += CellNumber(line.value(2));
        EXPECT_LE(CellNumber(line.value(2)), 100.0) << line.join(QLatin1Char('|')).toStdString();
      }
      EXPECT_NEAR(amounts, day.Of(kSodium), 0.05);
      EXPECT_NEAR(shares, 100.0, 0.05);
      ExpectSingleNutrientReportAgrees(ann, kSodium);
      CPersonSpreadsheetReportHandler personSheet;
      ReportGrid personGrid;
      Refresh(personSheet, personGrid, ann);
      ExpectRowsAddUp(personGrid.GetModel());

      CRecipeDoc document(std::move(stored));
      CRecipeSpreadsheetReportHandler sheet(false);
      ReportGrid grid;
      Refresh(sheet, grid, document);
      ExpectRowsAddUp(grid.GetModel());
      const ReportRecord* total = servedtest::TotalRecord(grid.GetModel());
      ASSERT_NE(total, nullptr);
      ExpectFigures(RowFigures(*total), dishServing, "the dish's spreadsheet Total");
      for (const int key : {kCalories, kSodium, kWeight}) ExpectSingleNutrientReportAgrees(document, key);
    }
  }
}

// Values of its own with a moisture loss, one serving by count and by weight: a stew of 300 g of
// beef and 200 g of tomato (368 g of water) loses 36.8 g to 463.2 g as served, and holds its own
// 200 kcal and 100 mg of sodium per 100 g. Four servings are 115.8 g each, as is a serving stated
// so: 231.60 kcal and 115.80 mg by every route, 200 kcal in its Per 100g, and one row in its
// single nutrient report.
TEST_P(recipe_counts_once_db, ValuesOfItsOwnWithAMoistureLossCountOneServingOnEveryRoute) {
  const Figures serving{115.8, {{kCalories, 231.6}, {kSodium, 115.8}}};
  for (const bool byWeight : {false, true}) {
    SCOPED_TRACE(byWeight ? "a serving of 115.8 g" : "4 servings");
    const auto stew = [byWeight] {
      RecipeBuilder builder;
      builder.Name(QStringLiteral("Stew"))
          .Item(Food("Beef", 250, 20, 60, 70), 300, kGram)
          .Item(Food("Tomato", 18, 0.2, 94, 5), 200, kGram)
          .YieldAdjustment(0, 0, 10, -2)
          .Nutrient(kCalories, 200)
          .Nutrient(kSodium, 100);
      if (byWeight)
        builder.ServingWeight(115.8);
      else
        builder.Servings(4);
      return builder.Recalculated().Build();
    };
    for (const auto& [held, heldName] : kHeld) {
      SCOPED_TRACE(heldName);
      std::unique_ptr<CRecipe> recipe = AsHeld(stew(), held);
      ASSERT_NE(recipe, nullptr);
      ExpectFigures(PerServing(*recipe), serving, "Per Serving");
      CNutrientFormatOption per100g(1.0, kWholeItem, CNutrientFormatOption::kApplyBoth,
                                    CNutrientFormatOption::kStoredElseComputed);
      EXPECT_NEAR(recipe->GetNutrientValuePer100g(kCalories, per100g), 200.0, 1e-9);
      CNutrientFormatOption whole(1.0, kWholeItem, CNutrientFormatOption::kApplyBoth,
                                  CNutrientFormatOption::kStoredElseComputed);
      EXPECT_NEAR(recipe->GetWeight(whole), 463.2, 1e-9);
      EXPECT_NEAR(recipe->GetNutrientValue(kCalories, whole), 926.4, 1e-9);
      ExpectFigures(Exported(*recipe), serving, "the analysis export");
      ExpectFigures(PanelServing(*recipe), serving, "the panel", {kCalories, kWeight});

      // A day that eats one serving, and a bowl of one serving beside 50 g of beef.
      CPersonDoc day(Day(recipe->Clone(), 1, kServing));
      CPersonSpreadsheetReportHandler personSheet;
      ReportGrid personGrid;
      Refresh(personSheet, personGrid, day);
      const ReportRecord* eaten = FindRow(personGrid.GetModel(), QStringLiteral("Stew"));
      ASSERT_NE(eaten, nullptr);
      ExpectFigures(RowFigures(*eaten), serving, "the day's spreadsheet");
      ExpectDayAddsUp(*day.GetPerson(), serving);
      std::unique_ptr<CRecipe> bowl = servedtest::Bowl(recipe->Clone(), 1, kServing);
      const Figures bowlServing{165.8, {{kCalories, 356.6}, {kSodium, 150.8}}};
      ExpectFigures(PerServing(*bowl), bowlServing, "a bowl of one serving and 50 g of beef");

      // Its single nutrient report is one row of its own value, the whole of it.
      CRecipeDoc document(std::move(recipe));
      CRecipeSingleNutrientReportHandler single;
      ReportGrid singleGrid;
      FillAddingUp(single, singleGrid, document, kCalories);
      const std::vector<QStringList> rows = servedtest::SingleNutrientRows(singleGrid.GetModel(), true);
      ASSERT_EQ(rows.size(), 1u);
      EXPECT_EQ(rows[0].value(0), QStringLiteral("Stew"));
      EXPECT_EQ(rows[0].value(1), QStringLiteral("231.60"));
      EXPECT_EQ(rows[0].value(2), QStringLiteral("100.00%"));
      const ReportRecord* total = servedtest::TotalRecord(singleGrid.GetModel());
      ASSERT_NE(total, nullptr);
      EXPECT_EQ(total->GetItem(0)->GetCaption(), QStringLiteral("Total"));
      EXPECT_EQ(total->GetItem(3)->GetCaption(), QStringLiteral("231.60"));
      ExpectSingleNutrientReportAgrees(document, kCalories);
    }
  }
}

// A report lists a line at the quantity it holds, also where the line above it weighs nothing: Ann
// eats one serving of a recipe of nothing (0 g of salt) and one serving of a bread whose seasoning
// is a piece of salt stored as weighing nothing (2 servings of it, one used): her day weighs the
// bread's flour alone, lists the recipe of nothing at 1 serving and the seasoning's salt at half a
// piece, and its rows add up.
TEST_P(recipe_counts_once_db, AReportListsEachLineAtTheQuantityItHolds) {
  constexpr int kPiece = 19;
  StoreMeasureInfo(CMeasureInfo(kPiece, 3, 1.0, QStringLiteral("Piece"), QStringLiteral("pc")));
  const auto salt = [] {
    std::unique_ptr<CBaseFoodInterface> food = Food("Salt", 0, 0, 0, 38000);
    food->AddMeasure(CBaseFoodMeasure(1, kPiece, 0, true));
    return food;
  };
  for (const auto& [held, heldName] : kHeld) {
    SCOPED_TRACE(heldName);
    std::unique_ptr<CRecipe> nothing =
        AsHeld(RecipeBuilder().Name(QStringLiteral("ZR Nothing")).Servings(1).Item(salt(), 0, kGram).Build(), held);
    ASSERT_NE(nothing, nullptr);
    std::unique_ptr<CRecipe> seasoning =
        AsHeld(RecipeBuilder().Name(QStringLiteral("Seasoning")).Servings(2).Item(salt(), 1, kPiece).Build(), held);
    ASSERT_NE(seasoning, nullptr);
    std::unique_ptr<CBaseFoodInterface> seasoningFood = seasoning->Clone();
    std::unique_ptr<CFoodlistItem> seasoningLine = CreateRecipeItemFromProxy(1, kServing, seasoningFood);
    std::unique_ptr<CBaseFoodInterface> flour = Food("Flour", 364, 1, 12, 2);
    if (held == Held::Stored) Save(*flour);
    auto bread = AsHeld(RecipeBuilder()
                            .Name(QStringLiteral("Bread"))
                            .Servings(1)
                            .Item(std::move(flour), 100, kGram)
                            .With([&](CRecipe& recipe) { recipe.AddItem(seasoningLine); })
                            .Build(),
                        held, true);
    ASSERT_NE(bread, nullptr);
    using testsupport::MealFood;
    namespace meal = testsupport::mealtype;
    const auto eaten = [](std::unique_ptr<CBaseFoodInterface> food, int mealType) {
      std::unique_ptr<CFoodlistItem> line = MealFood(std::move(food), 1, kServing, mealType, 2100001);
      line->ScaleToAmount(line->GetAmount());
      return line;
    };
    for (const bool withBread : {false, true}) {
      SCOPED_TRACE(withBread ? "with the bread" : "the recipe of nothing alone");
      testsupport::PersonBuilder ann;
      ann.Names(QStringLiteral("Ann"), QStringLiteral("Lee"))
          .Profile(testsupport::MakeProfile(30, 1, 60, 165))
          .Day(2100001, QStringLiteral("Day 1"), testsupport::Utc(2011, 5, 14))
          .Food(eaten(nothing->Clone(), meal::Lunch));
      if (withBread) ann.Food(eaten(bread->Clone(), meal::Dinner));
      CPersonDoc day(ann.Build());
      CPersonSpreadsheetReportHandler sheet;
      ReportGrid grid;
      Refresh(sheet, grid, day);
      const ReportRecord* empty = FindRow(grid.GetModel(), QStringLiteral("ZR Nothing"));
      ASSERT_NE(empty, nullptr);
      EXPECT_EQ(empty->GetItem(1)->GetCaption(), QStringLiteral("1"));
      if (!withBread) continue;
      const ReportRecord* bowl = FindRow(grid.GetModel(), QStringLiteral("Seasoning"));
      ASSERT_NE(bowl, nullptr);
      ASSERT_GT(bowl->GetChildCount(), 0);
      EXPECT_EQ(bowl->GetChild(0)->GetItem(1)->GetCaption(), QStringLiteral("0.5"));
      EXPECT_EQ(bowl->GetChild(0)->GetItem(2)->GetCaption(), QStringLiteral("Piece"));
      ExpectRowsAddUp(grid.GetModel());
    }
  }
}

namespace {

// ---- The generated recipes --------------------------------------------------------------------

const std::pair<double, int> kIngredientAmounts[] = {
    {200, kGram}, {30, kGram}, {1, kWholeItem}, {0.5, kWholeItem}, {0, kGram}};
const std::pair<double, int> kRecipeAmounts[] = {{150, kGram},    {2, kServing},     {0.5, kServing}, {1, kWholeItem},
                                                 {2, kWholeItem}, {0.5, kWholeItem}, {0, kGram},      {0, kServing}};

// A recipe of the shapes the generator draws, at the level (0 the top, 2 the deepest): a line of
// an ingredient, then a line of a recipe one level deeper (at the deepest, a second ingredient).
class RecipeGenerator {
 public:
  explicit RecipeGenerator(unsigned seed) : m_random(seed) {}

  int Recipe(CountingModel& model, int level, bool furtherYield = false) {
    ModelFood recipe;
    recipe.recipe = true;
    recipe.name = level == 0 ? QStringLiteral("Top") : QStringLiteral("Level %1 recipe %2").arg(level).arg(++m_made);
    if (furtherYield) {
      recipe.yieldKey = 3;
      recipe.servings = 2;
      recipe.cookedYield = 80;
    } else {
      switch (Pick(3)) {
        case 0:
          recipe.servings = 4;
          break;
        case 1:
          recipe.servingGrams = 150;
          break;
        default:
          recipe.servings = 1;
          break;
      }
    }
    recipe.moistureLoss = Pick(2) == 1;
    if (Pick(3) == 0) recipe.own = {{kCalories, 200}, {kSodium, 100}};
    recipe.lines.push_back(IngredientLine(model));
    if (level < 2) {
      const auto& [quantity, measureKey] = kRecipeAmounts[Pick(std::size(kRecipeAmounts))];
      recipe.lines.push_back({Recipe(model, level + 1, Pick(3) == 0), quantity, measureKey});
    } else {
      recipe.lines.push_back(IngredientLine(model));
    }
    return model.Add(recipe);
  }

 private:
  size_t Pick(size_t count) { return std::uniform_int_distribution<size_t>(0, count - 1)(m_random); }

  ModelLine IngredientLine(CountingModel& model) {
    const auto makeIngredient = [](const char* name, double calories, double fat, double water, double sodium) {
      ModelFood food;
      food.name = QLatin1String(name);
      food.per100g = {{kCalories, calories}, {kFat, fat}, {kWater, water}, {kSodium, sodium}};
      return food;
    };
    static const ModelFood kIngredients[] = {makeIngredient("Beef", 250, 20, 60, 70),
                                             makeIngredient("Tomato", 18, 0.2, 94, 5),
                                             makeIngredient("Salt", 0, 0, 0, 38000)};
    const ModelFood& ingredient = kIngredients[Pick(std::size(kIngredients))];
    const auto& [quantity, measureKey] = kIngredientAmounts[Pick(std::size(kIngredientAmounts))];
    // Salt by the gram, not by the 100 g of its whole.
    if (ingredient.name == QLatin1String("Salt") && measureKey == kGram && quantity > 10.0)
      return {model.Add(ingredient), 10, kGram};
    return {model.Add(ingredient), quantity, measureKey};
  }

  std::mt19937 m_random;
  int m_made = 0;
};

// The program's food of the model's, made as a user makes it (a recipe's lines hold their
// amounts, their foods as made).
std::unique_ptr<CBaseFoodInterface> MakeFood(const CountingModel& model, int index) {
  const ModelFood& food = model.Food(index);
  if (!food.recipe) {
    const auto value = [&food](int key) { return food.per100g.at(key); };
    return Food(food.name.toLatin1().constData(), value(kCalories), value(kFat), value(kWater), value(kSodium));
  }
  RecipeBuilder recipe(-1, food.yieldKey);
  recipe.Name(food.name);
  if (food.yieldKey == 1) {
    if (food.servingGrams > 0.0)
      recipe.ServingWeight(food.servingGrams);
    else
      recipe.Servings(food.servings);
  } else {
    // The base yield makes 4 servings; the yield used states its own and its cooked yield.
    recipe.Servings(4)
        .Measure(food.servings, kServing, -1, food.yieldKey)
        .CookedYield(food.yieldKey, food.cookedYield, 0);
  }
  for (const ModelLine& line : food.lines) recipe.Item(MakeFood(model, line.food), line.quantity, line.measureKey);
  if (food.moistureLoss) recipe.YieldAdjustment(0, 0, 10, -2);
  for (const auto& [key, value] : food.own) recipe.Nutrient(key, value);
  return recipe.Recalculated().Build();
}

// The amounts of the top recipe a day eats.
const std::pair<double, int> kEaten[] = {{1, kServing}, {150, kGram}, {1, kWholeItem}};

// Each row under a line holds the share of its amount that the line holds of its food (ShareHeld):
// the rows of the food's lines, in order, each what the model says of its amount times the share
// its line holds; yield rows stand after them.
void ExpectRowsUnder(const ReportRecord& row, const CountingModel& model, int food, double share) {
  std::vector<const ReportRecord*> lines;
  for (int i = 0; i < row.GetChildCount(); ++i)
    if (!IsYieldRow(*row.GetChild(i))) lines.push_back(row.GetChild(i));
  const ModelFood& list = model.Food(food);
  ASSERT_EQ(lines.size(), list.lines.size()) << row.GetItem(0)->GetCaption().toStdString();
  for (size_t j = 0; j < lines.size(); ++j) {
    const ModelLine& line = list.lines[j];
    SCOPED_TRACE(lines[j]->GetItem(0)->GetCaption().toStdString());
    Figures expected = model.OfAmount(line.food, line.quantity, line.measureKey);
    expected.grams *= share;
    for (auto& [key, value] : expected.values) value *= share;
    const std::map<int, double> shown = RowFigures(*lines[j]);
    for (const auto& [key, column] : kColumns)
      EXPECT_NEAR(shown.at(key), expected.Of(key), 0.006 + 1e-9 * std::fabs(expected.Of(key))) << "nutrient " << key;
    if (model.Food(line.food).recipe) ExpectRowsUnder(*lines[j], model, line.food, share * model.ShareHeld(line));
  }
}

}  // namespace

// Recipes made of the shapes, three levels deep, drawn from a fixed seed: the program's figures
// along every route are the model's, in memory and stored.
TEST_P(recipe_counts_once_db, TheProgramCountsAsTheModelOfTheRulesAlongEveryRoute) {
  RecipeGenerator generator(20260153);
  const std::vector<int> everyKey = {kCalories, kFat, kWater, kSodium, kWeight};
  for (int made = 0; made < 64; ++made) {
    CountingModel model;
    const int top = generator.Recipe(model, 0);
    SCOPED_TRACE(model.Describe(top).toStdString());
    const Figures serving = model.OfAmount(top, 1, kServing);
    const double whole = model.Whole(top).grams;
    const double rootShare = whole > 0.0 ? model.ServingGrams(top) / whole : 0.0;
    for (const auto& [held, heldName] : kHeld) {
      SCOPED_TRACE(heldName);
      auto made = std::unique_ptr<CRecipe>(dynamic_cast<CRecipe*>(MakeFood(model, top).release()));
      ASSERT_NE(made, nullptr);
      std::unique_ptr<CRecipe> recipe = AsHeld(std::move(made), held);
      ASSERT_NE(recipe, nullptr);

      ExpectFigures(PerServing(*recipe), serving, "Per Serving", everyKey);
      ExpectFigures(Exported(*recipe), serving, "the analysis export", everyKey);
      ExpectFigures(PanelServing(*recipe), serving, "the panel", {kCalories, kWeight});

      CRecipeDoc document(recipe->Clone());
      CRecipeSpreadsheetReportHandler sheet(false);
      ReportGrid grid;
      Refresh(sheet, grid, document);
      const ReportRecord* total = servedtest::TotalRecord(grid.GetModel());
      ASSERT_NE(total, nullptr);
      ExpectFigures(RowFigures(*total), serving, "the spreadsheet's Total", everyKey);
      ASSERT_GT(grid.GetModel().GetRecordCount(), 0);
      {
        SCOPED_TRACE("the spreadsheet's rows");
        ExpectRowsUnder(*grid.GetModel().GetRecord(0), model, top, rootShare);
      }

      for (const auto& [quantity, measureKey] : kEaten) {
        SCOPED_TRACE(QStringLiteral("a day of %1 of measure %2").arg(quantity).arg(measureKey).toStdString());
        const Figures eaten = model.OfAmount(top, quantity, measureKey);
        CPersonDoc day(Day(recipe->Clone(), quantity, measureKey));
        CPersonSpreadsheetReportHandler personSheet;
        ReportGrid personGrid;
        Refresh(personSheet, personGrid, day);
        const ReportRecord* row = FindRow(personGrid.GetModel(), QStringLiteral("Top"));
        ASSERT_NE(row, nullptr);
        ExpectFigures(RowFigures(*row), eaten, "the day's spreadsheet", everyKey);
        const double held = model.Whole(top).grams;
        ExpectRowsUnder(*row, model, top, eaten.grams == 0.0 ? 0.0 : held > 0.0 ? eaten.grams / held : 1.0);
        ExpectDayAddsUp(*day.GetPerson(), eaten);
      }
    }
  }
}

VARDOLIN_DB_TEST_SUITE(recipe_counts_once_db);

}  // namespace countsonce
