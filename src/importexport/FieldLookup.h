#pragma once
// The field of a FieldKey. Keys below 10,000 and above 2,000,000 are nutrients (class type 1);
// 10,000 to 19,999 (and, for GetFieldInfo, 60,000 to 2,000,000) are looked up among the general
// fields of UFieldInfo; 20,000, 30,000, 40,000 and 50,000 added to a nutrient key give its label
// value (class type 5), label %DV (6), recommended amount (7) and percent of the recommended
// amount (8). Every caller decodes keys through these functions.
#include "reference/FieldInfo.h"

// The record the runs work with: for a nutrient variant the plain nutrient key, its plain name
// and the variant's class type; for a general key the UFieldInfo entry (or Undefined).
CVDFieldInfo GetFieldInfo(int fieldKey);
// True for a nutrient field key: below 10,000 or above 2,000,000.
bool IsNutrientFieldKey(int fieldKey);
// True for a field of data type 1 or 2, whose text a delimited file puts in text qualifiers.
bool IsTextField(const CVDFieldInfo& info);
// The record as the field lists show it: the variant's own key and a description with its
// suffix (" %DV", " RCMD"); Undefined for 60,000 to 2,000,000.
CVDFieldInfo GetListedFieldInfo(int fieldKey);
// The listed records of nutrient n as label value (20000 + n), label %DV (30000 + n, name and
// " %DV"), recommendation (40000 + n, name and " RCMD") and percent of the recommendation
// (50000 + n).
CVDFieldInfo MakeLabelValueField(int nutrientKey);
CVDFieldInfo MakeLabelDVField(int nutrientKey);
CVDFieldInfo MakeRecommendationField(int nutrientKey);
CVDFieldInfo MakePercentOfRecommendationField(int nutrientKey);
// The UFieldInfo entry of the key, or the Undefined record.
CVDFieldInfo GetGeneralFieldInfo(int fieldKey);
