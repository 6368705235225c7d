/*
 * Owns the page's objects in the order they were added; where a type occurs twice, lookup and
 * removal take the earlier one.
 */
#include "report/labelview/LabelViewObjectList.h"

void CLabelViewObjectList::Add(std::unique_ptr<CLabelViewObject> object) {
  if (object) m_objects.push_back(std::move(object));
}

CLabelViewObject* CLabelViewObjectList::GetAt(int index) const {
  if (index < 0 || index >= GetCount()) return nullptr;
  return m_objects[static_cast<size_t>(index)].get();
}

CLabelViewObject* CLabelViewObjectList::FindByType(int type) const {
  for (const auto& object : m_objects)
    if (object->GetObjectType() == type) return object.get();
  return nullptr;
}

bool CLabelViewObjectList::RemoveAt(int index) {
  if (index < 0 || index >= GetCount()) return false;
  // Erasing destroys the object, so pointers to it from GetAt or FindByType dangle, and later
  // objects move down one index.
  m_objects.erase(m_objects.begin() + index);
  return true;
}

bool CLabelViewObjectList::RemoveByType(int type) {
  for (int i = 0; i < GetCount(); ++i)
    if (m_objects[static_cast<size_t>(i)]->GetObjectType() == type) return RemoveAt(i);
  return false;
}
