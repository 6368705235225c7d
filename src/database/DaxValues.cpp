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

QString BeforeNul(const QString& text) {
  const qsizetype nul = text.indexOf(QChar(0));
  return nul >= 0 ? text.left(nul) : text;
}

QString OneLineText(const QString& text) {
  if (!text.contains(QLatin1Char('\n')) && !text.contains(QLatin1Char('\r'))) return text;
  QStringList parts;
  for (const QString& line : text.split(QRegularExpression(QStringLiteral("[\r\n]"))))
    if (const QString trimmed = line.trimmed(); !trimmed.isEmpty()) parts << trimmed;
  return parts.join(QLatin1Char(' '));
}

}  // namespace daxLayer
