/*
 * Checks the ingredient statement that is put together from the items of a recipe. The tests build
 * recipes with known gram weights, choose a style for their sub-recipes and compare the whole
 * resulting text. Entries are ordered by weight, so the amounts decide the expected order. One
 * test also builds a CIngredientStatement directly to look at its tree of entries and at copies of
 * it. Others cover merging, languages, headings and a stored text that replaces the built one.
 */
#include <gtest/gtest.h>

#include "TestMeasures.h"
#include "food/IngredientStatement.h"
#include "food/Recipe.h"
#include "support/ItemBuilders.h"

using namespace testMeasures;

namespace {
// These ingredients get no statement key, so only their names can make two of them merge.
std::unique_ptr<CBaseFoodInterface> Ing(const QString& name) {
  return IngredientBuilder().Name(name).Basis(100).Build();
}

// An ingredient with a stored statement of the key: alternate names per language and a text.
std::unique_ptr<CBaseFoodInterface> Stated(const QString& name, int statementKey, const QStringList& altNames,
                                           const QString& text = QString()) {
  return IngredientBuilder()
      .Name(name)
      .Basis(100)
      .With([=](CIngredient& i) {
        CIngredientStatementInfo info;
        info.SetIngStmtKey(statementKey);
        // Languages count from 1 and the list from 0, so altNames[0] is the name for language 1.
        // An empty list sets no alternate name, and the entry then goes by its item name.
        for (int language = 1; language <= altNames.size(); ++language)
          info.SetAltName(altNames[language - 1], language);
        // The text is given for language 1 alone; the language test relies on the others having
        // none.
        info.SetText(text, 1);
        i.SetIngredientStatementInfo(info);
      })
      .Build();
}

// The style is set on the item of the outer recipe at this position, counted from 0, and not on
// the sub-recipe itself.
void Style(CRecipe& recipe, int index, int style) { recipe.GetItem(index)->SetIngredientStatementStyle(style); }

// Mind the order of the flags: this helper takes lessThanTwo first and upper last, while
// GetIngredientStatementText expects upper before lessThanTwo.
QString Text(const CRecipe& recipe, bool lessThanTwo = false, int language = 1, bool upper = false) {
  return recipe.GetIngredientStatementText(language, upper, lessThanTwo);
}

class StatementBuilder : public MeasureTest {};
}  // namespace

// The bread weighs 1000 g, so water is 60 %, flour 38.5 %, salt 1 % and yeast 0.5 %. Only the last
// two fall under the limit. Letter case must not count when they are sorted, since a plain
// character sort would put the capital Y of "Yeast" before "salt".
TEST_F(StatementBuilder, EntriesUnderTwoPercentAreGatheredAlphabetically) {
  auto bread = RecipeBuilder()
                   .Name(QStringLiteral("Bread"))
                   .Servings(1)
                   .Item(Ing(QStringLiteral("Yeast")), 5, Gram)
                   .Item(Ing(QStringLiteral("Flour")), 385, Gram)
                   .Item(Ing(QStringLiteral("salt")), 10, Gram)
                   .Item(Ing(QStringLiteral("Water")), 600, Gram)
                   .Build();
  // The blank at the start belongs to the built text.
  EXPECT_EQ(Text(*bread, true), QStringLiteral(" Water, Flour, Contains less than 2% of salt, Yeast."));
  EXPECT_EQ(Text(*bread, false), QStringLiteral(" Water, Flour, salt, Yeast."));
  EXPECT_EQ(Text(*bread, true, 1, true), QStringLiteral(" WATER, FLOUR, CONTAINS LESS THAN 2% OF SALT, YEAST."));

  // Exactly 2 % stays in the main list; just below it is gathered.
  auto exact = RecipeBuilder()
                   .Name(QStringLiteral("Brine"))
                   .Servings(1)
                   .Item(Ing(QStringLiteral("Water")), 98, Gram)
                   .Item(Ing(QStringLiteral("Salt")), 2, Gram)
                   .Build();
  EXPECT_EQ(Text(*exact, true), QStringLiteral(" Water, Salt."));
  // The new amounts still add up to 100 g, so grams can be read as percent: salt is now 1.99 % and
  // falls just under the limit.
  exact->GetItem(0)->SetAmount(CQuantityMeasure(98.01, Gram));
  exact->GetItem(1)->SetAmount(CQuantityMeasure(1.99, Gram));
  EXPECT_EQ(Text(*exact, true), QStringLiteral(" Water, Contains less than 2% of Salt."));
}

