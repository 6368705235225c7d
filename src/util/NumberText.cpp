#include "util/NumberText.h"

#include <QLocale>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

#include "util/CNumbers.h"

QChar GetDecimalSeparator() {
  const QString point = QLocale().decimalPoint();
  return point.isEmpty() ? QLatin1Char('.') : point.front();
}

void CutTrailingZeros(QString& text, QChar separator) {
  if (!text.contains(separator)) return;
  qsizetype n = text.size();
  while (n > 0 && text.at(n - 1) == QLatin1Char('0')) --n;
  if (n > 0 && text.at(n - 1) == separator) --n;
  text.truncate(n);
}

void CutTrailingZeros(QString& text) {
  CutTrailingZeros(text, QLatin1Char('.'));
  CutTrailingZeros(text, QLatin1Char(','));
}

void FormatNumber(QString& out, double value, int decimals, const QString& negativeText) {
  if (value < 0) {
    out = negativeText;
    return;
  }
  if (std::isnan(value) || value > 9.99e13) {
    out.clear();
    return;
  }
  if (value == 0) {
    out = QStringLiteral("0");
    return;
  }
  if (decimals == -2) {
    int d = 6;
    out = cnum::FormatFixed(value, d);
    while (out.size() > 7 && out.contains(QLatin1Char('.')) && d > 0) out = cnum::FormatFixed(value, --d);
    CutTrailingZeros(out);
  } else if (decimals == -3) {
    out = cnum::FormatFixed(value, 6);
    CutTrailingZeros(out);
  } else {
    out = cnum::FormatFixed(value, decimals < 0 ? 0 : decimals);
  }
}

CNarrowString FormatNumber(double value, int decimals, const QString& negativeText) {
  QString out;
  FormatNumber(out, value, decimals, negativeText);
  return CNarrowString(std::move(out));
}

CNarrowString FormatUnsignedNumber(quint32 value, int decimals) {
  if (value == 0xFFFFFFFFu) return CNarrowString();
  if (decimals <= 0) return CNarrowString(QString::number(value));
  return FormatNumber(static_cast<double>(value), decimals, QString());
}

namespace {
struct FractionRow {
  double low, high;
  const char* text;
};
// Searched in order; a row matches when low <= fractional part <= high.
constexpr FractionRow kFractions[] = {
    {0.12, 0.13, "1/8"}, {0.24, 0.26, "1/4"}, {0.32, 0.34, "1/3"}, {0.37, 0.38, "3/8"}, {0.45, 0.55, "1/2"},
    {0.62, 0.63, "5/8"}, {0.65, 0.67, "2/3"}, {0.74, 0.76, "3/4"}, {0.87, 0.88, "7/8"},
};
}  // namespace

bool FormatFraction(CNarrowString& out, double value) {
  out.clear();
  const QString text = cnum::FormatFixed(value, 6);
  const qsizetype point = text.indexOf(QLatin1Char('.'));
  const QStringView wholeText = point < 0 ? QStringView(text) : QStringView(text).left(point);
  // The whole part as written (any size), unless it is zero.
  const bool zero = wholeText == u"0" || wholeText == u"-0";
  if (!zero) out = wholeText.toString() + QLatin1Char(' ');
  const double fraction = point < 0 ? 0.0 : cnum::Atof(QStringView(text).mid(point, 7));
  bool matched = false;
  for (const FractionRow& row : kFractions) {
    if (fraction >= row.low && fraction <= row.high) {
      out += QLatin1String(row.text);
      matched = true;
      break;
    }
  }
  TrimSpaces(out);
  return matched;
}

bool IsWithinTolerance(double a, double b, double tolerance) { return std::fabs(a - b) <= std::fabs(a * tolerance); }

