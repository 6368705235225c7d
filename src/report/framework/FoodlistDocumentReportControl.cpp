/*
 * Turns keys, clicks, clipboard commands and drags on a foodlist grid into calls on the handler,
 * which changes the items, and on the view, which takes searches, double clicks and drops. Most
 * methods check for a missing handler or view first. A drag passes through PrepareItemDrag,
 * RunDrag and FinishItemDrag in that order, while the receiving grid answers with DragOver and
 * DropData. The dragged keys, the dropped-here flag and the file-wide drag source carry the state
 * between the two sides, so that moved rows are removed once.
 */
#include "report/framework/FoodlistDocumentReportControl.h"

#include <QDrag>
#include <QDragEnterEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <algorithm>

#include "app/TARQDocument.h"
#include "food/Foodlist.h"
#include "food/FoodlistItem.h"
#include "platform/Prompt.h"
#include "report/framework/CompareReportRows.h"
#include "report/framework/FoodlistDocumentReportHandler.h"
#include "report/framework/FoodlistDocumentReportView.h"
#include "report/framework/ReportItemModel.h"
#include "report/framework/ReportSectionList.h"
#include "windowbase/WaitCursor.h"
#include "xml/FoodlistDocumentReportCutCopyPasteHandler.h"
#include "xml/ItemClipboard.h"

using reportframework::ReportRecord;

namespace {

// Not owned, and set just while a DragSourceScope lives. DropData compares it with its own grid to
// tell a move within the grid from one that came from elsewhere.
CFoodlistDocumentReportControl* g_dragSource = nullptr;

const QString kDropTooLarge = QStringLiteral("The dropped items are too large to insert.");

// Clears the running drag's source however the drag ends.
class DragSourceScope {
 public:
  explicit DragSourceScope(CFoodlistDocumentReportControl* grid) { g_dragSource = grid; }
  ~DragSourceScope() { g_dragSource = nullptr; }
  DragSourceScope(const DragSourceScope&) = delete;
  DragSourceScope& operator=(const DragSourceScope&) = delete;
};

}  // namespace

CFoodlistDocumentReportControl::CFoodlistDocumentReportControl(CFoodlistDocumentReportHandler* handler, QWidget* parent)
    : CReportControl(handler, parent), m_handler(handler) {
  GetModel().SetRowCompare(CompareReportRows);
  // The handler works on this grid's model from here on; the destructor takes the link back.
  if (m_handler) m_handler->SetGrid(&GetModel());
  setDragEnabled(true);
  setAcceptDrops(true);
  viewport()->setAcceptDrops(true);
  // Qt's own indicator is off because PaintOverRows draws the drop marker.
  setDropIndicatorShown(false);
  setDragDropMode(QAbstractItemView::DragDrop);
}

CFoodlistDocumentReportControl::~CFoodlistDocumentReportControl() {
  // The handler may have been given another grid's model since, and that link must stay.
  if (m_handler && m_handler->GetGrid() == &GetModel()) m_handler->SetGrid(nullptr);
  // A drag runs an event loop, so the grid can be destroyed during it; the pointer must not
  // outlive the grid.
  if (g_dragSource == this) g_dragSource = nullptr;
}

QSize CFoodlistDocumentReportControl::sizeHint() const {
  const QSize hint = CReportControl::sizeHint();
  // The rows as they are laid out (a long name wraps onto more lines), down the tree.
  int height = 2 * frameWidth() + (header()->isHidden() ? 0 : header()->sizeHint().height());
  // Stops as soon as the limit is reached, so a long list is not measured to its end.
  for (QModelIndex row = model() ? model()->index(0, 0) : QModelIndex(); row.isValid() && height < kMostRowsHeight;
       row = indexBelow(row))
    height += rowHeight(row);
  // The base hint is a lower bound: with a hint of 200, rows and header of 350 give 350, those of
  // 900 give 600, and those of 90 give 200.
  return {hint.width(), std::max(hint.height(), std::min(height, kMostRowsHeight))};
}

CFoodlistDocumentReportControl* CFoodlistDocumentReportControl::GetDragSource() { return g_dragSource; }

int CFoodlistDocumentReportControl::RefreshingSection() const {
  // Zero without a handler, which matches neither section in CanCut.
  return m_handler ? m_handler->GetReportSectionList().GetRefreshingId() : 0;
}

void CFoodlistDocumentReportControl::SelectItems(const CLongVector& keys) {
  auto& model = GetModel();
  model.ClearSelection();
  ReportRecord* first = nullptr;
  for (int i = 0; i < keys.GetCount(); ++i) {
    ReportRecord* row = m_handler ? m_handler->FindRowByKey(model, keys.GetAt(i)) : nullptr;
    // A key without a row is skipped, so the focus goes to the first key that has one.
    if (!row) continue;
    row->SetSelected(true);
    if (!first) first = row;
  }
  if (first) model.SetFocusedRecord(first);
  model.NotifyStateChanged();
}

