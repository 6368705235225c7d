/*
 * Checks which objects the report document adaptors hand out when the document set on them is of
 * their own kind, and when it is of another. The tests wrap an ingredient or a recipe in a
 * document, pass its address to an adaptor and compare the pointers that come back. The document
 * is declared before the adaptor that points to it, so it outlives it.
 */
#include <gtest/gtest.h>

#include "app/IngredientDoc.h"
#include "app/RecipeDoc.h"
#include "food/Ingredient.h"
#include "food/Recipe.h"
#include "report/framework/ReportIngredientDocumentHandler.h"
#include "report/framework/ReportLabelDocumentHandler.h"
#include "report/framework/ReportPersonDocumentHandler.h"
#include "report/framework/ReportRecipeDocumentHandler.h"

TEST(ReportDocumentHandlerTest, TypedGettersTestTheDocumentButObjectGettersDoNot) {
  CIngredientDoc ingredientDoc(std::make_unique<CIngredient>(2000001, -1, ObjIngredient));
  CBaseFoodInterface* ingredient = ingredientDoc.GetBaseFood();

  CReportRecipeDocumentHandler recipe;
  EXPECT_FALSE(recipe.HasDocument());
  EXPECT_EQ(recipe.GetDocument(), nullptr);
  EXPECT_EQ(recipe.GetRecipe(), nullptr);
  EXPECT_EQ(recipe.GetFoodlist(), nullptr);

  recipe.SetDocument(&ingredientDoc);
  EXPECT_TRUE(recipe.HasDocument());
  // The typed getter answers null for a foreign document, yet GetRecipe still hands out the
  // ingredient, so a non-null GetRecipe does not prove that a recipe document is set.
  EXPECT_EQ(recipe.GetRecipeDocument(), nullptr);
  EXPECT_EQ(recipe.GetRecipe(), ingredient);
  EXPECT_EQ(recipe.GetFoodlist(), nullptr);

  CReportPersonDocumentHandler person;
  person.SetDocument(&ingredientDoc);
  EXPECT_EQ(person.GetPersonDocument(), nullptr);
  EXPECT_EQ(person.GetPerson(), ingredient);
  EXPECT_EQ(person.GetFoodlist(), nullptr);

  CReportLabelDocumentHandler label;
  label.SetDocument(&ingredientDoc);
  EXPECT_EQ(label.GetLabelDocument(), nullptr);

  CReportIngredientDocumentHandler own;
  own.SetDocument(&ingredientDoc);
  EXPECT_EQ(own.GetIngredientDocument(), &ingredientDoc);
  EXPECT_EQ(own.GetIngredient(), ingredient);
}

TEST(ReportDocumentHandlerTest, TheRecipeAdaptorYieldsTheRecipeAsItsList) {
  CRecipeDoc recipeDoc(std::make_unique<CRecipe>(2000002, -1, ObjRecipe));
  CReportRecipeDocumentHandler recipe;
  recipe.SetDocument(&recipeDoc);
  EXPECT_EQ(recipe.GetRecipeDocument(), &recipeDoc);
  EXPECT_EQ(recipe.GetFoodlist(), recipeDoc.GetRecipe());
  // Keeps the comparison above from passing on two nulls.
  EXPECT_NE(recipe.GetFoodlist(), nullptr);
  EXPECT_EQ(recipe.GetReportDocumentFoodlist().GetFoodlist(), recipeDoc.GetRecipe());
}
