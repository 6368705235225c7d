/*
 * Checks how an ingredient turns its stored nutrient amounts into weights, values, densities and
 * costs. The tests build items with IngredientBuilder, where Basis is the gram weight the stored
 * amounts belong to, and ask through a CNutrientFormatOption that names a quantity, a measure and
 * a format. A weight or value that is not known comes back as -1 and is kept apart from a stored
 * 0. Scaling and the glycemic index change an item in place, so the checks after them depend on
 * the order of the calls.
 */
#include <gtest/gtest.h>

#include "TestMeasures.h"
#include "food/Ingredient.h"
#include "food/NutrientFormatOption.h"
#include "support/ItemBuilders.h"

using namespace testMeasures;

namespace {

class Ingredient : public MeasureTest {};

// The default kPlain leaves out the yield correction, so a test that wants it has to pass
// kApplyNetYield.
CNutrientFormatOption Request(double quantity, int measureKey, int format = CNutrientFormatOption::kPlain) {
  return CNutrientFormatOption(quantity, measureKey, format, CNutrientFormatOption::kStoredElseComputed);
}

}  // namespace

TEST_F(Ingredient, ValuesScaleFromTheBasis) {
  auto item = IngredientBuilder().Name(QStringLiteral("Oats")).Basis(100).Nutrient(0, 250).Nutrient(3, 0).Build();
  CNutrientFormatOption whole = Request(1.0, WholeItem);
  // Values go linearly with weight: 250 per 100 g gives 250 * 50 / 100 = 125 for 50 g, and a
  // density of 250 / 100 = 2.5 per gram.
  EXPECT_EQ(item->GetNutrientValueForWeight(0, 50, whole), 125.0);
  EXPECT_EQ(item->GetNutrientValue(0, whole), 250.0);
  EXPECT_EQ(item->GetNutrientDensity(0, whole), 2.5);
  // A stored zero stays zero, a missing value stays missing, for any weight.
  EXPECT_EQ(item->GetNutrientValueForWeight(3, 80, whole), 0.0);
  EXPECT_EQ(item->GetNutrientValueForWeight(17, 80, whole), -1.0);
  EXPECT_EQ(item->GetNutrientDensity(17, whole), -1.0);
  // 0 g hold none of a value and weigh nothing; a weight that is not known answers the stored
  // amount.
  EXPECT_EQ(item->GetNutrientValueForWeight(0, 0, whole), 0.0);
  // Neither 1001 nor 17 was stored on the item, yet 1001 answers 0 where 17 answers -1: it is
  // worked out from the weight asked for.
  EXPECT_EQ(item->GetNutrientValueForWeight(1001, 0, whole), 0.0);
  EXPECT_EQ(item->GetNutrientValueForWeight(17, 0, whole), -1.0);
  EXPECT_EQ(item->GetNutrientValueForWeight(0, -1, whole), 250.0);

  // q of the whole item weighs q times the basis, as it does for recipes.
  CNutrientFormatOption three = Request(3.0, WholeItem);
  EXPECT_EQ(item->GetWeight(three), 300.0);
  EXPECT_EQ(item->GetNutrientValue(0, three), 750.0);
  // A negative quantity means not known, so the weight is -1 and not -1 times the basis.
  CNutrientFormatOption unset = Request(-1.0, WholeItem);
  EXPECT_EQ(item->GetWeight(unset), -1.0);

  bool stored = true;
  EXPECT_EQ(item->GetNutrientValue(0, CNutrientFormatOption::kStoredElseComputed, stored), 250.0);
}

TEST_F(Ingredient, WeightsThroughMeasuresAndTheNetYield) {
  auto item = IngredientBuilder(-1, 2)
                  .Basis(100)
                  .Nutrient(0, 100)
                  .Measure(1, Cup, 240, 2)
                  .Measure(1, Slice, 30, 2)
                  .CookedYield(2, 80, 10)
                  .Build();
  CNutrientFormatOption cups = Request(2.0, Cup, CNutrientFormatOption::kApplyNetYield);
  // Of the cooked yield's 80 and 10, 80 % stays and 10 % of that goes: 0.80 * 0.90 = 0.72. Two
  // cups of 240 g then weigh 480 * 0.72 = 345.6 g.
  EXPECT_DOUBLE_EQ(item->GetWeight(cups), 2 * 240 * 0.72);
  CNutrientFormatOption raw = Request(2.0, Cup);
  EXPECT_DOUBLE_EQ(item->GetWeight(raw), 480.0);
  // An ounce is itself a weight and needs no measure on the item. Piece is not among the item's
  // measures, so it cannot be turned into grams.
  CNutrientFormatOption ounces = Request(1.0, Ounce);
  EXPECT_DOUBLE_EQ(item->GetWeight(ounces), 28.349523125);
  CNutrientFormatOption pieces = Request(1.0, Piece);
  EXPECT_EQ(item->GetWeight(pieces), -1.0);
  // The whole item takes no yield correction.
  CNutrientFormatOption whole = Request(1.0, WholeItem, CNutrientFormatOption::kApplyNetYield);
  EXPECT_EQ(item->GetWeight(whole), 100.0);
  // With 100 stored per 100 g the value equals the grams, which shows that values use the
  // corrected weight too.
  EXPECT_DOUBLE_EQ(item->GetNutrientValue(0, cups), 2 * 240 * 0.72);
}

