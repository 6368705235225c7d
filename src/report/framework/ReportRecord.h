#pragma once
// One record of a grid: one item per column (item i shows in the column of item index i) and
// child records below it in a tree grid. A record owns its items and its children.
//
// Two orders are kept: the record order (the order records were added, which ties in a sort
// fall back to) and the row order (the order shown, made by ReportModel::Populate from the
// sort order). Records added after the last Populate are not rows yet.
#include <memory>
#include <vector>

#include "report/framework/ReportRecordItem.h"

namespace reportframework {

class ReportRecord {
 public:
  ReportRecord() = default;
  ReportRecord(const ReportRecord&) = delete;
  ReportRecord& operator=(const ReportRecord&) = delete;
  virtual ~ReportRecord() = default;

  // Items. AddItem appends (a new empty text item when none is given) and answers it.
  ReportRecordItem* AddItem(std::unique_ptr<ReportRecordItem> item = nullptr);
  ReportRecordItem* AddItem(const QString& caption) { return AddItem(std::make_unique<ReportRecordItem>(caption)); }
  int GetItemCount() const { return static_cast<int>(m_items.size()); }
  // Null for an index outside 0 .. count - 1.
  ReportRecordItem* GetItem(int index) const;

  // Children, in record order. AddChild appends and answers the child.
  ReportRecord* AddChild(std::unique_ptr<ReportRecord> child);
  int GetChildCount() const { return static_cast<int>(m_children.size()); }
  ReportRecord* GetChild(int index) const;
  bool HasChildren() const { return !m_children.empty(); }
  // The parent record; null for a top-level record (whose parent is the model's hidden root).
  ReportRecord* GetParent() const { return m_parent && m_parent->m_parent ? m_parent : nullptr; }
  // The position among the parent's records in record order.
  int GetIndex() const { return m_index; }
  // Nesting depth: 0 for a top-level record.
  int GetDepth() const;

  // The children as rows, in the order of the last ReportModel::Populate.
  const std::vector<ReportRecord*>& GetChildRows() const { return m_rows; }
  // The position among the parent's rows; -1 while the record is not a row.
  int GetRowIndex() const { return m_rowIndex; }

  bool IsExpanded() const { return m_expanded; }
  void SetExpanded(bool expanded) { m_expanded = expanded; }
  bool IsSelected() const { return m_selected; }
  void SetSelected(bool selected) { m_selected = selected; }
  // Whether the record's items may be edited at all (each cell also needs its column's or its
  // own editable flag).
  bool IsEditable() const { return m_editable; }
  void SetEditable(bool editable) { m_editable = editable; }

 private:
  friend class ReportModel;
  ReportRecord* m_parent = nullptr;
  int m_index = 0;
  int m_rowIndex = -1;
  bool m_expanded = false;
  bool m_selected = false;
  bool m_editable = true;
  std::vector<std::unique_ptr<ReportRecordItem>> m_items;
  std::vector<std::unique_ptr<ReportRecord>> m_children;
  std::vector<ReportRecord*> m_rows;
};

}  // namespace reportframework
