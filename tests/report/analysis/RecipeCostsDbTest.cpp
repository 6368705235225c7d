// Every amount of a recipe costs what its grams cost, on every route and both backends, beside a
// small model of the rule written apart from the program:
// - an ingredient's price is a price per gram of what its amount weighs, whatever the amount is
//   stated in (100 g, an each, a cup, the whole item): a whole item is its own basis;
// - a recipe's whole costs its stated price of the whole, or what its lines cost; an amount of it
//   costs the share of that whole its grams as served are (a count of servings its share of the
//   count), whatever its cooked yield: cooking changes no price;
// - a serving times the servings is the whole.
// Generated recipes of those shapes (price spellings x serving by count or weight x cooked yield x
// nesting x a price of the whole or none), as made and stored, compared along the recipe's own
// figures, its analysis export, a line of it in another recipe, a person's day and the person's
// mean over her days. And the glycemic index and load of lines of 0 g, 0 servings and none of the
// whole, by hand.
#include <random>

#include "ServedAmountsDbFixture.h"
#include "importexport/ExportFormatOptions.h"
#include "importexport/ExportWriters.h"
#include "person/DietLog.h"

using namespace analysistest;

namespace costs {

namespace {

constexpr int kEach = 18;
constexpr int kGlycemicIndex = 1012;
constexpr int kGlycemicLoad = 1014;
// Rice costs this much a gram by every spelling of its price.
constexpr double kRicePerGram = 0.0018;

struct PriceSpelling {
  const char* name;
  double quantity;
  int measure;
  double price;
};
// 100 g of basis, an each of 20 g, a cup of 200 g.
constexpr PriceSpelling kPrices[] = {{"the 100 g", 100, kGram, 0.18},
                                     {"the each", 1, kEach, 0.036},
                                     {"the cup", 1, kCup, 0.36},
                                     {"the whole item", 1, kWholeItem, 0.18}};

// ---- The model --------------------------------------------------------------------------------

struct CostLine {
  int food;
  double quantity;
  int measure;
};

struct CostFood {
  QString name;
  bool recipe = false;
  // An ingredient: the spelling of its price.
  int price = 0;
  // A recipe: its lines, a count of servings or one serving's weight, its cooked yield (used at
  // yield 3, which states it), and a stated price of its whole.
  std::vector<CostLine> lines;
  double servings = 4;
  double servingGrams = -1;
  double cooked = 100;
  double wholePrice = -1;
};

class CostModel {
 public:
  int Add(CostFood food) {
    foods.push_back(std::move(food));
    return static_cast<int>(foods.size()) - 1;
  }
  const CostFood& Food(int index) const { return foods[static_cast<size_t>(index)]; }

  // The whole as served: an ingredient's 100 g; a recipe's lines times its cooked yield.
  double WholeGrams(int index) const {
    const CostFood& food = Food(index);
    if (!food.recipe) return 100;
    double grams = 0;
    for (const CostLine& line : food.lines) grams += Grams(line.food, line.quantity, line.measure);
    return grams * food.cooked / 100;
  }
  double Grams(int index, double quantity, int measure) const {
    const CostFood& food = Food(index);
    switch (measure) {
      case kWholeItem:
        return quantity * WholeGrams(index);
      case kEach:
        return quantity * 20;
      case kCup:
        return quantity * 200;
      case kServing:
        return quantity * (food.servingGrams > 0 ? food.servingGrams : WholeGrams(index) / food.servings);
      default:
        return quantity;
    }
  }
  double WholeCost(int index) const {
    const CostFood& food = Food(index);
    if (!food.recipe) return 100 * kRicePerGram;
    if (food.wholePrice >= 0) return food.wholePrice;
    double cost = 0;
    for (const CostLine& line : food.lines) cost += Cost(line.food, line.quantity, line.measure);
    return cost;
  }
  // An amount costs its share of the whole: its grams over the whole's, a count of servings its
  // share of the count.
  double Cost(int index, double quantity, int measure) const {
    const CostFood& food = Food(index);
    if (!food.recipe) return Grams(index, quantity, measure) * kRicePerGram;
    double share = 0;
    if (measure == kWholeItem)
      share = quantity;
    else if (measure == kServing && food.servingGrams < 0)
      share = quantity / food.servings;
    else
      share = WholeGrams(index) > 0 ? Grams(index, quantity, measure) / WholeGrams(index) : 0;
    return WholeCost(index) * share;
  }
  double Servings(int index) const {
    const CostFood& food = Food(index);
    return food.servingGrams > 0 ? WholeGrams(index) / food.servingGrams : food.servings;
  }

  QString Describe(int index, int depth = 0) const {
    const CostFood& food = Food(index);
    QString text = QString(depth * 2, QLatin1Char(' ')) + food.name;
    if (!food.recipe) return text + QStringLiteral(", priced ") + QLatin1String(kPrices[food.price].name);
    text += food.servingGrams > 0 ? QStringLiteral(", a serving of %1 g").arg(food.servingGrams)
                                  : QStringLiteral(", %1 servings").arg(food.servings);
    if (food.cooked != 100) text += QStringLiteral(", cooked to %1 %").arg(food.cooked);
    if (food.wholePrice >= 0) text += QStringLiteral(", %1 the whole").arg(food.wholePrice);
    for (const CostLine& line : food.lines)
      text += QStringLiteral("\n%1%2 of measure %3:\n")
                  .arg(QString(depth * 2 + 2, QLatin1Char(' ')))
                  .arg(line.quantity)
                  .arg(line.measure) +
              Describe(line.food, depth + 2);
    return text;
  }

