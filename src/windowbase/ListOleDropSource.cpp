/*
 * Supplies the picture that follows the pointer while rows are dragged. GiveFeedback picks a
 * cursor id from the effect and the row count, CursorPixmap paints it, and ApplyCursors sets it on
 * the QDrag, which must happen before the drag runs.
 */
#include "windowbase/ListOleDropSource.h"

#include <QDrag>
#include <QPainter>
#include <QPixmap>

#include "windowbase/ItemOleDropTarget.h"

int CListOleDropSource::GiveFeedback(int effect) const {
  if (effect != DropEffectMove) return 0;
  return m_itemCount > 1 ? kRowsCursor : kOneRowCursor;
}

void CListOleDropSource::ApplyCursors(QDrag& drag) const {
  if (const int cursor = GiveFeedback(DropEffectMove)) drag.setDragCursor(CursorPixmap(cursor), Qt::MoveAction);
}

QPixmap CListOleDropSource::CursorPixmap(int cursorId) {
  QPixmap pixmap(32, 32);
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  // An arrow with one row (148) or a stack of rows (149) below it.
  painter.setPen(Qt::black);
  painter.setBrush(Qt::white);
  const QPoint arrow[] = {{0, 0}, {0, 14}, {4, 10}, {7, 16}, {9, 15}, {6, 9}, {11, 9}};
  painter.drawPolygon(arrow, 7);
  const int rows = cursorId == kRowsCursor ? 2 : 1;
  // The back row is drawn first: for two rows, one at (15, 15), then one at (12, 18) that partly
  // covers it.
  for (int i = rows - 1; i >= 0; --i) painter.drawRect(12 + 3 * i, 18 - 3 * i, 16, 8);
  return pixmap;
}
