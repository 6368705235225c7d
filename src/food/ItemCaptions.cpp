#include "food/ItemCaptions.h"

#include "util/NumberText.h"

QString FormatDisplayNumber(double value, const CApplicationDisplayOption& option) {
  if (value < 0) return QString();
  QString text = FormatNumber(value, option.DecimalsToShow(), QString());
  if (option.GetUseDecimalSeparator()) {
    const QChar separator = option.GetDecimalSeparator().isNull() ? QLatin1Char('.') : option.GetDecimalSeparator();
    text.replace(QLatin1Char('.'), separator);
    CutTrailingZeros(text, separator);
  }
  return text;
}

QString FormatAmountInMeasure(double grams, const CMeasureInfo& measure, const CApplicationDisplayOption& option) {
  const double factor = measure.GetConversionFactor();
  const double value = grams < 0 || factor <= 0 ? -1.0 : grams / factor;
  const QString number = FormatDisplayNumber(value, option);
  // A missing amount shows nothing rather than a lone unit.
  if (number.isEmpty()) return QString();
  return number + QLatin1Char(' ') + measure.GetAbbreviation();
}
