#include "windowbase/ChildFrame.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMdiArea>
#include <QMenu>
#include <QPointer>
#include <QShortcut>
#include <QTimer>

#include "windowbase/CommandIds.h"
#include "windowbase/FramePlacement.h"
#include "windowbase/InitialFocus.h"
#include "windowbase/TARQView.h"

namespace {
// Whether the document has a main view other than this one (a second window of it): closing
// this one then closes only its frame.
bool HasOtherMainView(const CTARQDocument& document, const CTARQView* view) {
  for (const IDocumentView* other : document.GetViews())
    if (other != view && other->GetViewKind() == 1) return true;
  return false;
}

// The return an area has pending after the window in front closed: a number of its own while the
// window to bring back is chosen and not yet brought, 0 without one.
const char* const kReturnPending = "vardolinReturnPending";

qlonglong PendingReturn(const QMdiArea& area) { return area.property(kReturnPending).toLongLong(); }

// The first of the windows that is still open in the area comes in front with the keyboard, the
// return still pending (no window was made, opened or chosen meanwhile). Windows that close with
// the same document close one by one: those that closed meanwhile are passed over.
void BringForwardFirstOpen(QMdiArea& area, qlonglong pending, const QList<QPointer<QMdiSubWindow>>& windows) {
  if (PendingReturn(area) != pending) return;
  area.setProperty(kReturnPending, 0);
  for (const QPointer<QMdiSubWindow>& window : windows) {
    if (!window || window->isHidden() || window->mdiArea() != &area) continue;
    if (auto* frame = qobject_cast<CChildFrame*>(window.data()))
      frame->ComeBack();
    else
      area.setActiveSubWindow(window);
    return;
  }
}
}  // namespace

CChildFrame::CChildFrame(QWidget* parent) : QMdiSubWindow(parent) {
  setAttribute(Qt::WA_DeleteOnClose);
  m_commands.On(windowbase::kCommandCloseView, [this] { CloseView(); });
  // Ctrl+W is the close-view command alone: the frame's own menu gives it up.
  const QKeySequence ctrlW(Qt::CTRL | Qt::Key_W);
  if (QMenu* menu = systemMenu()) {
    for (QAction* action : menu->actions()) {
      QList<QKeySequence> keys = action->shortcuts();
      if (keys.removeAll(ctrlW)) action->setShortcuts(keys);
    }
  }
  auto* closeView = new QShortcut(ctrlW, this);
  closeView->setContext(Qt::WidgetWithChildrenShortcut);
  connect(closeView, &QShortcut::activated, this, &CChildFrame::CloseView);
  connect(this, &QMdiSubWindow::aboutToActivate, this, &CChildFrame::Activate);
}

CChildFrame::~CChildFrame() { windowbase::ProgramCommands().ClearActiveWith(m_commands); }

void CChildFrame::SetView(QWidget* view) {
  setWidget(view);
  m_view = dynamic_cast<CTARQView*>(view);
  if (m_view) {
    m_view->SetFrameWnd(this);
    m_view->UpdateCaption();
    if (isVisible()) m_view->InitialUpdate();
  }
}

void CChildFrame::SetMinTrackSize(int width, int height) {
  m_minWidth = width;
  m_minHeight = height;
  if (width != -1 && height != -1) setMinimumSize(width, height);
}

void CChildFrame::CloseView() {
  if (!m_view) return;
  CTARQDocument* document = m_view->GetViewDocument();
  if (m_view->GetViewKind() == 0 || !document || HasOtherMainView(*document, m_view)) {
    m_view->SetViewDocument(nullptr);
    close();
    return;
  }
  if (document->SaveModified()) CloseDocument(*document);
}

void CChildFrame::CloseDocument(CTARQDocument& document) {
  // The document goes now, before the windows that close with it: the commands must not ask it
  // while the area activates the next window.
  windowbase::ProgramCommands().ClearActiveWith(document.Commands());
  document.OnCloseDocument();
}

void CChildFrame::Activate() {
  CTARQDocument* document = m_view ? m_view->GetViewDocument() : nullptr;
  windowbase::ProgramCommands().SetActive(m_view ? &m_view->Commands() : nullptr,
                                          document ? &document->Commands() : nullptr, &m_commands);
  if (m_view) m_view->OnFrameActivated();
}

void CChildFrame::NoteAskedFrom() {
  QMdiArea* area = mdiArea();
  QMdiSubWindow* current = area ? area->currentSubWindow() : nullptr;
  if (current && current != this) m_askedFrom = current;
  // A window made, opened or chosen now stays in front: no return after a close takes its place.
  if (area) area->setProperty(kReturnPending, 0);
}

void CChildFrame::BringForward() {
  NoteAskedFrom();
  ComeBack();
}

void CChildFrame::ComeBack() {
  if (isMinimized()) showNormal();
  if (QMdiArea* area = mdiArea()) area->setActiveSubWindow(this);
  // A hidden main window activates no window: the frame leads the command chain all the same.
  if (!mdiArea() || mdiArea()->activeSubWindow() != this) Activate();
  TakeKeyboard();
}

