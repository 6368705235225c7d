// The ingredients of a recipe by percent weight: the statement walked depth first, shares of the
// whole weight, indents, upper case and the missing line past the end.
#include <gtest/gtest.h>

#include "TestMeasures.h"
#include "food/IngredientStatement.h"
#include "food/IngredientsByPercentWgtList.h"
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
