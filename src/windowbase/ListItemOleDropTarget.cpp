/*
 * Reorders a list box by dragging a row inside it. SetDragStart notes the pressed row, and
 * TryBeginDrag runs the whole drag in DoDragDrop, while the inherited event filter records the
 * drop point in m_lastPoint. Once the drag loop has returned, DropItem turns that point into a row
 * and MoveItem rebuilds the list. During the drag OnDragScroll may start the timer, whose ticks
 * scroll through AutoScroll; all lists share g_autoScrollTarget, so that one scrolls at a time.
 */
#include "windowbase/ListItemOleDropTarget.h"

#include <QCursor>
#include <QDrag>
#include <QListWidget>
#include <QMimeData>
#include <algorithm>
#include <cstdlib>

#include "windowbase/DragAndDropEnabledListBox.h"
#include "windowbase/ListOleDropSource.h"

namespace {
// Non-null just while that target's timer runs: OnDragScroll sets both together and StopAutoScroll
// ends both.
CListItemOleDropTarget* g_autoScrollTarget = nullptr;
constexpr int kAutoScrollMilliseconds = 250;
}  // namespace

CListItemOleDropTarget::CListItemOleDropTarget() {
  m_timer.setInterval(kAutoScrollMilliseconds);
  // The tick reads the cursor itself, so the list goes on scrolling while the pointer rests in a
  // band and no move event comes.
  connect(&m_timer, &QTimer::timeout, this, [this] {
    if (g_autoScrollTarget) g_autoScrollTarget->AutoScroll(CursorPosition());
  });
}

// Also clears the shared pointer, which would otherwise point at a destroyed target and keep other
// lists from scrolling.
CListItemOleDropTarget::~CListItemOleDropTarget() { StopAutoScroll(); }

CListItemOleDropTarget* CListItemOleDropTarget::CurrentAutoScrollTarget() { return g_autoScrollTarget; }

QListWidget* CListItemOleDropTarget::Box() const { return m_list ? m_list->GetListBox() : nullptr; }

void CListItemOleDropTarget::SetDragStart(int row, const QPoint& point) {
  CItemOleDropTarget::SetDragStart(row, point);
  m_draggedRow = row < 0 ? -1 : row;
}

bool CListItemOleDropTarget::TryBeginDrag(const QPoint& point, DropEffect& effect) {
  effect = DropEffectNone;
  if (m_draggedRow == -1 || !listreorder::LeftDragSquare(m_buttonDownPoint, point)) return false;
  m_lastEffect = DropEffectNone;
  m_dragStarted = true;
  QListWidget* box = Box();
  if (box && box->currentRow() != m_draggedRow) {
    // The list may have shrunk since the press: with row 5 pressed and 5 rows left, no drag
    // starts.
    if (m_draggedRow >= box->count()) {
      m_dragStarted = false;
      return false;
    }
    box->setCurrentRow(m_draggedRow);
  }
  effect = DoDragDrop();
  // A drop on the list clears the flag; a cancelled drag or a drop elsewhere must too, so that a
  // later drag from another list is refused here.
  m_dragStarted = false;
  if (effect == DropEffectMove) DropItem(m_lastPoint, m_draggedRow);
  // The press is used up: the next drag needs a new SetDragStart.
  m_draggedRow = -1;
  m_buttonDownPoint = listreorder::kNoPoint;
  return true;
}

DropEffect CListItemOleDropTarget::DoDragDrop() {
  QListWidget* box = Box();
  if (!box) return DropEffectNone;
  // Qt deletes the QDrag after exec, so it is made with new and not deleted here.
  auto* drag = new QDrag(box);
  // The drag carries nothing: only this list takes it, and it knows the row.
  drag->setMimeData(new QMimeData);
  CListOleDropSource source(m_draggedItemCount);
  source.ApplyCursors(*drag);
  const Qt::DropAction action = drag->exec(Qt::CopyAction | Qt::MoveAction, Qt::MoveAction);
  return action == Qt::MoveAction ? DropEffectMove : action == Qt::CopyAction ? DropEffectCopy : DropEffectNone;
}

