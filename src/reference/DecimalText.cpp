#include "reference/DecimalText.h"

#include <cerrno>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <locale.h>
#include <string>

namespace {

locale_t CLocale() {
  static locale_t c = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
  return c;
}

// Fixed-point digits of |value| rounded to `decimals` places, exact halves away from zero.
// The exact binary value is written with many more places than asked, so the decision is made
// on the true decimal expansion rather than on a product that may itself have been rounded.
std::string FixedDigits(double magnitude, int decimals) {
  constexpr int kGuard = 30;
  const int width = decimals + kGuard;
  std::string text(static_cast<size_t>(width) + 400, '\0');
  int n = std::snprintf(text.data(), text.size(), "%.*f", width, magnitude);
  if (n < 0) return "0";
  if (static_cast<size_t>(n) >= text.size()) {
    text.assign(static_cast<size_t>(n) + 1, '\0');
    std::snprintf(text.data(), text.size(), "%.*f", width, magnitude);
  }
  text.resize(static_cast<size_t>(n));
  const size_t dot = text.find('.');
  const size_t keep = decimals > 0 ? dot + 1 + static_cast<size_t>(decimals) : dot;
  const bool roundUp = text[dot + 1 + static_cast<size_t>(decimals)] >= '5';
  text.resize(keep);
  if (roundUp) {
    int i = static_cast<int>(text.size()) - 1;
    for (; i >= 0; --i) {
      if (text[static_cast<size_t>(i)] == '.') continue;
      if (text[static_cast<size_t>(i)] == '9') {
        text[static_cast<size_t>(i)] = '0';
      } else {
        ++text[static_cast<size_t>(i)];
        break;
      }
    }
    if (i < 0) text.insert(text.begin(), '1');
  }
  return text;
}

}  // namespace

QString FormatDecimal(double value, int decimals, QChar point) {
  if (decimals < 0) decimals = 0;
  if (!std::isfinite(value)) return QStringLiteral("0");
  const bool negative = std::signbit(value);
  std::string fixed = FixedDigits(std::fabs(value), decimals);

  // Whole part without leading zeros, then the point and the decimals.
  std::string whole = fixed.substr(0, fixed.find('.'));
  std::string fraction = fixed.find('.') == std::string::npos ? std::string() : fixed.substr(fixed.find('.') + 1);
  size_t firstNonZero = whole.find_first_not_of('0');
  whole = firstNonZero == std::string::npos ? std::string() : whole.substr(firstNonZero);

  QString text = QString::fromLatin1(whole.c_str()) + QLatin1Char('.') + QString::fromLatin1(fraction.c_str());
  // Trailing zeros, then the point character left at the end; a text without the caller's point
  // character stays as it is.
  if (text.contains(point)) {
    while (text.endsWith(QLatin1Char('0'))) text.chop(1);
    if (text.endsWith(point)) text.chop(1);
  }
  if (text.isEmpty()) return QStringLiteral("0");
  if (negative) text.prepend(QLatin1Char('-'));
  return text;
}

bool ParseDecimal(const QString& text, double& value) {
  if (text.isEmpty()) {
    value = -1.0;
    return false;
  }
  const QByteArray bytes = text.toUtf8();
  const char* begin = bytes.constData();
  char* end = nullptr;
  errno = 0;
  value = strtod_l(begin, &end, CLocale());
  if (errno == ERANGE) return false;
  if (end == begin || *end != '\0') return false;
  return std::isfinite(value);
}