void CFoodlistDocumentReportControl::ShowPastedItems(const CLongVector& keys) {
  if (!m_handler) return;
  // The refill comes first, since SelectItems looks the new rows up in the grid. It happens even
  // when no keys came back, but then the document is not marked modified.
  m_handler->UpdateViews(CFoodlistDocumentReportHandler::kUpdateHint);
  if (keys.GetCount() == 0) return;
  if (CTARQDocument* document = m_handler->GetDocument()) document->SetModifiedFlag(true);
  SelectItems(keys);
}

// ---- Cut, copy, paste ---------------------------------------------------------------------------

bool CFoodlistDocumentReportControl::CanCut() const {
  const int section = RefreshingSection();
  return (section == kDietSection || section == kFoodlistSection) && !GetModel().GetSelectedRecords().empty();
}

bool CFoodlistDocumentReportControl::CanPaste() const {
  // The cast is needed because GetClipboardHandler is not const while this override is.
  return const_cast<CFoodlistDocumentReportControl*>(this)->GetClipboardHandler().CanPaste();
}

void CFoodlistDocumentReportControl::Copy() {
  if (!m_handler || !CanCopy()) return;
  GetClipboardHandler().CopyRows(*m_handler);
}

void CFoodlistDocumentReportControl::Cut() {
  if (!m_handler || !CanCut()) return;
  // Copying must come before the delete, which takes away the very rows to be copied.
  Copy();
  m_handler->DeleteSelected(GetModel(), false);
}

void CFoodlistDocumentReportControl::Paste() {
  if (!m_handler) return;
  QByteArray text;
  // Nothing usable on the clipboard ends the paste before the grid is refilled.
  if (!GetClipboardHandler().GetFromClipboard(text)) return;
  CLongVector keys;
  GetClipboardHandler().PasteText(*m_handler, text, keys, -1);
  ShowPastedItems(keys);
}

// ---- Keys and clicks ------------------------------------------------------------------------------

bool CFoodlistDocumentReportControl::JoinsSelection(const ReportRecord* row) const {
  // Comparing with the first selected row is enough as long as the selected rows share one parent,
  // which this test upholds for clicks and the keyboard. Anything may join an empty selection.
  const std::vector<ReportRecord*> selected = GetModel().GetSelectedRecords();
  return selected.empty() || !row || selected.front()->GetParent() == row->GetParent();
}

void CFoodlistDocumentReportControl::ToggleFocusedRow() {
  auto& model = GetModel();
  ReportRecord* row = model.GetFocusedRecord();
  if (!row || !model.IsMultipleSelection()) return;
  // A selected row can be taken out whatever its parent; just adding one is subject to the level
  // test.
  if (row->IsSelected())
    row->SetSelected(false);
  else if (JoinsSelection(row))
    row->SetSelected(true);
  model.NotifyStateChanged();
}

void CFoodlistDocumentReportControl::RunViewCommand(int id) {
  if (m_view) m_view->Commands().OnCommand(id);
}

void CFoodlistDocumentReportControl::keyPressEvent(QKeyEvent* event) {
  auto& model = GetModel();
  const bool ctrl = event->modifiers() & Qt::ControlModifier;
  switch (event->key()) {
    case Qt::Key_Space:
      if (ctrl) ToggleFocusedRow();
      // Space ends here even without Ctrl, so the base class does not see it.
      return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
      if (m_handler) m_handler->ModifySelected(model);
      return;
    case Qt::Key_Insert:
      if (m_handler) m_handler->InsertBeforeSelected(model, QString());
      return;
    case Qt::Key_Delete:
      if (m_handler) m_handler->DeleteSelected(model, true);
      return;
    case Qt::Key_F2:
      if (m_handler) m_handler->PreviewSelected(model);
      return;
    case Qt::Key_F3:
      return RunViewCommand(CFoodlistDocumentReportView::CommandMoreSearch);
    case Qt::Key_F4:
      return RunViewCommand(CFoodlistDocumentReportView::CommandNameOnly);
    case Qt::Key_F6:
      return RunViewCommand(CFoodlistDocumentReportView::CommandUserCode);
    case Qt::Key_F7:
      return RunViewCommand(CFoodlistDocumentReportView::CommandRecipeOnly);
    case Qt::Key_F8:
      return RunViewCommand(CFoodlistDocumentReportView::CommandNameCode);
    case Qt::Key_F11:
      return RunViewCommand(CFoodlistDocumentReportView::CommandUsdaCode);
    case Qt::Key_F9:
      if (m_handler) m_handler->AppendRecipeItems();
      return;
    case Qt::Key_F12:
      if (m_handler) m_handler->OpenSelected(model);
      return;
    default:
      // Keys without a meaning here, such as the arrows, keep the base grid's behaviour.
      CReportControl::keyPressEvent(event);
  }
}

