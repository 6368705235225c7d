#pragma once
// An ordered list of 32-bit keys with a comma-separated text form: the value passed wherever a
// set of items or groups is meant. Keys may repeat unless added through AddUnique.
#include <QList>
#include <QString>

class CLongVector {
 public:
  CLongVector() = default;
  CLongVector(const CLongVector& other) = default;
  explicit CLongVector(const QString& text) { FromString(text); }
  virtual ~CLongVector() = default;

  CLongVector& operator=(const CLongVector& other) {
    Assign(other);
    return *this;
  }

  int GetCount() const { return static_cast<int>(m_keys.size()); }
  bool IsEmpty() const { return m_keys.empty(); }
  // The index must lie in 0 .. count - 1.
  int GetAt(int index) const { return m_keys[static_cast<size_t>(index)]; }

  // Appends the key (duplicates allowed). Append and FromString add through it.
  virtual void Add(int key) { m_keys.push_back(key); }
  // Appends the key when it is not yet present; false (and no change) when it is.
  bool AddUnique(int key);
  // Inserts before the key at the index (0 .. count; count appends). False for any other index.
  bool InsertAt(int index, int key);
  // Removes the first occurrence; true when one was found.
  bool Remove(int key);
  // Removes the key at the index; false when the index lies outside 0 .. count - 1.
  bool RemoveAt(int index);
  // Remove of each key of the other vector, in order.
  bool RemoveAll(const CLongVector& other);
  int IndexOf(int key) const;
  bool Contains(int key) const { return IndexOf(key) >= 0; }
  void Clear() { m_keys.clear(); }
  void Assign(const CLongVector& other);
  void Append(const CLongVector& other, bool uniqueOnly = false);
  bool Equals(const CLongVector& other) const { return m_keys == other.m_keys; }
  bool operator==(const CLongVector& other) const { return Equals(other); }
  // Whether both hold the same keys, whatever their order and repeats.
  bool HoldsTheSameKeys(const CLongVector& other) const;
  bool IsValid() const { return true; }

  // "5,0,7": decimal keys joined by ",", no blanks; empty for an empty vector.
  QString ToString() const;
  // Clears, then adds the keys of a comma-separated text; every piece counts, empty ones
  // included ("5,,7" gives 5, 0, 7). Each piece is read like strtol.
  void FromString(const QString& text);

  const QList<int>& Keys() const { return m_keys; }
  QList<int>::const_iterator begin() const { return m_keys.begin(); }
  QList<int>::const_iterator end() const { return m_keys.end(); }

 private:
  QList<int> m_keys;
};
