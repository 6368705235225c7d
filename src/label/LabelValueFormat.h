#pragma once
// The format options that a label asks its items' nutrient values with.
#include "food/NutrientFormatOption.h"

namespace label {

inline constexpr int kLabelFormat = CNutrientFormatOption::kApplyBoth;

}  // namespace label
