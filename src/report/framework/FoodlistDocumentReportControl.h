#pragma once
// The editable grid of a foodlist document (a recipe's items, a person's diet log): item
// commands from the keyboard, selections kept on one level of the tree, cut, copy and paste
// through the document kind's clipboard handler, and dragging items within a grid and between
// grids. What the commands do is the foodlist handler's; the grid decides when they run.
//
// A move drag: the source grid records the dragged keys and puts the handler in move mode; the
// target pastes copies. When the target is the source itself it deletes the originals there
// (the copies take over their keys) and marks the drop as done here; otherwise the source
// deletes them after the drag returns with a move. Ctrl makes the drop a copy.
#include <QByteArray>
#include <QMimeData>
#include <memory>

#include "report/framework/ReportControl.h"
#include "util/LongVector.h"

class CFoodlistDocumentReportHandler;
class CFoodlistDocumentReportView;

namespace clipboard {
class CFoodlistDocumentReportCutCopyPasteHandler;
}

class CFoodlistDocumentReportControl : public CReportControl {
  Q_OBJECT
 public:
  static constexpr int kDietSection = 5;
  static constexpr int kFoodlistSection = 32;

  // The handler is not owned; the grid is its grid from then on.
  explicit CFoodlistDocumentReportControl(CFoodlistDocumentReportHandler* handler, QWidget* parent = nullptr);
  ~CFoodlistDocumentReportControl() override;

  CFoodlistDocumentReportHandler* GetFoodlistHandler() const { return m_handler; }
  // The view that takes the search commands (F3 to F11); not owned.
  void SetView(CFoodlistDocumentReportView* view) { m_view = view; }
  CFoodlistDocumentReportView* GetView() const { return m_view; }
  // The document kind's clipboard handler.
  virtual clipboard::CFoodlistDocumentReportCutCopyPasteHandler& GetClipboardHandler() = 0;

  // Room for every row whole besides what the grid's hint gives, as far as kMostRowsHeight: the
  // window of a recipe or a person opens showing its items where the main window has room.
  QSize sizeHint() const override;
  static constexpr int kMostRowsHeight = 600;

  // Makes the rows of the keys the selection, the first one focused.
  void SelectItems(const CLongVector& keys);
  // After a paste: the grid is refilled and, when keys came back, the document is modified and
  // their rows selected.
  void ShowPastedItems(const CLongVector& keys);

  // Cut and copy: in the diet and foodlist sections, with a selection.
  bool CanCut() const;
  bool CanCopy() const { return CanCut(); }
  bool CanPaste() const override;
  void Copy();
  void Cut();
  void Paste();

  // ---- Dragging
  // Drags the selected rows: PrepareItemDrag, the drag itself (RunDrag), then FinishItemDrag.
  void StartItemDrag(Qt::DropActions allowed);
  // What comes before the drag runs: the dragged keys are taken (a row of a nested recipe
  // refuses the drag, with the offer to open the recipe), the view may refuse the request, the
  // drag data is made and the view may refuse it once more. The data, or null when no drag runs.
  std::unique_ptr<QMimeData> PrepareItemDrag(Qt::DropActions allowed);
  // The drag returned with the effect: the view is told; a move that no drop on this grid took
  // care of removes the dragged rows here.
  void FinishItemDrag(Qt::DropAction effect, Qt::DropActions allowed);
  // The effect a drag over the point would have; none when the data is not ours or drops are
  // off. Moves the drop marker and tells the view.
  Qt::DropAction DragOver(const QMimeData* data, const QPoint& viewportPos, Qt::KeyboardModifiers modifiers);
  // Drops the data at the point (viewport coordinates): the view inserts the items; true when
  // it did. Without a view nothing is dropped.
  bool DropData(const QMimeData* data, const QPoint& viewportPos, Qt::DropAction effect);
  // The drop marker's line (viewport y); -1 when none is drawn.
  int GetDropMarkerY() const { return m_markerY; }
  const CLongVector& GetDraggedKeys() const { return m_draggedKeys; }
  bool IsDroppedHere() const { return m_droppedHere; }
  // The grid that a running drag started in; null between drags.
  static CFoodlistDocumentReportControl* GetDragSource();

 protected:
  // Runs the drag of the data and answers the drop's effect (tests drop on a grid here).
  virtual Qt::DropAction RunDrag(std::unique_ptr<QMimeData> data, Qt::DropActions allowed);

  void keyPressEvent(QKeyEvent* event) override;
  // A press takes the focus and keeps the selection on one level; a double click modifies the
  // row's item in its dialog.
  bool TakeRowPress(const QModelIndex& index, QMouseEvent& event) override;
  bool TakeRowDoubleClick(const QModelIndex& index, QMouseEvent& event) override;
  void startDrag(Qt::DropActions supportedActions) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dragMoveEvent(QDragMoveEvent* event) override;
  void dragLeaveEvent(QDragLeaveEvent* event) override;
  void dropEvent(QDropEvent* event) override;
  // The drop marker.
  void PaintOverRows(QPainter& painter, const QRect& area) const override;

 private:
  // The handler's section being refreshed.
  int RefreshingSection() const;
  // Whether the row may join the selection: a row of the same parent as the selected ones.
  bool JoinsSelection(const reportframework::ReportRecord* row) const;
  void ToggleFocusedRow();
  void RunViewCommand(int id);
  void SetMarker(int y);
  // Accepts a drag entering or moving over the grid with the effect DragOver answers.
  void AnswerDragMove(QDragMoveEvent* event);

  CFoodlistDocumentReportHandler* m_handler;
  CFoodlistDocumentReportView* m_view = nullptr;
  CLongVector m_draggedKeys;
  bool m_droppedHere = false;
  int m_markerY = -1;
};
