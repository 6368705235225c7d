#pragma once
// The chosen fields of the field selection dialog, in file order: each row's item data is a field
// key, its text the field's description ("not found" for a key no field list knows). The user
// reorders the rows by dragging; a double-click asks the owner dialog to remove the field.
#include "shell/ReorderableListBox.h"

class CVDFieldLists;

// Rebuilds dragged rows with the fields' descriptions.
class CFieldsListItemOleDropTarget : public CListItemOleDropTarget {
  Q_OBJECT
 public:
  explicit CFieldsListItemOleDropTarget(const CVDFieldLists& lists) : m_lists(lists) {}
  QString GetItemText(int fieldKey) const override;

 private:
  const CVDFieldLists& m_lists;
};

class CFieldsReorderableListBox : public CReorderableListBox {
  Q_OBJECT
 public:
  CFieldsReorderableListBox(INutrientSelectionDialog* owner, const CVDFieldLists& lists, QWidget* parent = nullptr);

  COwnerDrawListItem GetRowItem(int fieldKey) const override { return DescribeRow(fieldKey); }
  COwnerDrawListItem DescribeRow(int fieldKey) const;
  // A drag moved a row: the owner takes the new order.
  void OnItemMoved(int) override { Q_EMIT RowsReordered(); }
  // The indexes of the highlighted rows, top first.
  std::vector<int> HighlightedRows() const;

 Q_SIGNALS:
  void RowsReordered();

 protected:
  void mouseDoubleClickEvent(QMouseEvent* event) override;

 private:
  const CVDFieldLists& m_lists;
};

// A field's description, or "not found".
QString FieldDescriptionOrNotFound(const CVDFieldLists& lists, int fieldKey);
