/*
 * Works out which nutrient a field key refers to by taking off its range's base.
 */
#include "reference/FieldInfo.h"

bool CVDFieldInfo::InRange(int base, int& nutrientKey) const {
  nutrientKey = -1;
  // Each range spans 10,000 keys: with base 20000, key 20017 gives 17.
  if (FieldKey >= base && FieldKey <= base + 9999) nutrientKey = FieldKey - base;
  return nutrientKey >= 0;
}

bool CVDFieldInfo::GetNutrientKey(int& nutrientKey) const {
  nutrientKey = -1;
  if (FieldKey < 10000 || FieldKey > 2000000) {
    nutrientKey = FieldKey;
    return true;
  }
  if (GetLabelValueNutrientKey(nutrientKey)) return true;
  if (GetLabelDVNutrientKey(nutrientKey)) return true;
  if (GetRecommendationNutrientKey(nutrientKey)) return true;
  nutrientKey = -1;
  return false;
}
