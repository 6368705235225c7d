// The counting rules of a recipe's line, decided here in food/ where they live: every amount
// enters every figure once, costs and the glycemic index as the nutrients do.
// - A price is a price per gram of what its amount weighs, whatever the amount is stated in (a
//   gram, a piece, a cup, the whole item): the whole item an ingredient's own basis, a recipe's
//   own whole, also where a line's food was scaled to the line. An amount costs its grams at that
//   rate; cooking changes no price (the whole costs what its lines cost raw).
// - The glycemic index of a recipe is its lines' loads over their available carbohydrate, each of
//   the line's own amount: a line of none of its food (0 g, 0 servings, 0 of the whole) holds
//   neither.
// - A line whose weight is not known (a measure or a yield its food lacks, a food not loaded) is
//   something not known, never nothing: the recipe is no recipe of nothing, and its figures are
//   those of the lines that are known, said to be partial.
#include <gtest/gtest.h>

#include "TestMeasures.h"
#include "food/ItemCaptions.h"
#include "food/ItemCopies.h"
#include "food/ItemFactory.h"
#include "food/NutrientFormatOption.h"
#include "food/Recipe.h"
#include "food/RecipeItem.h"
#include "food/RecipeScaling.h"
#include "support/ItemBuilders.h"

using namespace testMeasures;

