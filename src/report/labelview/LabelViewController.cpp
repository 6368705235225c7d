/*
 * Turns mouse, keyboard and zoom input on a label page into changes of the selected object's
 * geometry. Objects keep their rectangles in inches, while the tracker works in window pixels, so
 * each change passes through the page handler's zoom mapping and the scroll offset. A mouse drag
 * runs from BeginTrack through TrackTo to EndTrack, with m_hitCode telling whether one is under
 * way and m_trackOld holding the rectangle it began with. Keys bypass the tracker and reckon in
 * inches against the handler's limits. The selection is a plain pointer to one of the handler's
 * objects, so it has to be dropped or looked up again when those objects are replaced.
 */
#include "report/labelview/LabelViewController.h"

#include <QRectF>
#include <algorithm>

#include "labeloptions/LabelOption.h"
#include "platform/Canvas.h"
#include "report/labelview/LabelViewBaseReportHandler.h"
#include "report/labelview/LabelViewObject.h"
#include "settings/LabelPageLayout.h"
#include "util/DisplayTexts.h"
#include "util/FileText.h"

namespace {
constexpr double kSmallestTrackedSize = 0.1;
constexpr double kCorrectedTrackedSize = 0.15;

bool IsTextObject(int type) {
  return type == LabelObjectTitle || type == LabelObjectIngredientStatement || type == LabelObjectNotes ||
         type == LabelObjectAllergenStatement || type == LabelObjectNutrientContentClaim ||
         type == LabelObjectAdditionalAllergenStatement;
}

// Besides getting both resize directions, these types keep their aspect ratio in a drag unless
// BeginTrack lifts that.
bool IsSizedBothWays(int type) {
  return type == LabelObjectLabel || type == LabelObjectBitmap1 || type == LabelObjectBitmap2 ||
         type == LabelObjectBarcode;
}

struct ZoomCommand {
  int id;
  int percent;
};
constexpr ZoomCommand kZoomCommands[] = {
    {labelviewcmd::kZoom500, 500}, {labelviewcmd::kZoom200, 200}, {labelviewcmd::kZoom150, 150},
    {labelviewcmd::kZoom100, 100}, {labelviewcmd::kZoom75, 75},   {labelviewcmd::kZoom50, 50},
    {labelviewcmd::kZoom25, 25},
};
}  // namespace

CLabelViewController::CLabelViewController(CLabelViewBaseReportHandler* handler) : m_handler(handler) {
  m_tracker.SetView(this);
}

// The old selection points into the former handler's objects, so it goes with them. Setting the
// hit code to -1 also ends a running drag: TrackTo and EndTrack then change no object.
void CLabelViewController::SetPageHandler(CLabelViewBaseReportHandler* handler) {
  m_handler = handler;
  m_selected = nullptr;
  m_hitCode = -1;
}

// Right and bottom are one past the last pixel, unlike QRect::right() and bottom(). Left 10 and
// width 50 give a right of 60, where QRect::right() is 59, so right minus left is the true width.
TrackerRect CLabelViewController::ToTracker(const QRect& rect) {
  return {rect.left(), rect.top(), rect.left() + rect.width(), rect.top() + rect.height()};
}

// The result is in page pixels at the current zoom; callers pass it through ToWindow before giving
// it to the tracker. Without an object or a handler it is an empty rectangle.
QRect CLabelViewController::ObjectPixelRect(platform::Canvas& dc, const CLabelViewObject* object) const {
  if (!object || !m_handler) return {};
  // The mapping has to be set first, because the conversion to device pixels below depends on it.
  m_handler->ApplyZoomMapping(dc, m_handler->GetZoom());
  QRect logical;
  const_cast<CLabelViewObject*>(object)->CalcRect(dc, logical);
  const QPointF topLeft = dc.LogicalToDevice(QPointF(logical.left(), logical.top()));
  const QPointF bottomRight =
      dc.LogicalToDevice(QPointF(logical.left() + logical.width(), logical.top() + logical.height()));
  // Each corner is rounded by itself and the size is taken from the rounded corners, so objects
  // that share an edge also share it in pixels. An object from 0.4 to 96.8 becomes 0 to 97 and is
  // 97 wide, though its width of 96.4 alone would round to 96.
  const QPoint tl(qRound(topLeft.x()), qRound(topLeft.y()));
  const QPoint br(qRound(bottomRight.x()), qRound(bottomRight.y()));
  return QRect(tl, QSize(br.x() - tl.x(), br.y() - tl.y()));
}

