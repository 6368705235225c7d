#pragma once
// Numbers that the label options keep as text: written with a fixed number of decimals in their
// shortest form and read back strictly.
#include <QChar>
#include <QString>

// The value rounded to `decimals` places with "." as its decimal point, without a zero in front
// of the point, and with trailing zeros (then the point) cut when `point` is the point used: 1.5 -> "1.5", 12.0 ->
// "12", 0.05 -> ".05", -0.25 -> "-.25". An exact half rounds away from zero (0.125 with 2 decimals -> ".13"). A value
// that rounds to zero is written "0", without a sign.
QString FormatDecimal(double value, int decimals, QChar point = QLatin1Char('.'));

// Reads the whole text as one number in the C locale (leading white space allowed, nothing
// after the number). An empty text stores -1.0 and fails; an out-of-range number fails with the
// value the conversion gave; a text that is not a finite number fails.
bool ParseDecimal(const QString& text, double& value);
