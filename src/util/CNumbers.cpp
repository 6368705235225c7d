#include "util/CNumbers.h"

#include <locale.h>
#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>

namespace cnum {

namespace {

locale_t CLocale() {
  static const locale_t c = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
  return c;
}

QString ToChars(double value, std::chars_format format, int precision) {
  // A buffer on the stack first, which holds the longest fixed text of a double (a sign, 309
  // digits, the point and at most 340 decimals): it spares an export a zeroed string on the heap
  // per number. A longer text (a general one of a greater precision) gets one sized for it.
  char text[660];
  const auto r = std::to_chars(text, text + sizeof text, value, format, precision);
  if (r.ec == std::errc()) return QString::fromLatin1(text, static_cast<qsizetype>(r.ptr - text));
  std::string out(64 + 400 + static_cast<size_t>(precision), '\0');
  const auto wide = std::to_chars(out.data(), out.data() + out.size(), value, format, precision);
  return QString::fromLatin1(out.data(), static_cast<qsizetype>(wide.ptr - out.data()));
}

}  // namespace

int ScanInts(QStringView text, int* out, int count) {
  int read = 0;
  qsizetype i = 0;
  while (read < count) {
    while (i < text.size() && text[i].isSpace()) ++i;
    qsizetype start = i;
    if (i < text.size() && (text[i] == QLatin1Char('+') || text[i] == QLatin1Char('-'))) ++i;
    qsizetype digits = i;
    while (i < text.size() && text[i] >= QLatin1Char('0') && text[i] <= QLatin1Char('9')) ++i;
    if (i == digits) break;
    out[read++] = StrToLong(text.mid(start, i - start));
  }
  return read;
}

double Atof(QStringView text, int* end) {
  // Characters outside Latin-1 cannot belong to a number; they end it like any other.
  const QByteArray bytes = text.toLatin1();
  const char* begin = bytes.constData();
  char* stop = nullptr;
  const double value = strtod_l(begin, &stop, CLocale());
  if (end) *end = static_cast<int>(stop - begin);
  return value;
}

QString FormatFixed(double value, int decimals) {
  if (decimals < 0) decimals = 0;
  if (decimals > 340) decimals = 340;  // beyond this every double is exact
  if (std::isfinite(value)) {
    // A double is exactly halfway between two texts of `decimals` decimals exactly when
    // value * 2^(decimals+1) is an odd integer; the run time would round it to even, so step
    // it one unit away from zero first.
    const double scaled = std::ldexp(value, decimals + 1);
    if (std::isfinite(scaled) && std::fabs(std::fmod(scaled, 2.0)) == 1.0)
      value = std::nextafter(
          value, value > 0 ? std::numeric_limits<double>::infinity() : -std::numeric_limits<double>::infinity());
  } else {
    return QString::fromLatin1(std::isnan(value) ? "nan" : (value > 0 ? "inf" : "-inf"));
  }
  return ToChars(value, std::chars_format::fixed, decimals);
}

QString FormatGeneral(double value, int precision) {
  if (precision < 0) precision = 6;
  if (precision == 0) precision = 1;
  if (!std::isfinite(value)) return QString::fromLatin1(std::isnan(value) ? "nan" : (value > 0 ? "inf" : "-inf"));
  return ToChars(value, std::chars_format::general, precision);
}

}  // namespace cnum
