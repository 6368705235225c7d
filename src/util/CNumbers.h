#pragma once
// Numbers to and from text the way the C run time reads and writes them in the "C" locale,
// whatever the process's or the user's locale: the decimal point is always '.', and nothing
// is grouped. Files, SQL text, preferences and the program's number texts all go through
// these.
#include <QList>
#include <QString>
#include <QStringView>
#include <cstdint>

namespace cnum {

// strtol with base 10, kept in 32 bits: leading white space, an optional sign, then digits up
// to the first other character; no digits give 0; values beyond the 32-bit range saturate.
// *end (if given) receives the index after the last character read (0 when nothing was read).
int StrToLong(QStringView text, int* end = nullptr);
// atoi: the same conversion.
inline int Atoi(QStringView text) { return StrToLong(text); }
// strtoul-free variant for wider whole numbers (64-bit, saturating), same rules.
qint64 StrToInt64(QStringView text, int* end = nullptr);

// strtod/atof in the C locale: leading white space, then the longest leading number
// (decimal or the run time's other forms); no number gives 0.0. *end as above.
double Atof(QStringView text, int* end = nullptr);

// printf "%.*f" in the C locale. Exact halves round away from zero (2.5 with 0 decimals gives
// "3", 0.125 with 2 decimals "0.13"), the way people round by hand and the way the program's
// figures have always read; every other value rounds to the nearer text. Only values that are
// exactly halfway in binary are halves: 2.675 is stored as 2.67499999... and gives "2.67".
// A negative count of decimals is taken as 0.
QString FormatFixed(double value, int decimals);
// printf "%.*g" in the C locale (the run time's rounding).
QString FormatGeneral(double value, int precision);

// C-locale white space: blank, tab, line feed, vertical tab, form feed, carriage return.
inline bool IsCSpace(QChar c) {
  const char16_t u = c.unicode();
  return u == u' ' || (u >= u'\t' && u <= u'\r');
}
inline bool IsCDigit(QChar c) { return c.unicode() >= u'0' && c.unicode() <= u'9'; }

}  // namespace cnum
