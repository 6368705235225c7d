#pragma once
// The preparation texts of a recipe as its method page edits them, without widgets: the limits
// of the short fields and the one message that names every field that is too long.
#include <QString>

#include "windowbase/PageProblem.h"

class CRecipe;

struct RecipeMethodTexts {
  QString preparationTime;
  QString cookTime;
  QString cookTemperature;
  QString cookMethod;
  QString panSize;
  QString instructions;  // no limit

  static RecipeMethodTexts From(const CRecipe& recipe);
  void StoreInto(CRecipe& recipe) const;
};

class CRecipeMethodController {
 public:
  // The edits of the page.
  static constexpr int kPreparationTime = 1239, kCookTime = 1403, kCookTemperature = 1984, kCookMethod = 1983,
                       kPanSize = 1985, kInstructions = 1986;
  static constexpr int kShortLimit = 15, kCookMethodLimit = 30;

  // Valid, or the message naming the fields that are too long with the first of them to select.
  static PageProblem Check(const RecipeMethodTexts& texts);
  // Writes the texts into the recipe when they pass; the recipe is untouched otherwise.
  static PageProblem ValidateAndStore(const RecipeMethodTexts& texts, CRecipe& recipe);
};
