#include "util/ObjectKey.h"

#include <QStringList>

#include "util/LeadingNumber.h"

QString ObjectKey::ToString() const {
  return QStringLiteral("%1|%2|%3").arg(m_key).arg(m_yieldKey).arg(m_type);
}

bool ObjectKey::FromString(const QString& text) {
  if (text.isEmpty()) return false;
  const QStringList fields = text.split(QLatin1Char('|'));
  if (fields.size() < 3) return false;
  Set(util::LeadingInt(fields[0]), util::LeadingInt(fields[1]), util::LeadingInt(fields[2]));
  return true;
}
