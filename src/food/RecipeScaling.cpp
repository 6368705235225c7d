#include "food/RecipeScaling.h"

#include "food/BaseFoodInterface.h"
#include "food/Recipe.h"

bool ScaleRecipe(CBaseFoodInterface& recipe, double factor, bool roundItemAmounts) {
  if (!(factor > 0.0)) return false;
  recipe.Scale(factor);
  // A document may hold the recipe itself or a line standing for it.
  auto* asRecipe = dynamic_cast<CRecipe*>(&recipe);
  if (!asRecipe) asRecipe = dynamic_cast<CRecipe*>(recipe.AsFoodlist());
  // The list resized is the list, as a save keeps it: its price of the whole item is the price
  // of the whole it is now.
  if (CFoodlist* list = recipe.AsFoodlist()) list->TakeAsWhole();
  if (!roundItemAmounts) return true;
  if (asRecipe) asRecipe->NormalizeItemQuantityTexts();
  return true;
}
