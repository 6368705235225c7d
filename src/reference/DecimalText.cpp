#include "reference/DecimalText.h"

#include "util/CNumbers.h"

#include <locale.h>
#include <cerrno>
#include <cmath>
#include <cstdlib>

namespace {
locale_t CLocale() {
  static locale_t c = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
  return c;
}
}  // namespace

QString FormatDecimal(double value, int decimals, QChar point) {
  if (decimals < 0) decimals = 0;
  if (!std::isfinite(value)) return QStringLiteral("0");
  const bool negative = std::signbit(value);
  // The program's fixed-point text (exact halves away from zero), then the whole part without
  // leading zeros, the point and the decimals.
  const QString fixed = cnum::FormatFixed(std::fabs(value), decimals);
  const qsizetype dot = fixed.indexOf(QLatin1Char('.'));
  QString whole = dot < 0 ? fixed : fixed.left(dot);
  const QString fraction = dot < 0 ? QString() : fixed.mid(dot + 1);
  while (whole.startsWith(QLatin1Char('0'))) whole.remove(0, 1);

  QString text = whole + QLatin1Char('.') + fraction;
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
  // The whole text: nothing may follow the number, not even a NUL.
  if (end == begin || end != begin + bytes.size()) return false;
  return std::isfinite(value);
}
