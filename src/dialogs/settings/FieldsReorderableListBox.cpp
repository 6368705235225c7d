/*
 * Shows field keys as their descriptions and turns a double-click into a removal by the owner
 * dialog. The list and its drop target look texts up through the same function, so a dragged row
 * reads as before. Both keep a reference to the field lists, which must outlive them.
 */
#include "dialogs/settings/FieldsReorderableListBox.h"

#include <algorithm>

#include "importexport/FieldLists.h"
#include "shell/INutrientSelectionDialog.h"

QString FieldDescriptionOrNotFound(const CVDFieldLists& lists, int fieldKey) {
  CVDFieldInfo field;
  return lists.FindField(fieldKey, field) ? field.GetFieldDesc() : QStringLiteral("not found");
}

QString CFieldsListItemOleDropTarget::GetItemText(int fieldKey) const {
  return FieldDescriptionOrNotFound(m_lists, fieldKey);
}

CFieldsReorderableListBox::CFieldsReorderableListBox(INutrientSelectionDialog* owner, const CVDFieldLists& lists,
                                                     QWidget* parent)
    : CReorderableListBox(owner, parent), m_lists(lists) {
  setSelectionMode(QAbstractItemView::ExtendedSelection);
  SetDropTarget(std::make_unique<CFieldsListItemOleDropTarget>(lists));
}

COwnerDrawListItem CFieldsReorderableListBox::DescribeRow(int fieldKey) const {
  return COwnerDrawListItem(FieldDescriptionOrNotFound(m_lists, fieldKey), 0);
}

std::vector<int> CFieldsReorderableListBox::HighlightedRows() const {
  // Selected rows come in no promised order, so they are sorted: highlighting row 5 and then row 2
  // gives 2, 5.
  std::vector<int> rows;
  for (const QModelIndex& index : selectionModel()->selectedRows()) rows.push_back(index.row());
  std::sort(rows.begin(), rows.end());
  return rows;
}

void CFieldsReorderableListBox::mouseDoubleClickEvent(QMouseEvent* event) {
  CReorderableListBox::mouseDoubleClickEvent(event);
  // Runs after the base class has handled the click, since removal may change the rows under it.
  if (GetOwner()) GetOwner()->RemoveSelected();
}
