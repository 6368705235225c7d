/*
 * Watches a list's viewport through an event filter and turns Qt's drag events into virtual calls,
 * whose answers it gives back as accept or ignore. The last point and last effect carry over from
 * one event to the next. Nothing here sets m_dragStarted: a subclass must do so before a drop can
 * be accepted.
 */
#include "windowbase/ItemOleDropTarget.h"

#include <QDragMoveEvent>
#include <QDropEvent>
#include <QListWidget>

#include "windowbase/DragAndDropEnabledListBox.h"

// Revoke reaches the viewport through the plain pointer m_list, so the list must still exist here
// unless it was revoked before.
CItemOleDropTarget::~CItemOleDropTarget() { Revoke(); }

void CItemOleDropTarget::RegisterListBox(IDragAndDropEnabledListBox* list) {
  Revoke();
  m_list = list;
  if (!m_list) return;
  if (QListWidget* box = m_list->GetListBox()) {
    box->viewport()->setAcceptDrops(true);
    box->viewport()->installEventFilter(this);
  }
}

void CItemOleDropTarget::Revoke() {
  if (!m_list) return;
  if (QListWidget* box = m_list->GetListBox()) {
    box->viewport()->removeEventFilter(this);
    box->viewport()->setAcceptDrops(false);
  }
  m_list = nullptr;
}

void CItemOleDropTarget::SetDragStart(int row, const QPoint& point) {
  m_buttonDownPoint = row < 0 ? listreorder::kNoPoint : point;
}

bool CItemOleDropTarget::TryBeginDrag(const QPoint& point, DropEffect& effect) {
  effect = DropEffectNone;
  return listreorder::LeftDragSquare(m_buttonDownPoint, point);
}

DropEffect CItemOleDropTarget::OnDragEnter(const QPoint& point) {
  m_lastPoint = point;
  m_lastEffect = DropEffectNone;
  return DropEffectNone;
}

DropEffect CItemOleDropTarget::OnDragOver(const QPoint& point) {
  // A repeated point keeps the earlier answer: after an enter at (5, 5) a move at (5, 5) still
  // gives none, while one at (5, 6) gives move.
  if (point == m_lastPoint) return m_lastEffect;
  m_lastPoint = point;
  // The data is not looked at: only the drop decides, by the drag-started flag.
  m_lastEffect = DropEffectMove;
  return m_lastEffect;
}

bool CItemOleDropTarget::OnDrop(DropEffect effect, const QPoint& point) {
  const bool ours = m_dragStarted;
  // Cleared whatever the outcome, so one started drag has at most one drop accepted.
  m_dragStarted = false;
  if (!ours || effect != DropEffectMove) return false;
  m_lastPoint = point;
  return true;
}

void CItemOleDropTarget::OnDragLeave() { m_lastPoint = listreorder::kNoPoint; }

DropEffect CItemOleDropTarget::OnDragScroll(const QPoint&) { return m_lastEffect; }

bool CItemOleDropTarget::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
      auto* move = static_cast<QDragMoveEvent*>(event);
      const QPoint point = move->position().toPoint();
      // Runs before m_lastPoint changes, because an override measures the pointer's step since the
      // previous event against it.
      OnDragScroll(point);
      const DropEffect effect = event->type() == QEvent::DragEnter ? OnDragEnter(point) : OnDragOver(point);
      // Qt drops a drag whose enter is refused; the move effect of the first move decides.
      move->setDropAction(Qt::MoveAction);
      if (event->type() == QEvent::DragEnter || effect == DropEffectMove)
        move->accept();
      else
        move->ignore();
      return true;
    }
    case QEvent::Drop: {
      auto* drop = static_cast<QDropEvent*>(event);
      const DropEffect effect = drop->dropAction() == Qt::MoveAction ? DropEffectMove : DropEffectCopy;
      if (OnDrop(effect, drop->position().toPoint())) {
        // QDrag::exec reports this action to the code that started the drag, which moves the row
        // only on a move.
        drop->setDropAction(Qt::MoveAction);
        drop->accept();
      } else {
        drop->ignore();
      }
      return true;
    }
    case QEvent::DragLeave:
      OnDragLeave();
      return true;
    default:
      return QObject::eventFilter(watched, event);
  }
}
