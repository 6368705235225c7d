#pragma once
// The text under which a quantity in a measure is shown and stored, the way a cook writes it:
// weights and volumes move to the best-fitting measure of their system (US customary or metric)
// and are rounded to kitchen steps; US and stand-alone quantities are written with fractions
// ("1 1/2").
//
// Rounding to a whole number rounds exact halves away from zero (2.5 -> 3, -2.5 -> -3), the
// rule of all of the program's number texts.
#include <QString>

class CQuantityFormatter {
 public:
  // Returns the text of the quantity; quantity and measure key come back as the quantity and
  // measure that the text is written in.
  //   - Stand-alone units (type 3) are rounded to 1/8 below 4, 1/4 below 8, 1/2 below 32, else
  //     to whole units, and keep their measure.
  //   - Weights and volumes of the US or metric system go through the system's table.
  //   - Weights and volumes of neither system, and any measure whose conversion factors are
  //     unknown, keep quantity and measure and are written as a plain number.
  //   - A negative (unset) quantity and a measure of any other type are left alone with an
  //     empty text.
  static QString FormatQuantity(double& quantity, int& measureKey);

  // quantity := step x (quantity / step rounded to a whole number).
  static void RoundToStep(double& quantity, double step);
  // quantity := (quantity x 10^decimals rounded to a whole number) / 10^decimals, the power
  // built from the whole numbers 1 up to decimals.
  static void RoundToDecimals(double& quantity, double decimals);

  // One row of a conversion table: base quantities up to `upperBound` are shown as
  // `displayQuantity` of `measureKey` (US tables), or divided by `displayQuantity` (metric
  // tables). A row with upper bound -1.0 ends a table.
  struct Row {
    double upperBound;
    double displayQuantity;
    int measureKey;
  };
  static const Row* UsVolumeTable();
  static const Row* UsWeightTable();
  static const Row* MetricVolumeTable();
  static const Row* MetricWeightTable();
};
