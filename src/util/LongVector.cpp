#include "util/LongVector.h"

#include <QStringList>

#include "util/LeadingNumber.h"

bool CLongVector::AddUnique(int key) {
  if (Contains(key)) return false;
  Add(key);
  return true;
}

void CLongVector::InsertAt(int index, int key) {
  if (index < 0 || index > GetCount()) return;
  m_keys.insert(index, key);
}

bool CLongVector::Remove(int key) { return m_keys.removeOne(key); }

bool CLongVector::RemoveAt(int index) {
  if (index < 0 || index >= GetCount()) return false;
  m_keys.removeAt(index);
  return true;
}

bool CLongVector::RemoveAll(const CLongVector& other) {
  for (int key : other.m_keys) Remove(key);
  return true;
}

void CLongVector::Assign(const CLongVector& other) {
  if (&other == this) return;
  Clear();
  Append(other, false);
}

void CLongVector::Append(const CLongVector& other, bool uniqueOnly) {
  const QList<int> keys = other.m_keys;  // the other may be this vector
  for (int key : keys) {
    if (uniqueOnly)
      AddUnique(key);
    else
      Add(key);
  }
}

QString CLongVector::ToString() const {
  QStringList parts;
  parts.reserve(m_keys.size());
  for (int key : m_keys) parts << QString::number(key);
  return parts.join(QLatin1Char(','));
}

void CLongVector::FromString(const QString& text) {
  Clear();
  if (text.isEmpty()) return;
  for (const QString& piece : text.split(QLatin1Char(','))) Add(util::LeadingInt(piece));
}
