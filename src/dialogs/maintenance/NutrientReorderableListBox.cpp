/*
 * Reports a dropped row instead of moving it. The target turns the drop point into a row,
 * DropOnRow filters it, and the list passes the signal on to its own listeners.
 */
#include "dialogs/maintenance/NutrientReorderableListBox.h"

#include "dialogs/maintenance/NutrientListRows.h"

QString CNutrientListItemOleDropTarget::GetItemText(int key) const {
  return maintenance::NutrientRowItem(key).GetText();
}

void CNutrientListItemOleDropTarget::DropItem(const QPoint& point, int draggedRow) {
  DropOnRow(draggedRow, IndexFromPoint(point));
}

void CNutrientListItemOleDropTarget::DropOnRow(int draggedRow, int to) {
  // Negative rows and a drop on itself are ignored: 3 to 3 emits nothing, 3 to 2 does.
  if (draggedRow < 0 || to < 0 || to == draggedRow) return;
  Q_EMIT rowDropped(draggedRow, to);
}

CNutrientReorderableListBox::CNutrientReorderableListBox(INutrientSelectionDialog* owner, QWidget* parent)
    : CReorderableListBox(owner, parent) {
  auto target = std::make_unique<CNutrientListItemOleDropTarget>();
  // Taken before the move below, which leaves `target` null.
  m_target = target.get();
  connect(m_target, &CNutrientListItemOleDropTarget::rowDropped, this, &CNutrientReorderableListBox::rowDropped);
  SetDropTarget(std::move(target));
}

COwnerDrawListItem CNutrientReorderableListBox::GetRowItem(int key) const { return maintenance::NutrientRowItem(key); }
