#pragma once
// CListItemOleDropTarget: the drop target that reorders a list box's rows. A drag starts when
// the pointer, with the button held, leaves the square around the press on a row; a drop on the
// same list puts the dragged row directly after the row under the drop point (at the end below
// the last row), rebuilding the rows in the new order with the texts of GetItemText. Near the
// top or bottom edge a 250 ms timer scrolls the list a row at a time; one list of the process
// scrolls at a time. Each row's item data is its Qt::UserRole value.
#include <QTimer>
#include <vector>

#include "windowbase/ItemOleDropTarget.h"

class QListWidget;

class CListItemOleDropTarget : public CItemOleDropTarget {
  Q_OBJECT
 public:
  CListItemOleDropTarget();
  ~CListItemOleDropTarget() override;

  void SetDragStart(int row, const QPoint& point) override;
  // Runs the drag when the pointer has left the square around the press on a row; moves the row
  // when it was dropped on the list. True when a drag ran.
  bool TryBeginDrag(const QPoint& point, DropEffect& effect) override;
  DropEffect OnDragScroll(const QPoint& point) override;

  // Moves the dragged row to the row under the drop point.
  virtual void DropItem(const QPoint& point, int draggedRow);
  // The text of the row holding the item data.
  virtual QString GetItemText(int itemData) const = 0;

  // The row under a client point of the list (see listreorder::IndexFromPoint).
  int IndexFromPoint(const QPoint& point) const;
  // Puts the row `from` directly after the row `to` and tells the list; nothing when from equals
  // to or to is -1.
  void MoveItem(int from, int to);
  // Scrolls the list one row up (-1) or down (+1); false when it cannot go further.
  bool ScrollBy(int direction);
  // A tick of the auto-scroll, with the cursor in screen coordinates: scrolls while the cursor
  // stays in a band and the list can scroll, else stops the timer.
  void AutoScroll(const QPoint& screenPoint);

  int GetDraggedRow() const { return m_draggedRow; }
  void SetDraggedItemCount(int count) { m_draggedItemCount = count; }
  bool IsAutoScrolling() const { return m_timer.isActive(); }
  // The list that scrolls now; null when none.
  static CListItemOleDropTarget* CurrentAutoScrollTarget();
  std::vector<int> GetItemDataOfRows() const;

 protected:
  // Runs the drag loop and answers its effect; returns when the user drops or cancels. Tests
  // replace it.
  virtual DropEffect DoDragDrop();
  // Where the cursor is, in screen coordinates, at a tick of the auto-scroll.
  virtual QPoint CursorPosition() const;

 private:
  QListWidget* Box() const;
  void StopAutoScroll();

  int m_draggedRow = -1;
  int m_draggedItemCount = 1;
  QTimer m_timer;
};
