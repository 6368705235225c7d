#pragma once
// What the Scale Ingredients dialog asks for, as functions: how much a recipe should make, as a
// number of servings or as a weight in a weight measure, turned into grams; and the scaling of
// the recipe to that weight, which the Scale Recipe command runs after the dialog.
#include <QString>

class CBaseFoodInterface;

namespace editing {

enum class ScaleChoice { None = -1, Servings = 0, Weight = 1 };

// "Recipe makes" for a recipe whose serving counts servings, "Recipe weighs (raw)" for one whose
// serving has a weight, else none.
ScaleChoice InitialScaleChoice(const CBaseFoodInterface& recipe);
// The recipe's weight now: the whole recipe raw, without its yields.
double RecipeCurrentWeight(const CBaseFoodInterface& recipe);
// The target as the raw weight the recipe is scaled to: for servings, the raw weight that makes
// that many servings at the recipe's yield as the recipe shows them (its cooked yield and yield
// adjustments applied); for a weight, the raw weight in the measure. Without a target (grams
// 0), the problem says why, in the words the dialog shows: the text is not a plain number above
// 0, the recipe weighs nothing or makes no servings, or nothing is chosen.
struct ScaleTarget {
  double grams = 0.0;
  QString problem;
};
ScaleTarget ReadScaleTarget(const CBaseFoodInterface& recipe, ScaleChoice choice, const QString& servingsText,
                            const QString& weightText, int weightMeasureKey);
inline double ScaleTargetWeight(const CBaseFoodInterface& recipe, ScaleChoice choice, const QString& servingsText,
                                const QString& weightText, int weightMeasureKey) {
  return ReadScaleTarget(recipe, choice, servingsText, weightText, weightMeasureKey).grams;
}
// Scales the recipe by the target over its current weight, rounding its item amounts when the
// RoundWhenResizing preference is on; false (nothing changed) when either weight is not above 0.
bool ScaleRecipeToWeight(CBaseFoodInterface& recipe, double targetGrams);

}  // namespace editing