TEST_F(Ingredient, ScalingToAnAmount) {
  auto item = IngredientBuilder().Basis(100).Nutrient(0, 250).Nutrient(17, 10).Measure(1, Slice, 30).Build();
  item->ScaleToAmount(CQuantityMeasure(-1.0, Slice));  // not valid: nothing changes
  EXPECT_EQ(item->GetNutrientList()->GetWeight(), 100.0);
  // Two slices of 30 g are 60 g, so the basis and each stored amount are multiplied by 0.6: 250
  // becomes 150 and 10 becomes 6.
  item->ScaleToAmount(CQuantityMeasure(2.0, Slice));
  EXPECT_DOUBLE_EQ(item->GetNutrientList()->GetWeight(), 60.0);
  EXPECT_DOUBLE_EQ(item->GetNutrientList()->GetAmount(0), 150.0);
  EXPECT_DOUBLE_EQ(item->GetNutrientList()->GetAmount(17), 6.0);
  EXPECT_EQ(item->GetAmountMeasureKey(), Slice);
  EXPECT_TRUE(item->IsLoaded());
  EXPECT_TRUE(item->IsNutrientListValid());
}

TEST_F(Ingredient, Validity) {
  struct Case {
    const char* name;
    double basis;
    bool valid;
    const char* message;
  } cases[] = {{"", 100, false, "Name string is empty."},
               {"", -1, false, "No gram weight for this ingredient."},
               {"Rice", -1, false, "No gram weight for this ingredient."},
               {"Rice", 100, true, ""}};
  // A basis of -1 means that Basis is not called at all. The second case lacks both name and
  // weight and shows that only the missing weight is reported.
  for (const Case& c : cases) {
    auto builder = IngredientBuilder().Name(QString::fromLatin1(c.name));
    if (c.basis >= 0) builder.Basis(c.basis);
    auto item = builder.Build();
    EXPECT_EQ(item->IsValid(), c.valid) << c.name << c.basis;
    EXPECT_EQ(item->GetErrorText(), QString::fromLatin1(c.message));
    // Loaded depends on the weight alone: an item with an empty name is loaded but not valid.
    EXPECT_EQ(item->IsLoaded(), c.basis >= 0);
  }
  auto invalid = IngredientBuilder().Build();
  QString error = QStringLiteral("before ");
  // The item is refused before the null connection matters, and the message is appended to the
  // text the caller passed in.
  EXPECT_EQ(invalid->SaveToDB(nullptr, error), 1);
  EXPECT_EQ(error, QStringLiteral("before Invalid Ingredient No gram weight for this ingredient."));
}

TEST_F(Ingredient, CostOfTheBasis) {
  auto noPrice = IngredientBuilder().Basis(100).Build();
  CNutrientFormatOption whole = Request(1.0, WholeItem);
  EXPECT_FALSE(noPrice->HasCost());
  // Key 1000 asks for the cost, which is -1 and not 0 when no price is set.
  EXPECT_EQ(noPrice->GetNutrientValue(1000, whole), -1.0);

  // 2.50 per kilogram: the 100 g basis costs 0.25.
  auto priced = IngredientBuilder().Basis(100).Cost(1, Kilogram, 2.5).Build();
  EXPECT_TRUE(priced->HasCost());
  EXPECT_DOUBLE_EQ(priced->GetNutrientValue(1000, whole), 0.25);
  EXPECT_DOUBLE_EQ(priced->GetCostValue(), 0.25);
  EXPECT_EQ(priced->GetYieldCostValue(7), -1.0);
  // Glycemic index and load go through the item.
  priced->SetGlycemicIndex(40);
  EXPECT_EQ(priced->GetNutrientValue(1012, whole), 40.0);
  EXPECT_FALSE(whole.IsStoredValue());
}
