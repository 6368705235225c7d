#include "util/KeyText.h"

#include <limits>

#include "util/CNumbers.h"
#include "util/NumberText.h"

namespace {

// The leading whole number, saturated at 64 bits (beyond any key either way); false without
// digits.
bool LeadingNumber(const QString& text, qint64& value) {
  int end = 0;
  value = cnum::StrToInt64(text, &end);
  return end > 0;
}

// Whether the digits after the separator, if any, are all zeros: "2999001.0" is the key a
// spreadsheet wrote, "2999001.5" (or "12,5" with a decimal comma) is no whole number, and taking
// its whole part would name another item.
bool WholeFraction(const QString& text) {
  bool fraction = false;
  for (const QChar c : text) {
    if (c == QLatin1Char('.') || c == QLatin1Char(',')) fraction = true;
    else if (fraction && cnum::IsCDigit(c) && c != QLatin1Char('0')) return false;
  }
  return true;
}

}  // namespace

KeyTextReading ReadKeyText(const QString& text, int& key) {
  qint64 value = 0;
  if (!LeadingNumber(text, value)) return KeyTextReading::NotANumber;
  if (value < 1 || value > std::numeric_limits<int>::max()) return KeyTextReading::OutOfRange;
  if (!IsNumericText(text) || !WholeFraction(text)) return KeyTextReading::NotANumber;
  key = static_cast<int>(value);
  return KeyTextReading::Key;
}

bool KeyTextFitsConversion(const QString& text) {
  qint64 value = 0;
  return !LeadingNumber(text, value) ||
         (value >= std::numeric_limits<int>::min() && value <= std::numeric_limits<int>::max());
}

QString KeyOutOfRangeText(const QString& keyText) {
  return QStringLiteral("The key %1 is outside the range of keys (1 to 2147483647).").arg(keyText);
}
