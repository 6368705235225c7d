#pragma once
// The sources of a food's calories that the calories-and-fats reports show, as bars and as pies:
// protein, carbohydrate, fat and alcohol share the total calories; saturated, monounsaturated,
// polyunsaturated and trans fat and the fat none of them covers (nutrient 17 again) share the
// calories from fat. A source's place in its list is its ordinal; its colour is a preference.
#include <array>

#include "platform/LogFont.h"

class CFoodlist;
class CPreferences;

namespace reportanalysis {

struct CalorieSource {
  int nutrientKey;
  COLORREF CPreferences::*colour;
};

extern const std::array<CalorieSource, 4> kTotalCalorieSources;
extern const std::array<CalorieSource, 5> kFatCalorieSources;

// The ordinal of the key in the sources; -1 when it is none of them.
template <std::size_t N>
int CalorieSourceOrdinal(const std::array<CalorieSource, N>& sources, int nutrientKey) {
  for (std::size_t i = 0; i < N; ++i)
    if (sources[i].nutrientKey == nutrientKey) return static_cast<int>(i);
  return -1;
}

// The sources' shares of the food's calories in percent, in list order: of the total calories
// (adding up to 100), and of the calories from fat (the last one what the fat share leaves,
// never below 0). All 0 without a food that holds an item.
std::array<double, 4> TotalCalorieShares(const CFoodlist* food);
std::array<double, 5> FatCalorieShares(const CFoodlist* food);

}  // namespace reportanalysis
