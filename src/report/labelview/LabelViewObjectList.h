#pragma once
// The objects of a label page, owned, in page order.
#include <memory>
#include <vector>

#include "report/labelview/LabelViewObject.h"

class CLabelViewObjectList {
 public:
  CLabelViewObjectList() = default;
  virtual ~CLabelViewObjectList() = default;
  CLabelViewObjectList(const CLabelViewObjectList&) = delete;
  CLabelViewObjectList& operator=(const CLabelViewObjectList&) = delete;

  void Add(std::unique_ptr<CLabelViewObject> object);
  int GetCount() const { return static_cast<int>(m_objects.size()); }
  // Null for an index out of range.
  CLabelViewObject* GetAt(int index) const;
  // The first object of the type, or null.
  CLabelViewObject* FindByType(int type) const;
  // Deletes the object; false for an index out of range.
  bool RemoveAt(int index);
  // Deletes the first object of the type; false when there is none.
  bool RemoveByType(int type);
  void DeleteAll() { m_objects.clear(); }

 private:
  std::vector<std::unique_ptr<CLabelViewObject>> m_objects;
};
