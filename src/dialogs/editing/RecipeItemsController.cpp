/*
 * Turns a recipe into display texts and into an item tree scaled to one serving. The servings and
 * weight lines share one display option built from the preferences, while the cost line is worked
 * out on its own with two decimals. The recipe is taken as const throughout, and the tree is built
 * on a clone of it.
 */
#include "dialogs/editing/RecipeItemsController.h"

#include <QLocale>

#include "dialogs/editing/ItemFieldRules.h"
#include "food/FoodlistItem.h"
#include "food/ItemCaptions.h"
#include "food/ItemCopies.h"
#include "food/NutrientFormatOption.h"
#include "food/Recipe.h"
#include "reference/ReferenceLists.h"
#include "settings/Preferences.h"
#include "util/DisplayTexts.h"

namespace {

// Without preferences this falls back to grams, two decimals and standard 0. The decimal sign
// comes from the default locale in either case.
CApplicationDisplayOption DisplayOption(const CPreferences* prefs) {
  const int measure = prefs ? prefs->GetDisplayMeasure() : editing::itemfields::kGrams;
  const CMeasureInfo displayMeasure = GetMeasureInfo(measure);
  return CApplicationDisplayOption(prefs ? prefs->GetNumberOfDecimals() : 2, true, displayMeasure.IsSystemOneMeasure(),
                                   prefs ? prefs->GetStandardOfMeasure() : 0, QLocale().decimalPoint().at(0),
                                   displayMeasure, false, false);
}

}  // namespace

RecipeItemsTexts RecipeItemsTexts::From(const CRecipe& recipe, const CPreferences* prefs) {
  const CApplicationDisplayOption option = DisplayOption(prefs);
  RecipeItemsTexts texts;
  texts.name = recipe.GetName(0);
  texts.servings = FormatServingsText(recipe, option);
  texts.weight = FormatWeightText(recipe, option);
  if (prefs && prefs->GetShowCost() == 1) texts.cost = RecipeCostText(recipe);
  return texts;
}

QString RecipeCostText(const CRecipe& recipe) {
  const double perServing = recipe.GetCostPerServing();
  // The servings of the recipe as served, of which the cost per serving is a share.
  const double servings = recipe.GetServings(CNutrientFormatOption::kApplyBoth);
  // A negative cost per serving counts as no cost, but zero is still shown. With 1.25 per serving
  // and 4 servings the total is 5.
  if (perServing < 0.0 || servings <= 0.0) return {};
  return QStringLiteral("Cost: ") + FormatNumberText(perServing * servings, 2, false) + QStringLiteral(" (") +
         FormatNumberText(perServing, 2, false) + QStringLiteral(" per serving)");
}

std::unique_ptr<CFoodlistItem> OneServingRecipeItem(const CRecipe& recipe) {
  std::unique_ptr<CBaseFoodInterface> copy = recipe.Clone();
  std::unique_ptr<CFoodlistItem> item = CreateReportRootItem(copy);
  // The key is set from the original recipe, so the item refers to that recipe whatever key the
  // clone carries.
  if (item) item->SetItemKey(recipe.GetKey());
  return item;
}
