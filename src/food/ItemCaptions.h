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
