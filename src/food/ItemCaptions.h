#pragma once
// Numbers and amounts as the item captions show them, with the user's display settings.
#include <QString>

#include "food/NutrientFormatOption.h"

// Empty for a negative value; otherwise the value with the option's decimals (0 outside 0 to
// 6). With the option's separator flag the user's decimal separator is written and trailing
// zeros are cut.
QString FormatDisplayNumber(double value, const CApplicationDisplayOption& option);
// The grams expressed in the measure, a blank and the measure's abbreviation ("12.5 oz").
// Empty when the amount cannot be shown (negative grams, or a measure without a factor).
QString FormatAmountInMeasure(double grams, const CMeasureInfo& measure, const CApplicationDisplayOption& option);

class CBaseFoodInterface;
class CRecipe;

// "Weight: " and the whole item's weight in the display measure, then a blank; when the cooked
// and adjusted weight differs, " (Yield: " and that weight follow. Empty when the item cannot
// be weighed.
QString FormatWeightText(const CBaseFoodInterface& item, const CApplicationDisplayOption& option);
// The number of servings the whole recipe makes (cooked and adjusted); empty when unknown.
QString GetServingsCountText(const CRecipe& recipe, const CApplicationDisplayOption& option);
// The weight of one serving in ounces, or in kilograms (grams or milligrams when those are the
// display measure) for a metric display measure; empty when it cannot be computed.
QString GetServingSizeText(const CRecipe& recipe, const CApplicationDisplayOption& option);
// "Number of Servings: " with the count, then " (" with the serving size and " per serving)"
// when it is known; empty without a count.
QString FormatServingsText(const CRecipe& recipe, const CApplicationDisplayOption& option);
// "Cost: " with the recipe's total cost, then " (" with its cost per serving and " per
// serving)" when that is known; both with the preference's decimals, trailing zeros kept.
// Empty without a total.
QString GetCostText(const CRecipe& recipe);

// The captions as the recipe window and the recipe report show them: the weight (zeros kept)
// and the servings (zeros cut) with the display option of the preferences and the user's
// decimal separator.
QString GetWeightText(const CBaseFoodInterface& item);
QString GetServingsText(const CRecipe& recipe);
// The recipe's yield adjustments in use, empty without any: "Moisture " and "Fat ", each with
// "Target: " or "Loss: " and the amount (its measure's name, or "%" for a percentage) and a
// line end, then "Processing Loss " and its amount without a line end.
QString GetYieldAdjustmentText(const CRecipe& recipe);

// The display option of the captions from the preferences: their decimals, display measure and
// unit system and the allergen statements' upper-case flags; the decimal separator given, and
// trailing zeros cut when asked (servings are shown cut, weights are not).
CApplicationDisplayOption CaptionDisplayOption(bool cutZeros, QChar decimalSeparator);
