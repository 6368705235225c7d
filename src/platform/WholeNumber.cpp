/*
 * Reads a decimal whole number in one pass over the text; both public functions share one template
 * and differ only in the result type.
 */
#include "platform/WholeNumber.h"

#include <limits>

namespace platform {

namespace {

template <class T>
T ParseWhole(QStringView text, int* end) {
  int i = 0;
  const int n = static_cast<int>(text.size());
  while (i < n && IsCSpace(text[i])) ++i;
  bool negative = false;
  if (i < n && (text[i] == QLatin1Char('+') || text[i] == QLatin1Char('-'))) {
    negative = text[i] == QLatin1Char('-');
    ++i;
  }
  const int firstDigit = i;
  // Accumulate as a negative number so that the most negative value fits.
  T value = 0;
  bool saturated = false;
  constexpr T lowest = std::numeric_limits<T>::min();
  for (; i < n && IsCDigit(text[i]); ++i) {
    const int d = text[i].unicode() - u'0';
    // Later digits are still consumed, so end lands after the whole run.
    if (saturated) continue;
    // Division rounds towards zero, making this the exact limit: in 32 bits, -214748364 may take
    // an 8 (giving -2147483648) but not a 9.
    if (value < (lowest + d) / 10) {
      saturated = true;
      continue;
    }
    value = value * 10 - d;
  }
  if (i == firstDigit) {
    if (end) *end = 0;
    return 0;
  }
  if (end) *end = i;
  if (saturated) return negative ? lowest : std::numeric_limits<T>::max();
  if (negative) return value;
  // "2147483648" reaches lowest, which has no positive counterpart.
  return value == lowest ? std::numeric_limits<T>::max() : -value;
}

}  // namespace

int StrToLong(QStringView text, int* end) { return ParseWhole<int>(text, end); }
qint64 StrToInt64(QStringView text, int* end) { return ParseWhole<qint64>(text, end); }

}  // namespace platform