 private:
  std::vector<CostFood> foods;
};

// ---- The generated recipes ----------------------------------------------------------------------

// The shapes, each combination once: the rice's price, the top recipe's serving, its cooked yield,
// how deep the rice lies, and whether the recipe in the middle states a price of its whole.
struct Shape {
  int price;
  bool servingByWeight;
  bool cooked;
  int depth;  // 0: the rice is a line of the top recipe; 1 and 2: of a recipe that deep
  bool pricedWhole;
};

std::vector<Shape> Shapes() {
  std::vector<Shape> shapes;
  for (int price = 0; price < static_cast<int>(std::size(kPrices)); ++price)
    for (const bool byWeight : {false, true})
      for (const bool cooked : {false, true})
        for (int depth = 0; depth <= 2; ++depth)
          for (const bool priced : {false, true})
            if (depth > 0 || !priced) shapes.push_back({price, byWeight, cooked, depth, priced});
  return shapes;
}

// The rice's amounts and a sub-recipe's, drawn from a fixed seed.
const std::pair<double, int> kRiceAmounts[] = {{50, kGram}, {300, kGram}, {2, kEach}, {1, kCup}, {2, kWholeItem}};
const std::pair<double, int> kRecipeAmounts[] = {{2, kServing}, {150, kGram}, {1, kWholeItem}, {0.5, kWholeItem}};

int MakeModel(CostModel& model, const Shape& shape, std::mt19937& random) {
  const auto pick = [&random](size_t count) { return std::uniform_int_distribution<size_t>(0, count - 1)(random); };
  CostFood rice;
  rice.name = QStringLiteral("Rice");
  rice.price = shape.price;
  int below = model.Add(rice);
  auto [quantity, measure] = kRiceAmounts[pick(std::size(kRiceAmounts))];
  for (int level = shape.depth; level >= 0; --level) {
    CostFood recipe;
    recipe.recipe = true;
    recipe.name = level == 0 ? QStringLiteral("Top") : QStringLiteral("Level %1").arg(level);
    recipe.lines.push_back({below, quantity, measure});
    // A second line of plain rice keeps every recipe something beside its sub-recipe.
    recipe.lines.push_back({model.Add(rice), 100, kGram});
    if (level == 0) {
      if (shape.servingByWeight) recipe.servingGrams = 75;
      if (shape.cooked) recipe.cooked = 80;
    } else if (level == 1 && shape.pricedWhole) {
      recipe.wholePrice = 6.0;
    }
    below = model.Add(recipe);
    std::tie(quantity, measure) = kRecipeAmounts[pick(std::size(kRecipeAmounts))];
  }
  return below;
}

// The program's food of the model's, made as a user makes it.
std::unique_ptr<CBaseFoodInterface> MakeFood(const CostModel& model, int index) {
  const CostFood& food = model.Food(index);
  if (!food.recipe) {
    const PriceSpelling& price = kPrices[food.price];
    return IngredientBuilder()
        .Name(food.name)
        .Basis(100)
        .Measure(1, kGram, 1)
        .Measure(1, kEach, 20)
        .Measure(1, kCup, 200)
        .Nutrient(kCalories, 130)
        .Cost(price.quantity, price.measure, price.price)
        .Build();
  }
  const int yieldKey = food.cooked != 100 ? 3 : 1;
  RecipeBuilder recipe(-1, yieldKey);
  recipe.Name(food.name);
  const auto serving = [&](int key) {
    if (food.servingGrams > 0)
      recipe.Measure(1, kServing, food.servingGrams, key);
    else
      recipe.Measure(food.servings, kServing, -1, key);
  };
  serving(1);
  if (yieldKey != 1) {
    serving(yieldKey);
    recipe.CookedYield(yieldKey, food.cooked, 0);
  }
  for (const CostLine& line : food.lines) recipe.Item(MakeFood(model, line.food), line.quantity, line.measure);
  if (food.wholePrice >= 0) recipe.Cost(1, kWholeItem, food.wholePrice, yieldKey);
  return recipe.Recalculated().Build();
}

// 100 g of milk: 5 g of available carbohydrate, the glycemic index 30.
std::unique_ptr<CIngredient> Milk() {
  return IngredientBuilder()
      .Name(QStringLiteral("Milk"))
      .Basis(100)
      .Measure(1, kGram, 1)
      .Nutrient(2, 5)
      .Nutrient(kFiber, 0)
      .With([](CIngredient& item) { item.SetGlycemicIndex(30); })
      .Build();
}

// The amounts of the top recipe a person eats on her first day; she eats it whole on her second.
const std::pair<double, int> kEaten[] = {{1, kServing}, {120, kGram}, {0.5, kWholeItem}, {0, kServing}};

class recipe_costs_db : public servedtest::LabelledServedAmountsDbTest {
 protected:
  void SetUp() override {
    LabelledServedAmountsDbTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    StoreMeasureInfo(CMeasureInfo(kEach, 3, 1.0, QStringLiteral("Each"), QStringLiteral("ea")));
  }