// The weights from the inside out are custard 60 + 40 = 100 g, cream 100 + 50 = 150 g, filling 150
// + 20 = 170 g and pie 170 + 100 = 270 g. In each recipe the nested one is the heaviest item, so
// it is listed first, and Filling comes before Crust although it was added after it.
TEST_F(StatementBuilder, NestedSubRecipesAlternateParenthesesAndBrackets) {
  auto custard = RecipeBuilder()
                     .Name(QStringLiteral("Custard"))
                     .Servings(1)
                     .Item(Ing(QStringLiteral("Sugar")), 60, Gram)
                     .Item(Ing(QStringLiteral("Eggs")), 40, Gram)
                     .Build();
  // Moving a recipe into its parent hands it over, so from here on custard is reached only through
  // cream, and likewise up to the pie.
  auto cream = RecipeBuilder()
                   .Name(QStringLiteral("Cream"))
                   .Servings(1)
                   .Item(std::move(custard), 1, WholeItem)
                   .Item(Ing(QStringLiteral("Milk")), 50, Gram)
                   .With([](CRecipe& r) { Style(r, 0, StatementStyleNested); })
                   .Build();
  auto filling = RecipeBuilder()
                     .Name(QStringLiteral("Filling"))
                     .Servings(1)
                     .Item(std::move(cream), 1, WholeItem)
                     .Item(Ing(QStringLiteral("Butter")), 20, Gram)
                     .With([](CRecipe& r) { Style(r, 0, StatementStyleNested); })
                     .Build();
  auto pie = RecipeBuilder()
                 .Name(QStringLiteral("Pie"))
                 .Servings(8)
                 .Item(Ing(QStringLiteral("Crust")), 100, Gram)
                 .Item(std::move(filling), 1, WholeItem)
                 .With([](CRecipe& r) { Style(r, 1, StatementStyleNested); })
                 .Build();
  EXPECT_EQ(Text(*pie), QStringLiteral(" Filling (Cream [Custard (Sugar, Eggs), Milk], Butter), Crust."));

  CIngredientStatement statement;
  statement.Build(*pie, 1, false);
  // From the root the path is Filling, Cream, Custard. Index 0 works at each level because the
  // entries are sorted by weight.
  const CISItem* custardEntry = statement.GetRoot(1)->GetItem(0)->GetItem(0)->GetItem(0);
  ASSERT_TRUE(custardEntry);
  EXPECT_EQ(custardEntry->GetName(1), QStringLiteral("Custard"));
  // 100 g of the 270 g pie.
  EXPECT_NEAR(custardEntry->GetCumulativeFraction(), 100.0 / 270.0, 1e-12);
  // A copy is deep: it answers the same after the original is rebuilt empty.
  CIngredientStatement copy(statement);
  // The temporary recipe has no items, so this rebuild throws away the entries that the copy was
  // made from.
  statement.Build(*RecipeBuilder().Name(QStringLiteral("Empty")).Servings(1).Build(), 1, false);
  // A statement of no entries is empty, not a full stop.
  EXPECT_EQ(GetIngredientStatementDynamicText(statement, 1, false, false), QString());
  EXPECT_EQ(GetIngredientStatementDynamicText(copy, 1, false, false),
            QStringLiteral(" Filling (Cream [Custard (Sugar, Eggs), Milk], Butter), Crust."));
  // The parent link in the copy has to lead to the copy's own entry, not to one of the original
  // that has been rebuilt since.
  EXPECT_EQ(copy.GetRoot(1)->GetItem(0)->GetItem(0)->GetParent(), copy.GetRoot(1)->GetItem(0));
}

