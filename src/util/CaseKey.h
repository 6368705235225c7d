#pragma once
// The one comparison of texts without regard to case: two texts are the same without regard to
// case when their case keys are equal. The program compares so in memory, and the database's
// ci() gives the same key on both backends (SQLite calls this function, PostgreSQL computes it in
// SQL), so that a file gives the same items whichever backend it goes to.
//
// The key is the lower case of the text's Unicode case folding. Folding makes one of the forms
// that lower case keeps apart: the final sigma and the sigma ("ΟΔΟΣ", "οδος" and "οδοσ" are one
// text), the micro sign and mu ("µg" is "μg"), the long s and s, the Greek symbol forms of beta,
// theta, phi, pi, kappa, rho and epsilon, and the old Cyrillic letter forms. Lower case after it
// gives the Cherokee letters, which fold to their capitals, their small form, as lower() gives
// them.
#include <QString>
#include <QStringView>

#include "util/AsciiText.h"

namespace util {

inline QString CaseKey(QStringView text) {
  if (IsPlainAscii(text)) return text.toString().toLower();
  return text.toString().toCaseFolded().toLower();
}

}  // namespace util