// The bounds are window pixels, so they go stale when the zoom or the scroll position changes and
// have to be set again.
void CLabelViewController::UpdateTrackerBounds() {
  if (!m_handler) return;
  const QRect printable = ToWindow(m_handler->GetPrintableRect());
  m_tracker.SetBounds(printable.left(), printable.top(), printable.left() + printable.width(),
                      printable.top() + printable.height());
}

// Null only clears the selection and leaves the tracker's rectangle as it was. The flag of a
// previously selected object is not touched here; SelectObjectAt clears it before calling. The
// pointer must be set before the status is shown, since ShowSelectionStatus does nothing without a
// selection.
void CLabelViewController::SelectObject(platform::Canvas& dc, CLabelViewObject* object) {
  m_selected = object;
  if (!object) return;
  object->SetSelected(true);
  m_tracker.SetRect(ToTracker(ToWindow(ObjectPixelRect(dc, object))));
  ShowSelectionStatus(object->GetLeft(), object->GetTop(), object->GetWidth(), object->GetHeight());
}

void CLabelViewController::SelectObjectAt(platform::Canvas& dc, const QPoint& point) {
  if (!m_handler) return;
  UpdateTrackerBounds();
  m_tracker.StoreRect();
  // Objects are hit with a margin of one handle size, so that a press on a handle just outside the
  // edge still counts as a press on the object.
  const int grow = m_tracker.GetHandleSize();
  const auto holds = [&](const CLabelViewObject* object) {
    return ToWindow(ObjectPixelRect(dc, object)).adjusted(-grow, -grow, grow, grow).contains(point);
  };
  // The current selection wins over other objects under the point, so an overlapping neighbour
  // cannot take over when one of its handles is pressed.
  if (m_selected && holds(m_selected)) return;
  CLabelViewObject* candidate = nullptr;
  // The first hit in list order is taken, so of two overlapping objects the one with the lower
  // index is selected.
  for (int i = 0; i < m_handler->GetObjectCount() && !candidate; ++i) {
    CLabelViewObject* object = m_handler->GetObject(i);
    if (object && holds(object)) candidate = object;
  }
  if (m_selected) m_selected->SetSelected(false);
  if (candidate) {
    SelectObject(dc, candidate);
    UpdateTrackerHandles();
  } else {
    m_selected = nullptr;
  }
}

// Types in neither group get no resize direction.
void CLabelViewController::UpdateTrackerHandles() {
  if (!m_selected) return;
  const int type = m_selected->GetObjectType();
  if (IsTextObject(type))
    m_tracker.SetResizeDirections(true, false);
  else if (IsSizedBothWays(type))
    m_tracker.SetResizeDirections(true, true);
  else
    m_tracker.SetResizeDirections(false, false);
}

// Selects by type because a rebuild makes new objects and the old pointer may no longer be valid.
// For that reason the old object is not even told that it is deselected. A type of 0 or less means
// that nothing was selected; otherwise the first object of the type is taken.
void CLabelViewController::ReselectByType(platform::Canvas& dc, int type) {
  m_selected = nullptr;
  if (!m_handler || type <= 0) return;
  if (CLabelViewObject* object = m_handler->FindObject(type)) {
    SelectObject(dc, object);
    UpdateTrackerHandles();
  }
}

// ---- Mouse --------------------------------------------------------------------------------------

bool CLabelViewController::BeginTrack(platform::Canvas& dc, const QPoint& point, bool ctrlDown) {
  SelectObjectAt(dc, point);
  // Taken after the selection, which may have put the tracker on another object. EndTrack compares
  // with this rectangle to see whether anything changed.
  m_trackOld = m_tracker.GetRect();
  if (!m_selected) return false;
  m_hitCode = m_tracker.HitTestHandles(point.x(), point.y());
  if (m_hitCode < 0) return false;
  const int type = m_selected->GetObjectType();
  bool keepRatio = IsSizedBothWays(type);
  if (ctrlDown) keepRatio = false;
  // The side handles change the label's width alone, which a fixed ratio would not allow.
  if (type == LabelObjectLabel && (m_hitCode == CTARQTracker::kHandleRight || m_hitCode == CTARQTracker::kHandleLeft))
    keepRatio = false;
  if (keepRatio) {
    // The ratio comes from the stored inches, not from the rounded pixels: 2 by 4 gives 0.5. A
    // missing object or a zero size gives 0.0 instead of a division by zero.
    const CLabelViewObject* first = m_handler->FindObject(type);
    const double width = first ? first->GetWidth() : 0.0, height = first ? first->GetHeight() : 0.0;
    m_tracker.SetAspectRatio(width > 0.0 && height > 0.0 ? width / height : 0.0);
  }
  m_tracker.SetKeepRatio(keepRatio);
  m_tracker.SetRect(m_trackOld);
  m_tracker.StoreRect();
  m_trackStart = point;
  return true;
}

