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

}  // namespace

KeyTextReading ReadKeyText(const QString& text, int& key) {
  qint64 value = 0;
  if (!LeadingNumber(text, value)) return KeyTextReading::NotANumber;
  if (value < 1 || value > std::numeric_limits<int>::max()) return KeyTextReading::OutOfRange;
  if (!IsNumericText(text)) return KeyTextReading::NotANumber;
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
