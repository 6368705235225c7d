// A line that weighs nothing (0 g of an ingredient, 0 servings or 0 g of a sub-recipe) holds
// nothing of its food, so none of its allergen groups: "Contains" and "May also contain" leave
// it out at any depth; a line of any other amount still counts, also where its weight is not
// known or its measure is stored as weighing nothing.
#include <gtest/gtest.h>

#include "MajorAllergenItems.h"
#include "TestMeasures.h"
#include "food/AllergenStatement.h"
#include "food/Recipe.h"
#include "support/ItemBuilders.h"
#include "support/ReferenceFixtures.h"
#include "util/GroupKeys.h"

using namespace testMeasures;

namespace {

using majorallergens::FreeOfTheMajorAllergens;
using majorallergens::Holding;
using majorallergens::kMilk;
using majorallergens::kWheat;

class line_of_nothing_groups : public MeasureTest {
 protected:
  void SetUp() override {
    MeasureTest::SetUp();
    testReference::FillAllergenTree(testReference::MajorAllergens());
  }
  void TearDown() override {
    ClearAllergenGroupTree();
    MeasureTest::TearDown();
  }
};

}  // namespace

TEST_F(line_of_nothing_groups, ALineThatWeighsNothingAddsNoAllergen) {
  // The flour line (wheat) always weighs 100 g; the milk reaches the recipe by the line of the
  // case.
  const struct {
    const char* name;
    double quantity;
    int measureKey;
    bool subRecipe;
    const char* contains;
  } cases[] = {
      {"0 g of milk", 0, Gram, false, "Contains Wheat."},
      {"10 g of milk", 10, Gram, false, "Contains Milk, Wheat."},
      {"0 g of a sauce of milk", 0, Gram, true, "Contains Wheat."},
      {"0 servings of a sauce of milk", 0, Serving, true, "Contains Wheat."},
      {"none of the whole sauce", 0, WholeItem, true, "Contains Wheat."},
      {"half a serving of a sauce of milk", 0.5, Serving, true, "Contains Milk, Wheat."},
      // The measure's weight of 0 g says nothing of whether the food is in the recipe: it is.
      {"a piece of milk stored as weighing 0 g", 1, Piece, false, "Contains Milk, Wheat."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::unique_ptr<CBaseFoodInterface> milk = Holding(kMilk, QStringLiteral("Milk"));
    if (c.subRecipe) {
      milk = RecipeBuilder()
                 .Name(QStringLiteral("Sauce"))
                 .Servings(2)
                 .Item(std::move(milk), 100, Gram)
                 .With(FreeOfTheMajorAllergens)
                 .Build();
    }
    auto bread = RecipeBuilder()
                     .Name(QStringLiteral("Bread"))
                     .Servings(1)
                     .Item(Holding(kWheat, QStringLiteral("Flour")), 100, Gram)
                     .Item(std::move(milk), c.quantity, c.measureKey)
                     .With(FreeOfTheMajorAllergens)
                     .Build();
    EXPECT_EQ(CAllergenStatement(*bread).GetContainsText(1, true, false, 0), QString::fromLatin1(c.contains));
    EXPECT_EQ(bread->IsInGroup(kMilk), QString::fromLatin1(c.contains).contains(QLatin1String("Milk")));
    // One level deeper: the bread in a basket, by weight.
    auto basket = RecipeBuilder()
                      .Name(QStringLiteral("Basket"))
                      .Servings(1)
                      .Item(std::move(bread), 50, Gram)
                      .With(FreeOfTheMajorAllergens)
                      .Build();
    EXPECT_EQ(CAllergenStatement(*basket).GetContainsText(1, true, false, 0), QString::fromLatin1(c.contains));
  }
}

TEST_F(line_of_nothing_groups, ALineThatWeighsNothingLeavesNoAllergenWithoutItsSource) {
  // Almonds are marked with their source; the 0 g line holds tree nuts without one, which would
  // put "Tree Nuts" after the source and ask for the missing source if it counted.
  constexpr int kAlmonds = 2000203;
  std::vector<testReference::Allergen> tree = testReference::MajorAllergens();
  tree.push_back({kAlmonds, QStringLiteral("Almonds"), QString(), QString(), kTreeNutsGroupKey});
  testReference::FillAllergenTree(tree);
  for (const double quantity : {0.0, 5.0}) {
    SCOPED_TRACE(quantity);
    auto almonds = Holding(kTreeNutsGroupKey, QStringLiteral("Almonds"));
    almonds->SetGroup(kAlmonds, true);
    auto salad = RecipeBuilder()
                     .Name(QStringLiteral("Salad"))
                     .Servings(1)
                     .Item(std::move(almonds), 100, Gram)
                     .Item(Holding(kTreeNutsGroupKey, QStringLiteral("Mixed nuts")), quantity, Gram)
                     .With(FreeOfTheMajorAllergens)
                     .Build();
    const CAllergenStatement statement(*salad);
    EXPECT_EQ(statement.GetContainsText(1, true, false, 0),
              quantity == 0 ? QStringLiteral("Contains Almonds.") : QStringLiteral("Contains Almonds, Tree Nuts."));
    EXPECT_EQ(statement.GetSourceNotices(QStringLiteral("Salad")).isEmpty(), quantity == 0);
  }
}
