#include "food/NutrientValueText.h"

#include "util/NarrowString.h"
#include "util/NumberText.h"

bool ReadNutrientValueText(const QString& text, double& value) {
  if (ParseQuantity(text, value)) return true;
  value = -1.0;
  return TrimNumberText(text).isEmpty();
}

QString NutrientTextNoNumber(const QString& text) {
  // "1,000" is 1 with a decimal comma and 1000 with a thousands separator: the words say why
  // neither was taken.
  if (HasThousandsLikeComma(text))
    return QStringLiteral(
               "\"%1\" is not a number of 0 or more: its comma may part thousands or decimals; the item has no "
               "value for it.")
        .arg(text);
  return QStringLiteral("\"%1\" is not a number of 0 or more; the item has no value for it.").arg(text);
}