  // The recipe as made, or stored with the foods of its lines and loaded again.
  std::unique_ptr<CRecipe> AsHeld(std::unique_ptr<CRecipe> made, bool stored) {
    if (!stored) return made;
    SaveWithFoods(*made);
    return LoadAt<CRecipe>(made->GetObjectKey());
  }

  // The analysis export's field of the recipe (2 decimals), as a number.
  static double Exported(CRecipe& recipe, int fieldKey) { return servedtest::CellNumber(ExportedText(recipe, fieldKey)); }
  static QString ExportedText(CRecipe& recipe, int fieldKey) {
    CLongVector keys;
    keys.Add(fieldKey);
    const auto options = CreateExportFormatOptions(QLatin1Char('\t'), QChar(), false, 2, QStringLiteral("--"), &keys);
    CExportRecipeAnalysisToASCII exporter(&recipe, nullptr, options.get());
    QString text;
    CVDFieldInfo info;
    exporter.FieldText(fieldKey, text, info);
    return text;
  }

  // Ann eats the amount of the recipe on her first day and the whole of it on her second.
  static std::unique_ptr<CPerson> Eater(const CRecipe& recipe, double quantity, int measure) {
    using testsupport::MealFood;
    namespace meal = testsupport::mealtype;
    const auto eaten = [&recipe](double q, int m, int day) {
      std::unique_ptr<CFoodlistItem> line = MealFood(recipe.Clone(), q, m, meal::Lunch, day);
      line->ScaleToAmount(line->GetAmount());
      return line;
    };
    return testsupport::PersonBuilder()
        .Names(QStringLiteral("Ann"), QStringLiteral("Lee"))
        .Profile(testsupport::MakeProfile(30, 1, 60, 165))
        .Day(2100001, QStringLiteral("Day 1"), testsupport::Utc(2011, 5, 14))
        .Food(eaten(quantity, measure, 2100001))
        .Day(2100002, QStringLiteral("Day 2"), testsupport::Utc(2011, 5, 15))
        .Food(eaten(1, kWholeItem, 2100002))
        .Build();
  }
  // The person's cost: of each day by its export line, and the mean of her summary.
  static std::vector<double> PersonCosts(CPerson& person) {
    CLongVector keys;
    keys.Add(kCost);
    const auto options = CreateExportFormatOptions(QLatin1Char('\t'), QChar(), false, 4, QStringLiteral("--"), &keys);
    std::vector<double> costs;
    CFoodlist* log = person.GetDietLog();
    for (int i = 0; log && i < log->GetItemCount(); ++i) {
      CExportPersonDay day(log->GetItem(i), options.get());
      QString text;
      CVDFieldInfo info;
      day.FieldText(kCost, text, info);
      costs.push_back(servedtest::CellNumber(text));
    }
    CExportPersonAnalysisToASCII summary(&person, options.get(), 0);
    QString text;
    CVDFieldInfo info;
    summary.FieldText(kCost, text, info);
    costs.push_back(servedtest::CellNumber(text));
    return costs;
  }
};

}  // namespace

TEST_P(recipe_costs_db, EveryAmountCostsWhatItsGramsCostAsTheModelSays) {
  std::mt19937 random(20260163);
  for (const Shape& shape : Shapes()) {
    CostModel model;
    const int top = MakeModel(model, shape, random);
    SCOPED_TRACE(model.Describe(top).toStdString());
    const double whole = model.WholeCost(top);
    const double perServing = whole / model.Servings(top);
    for (const bool stored : {false, true}) {
      SCOPED_TRACE(stored ? "stored" : "in memory");
      auto made = std::unique_ptr<CRecipe>(dynamic_cast<CRecipe*>(MakeFood(model, top).release()));
      std::unique_ptr<CRecipe> recipe = AsHeld(std::move(made), stored);
      ASSERT_NE(recipe, nullptr);
      // Its own figures: the whole, a serving, its servings, an amount by weight.
      EXPECT_NEAR(recipe->GetCostValue(), whole, 1e-9);
      EXPECT_NEAR(recipe->GetCostPerServing(), perServing, 1e-9);
      EXPECT_NEAR(recipe->GetCostPerServing() * recipe->GetServings(CNutrientFormatOption::kApplyBoth), whole, 1e-9);
      CNutrientFormatOption grams(60, kGram, CNutrientFormatOption::kApplyBoth,
                                  CNutrientFormatOption::kStoredElseComputed);
      EXPECT_NEAR(recipe->GetNutrientValue(kCost, grams), model.Cost(top, 60, kGram), 1e-9);
      // Its analysis export: the cost of the whole, and of a serving.
      EXPECT_NEAR(Exported(*recipe, 10060), whole, 0.006);
      EXPECT_NEAR(Exported(*recipe, 11003), perServing, 0.006);
      // A line of it in another recipe.
      for (const auto& [quantity, measure] : kEaten) {
        SCOPED_TRACE(QStringLiteral("%1 of measure %2").arg(quantity).arg(measure).toStdString());
        std::unique_ptr<CBaseFoodInterface> food = recipe->Clone();
        std::unique_ptr<CFoodlistItem> line = CreateRecipeItemFromProxy(quantity, measure, food);
        ASSERT_NE(line, nullptr);
        EXPECT_NEAR(line->GetCostValue(), model.Cost(top, quantity, measure), 1e-9);
        // A person's day and her mean.
        std::unique_ptr<CPerson> ann = Eater(*recipe, quantity, measure);
        const std::vector<double> personCosts = PersonCosts(*ann);
        ASSERT_EQ(personCosts.size(), 3u);
        EXPECT_NEAR(personCosts[0], model.Cost(top, quantity, measure), 0.00006) << "day 1";
        EXPECT_NEAR(personCosts[1], whole, 0.00006) << "day 2";
        EXPECT_NEAR(personCosts[2], (model.Cost(top, quantity, measure) + whole) / 2, 0.00006) << "her mean";
      }
    }
  }
}

// The glycemic index and load of a bowl of 100 g of milk (5 g of carbohydrate, index 30) and a line
// of a dough of flour (73 g of available carbohydrate the 100 g, index 70; 2 servings of 100 g):
// a line of none of the dough adds neither its load nor its carbohydrate, so the index is the
// milk's; without the milk, such a bowl has no index. One serving of the bowl is its whole.
TEST_P(recipe_costs_db, TheGlycemicIndexAndLoadCountALineOfNothingAsNothing) {
  const auto dough = [] {
    auto flour = IngredientBuilder()
                     .Name(QStringLiteral("Flour"))
                     .Basis(100)
                     .Measure(1, kGram, 1)
                     .Nutrient(2, 76)
                     .Nutrient(kFiber, 3)
                     .With([](CIngredient& item) { item.SetGlycemicIndex(70); })
                     .Build();
    return RecipeBuilder().Name(QStringLiteral("Dough")).Servings(2).Item(std::move(flour), 200, kGram).Build();
  };
  const struct {
    const char* name;
    double quantity;
    int measure;
    double carbohydrate;  // of the dough's line
  } cases[] = {{"0 g", 0, kGram, 0},
               {"0 servings", 0, kServing, 0},
               {"none of the whole", 0, kWholeItem, 0},
               {"1 serving", 1, kServing, 73},
               {"50 g", 50, kGram, 36.5}};
  for (const auto& c : cases) {
    for (const bool withMilk : {true, false}) {
      for (const bool stored : {false, true}) {
        SCOPED_TRACE(QStringLiteral("%1 of the dough%2, %3")
                         .arg(QLatin1String(c.name), withMilk ? QStringLiteral(" beside the milk") : QString(),
                              stored ? QStringLiteral("stored") : QStringLiteral("in memory"))
                         .toStdString());
        RecipeBuilder builder;
        builder.Name(QStringLiteral("Bowl")).Servings(1).Item(dough(), c.quantity, c.measure);
        if (withMilk) builder.Item(Milk(), 100, kGram);
        std::unique_ptr<CRecipe> bowl = AsHeld(builder.Build(), stored);
        ASSERT_NE(bowl, nullptr);
        const double carbohydrate = c.carbohydrate + (withMilk ? 5 : 0);
        const double load = 0.7 * c.carbohydrate + (withMilk ? 1.5 : 0);
        CNutrientFormatOption serving(1, kServing, CNutrientFormatOption::kApplyBoth,
                                      CNutrientFormatOption::kStoredElseComputed);
        EXPECT_NEAR(bowl->GetNutrientValue(kGlycemicLoad, serving), load, 1e-9);
        CNutrientFormatOption index(1, kServing, CNutrientFormatOption::kApplyBoth,
                                    CNutrientFormatOption::kStoredElseComputed);
        const double expectedIndex = carbohydrate > 0 ? load * 100 / carbohydrate : -1.0;
        EXPECT_NEAR(bowl->GetNutrientValue(kGlycemicIndex, index), expectedIndex, 1e-9);
      }
    }
  }
}

// A recipe's index is that of the carbohydrate its indexed foods bring: a line of the recipe, at
// any amount and yield and at any depth, in a recipe, in the Recipe Ingredients export's line and
// in a person's day, has the recipe's own index. A sauce of 100 g of milk (5 g of available
// carbohydrate, index 30) and 100 g of egg (1 g, no index) has the index 30 (load 1.5 over 5 g),
// not 25 (load 1.5 over the egg's carbohydrate too); cooked to 80 % it keeps it.
TEST_P(recipe_costs_db, ARecipeUsedAsALineKeepsItsGlycemicIndex) {
  const auto sauce = [](int yieldKey) {
    auto egg = IngredientBuilder()
                   .Name(QStringLiteral("Egg"))
                   .Basis(100)
                   .Measure(1, kGram, 1)
                   .Nutrient(2, 1)
                   .Nutrient(kFiber, 0)
                   .Build();
    RecipeBuilder recipe(-1, yieldKey);
    recipe.Name(QStringLiteral("Sauce")).Measure(2, kServing, -1, 1);
    if (yieldKey != 1) recipe.Measure(2, kServing, -1, yieldKey).CookedYield(yieldKey, 80, 0);
    return recipe.Item(Milk(), 100, kGram).Item(std::move(egg), 100, kGram).Recalculated().Build();
  };
  CLongVector keys;
  keys.Add(kGlycemicIndex);
  const auto options = CreateExportFormatOptions(QLatin1Char('\t'), QChar(), false, 2, QStringLiteral("--"), &keys);
  const auto lineIndex = [&options](CFoodlistItem& line) {
    CExportRecipeItem writer(&line, options.get());
    QString text;
    CVDFieldInfo info;
    writer.FieldText(kGlycemicIndex, text, info);
    return servedtest::CellNumber(text);
  };
  const auto indexOf = [](const CBaseFoodInterface& food) {
    bool stored = false;
    return food.GetGlycemicIndex(CNutrientFormatOption::kStoredElseComputed, stored);
  };
  const std::pair<double, int> amounts[] = {{1, kServing}, {50, kGram}, {1, kWholeItem}, {3, kServing}};
  for (const int yieldKey : {1, 3}) {
    for (const bool stored : {false, true}) {
      std::unique_ptr<CRecipe> inner = AsHeld(sauce(yieldKey), stored);
      ASSERT_NE(inner, nullptr);
      EXPECT_NEAR(indexOf(*inner), 30.0, 1e-9);
      for (const auto& [quantity, measure] : amounts) {
        SCOPED_TRACE(QStringLiteral("%1 of measure %2 of the sauce at yield %3, %4")
                         .arg(quantity)
                         .arg(measure)
                         .arg(yieldKey)
                         .arg(stored ? QStringLiteral("stored") : QStringLiteral("in memory"))
                         .toStdString());
        std::unique_ptr<CBaseFoodInterface> food = inner->Clone();
        std::unique_ptr<CFoodlistItem> line = CreateRecipeItemFromProxy(quantity, measure, food);
        ASSERT_NE(line, nullptr);
        EXPECT_NEAR(lineIndex(*line), 30.0, 0.006) << "the line in the Recipe Ingredients export";
        // A recipe of the line, and a recipe of a line of that one.
        std::unique_ptr<CRecipe> outer =
            RecipeBuilder().Name(QStringLiteral("Gravy")).Servings(1).Item(inner->Clone(), quantity, measure).Build();
        EXPECT_NEAR(indexOf(*outer), 30.0, 1e-9);
        std::unique_ptr<CRecipe> top =
            RecipeBuilder().Name(QStringLiteral("Dish")).Servings(1).Item(outer->Clone(), 1, kWholeItem).Build();
        EXPECT_NEAR(indexOf(*top), 30.0, 1e-9);
        // A person's day of the sauce.
        std::unique_ptr<CPerson> ann = Eater(*inner, quantity, measure);
        CFoodlist* log = ann->GetDietLog();
        ASSERT_TRUE(log && log->GetItemCount() > 0);
        CExportPersonDay day(log->GetItem(0), options.get());
        QString text;
        CVDFieldInfo info;
        day.FieldText(kGlycemicIndex, text, info);
        EXPECT_NEAR(servedtest::CellNumber(text), 30.0, 0.006) << "a person's day";
      }
    }
  }
}

// A price holds for what it prices, whatever the amount weighs or the yield it is eaten at:
// cooking changes no price. Oil priced 0.10 a tablespoon of 14 g, used as 2 tablespoons at its
// cooked yield (which weighs a tablespoon at 13 g), costs 2 x 13 g at 0.10 / 14 g; a seasoning
// priced 0.05 a piece that its measure stores as weighing nothing costs 0.05 a piece.
TEST_P(recipe_costs_db, APriceHoldsAtEveryYieldAndForAPieceThatWeighsNothing) {
  constexpr int kTablespoon = 5;
  constexpr int kPiece = 6;
  StoreMeasureInfo(CMeasureInfo(kTablespoon, 2, 14.7868, QStringLiteral("Tablespoon"), QStringLiteral("tbsp")));
  StoreMeasureInfo(CMeasureInfo(kPiece, 3, 1.0, QStringLiteral("Piece"), QStringLiteral("pc")));
  const auto oil = [](int yieldKey) {
    IngredientBuilder item;
    item.Name(QStringLiteral("Oil"))
        .Basis(100)
        .Measure(1, kGram, 1)
        .Measure(1, kTablespoon, 14)
        .Measure(1, kGram, 1, 3)
        .Measure(1, kTablespoon, 13, 3)
        .CookedYield(3, 50, 0)
        .Nutrient(kCalories, 884)
        .Cost(1, kTablespoon, 0.10);
    auto built = item.Build();
    built->SetYieldKey(yieldKey);
    return built;
  };
  const auto pinch = [] {
    return IngredientBuilder()
        .Name(QStringLiteral("Pinchy"))
        .Basis(100)
        .Measure(1, kGram, 1)
        .Measure(1, kPiece, 0)
        .Nutrient(kSodium, 38000)
        .Cost(1, kPiece, 0.05)
        .Build();
  };
  const struct {
    const char* name;
    int yieldKey;
    double quantity;
    int measure;
    double cost;
  } oilLines[] = {{"2 tbsp as bought", 1, 2, kTablespoon, 0.20},
                  {"2 tbsp cooked", 3, 2, kTablespoon, 2 * 13 * 0.10 / 14},
                  {"28 g cooked", 3, 28, kGram, 0.20}};
  for (const bool stored : {false, true}) {
    for (const auto& c : oilLines) {
      SCOPED_TRACE(QStringLiteral("%1, %2").arg(QLatin1String(c.name), stored ? "stored" : "in memory").toStdString());
      std::unique_ptr<CRecipe> recipe = AsHeld(RecipeBuilder()
                                                   .Name(QStringLiteral("Dressing"))
                                                   .Servings(1)
                                                   .Item(oil(c.yieldKey), c.quantity, c.measure)
                                                   .Build(),
                                               stored);
      ASSERT_NE(recipe, nullptr);
      ASSERT_EQ(recipe->GetItem(0)->GetYieldKey(), c.yieldKey);
      EXPECT_NEAR(recipe->GetItem(0)->GetCostValue(), c.cost, 1e-9);
      EXPECT_NEAR(recipe->GetCostValue(), c.cost, 1e-9);
    }
    for (const double pieces : {0.0, 1.0, 3.0}) {
      SCOPED_TRACE(QStringLiteral("%1 pc, %2").arg(pieces).arg(stored ? "stored" : "in memory").toStdString());
      std::unique_ptr<CRecipe> recipe = AsHeld(
          RecipeBuilder().Name(QStringLiteral("Season")).Servings(1).Item(pinch(), pieces, kPiece).Build(), stored);
      ASSERT_NE(recipe, nullptr);
      EXPECT_NEAR(recipe->GetCostValue(), 0.05 * pieces, 1e-9);
      // A recipe that holds it as a line passes the price on.
      std::unique_ptr<CRecipe> outer =
          RecipeBuilder().Name(QStringLiteral("Bread")).Servings(2).Item(recipe->Clone(), 1, kWholeItem).Build();
      EXPECT_NEAR(outer->GetCostValue(), 0.05 * pieces, 1e-9);
    }
  }
}

// ---- A recipe's own price and glycemic index at every yield --------------------------------------

namespace {

// The yields a bread is used at: as made (4 servings), cooked to 80 % with servings of 50 g, and
// cooked to 90 % making 6 servings.
struct BreadYield {
  int key;
  double cooked;
  double servings;      // by count, or
  double servingGrams;  // by weight
};
constexpr BreadYield kBreadYields[] = {{1, 100, 4, -1}, {3, 80, -1, 50}, {4, 90, 6, -1}};

// A price of the bread's own, given at its base yield: each makes the bread as made cost
// (400 g, 4 servings) 4.00 or 5.00, whatever its lines cost (400 g of flour at 0.0018: 0.72).
struct OwnPrice {
  const char* name;
  double quantity;
  int measure;
  double price;
  double whole;
};
constexpr OwnPrice kOwnPrices[] = {{"1.00 the 100 g", 100, kGram, 1.00, 4.00},
                                   {"4.00 the whole", 1, kWholeItem, 4.00, 4.00},
                                   {"1.25 a serving", 1, kServing, 1.25, 5.00}};

// The bread at a yield: its whole weighs 400 g times the yield's cooked share, and it makes the
// yield's servings. Any amount of it is its share of the whole; the whole is the same at every
// yield.
struct BreadModel {
  BreadYield at;
  double WholeGrams() const { return 400 * at.cooked / 100; }
  double Servings() const { return at.servingGrams > 0 ? WholeGrams() / at.servingGrams : at.servings; }
  double Share(double quantity, int measure) const {
    if (measure == kWholeItem) return quantity;
    if (measure == kServing) return quantity / Servings();
    return quantity / WholeGrams();
  }
};

// 400 g of flour (0.18 the 100 g; 76 g of carbohydrate and 3 g of fiber the 100 g, index 70) at
// every yield, with the bread's own price of its base yield or its own glycemic index.
std::unique_ptr<CRecipe> Bread(const BreadYield& at, const OwnPrice* price, double ownIndex) {
  auto flour = IngredientBuilder()
                   .Name(QStringLiteral("Flour"))
                   .Basis(100)
                   .Measure(1, kGram, 1)
                   .Nutrient(kCalories, 364)
                   .Nutrient(2, 76)
                   .Nutrient(kFiber, 3)
                   .Cost(100, kGram, 0.18)
                   .With([](CIngredient& item) { item.SetGlycemicIndex(70); })
                   .Build();
  RecipeBuilder bread(-1, at.key);
  bread.Name(QStringLiteral("Bread")).Measure(4, kServing, -1, 1);
  for (const BreadYield& y : kBreadYields) {
    if (y.key == 1) continue;
    if (y.servingGrams > 0)
      bread.Measure(1, kServing, y.servingGrams, y.key);
    else
      bread.Measure(y.servings, kServing, -1, y.key);
    bread.CookedYield(y.key, y.cooked, 0);
  }
  bread.Item(std::move(flour), 400, kGram);
  if (price) bread.Cost(price->quantity, price->measure, price->price, 1);
  if (ownIndex >= 0) bread.With([ownIndex](CRecipe& r) { r.SetGlycemicIndex(ownIndex); });
  return bread.Recalculated().Build();
}

double ValueOfAmount(const CBaseFoodInterface& item, int key, double quantity, int measure) {
  CNutrientFormatOption request(quantity, measure, CNutrientFormatOption::kApplyBoth,
                                CNutrientFormatOption::kStoredElseComputed);
  return item.GetNutrientValue(key, request);
}

// 100 g of flour for the plate, priced 0.18.
std::unique_ptr<CIngredient> PlateFlour() {
  return IngredientBuilder()
      .Name(QStringLiteral("Plate flour"))
      .Basis(100)
      .Measure(1, kGram, 1)
      .Nutrient(kCalories, 364)
      .Cost(100, kGram, 0.18)
      .Build();
}

const std::pair<double, int> kBreadAmounts[] = {{1, kWholeItem}, {1, kServing}, {100, kGram}, {0.5, kWholeItem}};

}  // namespace

// A price of the recipe's own holds at every yield: the whole costs it at every yield, and any
// amount its share of the whole at the yield it is used at, in the recipe's own figures and
// exports, in a recipe that uses it (and one that uses that one) and in a person's day.
TEST_P(recipe_costs_db, ARecipesOwnPriceHoldsAtEveryYieldAndInEveryUse) {
  for (const OwnPrice& price : kOwnPrices) {
    for (const BreadYield& at : kBreadYields) {
      for (const bool stored : {false, true}) {
        SCOPED_TRACE(QStringLiteral("%1, at yield %2, %3")
                         .arg(QLatin1String(price.name))
                         .arg(at.key)
                         .arg(stored ? QStringLiteral("stored") : QStringLiteral("in memory"))
                         .toStdString());
        const BreadModel model{at};
        std::unique_ptr<CRecipe> bread = AsHeld(Bread(at, &price, -1), stored);
        ASSERT_NE(bread, nullptr);
        ASSERT_EQ(bread->GetYieldKey(), at.key);
        EXPECT_NEAR(bread->GetCostValue(), price.whole, 1e-9);
        EXPECT_NEAR(bread->GetCostPerServing(), price.whole / model.Servings(), 1e-9);
        EXPECT_NEAR(ValueOfAmount(*bread, kCost, 100, kGram), price.whole * model.Share(100, kGram), 1e-9);
        EXPECT_NEAR(Exported(*bread, 10060), price.whole, 0.006);
        EXPECT_NEAR(Exported(*bread, 11003), price.whole / model.Servings(), 0.006);
        for (const auto& [quantity, measure] : kBreadAmounts) {
          SCOPED_TRACE(QStringLiteral("%1 of measure %2").arg(quantity).arg(measure).toStdString());
          const double cost = price.whole * model.Share(quantity, measure);
          std::unique_ptr<CBaseFoodInterface> food = bread->Clone();
          std::unique_ptr<CFoodlistItem> line = CreateRecipeItemFromProxy(quantity, measure, food);
          ASSERT_NE(line, nullptr);
          EXPECT_NEAR(line->GetCostValue(), cost, 1e-9);
          // A plate of the amount beside 100 g of flour of its own, and a table of the plate.
          std::unique_ptr<CRecipe> plate = RecipeBuilder()
                                               .Name(QStringLiteral("Plate"))
                                               .Servings(2)
                                               .Item(bread->Clone(), quantity, measure)
                                               .Item(PlateFlour(), 100, kGram)
                                               .Build();
          EXPECT_NEAR(plate->GetCostValue(), cost + 0.18, 1e-9);
          std::unique_ptr<CRecipe> table =
              RecipeBuilder().Name(QStringLiteral("Table")).Servings(1).Item(plate->Clone(), 1, kServing).Build();
          EXPECT_NEAR(table->GetCostValue(), (cost + 0.18) / 2, 1e-9);
          std::unique_ptr<CPerson> ann = Eater(*bread, quantity, measure);
          const std::vector<double> personCosts = PersonCosts(*ann);
          ASSERT_EQ(personCosts.size(), 3u);
          EXPECT_NEAR(personCosts[0], cost, 0.00006) << "day 1";
          EXPECT_NEAR(personCosts[1], price.whole, 0.00006) << "day 2";
        }
      }
    }
  }
}

// An ingredient priced 0.00 costs nothing, stored and loaded again as in memory: its price is kept
// (not taken for none), a line of it costs 0, a recipe of it alone costs 0.00 in its export, and
// one beside a priced ingredient costs what that one costs.
TEST_P(recipe_costs_db, AnIngredientPricedNothingCostsNothingStoredAndInEveryUse) {
  const auto water = [] {
    return IngredientBuilder()
        .Name(QStringLiteral("Tap water"))
        .Basis(100)
        .Measure(1, kGram, 1)
        .Nutrient(kCalories, 0)
        .Cost(100, kGram, 0.0)
        .Build();
  };
  for (const bool stored : {false, true}) {
    SCOPED_TRACE(stored ? "stored" : "in memory");
    std::unique_ptr<CRecipe> jug =
        AsHeld(RecipeBuilder().Name(QStringLiteral("Jug")).Servings(2).Item(water(), 500, kGram).Build(), stored);
    ASSERT_NE(jug, nullptr);
    ASSERT_EQ(jug->GetItemCount(), 1);
    const CCost price = jug->GetItem(0)->GetCost();
    EXPECT_TRUE(price.HasGramWeight());
    EXPECT_EQ(price.GetGramWeight(), 0.0);
    EXPECT_EQ(jug->GetItem(0)->GetCostValue(), 0.0);
    EXPECT_EQ(jug->GetCostValue(), 0.0);
    EXPECT_EQ(ExportedText(*jug, 10060).trimmed(), QStringLiteral("0"));
    std::unique_ptr<CRecipe> soup = AsHeld(RecipeBuilder()
                                               .Name(QStringLiteral("Thin soup"))
                                               .Servings(2)
                                               .Item(water(), 500, kGram)
                                               .Item(PlateFlour(), 100, kGram)
                                               .Build(),
                                           stored);
    ASSERT_NE(soup, nullptr);
    EXPECT_NEAR(soup->GetCostValue(), 0.18, 1e-9);
    EXPECT_NEAR(Exported(*soup, 10060), 0.18, 0.006);
  }
}

// A glycemic index of the recipe's own is the index of all its available carbohydrate: the load of
// any amount is that index times the amount's available carbohydrate over 100, at every yield, and
// a recipe that uses it takes that load beside its other lines' (a bread of 400 g of flour, 292 g
// available, with its own index 50; beside it 100 g of milk, 5 g at index 30).
TEST_P(recipe_costs_db, ARecipesOwnGlycemicIndexMakesItsLoadEverywhere) {
  CLongVector keys;
  keys.Add(kGlycemicIndex);
  keys.Add(kGlycemicLoad);
  const auto options = CreateExportFormatOptions(QLatin1Char('\t'), QChar(), false, 4, QStringLiteral("--"), &keys);
  for (const BreadYield& at : kBreadYields) {
    for (const bool stored : {false, true}) {
      const BreadModel model{at};
      std::unique_ptr<CRecipe> bread = AsHeld(Bread(at, nullptr, 50), stored);
      ASSERT_NE(bread, nullptr);
      bool ownStored = false;
      EXPECT_NEAR(bread->GetGlycemicIndex(CNutrientFormatOption::kStoredElseComputed, ownStored), 50, 1e-9);
      for (const auto& [quantity, measure] : kBreadAmounts) {
        SCOPED_TRACE(QStringLiteral("%1 of measure %2 at yield %3, %4")
                         .arg(quantity)
                         .arg(measure)
                         .arg(at.key)
                         .arg(stored ? QStringLiteral("stored") : QStringLiteral("in memory"))
                         .toStdString());
        const double available = 292 * model.Share(quantity, measure);
        const double load = 50 * available / 100;
        EXPECT_NEAR(ValueOfAmount(*bread, kGlycemicLoad, quantity, measure), load, 1e-9) << "the bread's own";
        // A bowl of the amount beside the milk, and a pot of the bowl.
        std::unique_ptr<CRecipe> bowl = RecipeBuilder()
                                            .Name(QStringLiteral("Bowl"))
                                            .Servings(1)
                                            .Item(bread->Clone(), quantity, measure)
                                            .Item(Milk(), 100, kGram)
                                            .Build();
        const double bowlLoad = load + 1.5;
        const double bowlIndex = bowlLoad * 100 / (available + 5);
        std::unique_ptr<CRecipe> pot =
            RecipeBuilder().Name(QStringLiteral("Pot")).Servings(2).Item(bowl->Clone(), 1, kWholeItem).Build();
        for (const CRecipe* holder : {bowl.get(), pot.get()}) {
          SCOPED_TRACE(holder == bowl.get() ? "in a bowl" : "in a pot of the bowl");
          EXPECT_NEAR(holder->GetGlycemicIndex(CNutrientFormatOption::kStoredElseComputed, ownStored), bowlIndex, 1e-9);
          EXPECT_NEAR(ValueOfAmount(*holder, kGlycemicLoad, 1, kWholeItem), bowlLoad, 1e-9);
        }
        // The line in the Recipe Ingredients export, and a person's day of the amount.
        std::unique_ptr<CBaseFoodInterface> food = bread->Clone();
        std::unique_ptr<CFoodlistItem> line = CreateRecipeItemFromProxy(quantity, measure, food);
        ASSERT_NE(line, nullptr);
        CExportRecipeItem writer(line.get(), options.get());
        QString text;
        CVDFieldInfo info;
        writer.FieldText(kGlycemicIndex, text, info);
        EXPECT_NEAR(servedtest::CellNumber(text), 50, 0.00006) << "the line's index in the export";
        std::unique_ptr<CPerson> ann = Eater(*bread, quantity, measure);
        CFoodlist* log = ann->GetDietLog();
        ASSERT_TRUE(log && log->GetItemCount() > 0);
        CExportPersonDay day(log->GetItem(0), options.get());
        day.FieldText(kGlycemicIndex, text, info);
        EXPECT_NEAR(servedtest::CellNumber(text), 50, 0.00006) << "a person's day's index";
        day.FieldText(kGlycemicLoad, text, info);
        EXPECT_NEAR(servedtest::CellNumber(text), load, 0.00006) << "a person's day's load";
      }
    }
  }
}

VARDOLIN_DB_TEST_SUITE(recipe_costs_db);

}  // namespace costs
