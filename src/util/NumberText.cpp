#include "util/NumberText.h"

#include <QLocale>
#include <algorithm>
#include <cmath>
#include <limits>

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

bool IsNumericText(const QString& text) {
  const QString t = CNarrowString(text).TrimString();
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

// Splits a text without white space around it; false when it is no decimal text.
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
  if (i < n && (t[i] == QLatin1Char('e') || t[i] == QLatin1Char('E'))) {
    if (parts.whole.isEmpty() && parts.fraction.isEmpty()) return false;
    const qsizetype start = i++;
    if (i < n && (t[i] == QLatin1Char('+') || t[i] == QLatin1Char('-'))) ++i;
    if (digits().isEmpty()) return false;
    parts.exponent = t.mid(start, i - start);
  }
  return n > 0 && i == n;
}

bool IsThousandsLike(const DecimalParts& parts) {
  return parts.separator == QLatin1Char(',') && parts.exponent.isEmpty() && !parts.whole.isEmpty() &&
         parts.whole.size() <= 3 && parts.whole.front() != QLatin1Char('0') && parts.fraction.size() == 3;
}

}  // namespace

bool HasThousandsLikeComma(const QString& text) {
  const QString t = CNarrowString(text).TrimString();
  DecimalParts parts;
  return SplitDecimal(t, parts) && IsThousandsLike(parts);
}

bool TextToDouble(const QString& text, double& value) {
  value = -1;
  const QString t = CNarrowString(text).TrimString();
  DecimalParts parts;
  if (!SplitDecimal(t, parts) || IsThousandsLike(parts)) return false;
  // Read in the C locale, whatever separator the text had.
  QString c = parts.whole.toString();
  c.append(QLatin1Char('.')).append(parts.fraction).append(parts.exponent);
  const double read = cnum::Atof(c);
  // Digits too many for a double read as infinity; no caller can keep or show that.
  if (!std::isfinite(read)) return false;
  value = read;
  return true;
}

double TextToNumber(const QString& text) {
  if (IsBlankText(text)) return -1;
  for (QChar c : text)
    if (!cnum::IsCDigit(c) && c != QLatin1Char(' ') && c != QLatin1Char('.')) return -1;
  return cnum::Atof(text);
}

namespace {

// Whether a fraction text is within the lengths that quantity fields hold.
bool FractionTextFits(const QString& text) {
  if (text.size() > kMaxQuantityTextLength) return false;
  qsizetype first = 0;
  while (first < text.size() && text.at(first) == QLatin1Char(' ')) ++first;
  qsizetype last = text.size();
  while (last > first && cnum::IsCSpace(text.at(last - 1))) --last;
  return last - first <= kMaxFractionTextLength;
}

bool Fail(double& value) {
  value = -1;
  return false;
}

}  // namespace

bool ParseQuantityText(const QString& text, double& value) {
  if (!text.contains(QLatin1Char('/'))) {
    return TextToDouble(text, value);
  }
  if (!FractionTextFits(text)) return Fail(value);

  const qsizetype n = text.size();
  qsizetype i = 0;
  auto at = [&](qsizetype k) { return k < n ? text.at(k) : QChar(0); };
  auto skipBlanks = [&] {
    while (at(i) == QLatin1Char(' ')) ++i;
  };
  auto readDigits = [&]() -> qint64 {
    const qsizetype start = i;
    while (cnum::IsCDigit(at(i))) ++i;
    return cnum::StrToInt64(QStringView(text).mid(start, i - start));
  };

  skipBlanks();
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
    return i >= n;  // "1/" is an unfinished fraction, not a malformed one
  }
  const qint64 denominator = readDigits();
  skipBlanks();
  if (i < n || denominator == 0) return Fail(value);
  value = static_cast<double>(whole) + static_cast<double>(numerator) / static_cast<double>(denominator);
  return true;
}

double ParseFractionText(const QString& text) {
  if (!FractionTextFits(text)) return -1;
  qsizetype start = 0;
  while (start < text.size() && text.at(start) == QLatin1Char(' ')) ++start;
  const QString t = text.mid(start);
  const qsizetype slash = t.indexOf(QLatin1Char('/'));
  if (slash < 0) return -1;
  const QString before = t.left(slash);
  const qsizetype blank = before.indexOf(QLatin1Char(' '));
  const QString wholeText = blank < 0 ? QString() : before.left(blank);
  const QString numeratorText = blank < 0 ? before : before.mid(blank + 1);
  auto rounded = [](const QString& part) { return std::trunc(TextToNumber(part) + 0.5); };
  const double whole = rounded(wholeText);
  const double numerator = rounded(numeratorText);
  const double denominator = rounded(t.mid(slash + 1));
  if (numerator < 1 || denominator < 1) return -1;
  const double v = whole + numerator / denominator;
  return std::isfinite(v) ? v : -1;
}

bool ParseQuantity(const QString& text, double& value) {
  value = -1;
  double v = -1;
  if (!text.contains(QLatin1Char('/')))
    TextToDouble(text, v);
  else
    v = ParseFractionText(text);
  if (v < 0 || !std::isfinite(v)) return false;
  value = v;
  return true;
}

int ReadLeadingInt(const QString& field) {
  qsizetype i = 0;
  const qsizetype n = field.size();
  while (i < n && field.at(i).isSpace()) ++i;
  bool negative = false;
  if (i < n && (field.at(i) == QLatin1Char('-') || field.at(i) == QLatin1Char('+'))) {
    negative = field.at(i) == QLatin1Char('-');
    ++i;
  }
  qint64 value = 0;
  for (; i < n && field.at(i) >= QLatin1Char('0') && field.at(i) <= QLatin1Char('9'); ++i) {
    value = value * 10 + (field.at(i).unicode() - '0');
    if (value > std::numeric_limits<int>::max()) value = qint64(std::numeric_limits<int>::max()) + 1;
  }
  if (negative) value = -value;
  if (value > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
  if (value < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
  return static_cast<int>(value);
}
