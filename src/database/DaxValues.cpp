/*
 * Tells integer variants by their type and tidies texts for storage or for a log line. The
 * functions keep no state, and both text functions return early when there is nothing to change.
 */
#include "database/DaxValues.h"

#include <QRegularExpression>
#include <QStringList>

namespace daxLayer {

bool IsInteger(const QVariant& v) {
  switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
    case QMetaType::Long:
    case QMetaType::ULong:
      return true;
    default:
      return false;
  }
}

QString StoredText(const QString& text) {
  qsizetype end = text.indexOf(QChar(0));
  if (end < 0) end = text.size();
  // Marks are skipped only at the front: U+FEFF, "ab", NUL, "c" gives start 1 and end 3, so "ab".
  qsizetype start = 0;
  while (start < end && text[start] == QChar(0xFEFF)) ++start;
  if (start == 0 && end == text.size()) return text;
  // Empty, never null: a text that was all marks is an empty text, not none.
  return start == end ? QString(QLatin1String("")) : text.mid(start, end - start);
}

QString OneLineText(const QString& text) {
  if (!text.contains(QLatin1Char('\n')) && !text.contains(QLatin1Char('\r'))) return text;
  QStringList parts;
  // A "\r\n" is split twice, and the empty piece between is dropped below.
  for (const QString& line : text.split(QRegularExpression(QStringLiteral("[\r\n]"))))
    if (const QString trimmed = line.trimmed(); !trimmed.isEmpty()) parts << trimmed;
  return parts.join(QLatin1Char(' '));
}

}  // namespace daxLayer