QPoint CListItemOleDropTarget::CursorPosition() const { return QCursor::pos(); }

void CListItemOleDropTarget::DropItem(const QPoint& point, int draggedRow) {
  MoveItem(draggedRow, IndexFromPoint(point));
}

int CListItemOleDropTarget::IndexFromPoint(const QPoint& point) const {
  QListWidget* box = Box();
  if (!box) return -1;
  const int top = box->count() > 0 ? std::max(0, box->indexAt(QPoint(1, 1)).row()) : 0;
  // The height of row 0 stands for every row, so the rows must be equally high.
  const int rowHeight = box->count() > 0 ? box->visualItemRect(box->item(0)).height() : 0;
  return listreorder::IndexFromPoint(point, box->viewport()->rect(), top, rowHeight, box->count());
}

std::vector<int> CListItemOleDropTarget::GetItemDataOfRows() const {
  std::vector<int> data;
  if (QListWidget* box = Box()) {
    data.reserve(static_cast<size_t>(box->count()));
    for (int row = 0; row < box->count(); ++row) data.push_back(box->item(row)->data(Qt::UserRole).toInt());
  }
  return data;
}

void CListItemOleDropTarget::MoveItem(int from, int to) {
  QListWidget* box = Box();
  if (!box || from == to || to == -1) return;
  // Read before clear(), which loses the scroll position; the item data too is collected before
  // its rows are deleted.
  const int top = box->count() > 0 ? std::max(0, box->indexAt(QPoint(1, 1)).row()) : 0;
  int newPosition = -1;
  const std::vector<int> order = listreorder::MovedOrder(GetItemDataOfRows(), from, to, newPosition);
  if (newPosition < 0) return;
  box->clear();
  for (int itemData : order) {
    // Given the list as parent, the item is appended to it. Only the text and the Qt::UserRole
    // value reach the new row; icons, flags and other roles are not carried over.
    auto* item = new QListWidgetItem(GetItemText(itemData), box);
    item->setData(Qt::UserRole, itemData);
  }
  // The first visible row stays; the moved row is the current one.
  if (box->count() > 0) box->scrollToItem(box->item(std::min(top, box->count() - 1)), QAbstractItemView::PositionAtTop);
  box->setCurrentRow(newPosition);
  m_list->OnItemMoved(newPosition);
}

bool CListItemOleDropTarget::ScrollBy(int direction) {
  QListWidget* box = Box();
  if (!box || box->count() == 0) return false;
  const int top = std::max(0, box->indexAt(QPoint(1, 1)).row());
  const int newTop = top + direction;
  if (newTop < 0 || newTop > box->count() - 1) return false;
  box->scrollToItem(box->item(newTop), QAbstractItemView::PositionAtTop);
  // At the end of its range the list does not move, and the scrolling is over.
  return std::max(0, box->indexAt(QPoint(1, 1)).row()) != top;
}

DropEffect CListItemOleDropTarget::OnDragScroll(const QPoint& point) {
  QListWidget* box = Box();
  // m_lastPoint is still the previous event's: a step from y 40 to 41 starts nothing, one from 40
  // to 42 can.
  if (box && std::abs(point.y() - m_lastPoint.y()) > 1) {
    if (listreorder::ScrollDirection(point.y(), box->viewport()->rect()) != 0 && !g_autoScrollTarget) {
      g_autoScrollTarget = this;
      m_timer.start();
    }
  }
  return m_lastEffect;
}

void CListItemOleDropTarget::AutoScroll(const QPoint& screenPoint) {
  QListWidget* box = Box();
  if (!box) {
    StopAutoScroll();
    return;
  }
  const QPoint point = box->viewport()->mapFromGlobal(screenPoint);
  const int direction = listreorder::ScrollDirection(point.y(), box->viewport()->rect());
  if (direction != 0 && ScrollBy(direction)) {
    m_lastPoint = point;
    return;
  }
  StopAutoScroll();
}

void CListItemOleDropTarget::StopAutoScroll() {
  m_timer.stop();
  if (g_autoScrollTarget == this) g_autoScrollTarget = nullptr;
}
