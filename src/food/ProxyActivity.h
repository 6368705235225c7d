#pragma once
// One row of the activity search (an activity with its METs) and the list it fills.
#include <QString>
#include <set>
#include <vector>

#include "util/ObjectKey.h"

class CProxyActivity {
 public:
  CProxyActivity() = default;
  CProxyActivity(const CProxyActivity&) = default;
  CProxyActivity& operator=(const CProxyActivity&) = default;
  virtual ~CProxyActivity() = default;

  void SetName(const QString& name) { Name = name; }
  void SetObjectKey(const ObjectKey& key) { Key = key; }
  void SetMETs(double mets) { METs = mets; }
  QString GetName() const { return Name; }
  const ObjectKey& GetObjectKey() const { return Key; }
  double GetMETs() const { return METs; }
  // Empties the name and resets the key; the METs keep their value.
  void Clear() {
    Name.clear();
    Key.Reset();
  }

 private:
  QString Name;
  double METs = -1.0;
  ObjectKey Key{-1, 1, 0};
};

class CProxyActivityList {
 public:
  CProxyActivityList() { Rows.reserve(2000); }
  virtual ~CProxyActivityList() = default;

  // Appends a copy unless an activity of its key is listed; true either way.
  bool AddUnique(const CProxyActivity& row) {
    if (Keys.insert(row.GetObjectKey().GetKey()).second) Rows.push_back(row);
    return true;
  }
  // A copy of the row and true; false with the out row unchanged outside the range.
  bool GetAt(int index, CProxyActivity& out) const {
    if (index < 0 || index >= GetCount()) return false;
    out = Rows[static_cast<size_t>(index)];
    return true;
  }
  int GetCount() const { return static_cast<int>(Rows.size()); }
  void Clear() {
    Rows.clear();
    Keys.clear();
  }

 private:
  std::vector<CProxyActivity> Rows;
  std::set<int> Keys;
};
