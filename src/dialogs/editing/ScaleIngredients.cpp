#include "dialogs/editing/ScaleIngredients.h"

#include "food/BaseFoodInterface.h"
#include "food/NutrientFormatOption.h"
#include "food/QuantityMeasure.h"
#include "food/Recipe.h"
#include "food/RecipeScaling.h"
#include "settings/Preferences.h"
#include "settings/Product.h"
#include "util/NumberText.h"

namespace editing {

namespace {

double WeightOf(const CBaseFoodInterface& recipe, int measureKey) {
  CNutrientFormatOption option(1.0, measureKey, CNutrientFormatOption::kPlain,
                               CNutrientFormatOption::kStoredElseComputed);
  return recipe.GetWeight(option);
}

}  // namespace

ScaleChoice InitialScaleChoice(const CBaseFoodInterface& recipe) {
  const auto* asRecipe = dynamic_cast<const CRecipe*>(&recipe);
  if (!asRecipe) return ScaleChoice::None;
  switch (asRecipe->GetServingSizeType()) {
    case CRecipe::kServingCount:
      return ScaleChoice::Servings;
    case CRecipe::kServingWeight:
      return ScaleChoice::Weight;
    default:
      return ScaleChoice::None;
  }
}

double RecipeCurrentWeight(const CBaseFoodInterface& recipe) { return WeightOf(recipe, 99); }

ScaleTarget ReadScaleTarget(const CBaseFoodInterface& recipe, ScaleChoice choice, const QString& servingsText,
                            const QString& weightText, int weightMeasureKey) {
  const auto refused = [](const char* why) { return ScaleTarget{0.0, QString::fromLatin1(why)}; };
  double number = -1.0;
  const double raw = RecipeCurrentWeight(recipe);
  if (choice == ScaleChoice::Servings) {
    // N servings at the yield shown: the raw weight times N over the servings it makes now, as
    // served (a serving of a stated weight is served grams, which the raw weight is not). The
    // servings of a count scale with the recipe, those of a weight with its served weight.
    if (!TextToDouble(servingsText, number) || !(number > 0.0))
      return refused("The number of servings is invalid: enter a number more than 0.");
    if (!(raw > 0.0)) return refused("The recipe weighs nothing: there is nothing to scale.");
    // AsFoodlist only looks: a document may hold the recipe or a line standing for it.
    const CFoodlist* list = const_cast<CBaseFoodInterface&>(recipe).AsFoodlist();
    const double servings = list ? list->GetServings(CNutrientFormatOption::kApplyBoth) : -1.0;
    if (!(servings > 0.0)) return refused("The recipe makes no servings to scale by: scale it by its weight.");
    return {raw * number / servings, QString()};
  }
  if (choice == ScaleChoice::Weight) {
    const double grams =
        TextToDouble(weightText, number) && number > 0.0 ? CQuantityMeasure(number, weightMeasureKey).GetGrams() : 0.0;
    if (!(grams > 0.0)) return refused("The weight is invalid: enter a number more than 0.");
    if (!(raw > 0.0)) return refused("The recipe weighs nothing: there is nothing to scale.");
    return {grams, QString()};
  }
  return refused("Choose how much the recipe is to make: a number of servings or a weight.");
}

bool ScaleRecipeToWeight(CBaseFoodInterface& recipe, double targetGrams) {
  const double current = RecipeCurrentWeight(recipe);
  if (current <= 0.0 || targetGrams <= 0.0) return false;
  // Rounding is on unless the user turned it off (the preference's default is on).
  const bool round = util::Preferences().RoundWhenResizing != 0;
  return ScaleRecipe(recipe, targetGrams / current, round);
}

}  // namespace editing