void CChildFrame::TakeKeyboard() {
  // The main window's keyboard is the widget it gives the keyboard to as it becomes active; a
  // widget given the focus while the window is inactive becomes that widget.
  if (QWidget* current = window()->focusWidget(); current && (current == this || isAncestorOf(current))) return;
  // The content's own widget that had the keyboard last (Qt keeps it while the keyboard is
  // elsewhere), when it can take it still.
  QWidget* last = widget() ? widget()->focusWidget() : nullptr;
  if (last && isAncestorOf(last) && last->isVisibleTo(this) && last->isEnabled() &&
      last->focusPolicy() != Qt::NoFocus) {
    last->setFocus(Qt::OtherFocusReason);
    return;
  }
  if (windowbase::FirstInputField(*this))
    windowbase::FocusFirstField(*this);
  else
    setFocus(Qt::OtherFocusReason);
}

bool CChildFrame::event(QEvent* event) {
  // The frame joins an area before the area makes it its current window.
  if (event->type() == QEvent::ParentChange) NoteAskedFrom();
  return QMdiSubWindow::event(event);
}

void CChildFrame::keyPressEvent(QKeyEvent* event) {
  // Ctrl+W reaches here when no shortcut took it (the focus outside the frame's children).
  if (event->key() == Qt::Key_W && (event->modifiers() & Qt::ControlModifier)) {
    event->accept();
    CloseView();
    return;
  }
  QMdiSubWindow::keyPressEvent(event);
}

void CChildFrame::showEvent(QShowEvent* event) {
  QMdiSubWindow::showEvent(event);
  // The first update places the frame, so it runs once the frame is on screen.
  if (m_view) m_view->InitialUpdate();
  // The frame opens showing its content whole: once its panes, forms and grids have settled
  // into their layouts, which happens after this first show.
  if (m_grownToContent) return;
  m_grownToContent = true;
  QTimer::singleShot(0, this, [this] {
    if (m_view) windowbase::GrowFrameToContent(this, m_view->GetFrameSizeForContent());
  });
}

void CChildFrame::TrackNormalGeometry() {
  if (!(windowState() & (Qt::WindowMaximized | Qt::WindowMinimized))) m_normalGeometry = geometry();
}

void CChildFrame::moveEvent(QMoveEvent* event) {
  QMdiSubWindow::moveEvent(event);
  TrackNormalGeometry();
  if (m_view) m_view->SaveWindowPlacement();
}

void CChildFrame::resizeEvent(QResizeEvent* event) {
  QMdiSubWindow::resizeEvent(event);
  TrackNormalGeometry();
  if (m_view) m_view->SaveWindowPlacement();
}

void CChildFrame::closeEvent(QCloseEvent* event) {
  CTARQDocument* document = m_view ? m_view->GetViewDocument() : nullptr;
  if (document) {
    // The close box of a document's last main view closes its document; a secondary view's
    // frame, or one of several windows of the document, goes alone.
    const bool closesDocument = m_view->GetViewKind() != 0 && !HasOtherMainView(*document, m_view);
    if (closesDocument && !document->CanCloseFrame(m_view)) {
      event->ignore();
      return;
    }
    m_view->SetViewDocument(nullptr);
    if (closesDocument) {
      // The frame hides only after its document went: a field of it that kept the focus would
      // take its text (as a field the user leaves does) into an item that is gone. It leaves the
      // field now, while the item is there.
      if (QWidget* focus = QApplication::focusWidget(); focus && isAncestorOf(focus)) focus->clearFocus();
      CloseDocument(*document);  // the document's other frames go too
    }
  }
  // The window in front goes: the one it was asked from comes back, else the one the user worked
  // in last. The area picks the next window by its own order as this one leaves; the choice is
  // made now, while the area's history still tells the order, and applied once the closing is
  // over (the windows of the same document close after this one). The window the user closed
  // decides: one that the area put in front on the way, and that closes with it, does not.
  QMdiArea* area = mdiArea();
  QList<QPointer<QMdiSubWindow>> back;
  if (area && area->currentSubWindow() == this && PendingReturn(*area) == 0) {
    if (m_askedFrom && m_askedFrom != this) back << m_askedFrom;
    const QList<QMdiSubWindow*> history = area->subWindowList(QMdiArea::ActivationHistoryOrder);
    for (auto it = history.rbegin(); it != history.rend(); ++it)
      if (*it != this && *it != m_askedFrom) back << *it;
  }
  QMdiSubWindow::closeEvent(event);
  if (!event->isAccepted() || back.isEmpty()) return;
  static qlonglong returns = 0;
  const qlonglong pending = ++returns;
  area->setProperty(kReturnPending, pending);
  QMetaObject::invokeMethod(
      area, [area, pending, back] { BringForwardFirstOpen(*area, pending, back); }, Qt::QueuedConnection);
}
