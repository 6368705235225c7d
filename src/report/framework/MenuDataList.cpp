/*
 * Keeps report entries in order by pointer, with lookups that tolerate a bad index. The accessors
 * by index go through GetAt and fall back to -1 or an empty text when it answers null.
 */
#include "report/framework/MenuDataList.h"

#include <algorithm>

namespace reportframework {

CMenuData* CMenuDataList::GetAt(int index) const {
  return index >= 0 && index < GetCount() ? m_entries[static_cast<size_t>(index)] : nullptr;
}

void CMenuDataList::InsertAt(CMenuData* entry, int position) {
  // With three entries, position 9 becomes 3 and appends, while -2 becomes 0.
  position = std::clamp(position, 0, GetCount());
  m_entries.insert(m_entries.begin() + position, entry);
}

void CMenuDataList::RemoveAt(int index) {
  if (index >= 0 && index < GetCount()) m_entries.erase(m_entries.begin() + index);
}

int CMenuDataList::IndexOf(const CMenuData* entry) const {
  // Compares pointers, so an equal copy of an entry is not found.
  auto it = std::find(m_entries.begin(), m_entries.end(), entry);
  return it == m_entries.end() ? -1 : static_cast<int>(it - m_entries.begin());
}

int CMenuDataList::GetCommandIdAt(int index) const {
  const CMenuData* entry = GetAt(index);
  return entry ? entry->GetCommandId() : -1;
}

void CMenuDataList::SetCommandIdAt(int index, int id) {
  if (CMenuData* entry = GetAt(index)) entry->SetCommandId(id);
}

QString CMenuDataList::GetCaptionAt(int index) const {
  const CMenuData* entry = GetAt(index);
  return entry ? entry->GetCaption() : QString();
}

QString CMenuDataList::GetKeyAt(int index) const {
  const CMenuData* entry = GetAt(index);
  return entry ? entry->GetKey() : QString();
}

void CMenuDataList::Sort() {
  std::stable_sort(m_entries.begin(), m_entries.end(), [](const CMenuData* a, const CMenuData* b) {
    // Puts "apple" before "Banana", which the case-sensitive CaptionLess would not.
    return QString::compare(a->GetCaption(), b->GetCaption(), Qt::CaseInsensitive) < 0;
  });
}

bool CMenuDataList::IsEqual(const CMenuDataList& other) const {
  // Equal counts also keep both GetAt calls below from answering null.
  if (GetCount() != other.GetCount()) return false;
  for (int i = 0; i < GetCount(); ++i)
    if (!GetAt(i)->IsEqual(*other.GetAt(i))) return false;
  return true;
}

}  // namespace reportframework
