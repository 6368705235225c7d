/*
 * Holds three integers as one value and converts them to and from '|'-separated text. Neither Set
 * nor FromString calls IsValid, so a key that was read successfully may still be invalid.
 */
#include "util/ObjectKey.h"

#include "util/CNumbers.h"

void ObjectKey::Set(int key, int yieldKey, int type) {
  m_key = key;
  m_yieldKey = yieldKey;
  m_type = type;
}

ObjectKey& ObjectKey::Init(int key, int yieldKey, int type) {
  Set(key, yieldKey, type);
  return *this;
}

int ObjectKey::Get(int& key, int& yieldKey, int& type) const {
  key = m_key;
  yieldKey = m_yieldKey;
  type = m_type;
  return m_type;
}

bool ObjectKey::IsValid() const {
  // Key 0 is refused, and a default key fails on its yield key of -1.
  return (m_key > 0 || m_key == -1) && m_yieldKey > 0 && m_type >= ObjIngredient && m_type <= ObjLastValidType;
}

QString ObjectKey::ToString() const {
  return QString::number(m_key) + QLatin1Char('|') + QString::number(m_yieldKey) + QLatin1Char('|') +
         QString::number(m_type);
}

bool ObjectKey::FromString(const QString& text) {
  const QList<QStringView> fields = QStringView(text).split(QLatin1Char('|'));
  // Checked before Set, so a short text cannot leave the key half changed.
  if (text.isEmpty() || fields.size() < 3) return false;
  Set(cnum::StrToLong(fields[0]), cnum::StrToLong(fields[1]), cnum::StrToLong(fields[2]));
  return true;
}
