/*
 * Turns a quantity into kitchen text and hands back the quantity and measure that the text uses.
 * Stand-alone units are only rounded; weights and volumes are first converted to the base measure
 * of their system, then looked up in that system's table, whose rows must rise by upper bound for
 * the search to work.
 */
#include "food/QuantityFormatter.h"

#include <cmath>

#include "reference/ReferenceLists.h"
#include "util/NumberText.h"

namespace {

// std::round rounds a double that is exactly halfway away from zero, which is the program's
// rule for whole numbers.
double RoundWhole(double value) { return std::round(value); }

struct TableChoice {
  const CQuantityFormatter::Row* table = nullptr;
  bool us = false;
  int baseKey = 0;
  int beyondKey = 0;
};

TableChoice ChooseTable(int measureType, int system) {
  if (measureType == 2 && system == 0) return {CQuantityFormatter::UsVolumeTable(), true, 1, 13};
  if (measureType == 2 && system == 1) return {CQuantityFormatter::MetricVolumeTable(), false, 11, 12};
  if (measureType == 1 && system == 0) return {CQuantityFormatter::UsWeightTable(), true, 6, 7};
  if (measureType == 1 && system == 1) return {CQuantityFormatter::MetricWeightTable(), false, 17, 9};
  return {};
}

QString FractionOrNumber(double fractionValue, double numberValue) {
  CNarrowString text;
  if (FormatFraction(text, fractionValue)) return text;
  return FormatNumber(numberValue, -2, QString());
}

}  // namespace

void CQuantityFormatter::RoundToStep(double& quantity, double step) { quantity = step * RoundWhole(quantity / step); }

// The loop counts whole steps, so 2 gives a power of 100 and 2.5 does too; anything below 1 rounds
// to a whole number.
void CQuantityFormatter::RoundToDecimals(double& quantity, double decimals) {
  double power = 1.0;
  for (int i = 1; i <= decimals; ++i) power *= 10.0;
  quantity = RoundWhole(quantity * power) / power;
}

QString CQuantityFormatter::FormatQuantity(double& quantity, int& measureKey) {
  // NaN compares false with everything, so the test for a negative value would let it through.
  if (std::isnan(quantity) || quantity < 0.0) return QString();
  const CMeasureInfo measure = GetMeasureInfo(measureKey);
  const int type = measure.GetMeasureType();

  if (type == 3) {
    // For example 3.3 is 26.4 steps of 0.125, rounded to 26, which gives 3.25.
    RoundToStep(quantity, quantity < 4.0 ? 0.125 : quantity < 8.0 ? 0.25 : quantity < 32.0 ? 0.5 : 1.0);
    return FractionOrNumber(quantity, quantity);
  }
  if (type != 1 && type != 2) return QString();

  // A measure of neither system, or a system whose measures the list lacks, has no table: the
  // amount keeps its quantity and measure.
  const TableChoice choice = ChooseTable(type, measure.GetMeasureSystem());
  const double factor = measure.GetConversionFactor();
  const double baseFactor = GetMeasureInfo(choice.baseKey).GetConversionFactor();
  if (!choice.table || factor <= 0.0 || baseFactor <= 0.0) return FormatNumber(quantity, -2, QString());

  double q = quantity * factor / baseFactor;
  int key = choice.baseKey;
  // US amounts are rounded before the search, so 0.996 meets the bounds as 1.00.
  if (choice.us) RoundToDecimals(q, 2);
  const Row* row = choice.table;
  // Below the first bound the amount stays in the base measure. A quantity equal to a bound still
  // belongs to that row, since the loop only passes smaller bounds.
  if (q >= row->upperBound) {
    while (row->upperBound != -1.0 && row->upperBound < q) ++row;
    if (row->upperBound != -1.0) {
      q = choice.us ? row->displayQuantity : q / row->displayQuantity;
      key = row->measureKey;
    } else {
      const double beyondFactor = GetMeasureInfo(choice.beyondKey).GetConversionFactor();
      if (beyondFactor > 0.0) {
        q = q * baseFactor / beyondFactor;
        key = choice.beyondKey;
      }
    }
  }
  const double unrounded = q;
  RoundToDecimals(q, 2);
  quantity = q;
  measureKey = key;
  return choice.us ? FractionOrNumber(q, unrounded) : FormatNumber(q, -2, QString());
}
