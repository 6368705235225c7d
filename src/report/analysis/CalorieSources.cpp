/*
 * Pairs each calorie source with its colour preference and fetches the percentages in the same
 * order, so that one ordinal indexes both.
 */
#include "report/analysis/CalorieSources.h"

#include "food/Foodlist.h"
#include "settings/Preferences.h"

namespace reportanalysis {

const std::array<CalorieSource, 4> kTotalCalorieSources = {{
    {1, &CPreferences::ProteinColor},
    {2, &CPreferences::CarbohydratesColor},
    {17, &CPreferences::FatTotalColor},
    {111, &CPreferences::AlcoholColor},
}};

// Nutrient 17 is also in the total list, with another colour and place: ordinal 2 there, 4 here. A
// lookup therefore needs the right list.
const std::array<CalorieSource, 5> kFatCalorieSources = {{
    {18, &CPreferences::SatFatColor},
    {19, &CPreferences::MonoFatColor},
    {20, &CPreferences::PolyFatColor},
    {21, &CPreferences::TransFattyAcidsColor},
    {17, &CPreferences::OtherColor},
}};

// The argument order has to match kTotalCalorieSources, since callers index the result by its
// ordinals.
std::array<double, 4> TotalCalorieShares(const CFoodlist* food) {
  std::array<double, 4> shares{};
  if (food && food->HasLoadedItem()) food->GetCalorieSourcePercents(shares[0], shares[1], shares[2], shares[3]);
  return shares;
}

std::array<double, 5> FatCalorieShares(const CFoodlist* food) {
  std::array<double, 5> shares{};
  if (food && food->HasLoadedItem())
    food->GetFatCalorieSourcePercents(shares[0], shares[1], shares[2], shares[3], shares[4]);
  return shares;
}

}  // namespace reportanalysis
