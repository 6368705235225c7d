/*
 * Picks the text and background colours of a food row from the user's preferences, by object type
 * and, for ingredients and recipes, also by who owns the key.
 */
#include "report/framework/FoodRowColors.h"

#include "settings/Preferences.h"
#include "settings/Product.h"
#include "util/DisplayTexts.h"
#include "util/ObjectKey.h"

namespace reportframework {

RowColors GetFoodRowColors(int objectType, int key) {
  const CPreferences& p = util::Preferences();
  // Keys from 2,000,000 up are the user's: 1,999,999 gives the maker's colours and 2,000,000 the
  // user's. Meals and intakes ignore the result.
  const bool user = IsUserKey(key);
  switch (objectType) {
    case ObjIngredient:
      return user ? RowColors{p.UserIngredientTextColor, p.UserIngredientBackgroundColor}
                  : RowColors{p.TARQIngredientTextColor, p.TARQIngredientBackgroundColor};
    case ObjRecipe:
      return user ? RowColors{p.UserRecipeTextColor, p.UserRecipeBackgroundColor}
                  : RowColors{p.TARQRecipeTextColor, p.TARQRecipeBackgroundColor};
    case ObjPersonMeal:
      return {p.MealTextColor, p.MealBackgroundColor};
    case ObjPersonIntake:
      return {p.IntakeTextColor, p.IntakeBackgroundColor};
    default:
      return {};
  }
}

}  // namespace reportframework
