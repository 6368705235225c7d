#pragma once
// What a recipe is made of, as the read-only Items page of its preview shows it, without
// widgets: the name, servings, weight and cost lines, and the recipe's items for one serving.
#include <QString>
#include <memory>

class CFoodlistItem;
class CPreferences;
class CRecipe;

struct RecipeItemsTexts {
  QString name;
  QString servings;
  QString weight;
  QString cost;  // empty unless the user shows costs

  // The lines with the user's display settings (defaults without preferences).
  static RecipeItemsTexts From(const CRecipe& recipe, const CPreferences* prefs);
};

// "Cost: ", the whole recipe's cost and, when a serving has one, " (", a serving's cost and
// " per serving)"; empty without a cost.
QString RecipeCostText(const CRecipe& recipe);

// A recipe item around a copy of the recipe scaled to one serving's weight in grams, carrying
// the recipe's key; its items are the quantities that make up one serving, at any depth (a
// sub-recipe's lines those of the amount its line holds, CreateReportRootItem). Null when no
// copy can be made.
std::unique_ptr<CFoodlistItem> OneServingRecipeItem(const CRecipe& recipe);