double RoundToMultiple(double value, double step) {
  if (step == 0) return value;
  // Halves are decided on the decimal value: 0.35 / 0.1 is 3.4999999999999996 in binary, and
  // a printed label must show 0.4 for it. A quotient within a few billionths of a whole number
  // after adding the half is taken as that whole number.
  const double shifted = value / step + 0.5;
  const double nearest = std::round(shifted);
  const bool onHalf = std::fabs(shifted - nearest) <= 1e-9 * std::max(1.0, std::fabs(shifted));
  return step * (onHalf ? nearest : std::trunc(shifted));
}

qint64 VersionTextToNumber(const QString& text) {
  static const qint64 kWeights[] = {1000000, 1000, 1};
  qint64 total = 0;
  int used = 0;
  for (QStringView piece : QStringView(text).split(QLatin1Char('.'), Qt::SkipEmptyParts)) {
    if (used == 3) break;
    total += kWeights[used++] * cnum::Atoi(piece);
  }
  return total;
}

QStringView TrimNumberText(QStringView text) {
  qsizetype first = 0;
  qsizetype last = text.size();
  while (first < last && IsNumberBlank(text[first])) ++first;
  while (last > first && IsNumberBlank(text[last - 1])) --last;
  return text.mid(first, last - first);
}

bool IsNumericText(const QString& text) {
  const QStringView t = TrimNumberText(text);
  if (t.isEmpty()) return false;
  int separators = 0;
  for (QChar c : t) {
    if (cnum::IsCDigit(c)) continue;
    if ((c == QLatin1Char('.') || c == QLatin1Char(',')) && ++separators == 1) continue;
    return false;
  }
  return true;
}

bool IsDigitsText(const QString& text) {
  if (!IsNumericText(text)) return false;
  for (QChar c : text)
    if (!cnum::IsCDigit(c)) return false;
  return true;
}

namespace {

// A decimal text in its parts: the digits before the separator, the separator ('.' or ',', null
// when none), the digits after it and the exponent with its letter and sign ("e-5"), if any.
struct DecimalParts {
  QStringView whole;
  QChar separator;
  QStringView fraction;
  QStringView exponent;
};

// Splits a text without blanks around it; false when it is no decimal text.
bool SplitDecimal(QStringView t, DecimalParts& parts) {
  const qsizetype n = t.size();
  qsizetype i = 0;
  const auto digits = [&] {
    const qsizetype start = i;
    while (i < n && cnum::IsCDigit(t[i])) ++i;
    return t.mid(start, i - start);
  };
  parts.whole = digits();
  if (i < n && (t[i] == QLatin1Char('.') || t[i] == QLatin1Char(','))) {
    parts.separator = t[i++];
    parts.fraction = digits();
  }
  // A separator without a digit on either side is no number.
  if (parts.whole.isEmpty() && parts.fraction.isEmpty()) return false;
  if (i < n && (t[i] == QLatin1Char('e') || t[i] == QLatin1Char('E'))) {
    const qsizetype start = i++;
    if (i < n && (t[i] == QLatin1Char('+') || t[i] == QLatin1Char('-'))) ++i;
    if (digits().isEmpty()) return false;
    parts.exponent = t.mid(start, i - start);
  }
  return i == n;
}

bool IsThousandsLike(const DecimalParts& parts) {
  return parts.separator == QLatin1Char(',') && parts.exponent.isEmpty() && !parts.whole.isEmpty() &&
         parts.whole.size() <= 3 && parts.whole.front() != QLatin1Char('0') && parts.fraction.size() == 3;
}

// Whether a run of digits holds one other than 0.
bool HasNonZeroDigit(QStringView digits) {
  return std::any_of(digits.begin(), digits.end(), [](QChar c) { return c != QLatin1Char('0'); });
}

// The parts read as the C locale reads a number, whatever separator the text had: copied as
// ASCII onto the stack (the heap only for a text longer than the buffer) and read there.
bool ReadDecimalParts(const DecimalParts& parts, double& value) {
  char buffer[64];
  std::string longer;
  const qsizetype size = parts.whole.size() + 1 + parts.fraction.size() + parts.exponent.size();
  char* const begin = size <= qsizetype(sizeof buffer) ? buffer : (longer.resize(size_t(size)), longer.data());
  char* out = begin;
  for (const QStringView piece : {parts.whole, QStringView(u"."), parts.fraction, parts.exponent})
    for (const QChar c : piece) *out++ = static_cast<char>(c.unicode());
  double read = 0.0;
  const std::from_chars_result result = std::from_chars(begin, out, read);
  if (result.ec != std::errc() || result.ptr != out || !std::isfinite(read) || read > kLargestNumber) return false;
  // Digits that are not all zeros but read as 0 lie below the smallest double.
  if (read == 0.0 && (HasNonZeroDigit(parts.whole) || HasNonZeroDigit(parts.fraction))) return false;
  value = read;
  return true;
}

}  // namespace

