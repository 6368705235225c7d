/*
 * Builds and walks the record tree. Adding hands ownership to the record and sets the back pointer
 * to it, and the returned raw pointers stay valid while the record keeps the object.
 */
#include "report/framework/ReportRecord.h"

namespace reportframework {

ReportRecordItem* ReportRecord::AddItem(std::unique_ptr<ReportRecordItem> item) {
  if (!item) item = std::make_unique<ReportRecordItem>();
  item->m_record = this;
  m_items.push_back(std::move(item));
  return m_items.back().get();
}

ReportRecordItem* ReportRecord::GetItem(int index) const {
  if (index < 0 || index >= GetItemCount()) return nullptr;
  return m_items[static_cast<size_t>(index)].get();
}

ReportRecord* ReportRecord::AddChild(std::unique_ptr<ReportRecord> child) {
  if (!child) child = std::make_unique<ReportRecord>();
  child->m_parent = this;
  // Taken before the append, so the first child gets 0.
  child->m_index = GetChildCount();
  child->m_rowIndex = -1;
  m_children.push_back(std::move(child));
  return m_children.back().get();
}

ReportRecord* ReportRecord::GetChild(int index) const {
  if (index < 0 || index >= GetChildCount()) return nullptr;
  return m_children[static_cast<size_t>(index)].get();
}

int ReportRecord::GetDepth() const {
  int depth = 0;
  // GetParent hides the model's root, so a child of a top-level record has depth 1.
  for (const ReportRecord* up = GetParent(); up; up = up->GetParent()) ++depth;
  return depth;
}

}  // namespace reportframework
