#pragma once
// The measures offered for an amount of a food: every weight measure, every volume measure
// when the food's yield has a volume measure, and the yield's other measures (household
// measures, servings), by key.
#include <vector>

#include "util/MeasureInfo.h"

class CBaseFoodProperty;

// The weight measures of the measure list, then per measure of the yield (none: no yield) the
// volume measures of the list for a volume measure, nothing for a weight measure and the
// measure itself otherwise; sorted by key. A key is listed once.
std::vector<CMeasureInfo> BuildMeasureList(const CBaseFoodProperty* yield);
