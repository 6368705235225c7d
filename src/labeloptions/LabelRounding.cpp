#include "labeloptions/LabelRounding.h"

#include <cmath>

#include "util/DisplayTexts.h"
#include "util/NumberText.h"

double RoundToStep(double value, double step) {
  if (step <= 0) return value;
  return step * std::trunc((value + step / 2.0) / step);
}

QString LabelAmountText(double value) { return FormatNumberOrNoData(value, -2, true); }

QString LabelPercentText(double value) { return FormatNumberOrNoData(value, 0, false); }

QString LabelNumberCut(double value, int decimals) {
  QString text;
  FormatNumber(text, value, decimals, QString());
  CutTrailingZeros(text);
  return text;
}
