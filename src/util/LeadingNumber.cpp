/*
 * Reads the number at the start of a text and ignores what follows it. Both readers skip white
 * space and take the sign themselves; LeadingInt then adds up digits with saturation, while
 * LeadingDouble copies the ASCII prefix to bytes for std::from_chars.
 */
#include "util/LeadingNumber.h"

#include <QByteArray>
#include <charconv>
#include <limits>

namespace util {
namespace {
bool IsSpace(QChar c) {
  return c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\n') || c == QLatin1Char('\r') ||
         c == QLatin1Char('\v') || c == QLatin1Char('\f');
}
}  // namespace

int32_t LeadingInt(QStringView text) {
  qsizetype i = 0;
  while (i < text.size() && IsSpace(text[i])) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == QLatin1Char('+') || text[i] == QLatin1Char('-'))) {
    negative = text[i] == QLatin1Char('-');
    ++i;
  }
  int64_t value = 0;
  // The negative limit is one larger, so that "-2147483648" can reach 2147483648 before the sign
  // is applied.
  const int64_t limit = negative ? -static_cast<int64_t>(std::numeric_limits<int32_t>::min())
                                 : std::numeric_limits<int32_t>::max();
  for (; i < text.size() && text[i] >= QLatin1Char('0') && text[i] <= QLatin1Char('9'); ++i) {
    value = value * 10 + (text[i].unicode() - '0');
    // Clamping after each digit keeps the next product within 64 bits, however many digits follow.
    if (value > limit) value = limit;
  }
  return static_cast<int32_t>(negative ? -value : value);
}

double LeadingDouble(QStringView text) {
  // std::from_chars always reads the C form, whatever locale the process has set.
  QByteArray ascii;
  ascii.reserve(text.size());
  for (QChar c : text) {
    if (c.unicode() >= 0x80) break;
    ascii.append(static_cast<char>(c.unicode()));
  }
  const char* p = ascii.constData();
  const char* end = p + ascii.size();
  while (p < end && IsSpace(QLatin1Char(*p))) ++p;
  bool negative = false;
  // std::from_chars does not accept a leading plus, so the sign is consumed here.
  if (p < end && (*p == '+' || *p == '-')) {
    negative = *p == '-';
    ++p;
  }
  if (p >= end || !((*p >= '0' && *p <= '9') || *p == '.')) return 0.0;  // no "inf", "nan"
  double value = 0.0;
  auto r = std::from_chars(p, end, value, std::chars_format::general);
  // A lone point passes the test above but holds no number, and ends here.
  if (r.ec == std::errc::invalid_argument) return 0.0;
  return negative ? -value : value;
}

}  // namespace util
