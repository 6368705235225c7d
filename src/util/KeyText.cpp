#include "util/KeyText.h"

#include <limits>

#include "util/CNumbers.h"
#include "util/NumberText.h"

namespace {

// Whether the text's leading whole number, as a leading-digits conversion reads it (a sign,
// then the digits it starts with), lies beyond the int range. It is saturated at 64 bits, beyond
// any int either way; a text without such digits gives false.
bool LeadingNumberBeyondRange(QStringView text) {
  int end = 0;
  const qint64 value = cnum::StrToInt64(text, &end);
  return end > 0 && (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max());
}

}  // namespace

WholeNumberReading ReadWholeNumber(QStringView text, int& value) {
  const QStringView t = TrimNumberText(text);
  if (LeadingNumberBeyondRange(t)) return WholeNumberReading::BeyondRange;
  const bool negative = t.startsWith(QLatin1Char('-'));
  const QStringView number = negative ? t.mid(1) : t;
  // A comma that may part thousands ("1,000" is 1 or 1000) makes no whole number, as it makes no
  // decimal.
  if (HasThousandsLikeComma(number)) return WholeNumberReading::NotANumber;
  // Digits, then a separator and zeros if any.
  qsizetype i = 0;
  while (i < number.size() && cnum::IsCDigit(number[i])) ++i;
  const qsizetype digits = i;
  if (digits == 0) return WholeNumberReading::NotANumber;
  if (i < number.size() && (number[i] == QLatin1Char('.') || number[i] == QLatin1Char(','))) {
    ++i;
    while (i < number.size() && number[i] == QLatin1Char('0')) ++i;
  }
  if (i != number.size()) return WholeNumberReading::NotANumber;
  // Within the int range: the leading number was judged above.
  const qint64 read = cnum::StrToInt64(number.left(digits));
  value = static_cast<int>(negative ? -read : read);
  return WholeNumberReading::Number;
}

bool ReadUnsignedWholeNumberText(QStringView text, int& value) {
  int read = 0;
  if (TrimNumberText(text).startsWith(QLatin1Char('-')) || !ReadWholeNumberText(text, read)) return false;
  value = read;
  return true;
}

KeyTextReading ReadKeyText(QStringView text, int& key) {
  int value = 0;
  switch (ReadWholeNumber(text, value)) {
    case WholeNumberReading::BeyondRange:
      return KeyTextReading::OutOfRange;
    case WholeNumberReading::NotANumber:
      return KeyTextReading::NotANumber;
    case WholeNumberReading::Number:
      break;
  }
  if (TrimNumberText(text).startsWith(QLatin1Char('-'))) return KeyTextReading::NotANumber;
  if (value < 1) return KeyTextReading::OutOfRange;
  key = value;
  return KeyTextReading::Key;
}

QString KeyOutOfRangeText(const QString& keyText) {
  return QStringLiteral("The key %1 is outside the range of keys (1 to 2147483647).").arg(keyText);
}

bool ReadFlagText(QStringView text, bool& flag) {
  if (text.size() != 1) return false;
  const QChar c = text.front().toUpper();
  if (c != QLatin1Char('T') && c != QLatin1Char('F')) return false;
  flag = c == QLatin1Char('T');
  return true;
}