TEST_F(StatementBuilder, SubRecipeStylesAndMerging) {
  // A function rather than one object, because each pasta below takes over the sauce it is given.
  auto sauce = [] {
    return RecipeBuilder()
        .Name(QStringLiteral("Sauce"))
        .Servings(1)
        .Item(Ing(QStringLiteral("Tomatoes")), 80, Gram)
        .Item(Ing(QStringLiteral("Flour")), 20, Gram)
        .With([](CRecipe& r) {
          // StatementStyleStoredText shows this text in place of the sauce's own items; the other
          // styles below do not use it.
          CIngredientStatementInfo info;
          info.SetIngStmtKey(7);
          info.SetText(QStringLiteral("tomatoes, flour"), 1);
          r.SetIngredientStatementInfo(info);
        })
        .Build();
  };
  // The pasta holds 50 g of flour and 100 g of sauce, made of 80 g tomatoes and 20 g flour. By
  // name, Sauce leads with 100 to 50. Expanded, tomatoes have 80 and the flour 50 + 20 = 70.
  // Nested, the sauce keeps its flour inside the parentheses, so nothing merges across the levels.
  // With style 5, which matches none of the named ones, the sub-recipe does not appear at all.
  struct Case {
    int style;
    const char* text;
  } cases[] = {
      {StatementStyleName, " Sauce, flour."},
      // The sub-recipe's flour merges with the recipe's own, named as it came first.
      {StatementStyleExpanded, " Tomatoes, flour."},
      {StatementStyleNested, " Sauce (Tomatoes, Flour), flour."},
      {StatementStyleStoredText, " Sauce (tomatoes, flour), flour."},
      {5, " flour."},
  };
  for (const Case& c : cases) {
    auto pasta = RecipeBuilder()
                     .Name(QStringLiteral("Pasta"))
                     .Servings(1)
                     .Item(Ing(QStringLiteral("flour")), 50, Gram)
                     .Item(sauce(), 1, WholeItem)
                     .With([&](CRecipe& r) { Style(r, 1, c.style); })
                     .Build();
    EXPECT_EQ(Text(*pasta), QString::fromUtf8(c.text)) << c.style;
  }

  // The same statement key merges entries of different names; their weights add up and place
  // the entry.
  auto mix = RecipeBuilder()
                 .Name(QStringLiteral("Mix"))
                 .Servings(1)
                 .Item(Stated(QStringLiteral("Cane sugar"), 5, {}), 30, Gram)
                 .Item(Ing(QStringLiteral("Oats")), 50, Gram)
                 .Item(Stated(QStringLiteral("Beet sugar"), 5, {}), 30, Gram)
                 .Build();
  // The two sugars share key 5 and count as 30 + 30 = 60 g, which places them before the 50 g of
  // oats. The name is that of the first one added.
  EXPECT_EQ(Text(*mix), QStringLiteral(" Cane sugar, Oats."));
}

TEST_F(StatementBuilder, LanguagesNamesStoredTextsAndHeadings) {
  auto soup = RecipeBuilder()
                  .Name(QStringLiteral("Soup"))
                  .Servings(1)
                  .Item(Stated(QStringLiteral("Water"), 11,
                               {QStringLiteral("Water"), QStringLiteral("Eau"), QStringLiteral("Agua")}),
                        70, Gram)
                  .Item(Stated(QStringLiteral("Margarine"), 12,
                               {QStringLiteral("Margarine"), QStringLiteral("Margarine"), QStringLiteral("Margarina")},
                               QStringLiteral("(soybean oil, salt)")),
                        30, Gram)
                  .Build();
  // The stored text of the margarine follows its name in language 1 only. It already has its own
  // parentheses, and no second pair is added.
  EXPECT_EQ(Text(*soup, false, 1), QStringLiteral(" Water, Margarine (soybean oil, salt)."));
  EXPECT_EQ(Text(*soup, false, 2), QStringLiteral(" Eau, Margarine."));
  EXPECT_EQ(Text(*soup, false, 3), QStringLiteral(" Agua, Margarina."));
  // For a language outside 1 to 3 the text is this error string, whereas the heading below is
  // simply empty.
  EXPECT_EQ(Text(*soup, false, 4), QStringLiteral("GetIngredientStatementDynamicText Error"));

  EXPECT_EQ(GetIngredientStatementHeading(1), QStringLiteral("INGREDIENTS: "));
  EXPECT_EQ(GetIngredientStatementHeading(2), QString::fromUtf8("INGRÉDIENTS: "));
  EXPECT_EQ(GetIngredientStatementHeading(3), QStringLiteral("INGREDIENTES: "));
  EXPECT_EQ(GetIngredientStatementHeading(4), QString());

  // A static statement is the stored text.
  soup->SetUseStaticIngrStmt(true);
  CIngredientStatementInfo info;
  info.SetText(QStringLiteral("Water, margarine"), 1);
  soup->SetIngredientStatementInfo(info);
  // The stored text is given without the leading blank and the closing full stop of a built one.
  // Upper case is still applied, and the margarine's stored details do not appear.
  EXPECT_EQ(Text(*soup, true, 1, true), QStringLiteral("WATER, MARGARINE"));
}
