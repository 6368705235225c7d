#pragma once
// The mouse side of the reorderable displayed-columns lists: a left press records where a drag
// may start (a press outside the rows forgets it), a move with the left button held may start
// it. Each answers whether the drag target took the event.
class CItemOleDropTarget;
class QListWidget;
class QMouseEvent;

namespace displaycols {

void RecordDragStart(QListWidget& list, CItemOleDropTarget& target, const QMouseEvent& press);
bool TryStartDrag(CItemOleDropTarget& target, const QMouseEvent& move);

}  // namespace displaycols
