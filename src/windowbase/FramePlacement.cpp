#include "windowbase/FramePlacement.h"

#include <QGuiApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScreen>
#include <QWidget>
#include <algorithm>

#include "app/WindowLayouts.h"
#include "windowbase/ChildFrame.h"
#include "windowbase/WindowState.h"

namespace windowbase {

namespace {

// Whether the frame is a window of an area whose windows show maximised: the frame itself, or
// another window of the area shown.
bool ShowsMaximisedWindows(const QWidget* frame) {
  const auto* child = qobject_cast<const QMdiSubWindow*>(frame);
  QMdiArea* area = child ? child->mdiArea() : nullptr;
  if (!area) return false;
  if (child->isMaximized()) return true;
  const QList<QMdiSubWindow*> windows = area->subWindowList();
  return std::any_of(windows.begin(), windows.end(), [child](const QMdiSubWindow* window) {
    return window != child && !window->isHidden() && window->isMaximized();
  });
}

}  // namespace

RECT ToRect(const QRect& rect) { return {rect.x(), rect.y(), rect.x() + rect.width(), rect.y() + rect.height()}; }

QRect ToQRect(const RECT& rect) { return QRect(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top); }

WINDOWPLACEMENT GetFramePlacement(const QWidget* frame) {
  WINDOWPLACEMENT placement;
  placement.length = 44;
  placement.ptMinPosition = {-1, -1};
  placement.ptMaxPosition = {-1, -1};
  QRect normal = frame->geometry();
  if (const auto* child = qobject_cast<const CChildFrame*>(frame))
    normal = child->NormalGeometry();
  else if (frame->isWindow() && frame->normalGeometry().isValid())
    normal = frame->normalGeometry();
  placement.rcNormalPosition = ToRect(normal);
  placement.showCmd = frame->isMaximized()   ? windowlayout::kShowMaximized
                      : frame->isMinimized() ? windowlayout::kShowMinimized
                                             : windowlayout::kShowNormal;
  return placement;
}

bool SetFramePlacement(QWidget* frame, const WINDOWPLACEMENT& placement) {
  if (!frame) return false;
  Qt::WindowStates state = frame->windowState() & ~(Qt::WindowMaximized | Qt::WindowMinimized);
  switch (placement.showCmd) {
    case windowlayout::kShowMaximized:
      state |= Qt::WindowMaximized;
      break;
    case windowlayout::kShowMinimized:
    case 6:  // minimised, not activated
    case 7:
      state |= Qt::WindowMinimized;
      break;
    default:
      break;
  }
  // The rectangle is the normal one: the frame takes it in the normal state, and keeps it as the
  // one to return to when it is maximised or minimised after. A child frame that returns to the
  // normal state takes back the size it had before, so the state goes first. A frame that is
  // maximised already (the area maximises a window that joins it while its windows show
  // maximised) would take the rectangle as its maximised size and keep the state, a fragment
  // of the area, and return later to the size it had before it was maximised.
  const bool normal = !(state & (Qt::WindowMaximized | Qt::WindowMinimized));
  frame->setWindowState(state & ~(Qt::WindowMaximized | Qt::WindowMinimized));
  frame->setGeometry(ToQRect(placement.rcNormalPosition));
  if (auto* child = qobject_cast<CChildFrame*>(frame)) child->SetNormalGeometry(frame->geometry());
  if (!normal) frame->setWindowState(state);
  return true;
}

RECT FrameClientArea(const QWidget* frame) {
  if (frame && !frame->isWindow() && frame->parentWidget()) return ToRect(frame->parentWidget()->rect());
  const QScreen* screen = frame && frame->screen() ? frame->screen() : QGuiApplication::primaryScreen();
  return screen ? ToRect(screen->availableGeometry()) : RECT{0, 0, 800, 600};
}

bool RestoreFramePlacement(QWidget* frame, const QString& windowClass, const QSize& atLeast) {
  if (!frame) return false;
  const QSize grown = atLeast.isValid() ? atLeast : QSize(0, 0);
  WINDOWPLACEMENT placement;
  if (!windowbase::WindowState().LoadFramePlacement(windowClass, FrameClientArea(frame), grown.width(), grown.height(),
                                                placement))
    return false;
  // A window that opens while its area shows its windows maximised opens maximised too, as the
  // area shows the window in front; the placement stored is its normal one.
  if (ShowsMaximisedWindows(frame)) placement.showCmd = windowlayout::kShowMaximized;
  return SetFramePlacement(frame, placement);
}

bool GrowFrameToContent(QWidget* frame, const QSize& content) {
  if (!frame || !content.isValid() || frame->isMaximized() || frame->isMinimized()) return false;
  WINDOWPLACEMENT placement = GetFramePlacement(frame);
  const RECT before = placement.rcNormalPosition;
  windowlayout::GrowFramePlacement(placement, content.width(), content.height());
  windowlayout::FitFramePlacement(placement, FrameClientArea(frame));
  if (placement.rcNormalPosition == before) return false;
  return SetFramePlacement(frame, placement);
}

bool SaveFramePlacement(const QWidget* frame, const QString& windowClass) {
  return frame && windowbase::WindowState().SaveFramePlacement(windowClass, GetFramePlacement(frame));
}

}  // namespace windowbase
