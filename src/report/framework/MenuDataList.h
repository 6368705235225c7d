#pragma once
// An ordered list of report entries that it does not own: the entries belong to a group's table
// or tree, and a rebuild of those invalidates the list.
#include <QString>
#include <vector>

#include "report/framework/MenuData.h"

namespace reportframework {

class CMenuDataList {
 public:
  virtual ~CMenuDataList() = default;

  int GetCount() const { return static_cast<int>(m_entries.size()); }
  // Null for an index out of range.
  CMenuData* GetAt(int index) const;
  void Add(CMenuData* entry) { m_entries.push_back(entry); }
  void Clear() { m_entries.clear(); }
  // Inserts before the position (clamped to the list); removes the pointer only.
  void InsertAt(CMenuData* entry, int position);
  void RemoveAt(int index);
  int IndexOf(const CMenuData* entry) const;

  int GetCommandIdAt(int index) const;
  void SetCommandIdAt(int index, int id);
  QString GetCaptionAt(int index) const;
  QString GetKeyAt(int index) const;

  // By caption, ascending, without regard to case; equal captions keep their order.
  void Sort();
  // Same count and each entry equal to the other's at the same index.
  bool IsEqual(const CMenuDataList& other) const;

 private:
  std::vector<CMenuData*> m_entries;
};

}  // namespace reportframework
