#pragma once
// CReorderableListBox: a coloured list box whose rows the user reorders by dragging them within
// the list. Each subclass gives the list its drop target (which says the rows' texts) in its
// constructor; the hosting dialog registers the target once its window exists. A press with
// Control held starts no drag.
#include <memory>
#include <vector>

#include "shell/TARQColorListBox.h"
#include "windowbase/DragAndDropEnabledListBox.h"
#include "windowbase/ListItemOleDropTarget.h"

class INutrientSelectionDialog;

class CReorderableListBox : public CTARQColorListBox, public IDragAndDropEnabledListBox {
  Q_OBJECT
 public:
  // The owner is not owned.
  explicit CReorderableListBox(INutrientSelectionDialog* owner, QWidget* parent = nullptr);
  ~CReorderableListBox() override;

  CListItemOleDropTarget* GetDropTarget() override { return m_dropTarget.get(); }
  QListWidget* GetListBox() override { return this; }
  INutrientSelectionDialog* GetOwner() const { return m_owner; }
  void SetOwner(INutrientSelectionDialog* owner) { m_owner = owner; }
  // With false, moves with the button held no longer start drags.
  void SetDragEnabled(bool enabled) { m_dragEnabled = enabled; }
  bool IsDragEnabled() const { return m_dragEnabled; }

  // The item data of every row, in row order.
  std::vector<int> GetItemDataOfRows() const;

 protected:
  // The subclass's target; the list owns it.
  void SetDropTarget(std::unique_ptr<CListItemOleDropTarget> target);
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;

 private:
  std::unique_ptr<CListItemOleDropTarget> m_dropTarget;
  INutrientSelectionDialog* m_owner;
  bool m_dragEnabled = true;
};