void CLabelViewController::TrackTo(const QPoint& point) {
  if (m_hitCode < 0) return;
  // The distance is always measured from the press point, not from the last move. A press at x 100
  // followed by moves to 110 and 125 passes 10 and then 25.
  m_tracker.SetRect(m_tracker.Drag(m_hitCode, point.x() - m_trackStart.x(), point.y() - m_trackStart.y()));
}

LabelTrackResult CLabelViewController::EndTrack() {
  LabelTrackResult result;
  const TrackerRect now = m_tracker.GetRect();
  // A click without movement leaves the rectangle equal to the old one and changes nothing.
  if (m_selected && m_hitCode >= 0 && !(now == m_trackOld)) {
    const double width = ApplyTrackedRect(m_trackOld, now, &result.captureReleased);
    result.changed = true;
    if (m_selected->GetObjectType() == LabelObjectLabel) {
      CLabelOption* option = m_handler ? m_handler->GetLabelOption() : nullptr;
      // Only resizing the label by hand stops the program from calculating its size; moving it
      // does not.
      if (option && (now.Width() != m_trackOld.Width() || now.Height() != m_trackOld.Height()))
        option->SetProgramCalculatesLabelSize(false);
      if (option && now.Width() != m_trackOld.Width() &&
          (m_hitCode == CTARQTracker::kHandleRight || m_hitCode == CTARQTracker::kHandleLeft))
        option->SetSpacingWidth(width);
    }
    result.modified = true;
  }
  // Reset last, because the checks above still need to know which handle was dragged.
  m_hitCode = -1;
  return result;
}

double CLabelViewController::ApplyTrackedRect(const TrackerRect& oldRect, const TrackerRect& newRect,
                                              bool* captureReleased) {
  if (!m_selected || !m_handler) return 0.0;
  const QRect pixels = QRect(newRect.left, newRect.top, newRect.Width(), newRect.Height()).translated(m_scroll);
  const QRectF inches = m_handler->PixelRectToInches(pixels);
  double width = inches.width(), height = inches.height();
  bool released = false;
  if (width < kSmallestTrackedSize) width = kCorrectedTrackedSize, released = true;
  if (height < kSmallestTrackedSize) height = kCorrectedTrackedSize, released = true;
  // A side whose pixel length did not change keeps its stored inches, so a mere move does not wear
  // the size down by rounding. At 96 pixels per inch, 1.23 inches shows as 118 pixels, which would
  // come back as about 1.229. This also overrides the correction for small sizes above.
  if (newRect.Width() == oldRect.Width()) width = m_selected->GetWidth();
  if (newRect.Height() == oldRect.Height()) height = m_selected->GetHeight();
  m_selected->SetRect(inches.left(), inches.top(), width, height);
  if (captureReleased) *captureReleased = released;
  return width;
}

// Shows the rectangle of a drag in inches without changing the object.
void CLabelViewController::ShowTrackedRect(const TrackerRect& rect) {
  if (!m_handler) return;
  const QRectF inches =
      m_handler->PixelRectToInches(QRect(rect.left, rect.top, rect.Width(), rect.Height()).translated(m_scroll));
  ShowSelectionStatus(inches.left(), inches.top(), inches.width(), inches.height());
}

// ---- Keys ---------------------------------------------------------------------------------------

