/*
 * Decodes a field key by its numeric range into a field record, naming nutrients from the nutrient
 * list and leaving general keys to FindFieldInfo. GetFieldInfo strips a variant's offset, while
 * GetListedFieldInfo keeps it by going through the Make functions, so one variant key gives
 * records with different keys. The functions here keep no state of their own.
 */
#include "importexport/FieldLookup.h"

#include "reference/ReferenceLists.h"
#include "reference/ReferenceLookups.h"

namespace {

// A key the nutrient list lacks gives an empty name.
QString NutrientName(int nutrientKey) { return GetNutrientInfo(nutrientKey).GetName(); }

}  // namespace

// Negative keys pass too, so -1 is handled as a nutrient key.
bool IsNutrientFieldKey(int fieldKey) { return fieldKey < 10000 || fieldKey > 2000000; }

bool IsTextField(const CVDFieldInfo& info) { return info.GetFieldDataType() == 1 || info.GetFieldDataType() == 2; }

// Expects a plain key of 0 to 9999: 208 gives 20208, which decodes back, but 12000 would give
// 32000, which reads as the %DV of 2000.
CVDFieldInfo MakeLabelValueField(int n) { return CVDFieldInfo(n + 20000, NutrientName(n), 0, 5); }
CVDFieldInfo MakeLabelDVField(int n) { return CVDFieldInfo(n + 30000, NutrientName(n) + QStringLiteral(" %DV"), 0, 6); }
CVDFieldInfo MakeRecommendationField(int n) {
  return CVDFieldInfo(n + 40000, NutrientName(n) + QStringLiteral(" RCMD"), 0, 7);
}
CVDFieldInfo MakePercentOfRecommendationField(int n) { return CVDFieldInfo(n + 50000, NutrientName(n), 0, 8); }

CVDFieldInfo GetGeneralFieldInfo(int fieldKey) { return FindFieldInfo(fieldKey); }

CVDFieldInfo GetFieldInfo(int key) {
  // 50208 becomes key 208 with class type 8; only the class type then tells the variant from the
  // nutrient.
  if (key >= 50000 && key <= 59999) return CVDFieldInfo(key - 50000, NutrientName(key - 50000), 0, 8);
  if (key >= 40000 && key <= 49999) return CVDFieldInfo(key - 40000, NutrientName(key - 40000), 0, 7);
  if (key >= 30000 && key <= 39999) return CVDFieldInfo(key - 30000, NutrientName(key - 30000), 0, 6);
  if (key >= 20000 && key <= 29999) return CVDFieldInfo(key - 20000, NutrientName(key - 20000), 0, 5);
  if (IsNutrientFieldKey(key)) return CVDFieldInfo(key, NutrientName(key), 0, 1);
  return GetGeneralFieldInfo(key);
}

CVDFieldInfo GetListedFieldInfo(int key) {
  if (IsNutrientFieldKey(key)) return CVDFieldInfo(key, NutrientName(key), 0, 1);
  if (key >= 30000 && key <= 39999) return MakeLabelDVField(key - 30000);
  if (key >= 20000 && key <= 29999) return MakeLabelValueField(key - 20000);
  if (key >= 40000 && key <= 49999) return MakeRecommendationField(key - 40000);
  if (key >= 50000 && key <= 59999) return MakePercentOfRecommendationField(key - 50000);
  if (key >= 10000 && key <= 19999) return GetGeneralFieldInfo(key);
  return CVDFieldInfo::Undefined();
}