bool CFoodlistDocumentReportControl::TakeRowPress(const QModelIndex& index, QMouseEvent& event) {
  if (event.button() != Qt::LeftButton) return false;
  setFocus(Qt::MouseFocusReason);
  // A selection never mixes rows of different levels.
  const ReportRecord* row = GetItemModel().RecordOf(index);
  // True swallows the press, leaving the selection as it was. With a row under one parent
  // selected, a Ctrl or Shift click on a row under another is swallowed; a plain click goes on to
  // the base class.
  if (!row || !(event.modifiers() & (Qt::ControlModifier | Qt::ShiftModifier)) || JoinsSelection(row)) return false;
  event.accept();
  return true;
}

bool CFoodlistDocumentReportControl::TakeRowDoubleClick(const QModelIndex& index, QMouseEvent& event) {
  // The item is edited in its dialog, not in the cell.
  const ReportRecord* row = GetItemModel().RecordOf(index);
  if (event.button() != Qt::LeftButton || !row || !m_view) return false;
  m_view->OnGridRowDoubleClicked(*row);
  event.accept();
  return true;
}

// ---- Dragging --------------------------------------------------------------------------------------

void CFoodlistDocumentReportControl::startDrag(Qt::DropActions) {
  // The items are moved, or copied with Ctrl at the drop, whatever the item model offers.
  StartItemDrag(Qt::CopyAction | Qt::MoveAction);
}

void CFoodlistDocumentReportControl::StartItemDrag(Qt::DropActions allowed) {
  std::unique_ptr<QMimeData> data = PrepareItemDrag(allowed);
  if (!data) return;
  // Set only once a drag is certain to run, because FinishItemDrag is what resets the mode and the
  // early return above does not reach it.
  m_handler->SetMoveMode(1);
  Qt::DropAction effect = Qt::IgnoreAction;
  {
    // The scope closes before FinishItemDrag, so GetDragSource is already null when the view hears
    // that the drag ended.
    DragSourceScope source(this);
    effect = RunDrag(std::move(data), allowed);
  }
  FinishItemDrag(effect, allowed);
}

std::unique_ptr<QMimeData> CFoodlistDocumentReportControl::PrepareItemDrag(Qt::DropActions allowed) {
  m_draggedKeys.Clear();
  // A flag left over from an earlier drag would keep FinishItemDrag from removing the rows of this
  // one.
  m_droppedHere = false;
  if (!m_handler) return nullptr;
  auto& model = GetModel();
  const int count = m_handler->GetSelectedCount(model);
  for (int i = 0; i < count; ++i) {
    CFoodlistItem* item = m_handler->GetSelectedItem(model, i);
    if (!item) continue;
    CFoodlistItem* container = nullptr;
    // One row from outside this list refuses the whole drag, not just that row. The container,
    // when known, is offered for opening instead.
    if (!m_handler->IsItemInThisList(*item, &container)) {
      if (container) m_handler->OfferOpenContainer(*container);
      return nullptr;
    }
    m_draggedKeys.Add(item->GetItemKey());
  }
  // The view's two answers differ: here anything but 0 refuses, while OnGridBeginDrag below
  // refuses with -1.
  if (m_view && m_view->OnGridDragRequest(m_draggedKeys) != 0) return nullptr;
  if (count == 0 || !(allowed & (Qt::CopyAction | Qt::MoveAction))) return nullptr;
  std::unique_ptr<QMimeData> data = clipboard::MakeItemMimeData(GetClipboardHandler().BuildRowsText(*m_handler));
  if (m_view && m_view->OnGridBeginDrag(*data, allowed) == -1) return nullptr;
  return data;
}

void CFoodlistDocumentReportControl::FinishItemDrag(Qt::DropAction effect, Qt::DropActions allowed) {
  if (m_view) m_view->OnGridEndDrag(effect);
  if (m_handler) {
    // A move to another grid returns with the flag unset, so the originals are removed here. After
    // a drop on this grid DropData has already removed them, and a second removal by the same keys
    // could hit the copies that took those keys over.
    if (effect == Qt::MoveAction && (allowed & Qt::MoveAction) && !m_droppedHere)
      m_handler->RemoveMovedItems(GetModel(), m_draggedKeys);
    m_handler->SetMoveMode(0);
  }
  SetMarker(-1);
}

Qt::DropAction CFoodlistDocumentReportControl::RunDrag(std::unique_ptr<QMimeData> data, Qt::DropActions allowed) {
  auto* drag = new QDrag(this);
  // The drag object takes ownership of the data, hence the release.
  drag->setMimeData(data.release());
  return drag->exec(allowed, Qt::MoveAction);
}