LabelGeometry CLabelViewController::KeyGeometry(const LabelGeometry& from, const LabelObjectLimits& limits,
                                                LabelArrowKey key, double step, bool shiftDown, bool ctrlDown) {
  LabelGeometry g = from;
  // Neither or both of Shift and Ctrl move the object, Shift alone grows it and Ctrl alone shrinks
  // it.
  if (shiftDown == ctrlDown) {  // move
    switch (key) {
      case LabelArrowKey::Left:
        g.left = std::max(g.left - step, limits.minLeft);
        break;
      case LabelArrowKey::Up:
        g.top = std::max(g.top - step, limits.minTop);
        break;
      case LabelArrowKey::Right:
        g.left = std::min(g.left + step, limits.maxLeft);
        break;
      case LabelArrowKey::Down:
        g.top = std::min(g.top + step, limits.maxTop);
        break;
    }
  } else if (shiftDown) {  // grow
    switch (key) {
      case LabelArrowKey::Left:
        if (g.left - step < limits.minLeft) {
          g.left = limits.minLeft;
        } else {
          // The left edge moves out and the width grows by the same step, so the right edge stays
          // put: left 1 and width 2 with a step of 0.25 become 0.75 and 2.25.
          g.left -= step;
          g.width += step;
        }
        break;
      case LabelArrowKey::Up:
        if (g.top - step < limits.minTop) {
          g.top = limits.minTop;
        } else {
          g.top -= step;
          g.height += step;
        }
        break;
      case LabelArrowKey::Right:
        g.width = std::min(g.width + step, limits.maxWidth);
        break;
      case LabelArrowKey::Down:
        g.height = std::min(g.height + step, limits.maxHeight);
        break;
    }
  } else {  // shrink
    switch (key) {
      case LabelArrowKey::Left:
        g.width = std::max(g.width - step, limits.minWidth);
        break;
      case LabelArrowKey::Up:
        g.height = std::max(g.height - step, limits.minHeight);
        break;
      case LabelArrowKey::Right:
        // The left edge moves in while the width shrinks, which keeps the right edge in place as
        // long as the width stays above its minimum.
        g.left += step;
        g.width = std::max(g.width - step, limits.minWidth);
        break;
      case LabelArrowKey::Down:
        g.top += step;
        g.height = std::max(g.height - step, limits.minHeight);
        break;
    }
  }
  return g;
}

bool CLabelViewController::MoveSelectionByKey(LabelArrowKey key, int repeatCount, bool shiftDown, bool ctrlDown) {
  if (!m_selected || !m_handler || m_handler->GetZoom() <= 0.0) return false;
  // One press is 1/32 inch at zoom 1 and 1/64 inch at zoom 2, so it covers the same distance on
  // screen at any zoom. A repeat count of 4 at zoom 1 gives 0.125 inch. The check above keeps the
  // zoom from being a zero divisor.
  const double step = repeatCount / (m_handler->GetZoom() * 32.0);
  LabelGeometry from;
  m_selected->GetRect(from.left, from.top, from.width, from.height);
  const LabelObjectLimits limits = m_handler->GetPositionLimits(from.width, from.height, from.left, from.top,
                                                                m_selected->GetMinWidth(), m_selected->GetMinHeight());
  const LabelGeometry to = KeyGeometry(from, limits, key, step, shiftDown, ctrlDown);
  if (to == from) return false;
  m_selected->SetRect(to.left, to.top, to.width, to.height);
  // A press against the page's edge computes a left or top just below 0, which the object
  // stores as 0: only a real change counts as one.
  LabelGeometry stored;
  m_selected->GetRect(stored.left, stored.top, stored.width, stored.height);
  return !(stored == from);
}

// ---- Zoom ---------------------------------------------------------------------------------------

int CLabelViewController::ZoomPercentForCommand(int id) {
  // An unknown id gives 0, which IsZoomCommandChecked and SetZoomPercent both treat as no zoom.
  for (const ZoomCommand& command : kZoomCommands)
    if (command.id == id) return command.percent;
  return 0;
}

bool CLabelViewController::IsZoomCommandChecked(int id) const {
  const int percent = ZoomPercentForCommand(id);
  // The cast truncates. That works for the table's percentages because their zooms, such as 0.75
  // or 1.5, are exact in binary; a new entry of 29 would give 28 here and never be checked.
  return m_handler && percent > 0 && static_cast<int>(m_handler->GetZoom() * 100.0) == percent;
}

