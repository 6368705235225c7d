/*
 * Tests trimmed text for digits, counting '.' and ',' together: "1,5" and a lone "." pass,
 * "1,000.5" does not.
 */
#include "util/NumericText.h"

namespace util {
bool IsNumericText(const QString& text) {
  const QString t = text.trimmed();
  if (t.isEmpty()) return false;
  int separators = 0;
  for (QChar c : t) {
    if (c == QLatin1Char('.') || c == QLatin1Char(',')) {
      if (++separators > 1) return false;
    } else if (c < QLatin1Char('0') || c > QLatin1Char('9')) {
      return false;
    }
  }
  return true;
}
}  // namespace util
