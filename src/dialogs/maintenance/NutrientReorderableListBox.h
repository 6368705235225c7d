#pragma once
// The selected nutrients of the nutrient selection dialog, under their category headings or in
// the selection's order. The user drags a row to another place; the dialog decides where the
// nutrient goes in the selection (rowDropped) and fills the list again.
#include "shell/ReorderableListBox.h"

// Hands a dropped row to the list instead of moving it: the selection, not the rows, says where
// a nutrient stands.
class CNutrientListItemOleDropTarget : public CListItemOleDropTarget {
  Q_OBJECT
 public:
  QString GetItemText(int key) const override;
  void DropItem(const QPoint& point, int draggedRow) override;
  // The dragged row dropped to stand after the row `to` (the row count: below the last row).
  void DropOnRow(int draggedRow, int to);

 Q_SIGNALS:
  void rowDropped(int draggedRow, int to);
};

class CNutrientReorderableListBox : public CReorderableListBox {
  Q_OBJECT
 public:
  explicit CNutrientReorderableListBox(INutrientSelectionDialog* owner, QWidget* parent = nullptr);

  COwnerDrawListItem GetRowItem(int key) const override;
  void OnItemMoved(int) override {}
  CNutrientListItemOleDropTarget* GetNutrientDropTarget() const { return m_target; }

 Q_SIGNALS:
  void rowDropped(int draggedRow, int to);

 private:
  CNutrientListItemOleDropTarget* m_target;
};
