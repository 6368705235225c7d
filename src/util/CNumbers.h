#pragma once
// Numbers to and from text the way the C run time reads and writes them in the "C" locale,
// whatever the process's or the user's locale: the decimal point is always '.', and nothing
// is grouped. Files, SQL text, preferences and the program's number texts all go through
// these.
#include <QList>
#include <QString>
#include <QStringView>
#include <cstdint>

#include "platform/WholeNumber.h"

namespace cnum {

// strtol with base 10 in 32 or 64 bits (leading white space, a sign, digits; saturating), and
// the C locale's white space and digits: see platform/WholeNumber.h.
using platform::IsCDigit;
using platform::IsCSpace;
using platform::StrToInt64;
using platform::StrToLong;
// atoi: the same conversion.
inline int Atoi(QStringView text) { return StrToLong(text); }
// sscanf with "%d %d ..." for up to count numbers: white space before each, an optional sign,
// digits. Fills out from the start and returns how many numbers were read; it stops at the
// first place that holds no number.
int ScanInts(QStringView text, int* out, int count);

// strtod/atof in the C locale: leading white space, then the longest leading number
// (decimal or the run time's other forms); no number gives 0.0. *end (if given) receives the
// index after the last character read (0 when nothing was read).
double Atof(QStringView text, int* end = nullptr);

// printf "%.*f" in the C locale. Exact halves round away from zero (2.5 with 0 decimals gives
// "3", 0.125 with 2 decimals "0.13"), the way people round by hand and the way the program's
// figures have always read; every other value rounds to the nearer text. Only values that are
// exactly halfway in binary are halves: 2.675 is stored as 2.67499999... and gives "2.67".
// A negative count of decimals is taken as 0.
QString FormatFixed(double value, int decimals);
// printf "%.*g" in the C locale (the run time's rounding).
QString FormatGeneral(double value, int precision);

}  // namespace cnum
