#pragma once
// Whole numbers from text the way the C run time's strtol reads them in the "C" locale, for
// every layer that reads numbers written by the program or by other programs.
#include <QChar>
#include <QStringView>
#include <QtGlobal>

namespace platform {

// C-locale white space: blank, tab, line feed, vertical tab, form feed, carriage return.
inline bool IsCSpace(QChar c) {
  const char16_t u = c.unicode();
  return u == u' ' || (u >= u'\t' && u <= u'\r');
}
inline bool IsCDigit(QChar c) { return c.unicode() >= u'0' && c.unicode() <= u'9'; }

// strtol with base 10, kept in 32 bits: leading white space, an optional sign, then digits up
// to the first other character; no digits give 0; values beyond the 32-bit range saturate.
// *end (if given) receives the index after the last character read (0 when nothing was read).
int StrToLong(QStringView text, int* end = nullptr);
// The same for wider whole numbers (64-bit, saturating).
qint64 StrToInt64(QStringView text, int* end = nullptr);

}  // namespace platform