namespace countingrules {

namespace {

constexpr int kBoth = CNutrientFormatOption::kApplyBoth;
constexpr int kCalories = 0;
constexpr int kCostKey = 1000;

double WeightOf(const CBaseFoodInterface& item, double quantity, int measure) {
  CNutrientFormatOption request(quantity, measure, kBoth, CNutrientFormatOption::kStoredElseComputed);
  return item.GetWeight(request);
}

double ValueOf(const CBaseFoodInterface& item, int key, double quantity, int measure) {
  CNutrientFormatOption request(quantity, measure, kBoth, CNutrientFormatOption::kStoredElseComputed);
  return item.GetNutrientValue(key, request);
}

// Rice: 100 g of basis, a piece of 20 g, a cup of 200 g, 0.0018 the gram by every price below.
std::unique_ptr<CIngredient> Rice(double quantity, int measure, double price) {
  return IngredientBuilder()
      .Name(QStringLiteral("Rice"))
      .Basis(100)
      .Nutrient(kCalories, 130)
      .Measure(1, Piece, 20)
      .Measure(1, Cup, 200)
      .Cost(quantity, measure, price)
      .Build();
}

struct Price {
  const char* name;
  double quantity;
  int measure;
  double price;
};
constexpr Price kRicePrices[] = {{"0.18 the whole item", 1, WholeItem, 0.18},
                                 {"0.18 the 100 g", 100, Gram, 0.18},
                                 {"0.036 the piece", 1, Piece, 0.036},
                                 {"0.36 the cup", 1, Cup, 0.36},
                                 {"0.18 the 100 grams measure", 1, ExportWeight, 0.18}};

struct Amount {
  double quantity;
  int measure;
};

// A line of the food's amount, as the program makes one from a search (its food scaled to it),
// or as a recipe built in memory holds it (its food as made).
std::unique_ptr<CFoodlistItem> Line(std::unique_ptr<CBaseFoodInterface> food, const Amount& amount, bool scaled) {
  if (scaled) return CreateRecipeItemFromProxy(amount.quantity, amount.measure, food);
  std::unique_ptr<CBaseFoodInterface> made = CRecipeItemFactory().AllocItem(food->GetObjectKey());
  std::unique_ptr<CFoodlistItem> line(dynamic_cast<CFoodlistItem*>(made.release()));
  if (!line) return nullptr;
  line->SetFood(std::move(food));
  line->SetAmount(CQuantityMeasure(amount.quantity, amount.measure));
  return line;
}

class recipe_counting_rules : public MeasureTest {};

}  // namespace

// Rice by every spelling of its price, in every amount: the amount's grams at 0.0018 the gram,
// by a line whose food was scaled to it and by one whose food is as made, and in a pot of 2
// servings that holds the line (its whole, a serving, and a line of the pot).
TEST_F(recipe_counting_rules, APriceIsAPricePerGramOfTheItemsOwnWhole) {
  const Amount amounts[] = {{50, Gram}, {300, Gram}, {1, Cup}, {2, Piece}, {1, WholeItem}, {2, WholeItem}, {0, Gram}};
  for (const Price& price : kRicePrices) {
    for (const Amount& amount : amounts) {
      const double grams = amount.measure == WholeItem ? 100 * amount.quantity
                           : amount.measure == Cup     ? 200 * amount.quantity
                           : amount.measure == Piece   ? 20 * amount.quantity
                                                       : amount.quantity;
      const double cost = 0.0018 * grams;
      for (const bool scaled : {true, false}) {
        SCOPED_TRACE(QStringLiteral("%1, %2 of measure %3, %4")
                         .arg(QLatin1String(price.name))
                         .arg(amount.quantity)
                         .arg(amount.measure)
                         .arg(scaled ? QStringLiteral("scaled") : QStringLiteral("as made"))
                         .toStdString());
        std::unique_ptr<CFoodlistItem> line = Line(Rice(price.quantity, price.measure, price.price), amount, scaled);
        ASSERT_NE(line, nullptr);
        EXPECT_NEAR(line->GetCostValue(), cost, 1e-12);
        auto pot = RecipeBuilder()
                       .Name(QStringLiteral("Pot"))
                       .Servings(2)
                       .With([&line](CRecipe& r) { r.AddItem(line); })
                       .Build();
        ASSERT_EQ(pot->GetItemCount(), 1);
        EXPECT_NEAR(pot->GetCostValue(), cost, 1e-12);
        EXPECT_NEAR(ValueOf(*pot, kCostKey, 1, Serving), cost / 2, 1e-12);
        EXPECT_NEAR(pot->GetCostPerServing(), cost / 2, 1e-12);
        // The pot in a bowl, one serving of it: the price passes on at every level.
        std::unique_ptr<CBaseFoodInterface> potFood = pot->Clone();
        std::unique_ptr<CFoodlistItem> potLine = CreateRecipeItemFromProxy(1, Serving, potFood);
        ASSERT_NE(potLine, nullptr);
        EXPECT_NEAR(potLine->GetCostValue(), cost / 2, 1e-12);
      }
    }
  }
}

// A recipe priced as a whole, by the serving or by weight, of 1,000 g of flour in 4 servings, raw
// or cooked to 80 % (800 g served), its serving stated as a count or as a weight: every amount of
// it costs its share of 6.00, the share its grams as served are of the whole as served, whether
// the line's food was scaled to it or not; a serving times the servings is the whole.
TEST_F(recipe_counting_rules, ARecipesWholeCostsWhatItsGramsCostAndCookingChangesNoPrice) {
  const struct {
    const char* name;
    double quantity;
    int measure;
    double price;
  } prices[] = {{"6.00 the whole", 1, WholeItem, 6.0},
                {"1.50 the serving", 1, Serving, 1.5},
                {"0.60 the 100 g raw, 0.75 cooked", 100, Gram, 0.6}};
  for (const double cooked : {100.0, 80.0}) {
    for (const bool byWeight : {false, true}) {
      for (const auto& price : prices) {
        const double served = 10 * cooked;
        const double perGramPrice = price.measure == Gram && cooked != 100.0 ? 0.75 : price.price;
        const auto cake = [&] {
          RecipeBuilder builder;
          builder.Name(QStringLiteral("Cake"))
              .CookedYield(1, cooked, 0)
              .Item(IngredientBuilder().Name(QStringLiteral("Flour")).Basis(100).Nutrient(kCalories, 364).Build(), 1000,
                    Gram)
              .Cost(price.quantity, price.measure, perGramPrice);
          if (byWeight)
            builder.ServingWeight(served / 4);
          else
            builder.Servings(4);
          return builder.Build();
        };
        const Amount amounts[] = {{2, Serving}, {served / 2, Gram}, {1, WholeItem}, {0.5, WholeItem}, {0, Serving}};
        for (const Amount& amount : amounts) {
          const double share = amount.measure == Serving     ? amount.quantity / 4
                               : amount.measure == WholeItem ? amount.quantity
                                                             : amount.quantity / served;
          for (const bool scaled : {true, false}) {
            SCOPED_TRACE(QStringLiteral("%1, cooked %2 %, %3, %4 of measure %5, %6")
                             .arg(QLatin1String(price.name))
                             .arg(cooked)
                             .arg(byWeight ? QStringLiteral("serving by weight") : QStringLiteral("4 servings"))
                             .arg(amount.quantity)
                             .arg(amount.measure)
                             .arg(scaled ? QStringLiteral("scaled") : QStringLiteral("as made"))
                             .toStdString());
            std::unique_ptr<CRecipe> whole = cake();
            EXPECT_NEAR(whole->GetCostValue(), 6.0, 1e-9);
            EXPECT_NEAR(whole->GetCostPerServing() * whole->GetServings(kBoth), 6.0, 1e-9);
            EXPECT_NEAR(ValueOf(*whole, kCostKey, 1, Serving), 1.5, 1e-9);
            EXPECT_NEAR(ValueOf(*whole, kCostKey, served, Gram), 6.0, 1e-9);
            std::unique_ptr<CFoodlistItem> line = Line(cake(), amount, scaled);
            ASSERT_NE(line, nullptr);
            EXPECT_NEAR(line->GetCostValue(), 6.0 * share, 1e-9);
          }
        }
      }
    }
  }
}

// The recipe of lines: 400 g of an ingredient at 0.25 the 100 g, cooked to 80 % (320 g),
// one serving stated as 50 g: the whole costs 1.00, its 320 g 1.00, a serving 0.15625, by every
// reading; and a user's resize keeps a price of the whole as the price of the recipe resized.
TEST_F(recipe_counting_rules, CookingChangesNoPriceOfARecipeOfLines) {
  auto stew =
      RecipeBuilder()
          .Name(QStringLiteral("Stew"))
          .CookedYield(1, 80, 0)
          .ServingWeight(50)
          .Item(IngredientBuilder().Name(QStringLiteral("Lentils")).Basis(100).Cost(100, Gram, 0.25).Build(), 400, Gram)
          .Build();
  EXPECT_NEAR(stew->GetCostValue(), 1.0, 1e-12);
  EXPECT_NEAR(ValueOf(*stew, kCostKey, 1, WholeItem), 1.0, 1e-12);
  EXPECT_NEAR(ValueOf(*stew, kCostKey, 320, Gram), 1.0, 1e-12);
  EXPECT_NEAR(ValueOf(*stew, kCostKey, 1, Serving), 0.15625, 1e-12);
  EXPECT_NEAR(stew->GetCostPerServing(), 0.15625, 1e-12);
  // The recipe window's cost line says the same.
  EXPECT_EQ(GetCostText(*stew), QStringLiteral("Cost: 1.00 (0.16 per serving)"));
  std::unique_ptr<CBaseFoodInterface> food = stew->Clone();
  std::unique_ptr<CFoodlistItem> serving = CreateRecipeItemFromProxy(1, Serving, food);
  ASSERT_NE(serving, nullptr);
  EXPECT_NEAR(serving->GetCostValue(), 0.15625, 1e-12);

  // A recipe priced 6.00 the whole and resized to twice itself is the recipe now: 6.00, as a save
  // and a load keep it; a line's food scaled to twice the recipe holds two wholes: 12.00.
  auto cake = RecipeBuilder()
                  .Name(QStringLiteral("Cake"))
                  .Servings(4)
                  .Cost(1, WholeItem, 6.0)
                  .Item(IngredientBuilder().Name(QStringLiteral("Flour")).Basis(100).Build(), 1000, Gram)
                  .Build();
  std::unique_ptr<CBaseFoodInterface> twice = cake->Clone();
  std::unique_ptr<CFoodlistItem> twoWholes = CreateRecipeItemFromProxy(2000, Gram, twice);
  ASSERT_NE(twoWholes, nullptr);
  EXPECT_NEAR(twoWholes->GetCostValue(), 12.0, 1e-12);
  ASSERT_TRUE(ScaleRecipe(*cake, 2.0, false));
  EXPECT_NEAR(cake->GetCostValue(), 6.0, 1e-12);
  EXPECT_NEAR(cake->GetCostPerServing(), 0.75, 1e-12);
}

// Flour (76 g of carbohydrate and 3 g of fiber the 100 g, index 70) in a sub-recipe beside 100 g
// of milk (5 g, index 30): a line of none of the flour (0 g, 0 servings, none of the whole) holds
// neither its load nor its carbohydrate, so the index is the milk's alone, 30; a recipe whose only
// indexed food is under such a line has no index. Any other amount counts its share once.
TEST_F(recipe_counting_rules, TheGlycemicIndexCountsALinesOwnAmount) {
  const auto flourRecipe = [] {
    auto flour = IngredientBuilder().Name(QStringLiteral("Flour")).Basis(100).Nutrient(2, 76).Nutrient(3, 3).Build();
    flour->SetGlycemicIndex(70);
    return RecipeBuilder().Name(QStringLiteral("Dough")).Servings(2).Item(std::move(flour), 200, Gram).Build();
  };
  const auto milk = [] {
    auto food = IngredientBuilder().Name(QStringLiteral("Milk")).Basis(100).Nutrient(2, 5).Nutrient(3, 0).Build();
    food->SetGlycemicIndex(30);
    return food;
  };
  const struct {
    const char* name;
    Amount dough;
    double carbohydrate;  // the dough line's available carbohydrate
  } cases[] = {
      {"0 g", {0, Gram}, 0},           {"0 servings", {0, Serving}, 0}, {"none of the whole", {0, WholeItem}, 0},
      {"1 serving", {1, Serving}, 73}, {"50 g", {50, Gram}, 36.5},      {"half the whole", {0.5, WholeItem}, 73},
  };
  for (const auto& c : cases) {
    for (const bool scaled : {true, false}) {
      SCOPED_TRACE(QStringLiteral("%1 of the dough, %2")
                       .arg(QLatin1String(c.name), scaled ? QStringLiteral("scaled") : QStringLiteral("as made"))
                       .toStdString());
      const double load = 0.7 * c.carbohydrate + 0.3 * 5;
      const double carbohydrate = c.carbohydrate + 5;
      auto bowl = RecipeBuilder().Name(QStringLiteral("Bowl")).Servings(1).Item(milk(), 100, Gram).Build();
      std::unique_ptr<CFoodlistItem> line = Line(flourRecipe(), c.dough, scaled);
      ASSERT_TRUE(bowl->AddItem(line));
      bool stored = false;
      EXPECT_NEAR(bowl->GetGlycemicLoad(), load, 1e-9);
      EXPECT_NEAR(bowl->GetGlycemicCarbohydrate(0, stored), carbohydrate, 1e-9);
      EXPECT_NEAR(bowl->GetGlycemicIndex(0, stored), load * 100 / carbohydrate, 1e-9);
      // Without the milk: no index where the line holds none of the flour.
      auto plate = RecipeBuilder().Name(QStringLiteral("Plate")).Servings(1).Build();
      std::unique_ptr<CFoodlistItem> alone = Line(flourRecipe(), c.dough, scaled);
      ASSERT_TRUE(plate->AddItem(alone));
      EXPECT_NEAR(plate->GetGlycemicIndex(0, stored), c.carbohydrate > 0 ? 70.0 : -1.0, 1e-9);
    }
  }
}

// A line whose weight is not known is something not known: with 100 g of rice beside it, the pot
// weighs the rice, holds its 130 kcal and says its sum is partial; alone it weighs no known grams
// and holds no known value, and its stated serving of 50 g still weighs 50 g. A line of 0 g or of
// a measure stored as weighing nothing holds nothing that is not known.
TEST_F(recipe_counting_rules, ALineWhoseWeightIsNotKnownIsNeverNothing) {
  const auto beans = [](int yieldKey) {
    return IngredientBuilder(-1, yieldKey)
        .Name(QStringLiteral("Beans"))
        .Basis(100)
        .Nutrient(kCalories, 100)
        .Measure(1, Piece, 0)
        .Build();
  };
  const struct {
    const char* name;
    std::function<std::unique_ptr<CFoodlistItem>()> line;
    bool known;
    double grams;
    double calories;
  } cases[] = {
      {"100 g",
       [&] {
         return Line(beans(1), {100, Gram}, false);
       },
       true, 100, 100},
      {"0 g",
       [&] {
         return Line(beans(1), {0, Gram}, false);
       },
       true, 0, 0},
      {"a piece stored as weighing nothing",
       [&] {
         return Line(beans(1), {1, Piece}, false);
       },
       true, 0, 0},
      {"a cup, a measure the beans lack",
       [&] {
         return Line(beans(1), {1, Cup}, false);
       },
       false, 0, 0},
      {"100 g at yield 3, which the beans lack",
       [&] {
         return Line(beans(3), {100, Gram}, false);
       },
       false, 0, 0},
      {"a food that is not loaded",
       [] {
         std::unique_ptr<CBaseFoodInterface> made =
             CRecipeItemFactory().AllocItem(ObjectKey(2000123, 1, ObjIngredient));
         std::unique_ptr<CFoodlistItem> line(dynamic_cast<CFoodlistItem*>(made.release()));
         line->SetAmount(CQuantityMeasure(100, Gram));
         return line;
       },
       false, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    for (const bool withRice : {true, false}) {
      SCOPED_TRACE(withRice ? "beside 100 g of rice" : "alone");
      RecipeBuilder builder;
      builder.Name(QStringLiteral("Pot")).ServingWeight(50);
      if (withRice) builder.Item(Rice(1, WholeItem, 0.18), 100, Gram);
      std::unique_ptr<CRecipe> pot = builder.Build();
      std::unique_ptr<CFoodlistItem> line = c.line();
      ASSERT_TRUE(pot->AddItem(line));
      const double grams = c.grams + (withRice ? 100 : 0);
      const double calories = c.calories + (withRice ? 130 : 0);
      EXPECT_NEAR(WeightOf(*pot, 1, WholeItem), grams, 1e-9);
      // Nothing: only a recipe whose lines are all known to weigh nothing.
      const bool nothing = !withRice && c.known && c.grams == 0;
      EXPECT_NEAR(WeightOf(*pot, 1, Serving), nothing ? 0.0 : 50.0, 1e-9);
      CNutrientFormatOption request(1, WholeItem, kBoth, CNutrientFormatOption::kStoredElseComputed);
      const double value = pot->GetNutrientValue(kCalories, request);
      if (!c.known && !withRice) {
        EXPECT_LT(value, 0.0) << "no known value";
      } else {
        EXPECT_NEAR(value, calories, 1e-9);
      }
      EXPECT_EQ(request.HasMissingValues(), !c.known);
    }
  }
}

// A report lists a line at the quantity it holds: under a serving of a seasoning of a piece of
// salt (a piece stored as weighing nothing, 2 servings), the salt's line holds half a piece, as
// Append Recipe Items takes it; under a line of none of the seasoning, nothing. A line of a
// recipe of nothing keeps the quantity it holds, of none of its food.
TEST_F(recipe_counting_rules, AReportListsALineAtTheQuantityItHolds) {
  const auto seasoning = [] {
    return RecipeBuilder()
        .Name(QStringLiteral("Seasoning"))
        .Servings(2)
        .Item(IngredientBuilder().Name(QStringLiteral("Salt")).Basis(100).Measure(1, Piece, 0).Build(), 1, Piece)
        .Build();
  };
  const auto nothing = [] {
    return RecipeBuilder()
        .Name(QStringLiteral("Nothing"))
        .Servings(1)
        .Item(IngredientBuilder().Name(QStringLiteral("Pepper")).Basis(100).Build(), 0, Gram)
        .Build();
  };
  const struct {
    const char* name;
    Amount seasoning;
    double salt;
  } cases[] = {{"a serving of the seasoning", {1, Serving}, 0.5},
               {"the whole seasoning", {1, WholeItem}, 1},
               {"none of the seasoning", {0, Serving}, 0}};
  for (const auto& c : cases) {
    for (const bool scaled : {true, false}) {
      SCOPED_TRACE(QStringLiteral("%1, %2")
                       .arg(QLatin1String(c.name), scaled ? QStringLiteral("scaled") : QStringLiteral("as made"))
                       .toStdString());
      auto bread = RecipeBuilder()
                       .Name(QStringLiteral("Bread"))
                       .Servings(1)
                       .Item(IngredientBuilder().Name(QStringLiteral("Flour")).Basis(100).Build(), 100, Gram)
                       .Build();
      std::unique_ptr<CFoodlistItem> line = Line(seasoning(), c.seasoning, scaled);
      ASSERT_TRUE(bread->AddItem(line));
      std::unique_ptr<CFoodlistItem> empty = Line(nothing(), {1, Serving}, scaled);
      ASSERT_TRUE(bread->AddItem(empty));
      // As a report's root holds the bread (CreateReportRootItem: one serving is the whole here).
      std::unique_ptr<CBaseFoodInterface> copy = bread->Clone();
      CFoodlist* lines = copy->AsFoodlist();
      ASSERT_NE(lines, nullptr);
      ScaleListLinesToTheirAmounts(*lines);
      ASSERT_EQ(lines->GetItemCount(), 3);
      const CFoodlist* inner = lines->GetItem(1)->GetFoodlist();
      ASSERT_NE(inner, nullptr);
      EXPECT_DOUBLE_EQ(inner->GetItem(0)->GetAmountQuantity().GetValue(), c.salt);
      EXPECT_EQ(lines->GetItem(1)->HoldsNoneOfItsFood(), c.salt == 0);
      // The line of the recipe of nothing: 1 serving of it, of none of its food.
      EXPECT_DOUBLE_EQ(lines->GetItem(2)->GetAmountQuantity().GetValue(), 1.0);
      EXPECT_TRUE(lines->GetItem(2)->HoldsNoneOfItsFood());
    }
  }
}

}  // namespace countingrules
