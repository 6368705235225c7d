/*
 * Gives the name cell its text by looking up the criterion's nutrient key each time the text is
 * asked for.
 */
#include "report/framework/NutrientSearchNameColumnProperties.h"

#include "reference/NutrientSelection.h"

QString CNutrientSearchNameColumnItemProperties::GetText() const {
  const int key = GetCriterion().GetKey();
  return key == -1 ? QString() : GetNutrientDisplayName(key, true);
}
