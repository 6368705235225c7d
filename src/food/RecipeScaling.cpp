#include "food/RecipeScaling.h"

#include "food/BaseFoodInterface.h"
#include "food/Recipe.h"

bool ScaleRecipe(CBaseFoodInterface& recipe, double factor, bool roundItemAmounts) {
  if (!(factor > 0.0)) return false;
  recipe.Scale(factor);
  if (!roundItemAmounts) return true;
  // A document may hold the recipe itself or a line standing for it.
  auto* asRecipe = dynamic_cast<CRecipe*>(&recipe);
  if (!asRecipe) asRecipe = dynamic_cast<CRecipe*>(recipe.AsFoodlist());
  if (asRecipe) asRecipe->NormalizeItemQuantityTexts();
  return true;
}
