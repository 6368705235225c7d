#include "util/KeyText.h"

#include <limits>

KeyTextReading ReadKeyText(const QString& text, int& key) {
  const QString number = text.trimmed();
  const qsizetype digitsFrom = number.startsWith(QLatin1Char('-')) || number.startsWith(QLatin1Char('+')) ? 1 : 0;
  if (number.size() <= digitsFrom) return KeyTextReading::NotANumber;
  for (qsizetype i = digitsFrom; i < number.size(); ++i)
    if (number[i] < QLatin1Char('0') || number[i] > QLatin1Char('9')) return KeyTextReading::NotANumber;
  bool ok = false;
  const qlonglong value = number.toLongLong(&ok);
  // Digits beyond 64 bits are out of range as well.
  if (!ok || value < 1 || value > std::numeric_limits<int>::max()) return KeyTextReading::OutOfRange;
  key = static_cast<int>(value);
  return KeyTextReading::Key;
}

QString KeyOutOfRangeText(const QString& keyText) {
  return QStringLiteral("The key %1 is outside the range of keys (1 to 2147483647).").arg(keyText);
}
