/*
 * Edits, searches and converts an ordered list of keys. Membership tests, AddUnique and Remove
 * rest on the linear search in IndexOf. Assign goes through Append, which like AddUnique and
 * FromString adds keys by the virtual Add, so an override sees them; InsertAt bypasses it.
 */
#include "util/LongVector.h"

#include <algorithm>

#include "util/CNumbers.h"

bool CLongVector::HoldsTheSameKeys(const CLongVector& other) const {
  // Both directions are needed: 1,2 lies within 1,2,3 but not the reverse, while 1,1,2 and 2,1
  // match.
  for (const int key : m_keys)
    if (!other.Contains(key)) return false;
  for (const int key : other.m_keys)
    if (!Contains(key)) return false;
  return true;
}

bool CLongVector::AddUnique(int key) {
  if (Contains(key)) return false;
  Add(key);
  return true;
}

bool CLongVector::InsertAt(int index, int key) {
  if (index < 0 || index > GetCount()) return false;
  m_keys.insert(m_keys.begin() + index, key);
  return true;
}

bool CLongVector::Remove(int key) {
  const int i = IndexOf(key);
  if (i < 0) return false;
  m_keys.erase(m_keys.begin() + i);
  return true;
}

bool CLongVector::RemoveAt(int index) {
  if (index < 0 || index >= GetCount()) return false;
  m_keys.erase(m_keys.begin() + index);
  return true;
}

bool CLongVector::RemoveAll(const CLongVector& other) {
  // A copy, so that removing a vector's keys from itself works.
  const QList<int> keys = other.m_keys;
  // Each pass takes out one occurrence: removing 5 from 5,7,5 leaves 7,5.
  for (int key : keys) Remove(key);
  return true;
}

int CLongVector::IndexOf(int key) const {
  const auto it = std::find(m_keys.begin(), m_keys.end(), key);
  return it == m_keys.end() ? -1 : static_cast<int>(it - m_keys.begin());
}

void CLongVector::Assign(const CLongVector& other) {
  // Without this test, Clear would empty the source as well.
  if (&other == this) return;
  Clear();
  Append(other, false);
}

void CLongVector::Append(const CLongVector& other, bool uniqueOnly) {
  // The copy keeps the loop valid when a vector is appended to itself.
  const QList<int> keys = other.m_keys;
  for (int key : keys) {
    if (uniqueOnly)
      AddUnique(key);
    else
      Add(key);
  }
}

QString CLongVector::ToString() const {
  QString out;
  for (qsizetype i = 0; i < m_keys.size(); ++i) {
    if (i) out += QLatin1Char(',');
    out += QString::number(m_keys[i]);
  }
  return out;
}

void CLongVector::FromString(const QString& text) {
  Clear();
  // Splitting an empty text would give one empty piece, and so a key 0.
  if (text.isEmpty()) return;
  for (QStringView piece : QStringView(text).split(QLatin1Char(','))) Add(cnum::StrToLong(piece));
}
