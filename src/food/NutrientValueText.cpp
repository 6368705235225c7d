#include "food/NutrientValueText.h"

#include "util/NarrowString.h"
#include "util/NumberText.h"

bool ReadNutrientValueText(const QString& text, double& value) {
  value = -1.0;
  if (ParseQuantityText(text, value)) return true;
  value = -1.0;
  return IsBlankText(text);
}

QString NutrientTextNoNumber(const QString& text) {
  return QStringLiteral("\"%1\" is not a number of 0 or more; the item has no value for it.").arg(text);
}
