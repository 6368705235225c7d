#pragma once
// CItemOleDropTarget: the drop target of a list that lets the user drag its own rows. A drag
// carries no data and never leaves its list: the target accepts a drop only while it started
// the drag itself. It watches the list's viewport for the drag events; the list hands it the
// presses and moves that may start a drag.
#include <QObject>
#include <QPoint>

#include "windowbase/ListReorder.h"

class IDragAndDropEnabledListBox;

enum DropEffect { DropEffectNone = 0, DropEffectCopy = 1, DropEffectMove = 2 };

class CItemOleDropTarget : public QObject {
  Q_OBJECT
 public:
  CItemOleDropTarget() = default;
  ~CItemOleDropTarget() override;

  // Keeps the list and makes its viewport take drops. The hosting dialog calls it once, while it
  // initialises.
  void RegisterListBox(IDragAndDropEnabledListBox* list);
  // Stops taking drops.
  void Revoke();
  IDragAndDropEnabledListBox* GetList() const { return m_list; }

  // A press on a row: a negative row forgets the press, any other row records its point.
  virtual void SetDragStart(int row, const QPoint& point);
  // Whether the pointer has left the square around the press; subclasses start the drag.
  virtual bool TryBeginDrag(const QPoint& point, DropEffect& effect);

  // The drag's visit of the list, in client coordinates of the viewport.
  virtual DropEffect OnDragEnter(const QPoint& point);
  virtual DropEffect OnDragOver(const QPoint& point);
  virtual bool OnDrop(DropEffect effect, const QPoint& point);
  virtual void OnDragLeave();
  // Sent before each enter and over; answers the last effect.
  virtual DropEffect OnDragScroll(const QPoint& point);

  const QPoint& GetLastPoint() const { return m_lastPoint; }
  const QPoint& GetButtonDownPoint() const { return m_buttonDownPoint; }
  bool IsDragStarted() const { return m_dragStarted; }
  DropEffect GetLastEffect() const { return m_lastEffect; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

  QPoint m_lastPoint = listreorder::kNoPoint;
  bool m_dragStarted = false;
  QPoint m_buttonDownPoint = listreorder::kNoPoint;
  DropEffect m_lastEffect = DropEffectNone;
  IDragAndDropEnabledListBox* m_list = nullptr;
};