bool HasThousandsLikeComma(QStringView text) {
  DecimalParts parts;
  return SplitDecimal(TrimNumberText(text), parts) && IsThousandsLike(parts);
}

bool TextToDouble(QStringView text, double& value) {
  value = -1;
  DecimalParts parts;
  if (!SplitDecimal(TrimNumberText(text), parts) || IsThousandsLike(parts)) return false;
  return ReadDecimalParts(parts, value);
}

namespace {

// Whether a fraction text is within the lengths that quantity fields hold.
bool FractionTextFits(QStringView text) {
  return text.size() <= kMaxQuantityTextLength && TrimNumberText(text).size() <= kMaxFractionTextLength;
}

bool Fail(double& value) {
  value = -1;
  return false;
}

}  // namespace

bool ParseQuantityText(QStringView text, double& value) {
  if (!text.contains(QLatin1Char('/'))) {
    return TextToDouble(text, value);
  }
  if (!FractionTextFits(text)) return Fail(value);

  const qsizetype n = text.size();
  qsizetype i = 0;
  auto at = [&](qsizetype k) { return k < n ? text[k] : QChar(0); };
  auto skipBlanks = [&] {
    while (i < n && IsNumberBlank(text[i])) ++i;
  };
  auto readDigits = [&]() -> qint64 {
    const qsizetype start = i;
    while (cnum::IsCDigit(at(i))) ++i;
    return cnum::StrToInt64(text.mid(start, i - start));
  };

  skipBlanks();
  // A fraction starts with a digit: "/4" is no number.
  if (!cnum::IsCDigit(at(i))) return Fail(value);
  const qint64 first = readDigits();
  if (at(i) == QLatin1Char('.')) return Fail(value);
  skipBlanks();
  qint64 whole = 0;
  qint64 numerator = 0;
  if (at(i) == QLatin1Char('/')) {
    numerator = first;
  } else if (cnum::IsCDigit(at(i))) {
    whole = first;
    numerator = readDigits();
    skipBlanks();
    if (at(i) != QLatin1Char('/')) return Fail(value);
  } else {
    return Fail(value);
  }
  ++i;  // the '/'
  skipBlanks();
  if (!cnum::IsCDigit(at(i))) {
    value = -1;
    return i >= n;  // "1/" is a fraction being typed, not a malformed one
  }
  const qint64 denominator = readDigits();
  skipBlanks();
  if (i < n || denominator == 0) return Fail(value);
  value = static_cast<double>(whole) + static_cast<double>(numerator) / static_cast<double>(denominator);
  return true;
}

bool ParseQuantity(QStringView text, double& value) {
  double read = -1;
  if (!ParseQuantityText(text, read) || !(read >= 0) || !std::isfinite(read)) return Fail(value);
  value = read;
  return true;
}

bool ParseSignedQuantity(QStringView text, double& value) {
  QStringView number = TrimNumberText(text);
  const bool negative = number.startsWith(QLatin1Char('-'));
  if (negative) number = number.mid(1);
  double read = -1.0;
  if (number.isEmpty() || IsNumberBlank(number.front()) || !ParseQuantity(number, read)) return false;
  value = negative && read != 0.0 ? -read : read;
  return true;
}
