// A person's recommendations: set by hand, or calculated from the profile.
#include <cmath>

#include "person/Person.h"
#include "person/RecommendationCalculator.h"
#include "person/RecommendationsEAR.h"
#include "reference/NutrientInfo.h"
#include "reference/NutrientList.h"
#include "reference/ReferenceLists.h"

bool CPerson::GetRecommendationValue(CNutrientValue& value, int source, int& origin) const {
  switch (source) {
    case RecommendUserOnly:
      origin = RecommendationUserSet;
      return UserRecommendations->GetValue(value);
    case RecommendUserElseCalculated:
      if (UserRecommendations->GetValue(value)) {
        origin = RecommendationUserSet;
        return true;
      }
      [[fallthrough]];
    case RecommendCalculatedOnly: {
      const CRecommendationCalculator calculator(&Profile, -1.0, -1.0);
      value.SetAmount(calculator.GetValue(value.GetKey()));
      origin = RecommendationCalculated;
      return value.GetAmount() >= 0;
    }
    default:
      return false;
  }
}

double CPerson::GetRecommendation(int nutrientKey, int source, int* origin) const {
  CNutrientValue value(nutrientKey);
  int found = 0;
  if (!GetRecommendationValue(value, source, found)) return -1.0;
  if (origin) *origin = found;
  return value.GetAmount();
}

bool CPerson::SetRecommendation(int nutrientKey, double amount, double tolerancePercent) {
  if (amount < 0) return false;
  if (tolerancePercent > 0) {
    const double calculated = GetRecommendation(nutrientKey, RecommendCalculatedOnly);
    if (std::fabs(calculated - amount) <= std::fabs(calculated * tolerancePercent / 100))
      return RemoveUserRecommendation(nutrientKey);
  }
  // Keys 1015 and 1016 are computed from others whether or not the nutrient list knows them.
  if (nutrientKey == nutrientKeys::Computed1015 || nutrientKey == nutrientKeys::NetCarbohydrate ||
      GetNutrientInfo(nutrientKey).IsCalculated())
    return true;
  return UserRecommendations->ReplaceValue(CNutrientValue(nutrientKey, amount));
}

bool CPerson::RemoveUserRecommendation(int nutrientKey) { return UserRecommendations->Remove(nutrientKey); }

void CPerson::ClearUserRecommendations() { UserRecommendations->Clear(); }

bool CPerson::SetMacroRecommendations(double tolerancePercent) {
  const double userProtein = GetRecommendation(1, RecommendUserOnly);
  const double userEnergy = GetRecommendation(0, RecommendUserOnly);
  const CRecommendationCalculator calculator(&Profile, userEnergy, userProtein);
  const double energy = GetRecommendation(0, RecommendUserElseCalculated);
  const struct {
    int key;
    double (CRecommendationCalculator::*value)(double) const;
  } fromEnergy[] = {
      {1, &CRecommendationCalculator::GetProtein},
      {2, &CRecommendationCalculator::GetCarbohydrate},
      {3, &CRecommendationCalculator::GetFiber},
      {17, &CRecommendationCalculator::GetFat},
      {18, &CRecommendationCalculator::GetSaturatedFat},
      {19, &CRecommendationCalculator::GetMonounsaturatedFat},
      {20, &CRecommendationCalculator::GetPolyunsaturatedFat},
      {30, &CRecommendationCalculator::GetThiamin},
      {31, &CRecommendationCalculator::GetRiboflavin},
      {33, &CRecommendationCalculator::GetNiacin},
  };
  for (const auto& row : fromEnergy) SetRecommendation(row.key, (calculator.*row.value)(energy), tolerancePercent);
  const double protein = GetRecommendation(1, RecommendUserElseCalculated);
  SetRecommendation(34, calculator.GetVitaminB6(protein), tolerancePercent);
  return true;
}

bool CPerson::GetEARRecommendationValue(CNutrientValue& value) const {
  const CRecommendationsEAR ear(&Profile);
  value.SetAmount(ear.GetValue(value.GetKey()));
  return value.GetAmount() >= 0;
}

double CPerson::GetEARRecommendation(int nutrientKey) const {
  CNutrientValue value(nutrientKey);
  return GetEARRecommendationValue(value) ? value.GetAmount() : -1.0;
}
