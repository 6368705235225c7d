/*
 * Turns the criterion's operator code into its sign, with "=" standing in when the lookup gives an
 * empty one.
 */
#include "report/framework/NutrientSearchOperatorColumnProperties.h"

QString CNutrientSearchOperatorColumnItemProperties::GetText() const {
  const QString sign = NutrientOperatorSymbol(GetCriterion().GetOperator());
  return sign.isEmpty() ? QStringLiteral("=") : sign;
}
