#include "shell/ReorderableListBox.h"

#include <QMouseEvent>

CReorderableListBox::CReorderableListBox(INutrientSelectionDialog* owner, QWidget* parent)
    : CTARQColorListBox(parent), m_owner(owner) {
  // Rows move only through the drop target, never through the view's own drag.
  setDragEnabled(false);
  setDragDropMode(QAbstractItemView::NoDragDrop);
}

CReorderableListBox::~CReorderableListBox() {
  // The target leaves the viewport before the list goes.
  if (m_dropTarget) m_dropTarget->Revoke();
}

void CReorderableListBox::SetDropTarget(std::unique_ptr<CListItemOleDropTarget> target) {
  m_dropTarget = std::move(target);
}

std::vector<int> CReorderableListBox::GetItemDataOfRows() const {
  std::vector<int> data;
  data.reserve(static_cast<size_t>(count()));
  for (int row = 0; row < count(); ++row) data.push_back(GetItemData(row));
  return data;
}

void CReorderableListBox::mousePressEvent(QMouseEvent* event) {
  CTARQColorListBox::mousePressEvent(event);
  if (!m_dropTarget || event->button() != Qt::LeftButton) return;
  if (event->modifiers() & Qt::ControlModifier) return;
  const QPoint point = event->position().toPoint();
  const int row = m_dropTarget->IndexFromPoint(point);
  // The space below the last row is no row to drag.
  if (row != -1) m_dropTarget->SetDragStart(row < count() ? row : -1, point);
}

void CReorderableListBox::mouseMoveEvent(QMouseEvent* event) {
  CTARQColorListBox::mouseMoveEvent(event);
  if (!m_dropTarget || !m_dragEnabled || !(event->buttons() & Qt::LeftButton)) return;
  DropEffect effect = DropEffectNone;
  m_dropTarget->TryBeginDrag(event->position().toPoint(), effect);
}
