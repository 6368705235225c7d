#pragma once
// The list of the nutrient columns of a displayed-columns choice: one row per nutrient key,
// several rows selectable; dragging moves every selected row, in order, before the row dropped
// on (below the last row: to the end) and rewrites the key list in the new order.
#include <QListWidget>

#include "windowbase/DragAndDropEnabledListBox.h"
#include "windowbase/ListItemOleDropTarget.h"

class CDisplayColsOrderList;

class CDisplayNutrientColsListItemOleDropTarget : public CListItemOleDropTarget {
  Q_OBJECT
 public:
  void SetKeys(CDisplayColsOrderList* keys) { m_keys = keys; }
  CDisplayColsOrderList* GetKeys() const { return m_keys; }
  // The nutrient's name.
  QString GetItemText(int nutrientKey) const override;
  void DropItem(const QPoint& point, int draggedRow) override;
  void DropOnRow(int draggedRow, int targetRow);

 private:
  CDisplayColsOrderList* m_keys = nullptr;
};

class CDisplayNutrientColsListBox : public QListWidget, public IDragAndDropEnabledListBox {
  Q_OBJECT
 public:
  explicit CDisplayNutrientColsListBox(QWidget* parent = nullptr);
  ~CDisplayNutrientColsListBox() override;

  // Edits the key list (not owned) and fills the rows.
  void Init(CDisplayColsOrderList* keys);
  void Fill();

  CListItemOleDropTarget* GetDropTarget() override { return &m_dropTarget; }
  void OnItemMoved(int) override {}
  QListWidget* GetListBox() override { return this; }

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;

 private:
  CDisplayNutrientColsListItemOleDropTarget m_dropTarget;
};
