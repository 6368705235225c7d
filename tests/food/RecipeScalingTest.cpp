// Resizing a recipe: every item is scaled by the factor and, when rounding is asked for, each
// amount is written back as a cook would measure it; without rounding the amounts stay exact.
#include <gtest/gtest.h>

#include <vector>

#include "TestMeasures.h"
#include "food/FoodlistItem.h"
#include "food/NutrientFormatOption.h"
#include "food/Recipe.h"
#include "food/RecipeScaling.h"
#include "support/ItemBuilders.h"

using namespace testMeasures;

namespace {

// A recipe of one line: the amount of a food that offers cups (125 g) and pieces (50 g).
std::unique_ptr<CRecipe> OneLine(double quantity, int measureKey) {
  auto food = IngredientBuilder().Name(QStringLiteral("Flour")).Basis(100).Measure(1, Cup, 125).Measure(1, Piece, 50);
  return RecipeBuilder().Name(QStringLiteral("Cake")).Servings(4).Item(food.Build(), quantity, measureKey).Build();
}

class RecipeScalingTest : public MeasureTest {};

TEST_F(RecipeScalingTest, ScaledAmountsAreRoundedToKitchenMeasures) {
  struct Case {
    double quantity;
    int measure;
    double factor;
    const char* text;  // the amount as written after rounding
    double rounded;
    int roundedMeasure;
  };
  const Case cases[] = {
      {2.0, Piece, 1.75, "3 1/2", 3.5, Piece},     // stand-alone units in eighths below 4
      {2.0, Piece, 0.3, "5/8", 0.625, Piece},      // 0.6 rounds to the nearest eighth
      {5.0, Piece, 1.3, "6 1/2", 6.5, Piece},      // quarters from 4 to 8
      {1.0, Cup, 1.75, "1 3/4", 1.75, Cup},        // US volume, written with fractions
      {1.0, Tablespoon, 0.3, "1", 1.0, Teaspoon},  // 0.9 teaspoon moves down to teaspoons
      {300.0, Gram, 1.75, "525", 525.0, Gram},     // metric weight in grams
      {600.0, Gram, 2.0, "1.2", 1.2, Kilogram},    // ... and in kilograms past 999 g
      {300.0, Millilitre, 1.75, "525", 525.0, Millilitre},
      {1.0, Pound, 2.5, "2 1/2", 2.5, Pound},  // US weight
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.quantity << " of " << c.measure << " x " << c.factor);
    auto rounded = OneLine(c.quantity, c.measure);
    ASSERT_TRUE(ScaleRecipe(*rounded, c.factor, true));
    const CQuantityMeasure amount = rounded->GetItem(0)->GetAmount();
    EXPECT_EQ(amount.GetQuantityValue().GetText(), QString::fromLatin1(c.text));
    EXPECT_NEAR(amount.GetQuantity(), c.rounded, 1e-9);
    EXPECT_EQ(amount.GetMeasureKey(), c.roundedMeasure);
    EXPECT_TRUE(rounded->GetItem(0)->IsLoaded());

    // Rounding off: the exact multiple in the same measure.
    auto exact = OneLine(c.quantity, c.measure);
    ASSERT_TRUE(ScaleRecipe(*exact, c.factor, false));
    EXPECT_NEAR(exact->GetItem(0)->GetAmount().GetQuantity(), c.quantity * c.factor, 1e-9);
    EXPECT_EQ(exact->GetItem(0)->GetAmount().GetMeasureKey(), c.measure);
  }
}

TEST_F(RecipeScalingTest, ScalingKeepsTheServingsAndRefusesAFactorNotAboveZero) {
  auto recipe = OneLine(2.0, Piece);
  for (double factor : {0.0, -1.0}) {
    EXPECT_FALSE(ScaleRecipe(*recipe, factor, true)) << factor;
    EXPECT_EQ(recipe->GetItem(0)->GetAmount().GetQuantity(), 2.0);
  }
  ASSERT_TRUE(ScaleRecipe(*recipe, 1.5, true));
  CBaseFoodMeasure serving;
  ASSERT_TRUE(recipe->FindMeasureByKey(Serving, serving));
  EXPECT_DOUBLE_EQ(serving.GetQuantity(), 6.0);  // the serving count is scaled, never rounded
  EXPECT_EQ(recipe->GetItem(0)->GetAmount().GetQuantity(), 3.0);
}

// An amount that rounding would move into a measure the list does not hold keeps its exact
// quantity and its food (set back, the line would drop the food for an unknown measure).
TEST_F(RecipeScalingTest, AnAmountWhoseRoundedMeasureIsUnknownStaysExact) {
  auto recipe = OneLine(600.0, Gram);
  // The list without kilograms, where 1200 g would go.
  std::vector<CMeasureInfo> kept;
  for (int key : {Milligram, Gram, Piece, Cup, Serving, WholeItem}) kept.push_back(GetMeasureInfo(key));
  ClearMeasureInfoList();
  for (const CMeasureInfo& info : kept) StoreMeasureInfo(info);
  ASSERT_TRUE(ScaleRecipe(*recipe, 2.0, true));
  EXPECT_EQ(recipe->GetItem(0)->GetAmount().GetQuantity(), 1200.0);
  EXPECT_EQ(recipe->GetItem(0)->GetAmount().GetMeasureKey(), Gram);
  EXPECT_TRUE(recipe->GetItem(0)->IsLoaded());
}

}  // namespace
