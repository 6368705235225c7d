// The ingredients of a recipe by percent weight: the statement walked depth first, shares of the
// whole weight, indents, upper case, the missing line past the end, and a cooked sub-recipe
// whose ingredients share its weight as served.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "TestMeasures.h"
#include "food/IngredientStatement.h"
#include "food/IngredientsByPercentWgtList.h"
#include "food/ItemCopies.h"
#include "food/Recipe.h"
#include "support/ItemBuilders.h"
#include "util/DisplayTexts.h"

using namespace testMeasures;

namespace {

std::unique_ptr<CBaseFoodInterface> PlainIngredient(const QString& name) {
  return IngredientBuilder().Name(name).Basis(100).Build();
}

class IngredientsByPercentWgtListTest : public MeasureTest {};

// Sauce (nested, 100 g of 400 g) holds Tomatoes 60 g and Salt 40 g; Flour 300 g.
std::unique_ptr<CRecipe> Pasta() {
  auto sauce = RecipeBuilder()
                   .Name(QStringLiteral("Sauce"))
                   .Servings(1)
                   .Item(PlainIngredient(QStringLiteral("Tomatoes")), 60, Gram)
                   .Item(PlainIngredient(QStringLiteral("Salt")), 40, Gram)
                   .Build();
  return RecipeBuilder()
      .Name(QStringLiteral("Pasta"))
      .Servings(4)
      .Item(PlainIngredient(QStringLiteral("Flour")), 300, Gram)
      .Item(std::move(sauce), 1, WholeItem)
      .With([](CRecipe& r) { r.GetItem(1)->SetIngredientStatementStyle(StatementStyleNested); })
      .Build();
}

}  // namespace

TEST_F(IngredientsByPercentWgtListTest, SubItemsFollowTheirParentIndentedWithSharesOfTheWhole) {
  const auto pasta = Pasta();
  const CIngredientsByPercentWgtList list(*pasta, 1, false);
  ASSERT_EQ(list.GetCount(), 4);
  const struct {
    const char* name;
    double fraction;
    const char* percent;  // six decimals, indented like the name
  } expected[] = {
      {"Flour", 0.75, "75.000000"},
      {"Sauce", 0.25, "25.000000"},
      {"     Tomatoes", 0.15, "     15.000000"},
      {"     Salt", 0.10, "     10.000000"},
  };
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    const IngredientPercentEntry entry = list.GetAt(i);
    EXPECT_EQ(entry.GetName(true), QString::fromLatin1(expected[i].name));
    EXPECT_NEAR(entry.GetFraction(), expected[i].fraction, 1e-12);
    EXPECT_EQ(entry.GetPercentText(true, 6), QString::fromLatin1(expected[i].percent));
  }
  EXPECT_EQ(list.GetAt(2).GetName(false), QStringLiteral("Tomatoes"));
  EXPECT_EQ(list.GetAt(2).GetPercentText(false, -1), QStringLiteral("15.00"));
}

TEST_F(IngredientsByPercentWgtListTest, UpperCaseOneIngredientAndTheMissingLine) {
  const auto pasta = Pasta();
  const CIngredientsByPercentWgtList upper(*pasta, 1, true);
  EXPECT_EQ(upper.GetAt(2).GetName(true), QStringLiteral("     TOMATOES"));

  auto single = RecipeBuilder()
                    .Name(QStringLiteral("Water"))
                    .Servings(1)
                    .Item(PlainIngredient(QStringLiteral("Water")), 250, Gram);
  const auto water = single.Build();
  const CIngredientsByPercentWgtList one(*water, 1, false);
  ASSERT_EQ(one.GetCount(), 1);
  EXPECT_DOUBLE_EQ(one.GetAt(0).GetFraction(), 1.0);

  for (int index : {-1, one.GetCount()}) {
    const IngredientPercentEntry missing = one.GetAt(index);
    EXPECT_EQ(missing.GetName(true), QString());
    EXPECT_EQ(missing.GetFraction(), -1.0);
    EXPECT_EQ(missing.GetPercentText(true, 6), QString());
  }

  // An item that is no foodlist has no statement.
  EXPECT_EQ(CIngredientsByPercentWgtList(*PlainIngredient(QStringLiteral("Salt")), 1, false).GetCount(), 0);
}

