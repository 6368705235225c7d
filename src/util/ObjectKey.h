#pragma once
// ObjectKey: the identity of a business object (item key, yield key, object type), with the
// text form "key|yield|type" that settings and document paths store. It lives at the
// utilities level because the preferences keep one.
#include <QString>

class ObjectKey {
 public:
  ObjectKey() = default;
  ObjectKey(int key, int yieldKey, int type) : m_key(key), m_yieldKey(yieldKey), m_type(type) {}

  int GetKey() const { return m_key; }
  void SetKey(int key) { m_key = key; }
  int GetYieldKey() const { return m_yieldKey; }
  void SetYieldKey(int yieldKey) { m_yieldKey = yieldKey; }
  int GetType() const { return m_type; }
  void SetType(int type) { m_type = type; }
  void SetObjectType(int type) { m_type = type; }
  void Set(int key, int yieldKey, int type) {
    m_key = key;
    m_yieldKey = yieldKey;
    m_type = type;
  }
  ObjectKey& Init(int key, int yieldKey, int type) {
    Set(key, yieldKey, type);
    return *this;
  }
  void Reset() { Set(-1, -1, 0); }
  int Get(int& key, int& yieldKey, int& type) const {
    key = m_key;
    yieldKey = m_yieldKey;
    type = m_type;
    return m_type;
  }
  void Assign(const ObjectKey& other) { *this = other; }
  bool operator==(const ObjectKey&) const = default;

  // Key above 0 or exactly -1, yield key above 0, type 1 to 23.
  bool IsValid() const { return (m_key > 0 || m_key == -1) && m_yieldKey > 0 && m_type >= 1 && m_type <= 23; }

  // "17|1|1"; the default key is "-1|-1|0".
  QString ToString() const;
  // Reads "key|yield|type", ignoring anything after a third "|". An empty text, or one with
  // fewer than three fields, gives false and leaves the key as it was.
  bool FromString(const QString& text);

 private:
  int m_key = -1;
  int m_yieldKey = -1;
  int m_type = 0;
};