void CLabelViewController::SetZoomPercent(platform::Canvas& dc, int percent) {
  if (!m_handler || percent <= 0) return;
  const double zoom = percent / 100.0;
  // The handler must hold the new zoom before the tracker is placed, since ObjectPixelRect applies
  // the mapping again from the handler's zoom.
  m_handler->SetZoom(zoom);
  m_handler->ApplyZoomMapping(dc, zoom);
  UpdateTrackerBounds();
  if (m_selected) m_tracker.SetRect(ToTracker(ToWindow(ObjectPixelRect(dc, m_selected))));
}

// Keeps the same relative position when the range changes: 50 of 200 becomes 100 of 400. The
// division is done in double, as integers would make 50 / 200 zero. An empty range gives 0.
int CLabelViewController::KeepScrollFraction(int position, int oldRange, int newRange) {
  if (oldRange <= 0 || newRange <= 0) return 0;
  return static_cast<int>(static_cast<double>(position) / oldRange * newRange);
}

// ---- Status panes and commands ------------------------------------------------------------------

void CLabelViewController::ShowSelectionStatus(double left, double top, double width, double height) {
  if (!m_selected) return;
  m_selectionStatus = {QStringLiteral("Horz Pos:  %1").arg(FormatNumberText(left, 4, false)),
                       QStringLiteral("Vert Pos:  %1").arg(FormatNumberText(top, 4, false)),
                       QStringLiteral("Width:  %1").arg(FormatNumberText(width, 4, false)),
                       QStringLiteral("Height:  %1").arg(FormatNumberText(height, 4, false))};
}

QString CLabelViewController::GetStatusText(int pane) const {
  // The zoom pane is answered before the selection is checked, so it has a text even when nothing
  // is selected.
  if (pane == labelviewcmd::kPaneZoom) {
    const double zoom = m_handler ? m_handler->GetZoom() : 1.0;
    return QStringLiteral("Zoom:  %1").arg(FormatNumberText(zoom * 100.0, 0, false) + QStringLiteral("%"));
  }
  if (!m_selected) return QString();
  switch (pane) {
    case labelviewcmd::kPaneLeft:
      return QStringLiteral("Horz Pos:  %1").arg(FormatNumberText(m_selected->GetLeft(), -1, false));
    case labelviewcmd::kPaneTop:
      return QStringLiteral("Vert Pos:  %1").arg(FormatNumberText(m_selected->GetTop(), 4, false));
    case labelviewcmd::kPaneWidth:
      return QStringLiteral("Width:  %1").arg(FormatNumberText(m_selected->GetWidth(), 4, false));
    case labelviewcmd::kPaneHeight:
      return QStringLiteral("Height:  %1").arg(FormatNumberText(m_selected->GetHeight(), 4, false));
    default:
      return QString();
  }
}

bool CLabelViewController::IsCommandEnabled(int id) const {
  // Type 0 stands for no selection and matches none of the types tested below, so those commands
  // are then disabled.
  const int type = m_selected ? m_selected->GetObjectType() : 0;
  switch (id) {
    case labelviewcmd::kCopy:
    case labelviewcmd::kExportImageToFile:
    case labelviewcmd::kExportImageToClipboard:
    case labelviewcmd::kExportTextToFile:
    case labelviewcmd::kExportTextToClipboard:
      return m_selected != nullptr;
    case labelviewcmd::kDefaultLayout:
      return type == LabelObjectLabel;
    case labelviewcmd::kResetBitmapSize:
      return type == LabelObjectBitmap1 || type == LabelObjectBitmap2;
    case labelviewcmd::kBarcode:
      return false;  // nothing handles it
    default:
      return true;
  }
}

QString CLabelViewController::SuggestedExportName(const QString& caption) const {
  if (!m_selected) return QString();
  // Takes what follows the first colon of the caption, or the whole caption without one, and adds
  // the type name: "View:Bread" gives "Bread", a space and the type's name.
  const qsizetype colon = caption.indexOf(QLatin1Char(':'));
  QString name = colon < 0 ? caption : caption.mid(colon + 1);
  name += QLatin1Char(' ') + LabelObjectTypeName(m_selected->GetObjectType());
  // Done last, so that characters from both the caption and the type name are covered.
  MakeValidFileName(name, QLatin1Char('_'));
  return name;
}

QString CLabelViewController::GetSelectedObjectText() const { return m_selected ? m_selected->GetText() : QString(); }