TEST_F(IngredientsByPercentWgtListTest, ASubRecipesIngredientsShareItsWeightAsServed) {
  // The sauce's 100 g of ingredients cook down to 80 g: in the pasta, by every route and in
  // either style, the shares of the top level add up to 100 % and the sauce's ingredients to
  // the sauce's share, in the proportion they stand in it (60 to 40).
  const struct {
    const char* route;
    double quantity;
    int measureKey;
  } routes[] = {{"80 g", 80, Gram}, {"1 serving", 1, Serving}, {"the whole", 1, WholeItem}};
  for (const int style : {StatementStyleExpanded, StatementStyleNested}) {
    for (const auto& route : routes) {
      SCOPED_TRACE(route.route);
      auto sauce = RecipeBuilder()
                       .Name(QStringLiteral("Sauce"))
                       .Servings(2)
                       .CookedYield(1, 80, 0)
                       .Item(PlainIngredient(QStringLiteral("Tomatoes")), 60, Gram)
                       .Item(PlainIngredient(QStringLiteral("Salt")), 40, Gram)
                       .Build();
      std::unique_ptr<CBaseFoodInterface> food = std::move(sauce);
      std::unique_ptr<CFoodlistItem> line = CreateRecipeItemFromProxy(route.quantity, route.measureKey, food);
      ASSERT_NE(line, nullptr);
      line->SetIngredientStatementStyle(style);
      const auto pasta = RecipeBuilder()
                             .Name(QStringLiteral("Pasta"))
                             .Servings(4)
                             .Item(PlainIngredient(QStringLiteral("Flour")), 300, Gram)
                             .With([&](CRecipe& recipe) { recipe.AddItem(line); })
                             .Build();
      const CIngredientsByPercentWgtList list(*pasta, 1, false);
      double top = 0.0, tomatoes = 0.0, salt = 0.0, sauceShare = -1.0;
      for (int i = 0; i < list.GetCount(); ++i) {
        const IngredientPercentEntry entry = list.GetAt(i);
        if (entry.GetIndent().isEmpty()) top += entry.GetFraction();
        if (entry.GetName(false) == QLatin1String("Sauce")) sauceShare = entry.GetFraction();
        if (entry.GetName(false) == QLatin1String("Tomatoes")) tomatoes = entry.GetFraction();
        if (entry.GetName(false) == QLatin1String("Salt")) salt = entry.GetFraction();
      }
      EXPECT_NEAR(top, 1.0, 1e-12);
      EXPECT_NEAR(tomatoes / salt, 1.5, 1e-12);
      if (style == StatementStyleNested) {
        EXPECT_NEAR(tomatoes + salt, sauceShare, 1e-12);
      }
    }
  }
}

// A line of 0 g holds nothing of its food: it is no ingredient, in the list or in the statement.
// A sub-recipe whose lines weigh nothing but which holds a serving of its own values (50 g)
// stands by its name, whatever its style. The shares of the top level add up to 100 %, or there
// are none.
TEST_F(IngredientsByPercentWgtListTest, ALineOfNothingIsNoIngredientAndASubRecipeOfItsOwnValuesStandsByItsName) {
  const auto zeroLines = [] {
    return RecipeBuilder()
        .Name(QStringLiteral("Stock"))
        .ServingWeight(50)
        .Nutrient(0, 200)
        .Item(PlainIngredient(QStringLiteral("Bones")), 0, Gram)
        .Item(PlainIngredient(QStringLiteral("Water")), 0, Gram)
        .Build();
  };
  const struct {
    const char* name;
    std::function<std::unique_ptr<CRecipe>()> make;
    // Each top-level entry with its percent, and the statement.
    std::vector<std::pair<const char*, double>> entries;
    const char* statement;
  } cases[] = {
      {"two lines of 0 g",
       [] {
         return RecipeBuilder()
             .Name(QStringLiteral("Air"))
             .Servings(1)
             .Item(PlainIngredient(QStringLiteral("Salt")), 0, Gram)
             .Item(PlainIngredient(QStringLiteral("Pepper")), 0, Gram)
             .Build();
       },
       {},
       ""},
      {"a line of 0 g beside flour",
       [] {
         return RecipeBuilder()
             .Name(QStringLiteral("Dough"))
             .Servings(1)
             .Item(PlainIngredient(QStringLiteral("Flour")), 100, Gram)
             .Item(PlainIngredient(QStringLiteral("Salt")), 0, Gram)
             .Build();
       },
       {{"Flour", 100.0}},
       " Flour."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto recipe = c.make();
    const CIngredientsByPercentWgtList list(*recipe, 1, false);
    ASSERT_EQ(list.GetCount(), static_cast<int>(c.entries.size()));
    for (int i = 0; i < list.GetCount(); ++i) {
      EXPECT_EQ(list.GetAt(i).GetName(true), QLatin1String(c.entries[i].first));
      EXPECT_NEAR(list.GetAt(i).GetFraction() * 100.0, c.entries[i].second, 1e-9);
    }
    CIngredientStatement statement;
    statement.Build(*recipe, 1, false);
    EXPECT_EQ(GetIngredientStatementDynamicText(statement, 1, false, false), QLatin1String(c.statement));
  }
  // 100 g of flour and one serving of the stock (50 g of its own values): two thirds and one
  // third, in each style that would list its lines.
  for (const int style : {StatementStyleExpanded, StatementStyleNested}) {
    SCOPED_TRACE(style);
    std::unique_ptr<CBaseFoodInterface> stock = zeroLines();
    std::unique_ptr<CFoodlistItem> line = CreateRecipeItemFromProxy(1, Serving, stock);
    ASSERT_NE(line, nullptr);
    line->SetIngredientStatementStyle(style);
    const auto soup = RecipeBuilder()
                          .Name(QStringLiteral("Soup"))
                          .Servings(1)
                          .Item(PlainIngredient(QStringLiteral("Flour")), 100, Gram)
                          .With([&](CRecipe& recipe) { recipe.AddItem(line); })
                          .Build();
    const CIngredientsByPercentWgtList list(*soup, 1, false);
    ASSERT_EQ(list.GetCount(), 2);
    EXPECT_EQ(list.GetAt(0).GetName(true), QStringLiteral("Flour"));
    EXPECT_NEAR(list.GetAt(0).GetFraction(), 2.0 / 3.0, 1e-12);
    EXPECT_EQ(list.GetAt(1).GetName(true), QStringLiteral("Stock"));
    EXPECT_NEAR(list.GetAt(1).GetFraction(), 1.0 / 3.0, 1e-12);
  }
}
