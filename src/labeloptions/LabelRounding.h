#pragma once
// Rounding and number texts of label values.
#include <QString>

// step × the whole part, truncated toward zero, of (value + step / 2) / step: the nearest
// multiple of the step, halves upward for values that are not negative.
double RoundToStep(double value, double step);

// An amount: automatic decimals; a negative value gives the user's no-data text.
QString LabelAmountText(double value);
// A %DV: no decimals; a negative value gives the user's no-data text.
QString LabelPercentText(double value);
// A value with a fixed count of decimals, trailing zeros (then the point or comma) cut; a
// negative value gives an empty text.
QString LabelNumberCut(double value, int decimals);

// Nutrients whose %DV is the plain percentage to the nearest 1 in both countries: protein,
// carbohydrate, fiber, fat, saturated and trans fat, cholesterol, potassium and sodium.
bool IsWholePercentDVKey(int nutrientKey);