Qt::DropAction CFoodlistDocumentReportControl::DragOver(const QMimeData* data, const QPoint& viewportPos,
                                                        Qt::KeyboardModifiers modifiers) {
  // The effect follows Ctrl alone; the actions the source offers are not consulted.
  const Qt::DropAction effect = (modifiers & Qt::ControlModifier) ? Qt::CopyAction : Qt::MoveAction;
  if (!acceptDrops() || !clipboard::HasItemData(data)) {
    SetMarker(-1);
    return Qt::IgnoreAction;
  }
  // A sorted grid has no place between rows to show.
  int marker = -1;
  const QModelIndex index = indexAt(viewportPos);
  const ReportRecord* target = GetItemModel().RecordOf(index);
  // The middle line counts as the upper half: for a row from y 40 to 59 the centre is 49, so 49 is
  // above with the marker at 40, and 50 is below with the marker at 59.
  const bool above = target && viewportPos.y() <= visualRect(index).center().y();
  if (GetModel().GetEffectiveSortOrder().empty() && target) {
    const QRect rect = visualRect(index);
    marker = above ? rect.top() : rect.bottom();
  }
  // The view is told even when there is no row under the pointer; target is then null and above is
  // false.
  if (m_view) m_view->OnGridDragOver(target, above, effect, viewportPos);
  SetMarker(marker);
  return effect;
}

void CFoodlistDocumentReportControl::SetMarker(int y) {
  // Drag moves arrive in quick succession; an unchanged marker causes no repaint.
  if (y == m_markerY) return;
  m_markerY = y;
  UpdateRows();
}

bool CFoodlistDocumentReportControl::DropData(const QMimeData* data, const QPoint& viewportPos, Qt::DropAction effect) {
  SetMarker(-1);
  if (!m_handler || !clipboard::HasItemData(data)) return false;
  const QByteArray text = clipboard::ItemDataOf(data);
  if (text.isEmpty()) return false;
  if (text.size() > clipboard::kMaxClipboardBytes) {
    platform::ShowMessage(kDropTooLarge, platform::PromptIcon::Warning);
    return false;
  }
  // Remembered because removing or refilling rows below can move the scroll position; it is put
  // back at the end.
  const int top = verticalScrollBar() ? verticalScrollBar()->value() : 0;
  const QModelIndex index = indexAt(viewportPos);
  const ReportRecord* target = GetItemModel().RecordOf(index);
  // The item is placed relative to a row, so a drop on empty space is refused.
  if (!target) return false;
  const bool above = viewportPos.y() <= visualRect(index).center().y();
  if (!m_view || m_view->OnGridDrop(text, target, above, effect) == 0) return false;
  // Insertion has succeeded by now, so a refused drop never costs the originals. In a move within
  // this grid they are removed at once and the flag tells FinishItemDrag so; for a copy, or a drag
  // from elsewhere, the grid is just refilled.
  if (effect == Qt::MoveAction && g_dragSource == this) {
    m_handler->RemoveMovedItems(GetModel(), m_draggedKeys);
    m_droppedHere = true;
  } else {
    Populate();
  }
  if (verticalScrollBar()) verticalScrollBar()->setValue(top);
  return true;
}

void CFoodlistDocumentReportControl::AnswerDragMove(QDragMoveEvent* event) {
  const Qt::DropAction effect = DragOver(event->mimeData(), event->position().toPoint(), event->modifiers());
  if (effect == Qt::IgnoreAction) {
    event->ignore();
    return;
  }
  event->setDropAction(effect);
  event->accept();
}

void CFoodlistDocumentReportControl::dragEnterEvent(QDragEnterEvent* event) { AnswerDragMove(event); }

void CFoodlistDocumentReportControl::dragMoveEvent(QDragMoveEvent* event) { AnswerDragMove(event); }

void CFoodlistDocumentReportControl::dragLeaveEvent(QDragLeaveEvent* event) {
  SetMarker(-1);
  event->accept();
}

void CFoodlistDocumentReportControl::dropEvent(QDropEvent* event) {
  // Read afresh from the keys held at the drop, by the same rule as in DragOver, so the marker's
  // last effect and the drop agree.
  const Qt::DropAction effect = (event->modifiers() & Qt::ControlModifier) ? Qt::CopyAction : Qt::MoveAction;
  if (DropData(event->mimeData(), event->position().toPoint(), effect)) {
    event->setDropAction(effect);
    event->accept();
  } else {
    event->ignore();
  }
}

void CFoodlistDocumentReportControl::PaintOverRows(QPainter& painter, const QRect& area) const {
  if (m_markerY < 0) return;
  painter.setPen(QPen(Qt::black, 2));
  // Drawn one pixel higher to sit on the row edge, except at 0, where that would leave the
  // viewport.
  const int y = m_markerY > 0 ? m_markerY - 1 : 0;
  painter.drawLine(area.left(), y, area.right() + 1, y);
}
