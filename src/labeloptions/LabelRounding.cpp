#include "labeloptions/LabelRounding.h"

#include <algorithm>
#include <cmath>

#include "util/DisplayTexts.h"
#include "util/NumberText.h"

double RoundToStep(double value, double step) {
  if (step <= 0) return value;
  return RoundToMultiple(value, step);
}

QString LabelAmountText(double value) { return FormatNumberOrNoData(value, -2, true); }

QString LabelPercentText(double value) { return FormatNumberOrNoData(value, 0, false); }

QString LabelNumberCut(double value, int decimals) {
  QString text;
  FormatNumber(text, value, decimals, QString());
  CutTrailingZeros(text);
  return text;
}

QString SupplementAmountText(double value, int precision) {
  if (value < 0) return FormatNumberOrNoData(value, precision, false);
  int decimals = std::max(precision, 0);
  double rounded = RoundToStep(value, std::pow(10.0, -decimals));
  while (value > 0 && rounded <= 0 && decimals < 6) {
    ++decimals;
    rounded = RoundToStep(value, std::pow(10.0, -decimals));
  }
  return FormatNumberOrNoData(rounded, decimals, false);
}

bool IsWholePercentDVKey(int nutrientKey) {
  switch (nutrientKey) {
    case 1:
    case 2:
    case 3:
    case 17:
    case 18:
    case 21:
    case 22:
    case 58:
    case 60:
      return true;
    default:
      return false;
  }
}
