/*
 * Passes a list's mouse events on to its drag target, the press giving the row and point and later
 * moves the current point.
 */
#include "report/framework/ListBoxDragMouse.h"

#include <QListWidget>
#include <QMouseEvent>

#include "windowbase/ItemOleDropTarget.h"

namespace displaycols {

void RecordDragStart(QListWidget& list, CItemOleDropTarget& target, const QMouseEvent& press) {
  if (press.button() != Qt::LeftButton) return;
  const QPoint point = press.position().toPoint();
  const QModelIndex index = list.indexAt(point);
  target.SetDragStart(index.isValid() ? index.row() : -1, point);
}

bool TryStartDrag(CItemOleDropTarget& target, const QMouseEvent& move) {
  // A move event names no single button, so the held buttons are tested.
  if (!(move.buttons() & Qt::LeftButton)) return false;
  DropEffect effect = DropEffectNone;
  return target.TryBeginDrag(move.position().toPoint(), effect);
}

}  // namespace displaycols
