#pragma once
// CLongVector: an ordered list of 32-bit keys with a comma-separated text form, the small value
// that every subsystem passes around for a set of items or groups. It lives at the utilities
// level because the preferences keep several of them.
#include <QList>
#include <QString>

class CLongVector {
 public:
  CLongVector() = default;
  CLongVector(const CLongVector& other) : m_keys(other.m_keys) {}
  explicit CLongVector(const QString& text) { FromString(text); }
  CLongVector& operator=(const CLongVector& other) {
    Assign(other);
    return *this;
  }
  ~CLongVector() = default;  // not virtual: never deleted through a derived class

  int GetCount() const { return static_cast<int>(m_keys.size()); }
  int GetAt(int index) const { return m_keys.at(index); }  // index in 0 .. count - 1
  virtual void Add(int key) { m_keys.append(key); }
  bool AddUnique(int key);
  void InsertAt(int index, int key);  // index 0 .. count; count appends
  bool Remove(int key);               // the first occurrence
  bool RemoveAt(int index);
  bool RemoveAll(const CLongVector& other);
  int IndexOf(int key) const { return static_cast<int>(m_keys.indexOf(key)); }
  bool Contains(int key) const { return m_keys.contains(key); }
  void Clear() { m_keys.clear(); }
  void Assign(const CLongVector& other);
  void Append(const CLongVector& other, bool uniqueOnly = false);
  bool Equals(const CLongVector& other) const { return m_keys == other.m_keys; }
  bool operator==(const CLongVector& other) const { return Equals(other); }
  bool IsValid() const { return true; }

  // "5,0,7"; the empty text for no keys.
  QString ToString() const;
  // Clears, then adds every comma-separated piece read as a decimal integer the way strtol
  // reads it (no digits give 0; empty pieces included): "5,,7" gives 5, 0, 7.
  void FromString(const QString& text);

  const QList<int>& Keys() const { return m_keys; }

 private:
  QList<int> m_keys;
};
