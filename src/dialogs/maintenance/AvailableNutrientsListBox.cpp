/*
 * Turns the list's selection into answers for the owning dialog, as keys in row order or as the
 * topmost selected row. Row content comes from maintenance::NutrientRowItem, and a double-click is
 * passed on to the owner's AddSelected().
 */
#include "dialogs/maintenance/AvailableNutrientsListBox.h"

#include <algorithm>

#include "dialogs/maintenance/NutrientListRows.h"
#include "shell/INutrientSelectionDialog.h"
#include "util/LongVector.h"

CAvailableNutrientsListBox::CAvailableNutrientsListBox(INutrientSelectionDialog* owner, QWidget* parent)
    : CTARQColorListBox(parent), m_owner(owner) {
  setSelectionMode(QAbstractItemView::ExtendedSelection);
}

COwnerDrawListItem CAvailableNutrientsListBox::GetRowItem(int key) const { return maintenance::NutrientRowItem(key); }

CLongVector CAvailableNutrientsListBox::GetSelectedKeys() const {
  std::vector<int> rows;
  for (const QModelIndex& index : selectionModel()->selectedRows()) rows.push_back(index.row());
  // selectedRows() promises no order, so rows reported as 5, 2 are sorted to 2, 5 before their
  // keys are read.
  std::sort(rows.begin(), rows.end());
  CLongVector keys;
  for (int row : rows) keys.Add(GetItemData(row));
  return keys;
}

int CAvailableNutrientsListBox::GetFirstSelectedRow() const {
  int first = -1;
  for (const QModelIndex& index : selectionModel()->selectedRows())
    if (first < 0 || index.row() < first) first = index.row();
  return first;
}

void CAvailableNutrientsListBox::mouseDoubleClickEvent(QMouseEvent* event) {
  // The base class takes the event first, so its own handling is finished when the owner is asked
  // to add.
  CTARQColorListBox::mouseDoubleClickEvent(event);
  // A heading's double-click selects it alone, and the dialog passes headings over.
  if (m_owner) m_owner->AddSelected();
}
