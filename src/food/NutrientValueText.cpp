#include "food/NutrientValueText.h"

#include "util/NarrowString.h"
#include "util/NumberText.h"

bool ReadNutrientValueText(const QString& text, double& value) {
  if (ParseQuantity(text, value)) return true;
  value = -1.0;
  return TrimNumberText(text).isEmpty();
}

QString NutrientTextNoNumber(const QString& text, bool keepsItsValue) {
  const QString instead = keepsItsValue ? QStringLiteral("the item keeps the value it had.")
                                        : QStringLiteral("the item has no value for it.");
  // "1,000" is 1 with a decimal comma and 1000 with a thousands separator: the words say why
  // neither was taken.
  if (HasThousandsLikeComma(text))
    return QStringLiteral("\"%1\" is not a number of 0 or more: its comma may part thousands or decimals; %2")
        .arg(text, instead);
  return QStringLiteral("\"%1\" is not a number of 0 or more; %2").arg(text, instead);
}
