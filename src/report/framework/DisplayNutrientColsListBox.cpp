/*
 * Shows nutrient keys as a list with multiple selection and keeps the CDisplayColsOrderList in
 * step with it. Init hands the key list to the drop target, from which Fill reads it. A drop
 * reorders the keys through MoveSelectedRows, then rebuilds the rows and the key list in one pass.
 */
#include "report/framework/DisplayNutrientColsListBox.h"

#include <QMouseEvent>
#include <algorithm>

#include "reference/ReferenceLists.h"
#include "report/framework/DisplayColsReorder.h"
#include "report/framework/ListBoxDragMouse.h"
#include "settings/DisplayColsInfo.h"

QString CDisplayNutrientColsListItemOleDropTarget::GetItemText(int nutrientKey) const {
  return GetNutrientInfo(nutrientKey).GetName();
}

void CDisplayNutrientColsListItemOleDropTarget::DropItem(const QPoint& point, int draggedRow) {
  DropOnRow(draggedRow, IndexFromPoint(point));
}

void CDisplayNutrientColsListItemOleDropTarget::DropOnRow(int draggedRow, int targetRow) {
  QListWidget* box = GetList() ? GetList()->GetListBox() : nullptr;
  // The dragged row is checked against the key list's count, so a drop with no valid source row
  // changes nothing.
  if (!box || !m_keys || draggedRow < 0 || draggedRow >= m_keys->GetCount() || targetRow == draggedRow || targetRow < 0)
    return;
  const int top = box->count() > 0 ? std::max(0, box->indexAt(QPoint(1, 1)).row()) : 0;
  std::vector<bool> selected;
  // The selection has to be read before clear() deletes the items that hold it.
  for (int row = 0; row < box->count(); ++row) selected.push_back(box->item(row)->isSelected());
  const std::vector<int> order = displaycols::MoveSelectedRows(GetItemDataOfRows(), selected, draggedRow, targetRow);
  box->clear();
  // The key list is emptied together with the rows and refilled in the loop below, so both end in
  // the same order.
  m_keys->ClearOrder();
  for (int key : order) {
    auto* item = new QListWidgetItem(GetItemText(key), box);
    item->setData(Qt::UserRole, key);
    m_keys->Add(key);
  }
  // Scrolls back to the row that was on top before the rebuild, capped at the last row.
  if (box->count() > 0) box->scrollToItem(box->item(std::min(top, box->count() - 1)), QAbstractItemView::PositionAtTop);
}

CDisplayNutrientColsListBox::CDisplayNutrientColsListBox(QWidget* parent) : QListWidget(parent) {
  setSelectionMode(QAbstractItemView::ExtendedSelection);
}

// Revoked before the drop target member and the list widget base are destroyed.
CDisplayNutrientColsListBox::~CDisplayNutrientColsListBox() { m_dropTarget.Revoke(); }

void CDisplayNutrientColsListBox::Init(CDisplayColsOrderList* keys) {
  m_dropTarget.SetKeys(keys);
  m_dropTarget.RegisterListBox(this);
  Fill();
}

void CDisplayNutrientColsListBox::Fill() {
  clear();
  const CDisplayColsOrderList* keys = m_dropTarget.GetKeys();
  if (!keys) return;
  for (int key : keys->Order()) {
    auto* item = new QListWidgetItem(m_dropTarget.GetItemText(key), this);
    item->setData(Qt::UserRole, key);
  }
}

void CDisplayNutrientColsListBox::mousePressEvent(QMouseEvent* event) {
  QListWidget::mousePressEvent(event);
  displaycols::RecordDragStart(*this, m_dropTarget, *event);
}

void CDisplayNutrientColsListBox::mouseMoveEvent(QMouseEvent* event) {
  if (!displaycols::TryStartDrag(m_dropTarget, *event)) QListWidget::mouseMoveEvent(event);
}
