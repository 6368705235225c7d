#pragma once
// What the label window does, without the window: the selection and its hit tests, the tracker
// drag with its kept ratio, arrow-key moves and sizes within the page's limits, the zoom, the
// texts of the five status panes and the states of the window's commands. The window feeds it
// the mouse, the keys and its scroll position and draws what it holds.
#include <QPoint>
#include <QRect>
#include <QString>
#include <array>

#include "report/labelview/LabelObjectLimits.h"
#include "report/labelview/LabelTracker.h"
#include "windowbase/CommandIds.h"

class CLabelViewBaseReportHandler;
class CLabelViewObject;

namespace platform {
class Canvas;
}

// The command ids of the label window and its context menu.
namespace labelviewcmd {
constexpr int kZoom500 = 32912;
constexpr int kZoom200 = 32913;
constexpr int kZoom150 = 32914;
constexpr int kZoom100 = 32915;
constexpr int kZoom75 = 32916;
constexpr int kZoom50 = 32917;
constexpr int kZoom25 = 32918;
constexpr int kPrint = windowbase::kCommandFilePrint;
constexpr int kPrintDirect = windowbase::kCommandFilePrintDirect;
constexpr int kPrintPreview = windowbase::kCommandFilePrintPreview;
constexpr int kPrintToPdf = windowbase::kCommandFilePrintToPdf;
constexpr int kCopy = 57634;
constexpr int kCopyImage = 32923;
constexpr int kExportImageToFile = 33023;
constexpr int kExportImageToClipboard = 33024;
constexpr int kExportTextToFile = 32921;
constexpr int kExportTextToClipboard = 32922;
constexpr int kSettings = 33243;
constexpr int kDefaultLayout = 32995;
constexpr int kPrintAsVector = 33036;
constexpr int kResetBitmapSize = 33032;
constexpr int kExportItem = 33000;
constexpr int kHelp = windowbase::kCommandHelp;
constexpr int kBarcode = 45043;
constexpr int kIngredientStatement = 33250;
constexpr int kAllergenStatement = 33251;
constexpr int kNutrientClaims = 33252;
// Print with the message's print flags.
constexpr int kPrintWithFlags = 1036;
constexpr int kContextMenu = 359;
constexpr int kHelpTopic = 308;
// The status panes: zoom, left, top, width, height.
constexpr int kPaneZoom = 102;
constexpr int kPaneLeft = 103;
constexpr int kPaneTop = 104;
constexpr int kPaneWidth = 105;
constexpr int kPaneHeight = 106;
}  // namespace labelviewcmd

// The arrow keys the window passes on.
enum class LabelArrowKey { Left, Up, Right, Down };

// An object's left, top, width and height in inches.
struct LabelGeometry {
  double left = 0.0;
  double top = 0.0;
  double width = 0.0;
  double height = 0.0;
  bool operator==(const LabelGeometry&) const = default;
};

// What a finished tracker drag changed.
struct LabelTrackResult {
  bool changed = false;          // the object's rectangle was set
  bool modified = false;         // the document is to be marked modified
  bool captureReleased = false;  // a too small rectangle was corrected
};

class CLabelViewController {
 public:
  explicit CLabelViewController(CLabelViewBaseReportHandler* handler = nullptr);
  CLabelViewController(const CLabelViewController&) = delete;
  CLabelViewController& operator=(const CLabelViewController&) = delete;

  CLabelViewBaseReportHandler* GetPageHandler() const { return m_handler; }
  void SetPageHandler(CLabelViewBaseReportHandler* handler);
  CLabelTracker& GetTracker() { return m_tracker; }
  const CLabelTracker& GetTracker() const { return m_tracker; }
  CLabelViewObject* GetSelectedObject() const { return m_selected; }
  int GetHitCode() const { return m_hitCode; }

  // Window coordinates are page pixels less the scroll position.
  void SetScrollPosition(const QPoint& position) { m_scroll = position; }
  QPoint GetScrollPosition() const { return m_scroll; }

  // The object's rectangle in page pixels at the canvas's current mapping.
  QRect ObjectPixelRect(platform::Canvas& dc, const CLabelViewObject* object) const;
  // The tracker's bounds: the printable area in window coordinates.
  void UpdateTrackerBounds();
  // Selects the object (null clears the selection): its flag set, the tracker on it and its
  // geometry in the status panes.
  void SelectObject(platform::Canvas& dc, CLabelViewObject* object);
  // The first object, hidden ones too, whose rectangle widened by the handle size holds the
  // window point; a point on the selection's own handle area keeps it.
  void SelectObjectAt(platform::Canvas& dc, const QPoint& point);
  // Text objects size horizontally, the panel, pictures and barcode both ways, others not.
  void UpdateTrackerHandles();
  // Re-selects the object of the type after the handler rebuilt its objects (null: none).
  void ReselectByType(platform::Canvas& dc, int type);

  // ---- Mouse ----
  // Selects at the point and starts a drag on the tracker handle under it; false when nothing
  // is selected or the point is on no handle.
  bool BeginTrack(platform::Canvas& dc, const QPoint& point, bool ctrlDown);
  // The tracker rectangle for the mouse at the window point during the drag.
  void TrackTo(const QPoint& point);
  // Ends the drag: a changed rectangle is stored in the object, and for the facts panel the
  // program no longer sizes the label and a side handle sets the spacing width.
  LabelTrackResult EndTrack();
  // The tracked rectangle (window pixels) as the object's geometry; widths and heights under
  // 0.1 inch become 0.15, a size whose pixels did not change stays. Returns the new width.
  double ApplyTrackedRect(const TrackerRect& oldRect, const TrackerRect& newRect, bool* captureReleased = nullptr);
  // The tracker's rectangle while it is dragged, shown in the status panes.
  void ShowTrackedRect(const TrackerRect& rect);

  // ---- Keys ----
  // One arrow key: without or with both modifiers it moves, with Shift it grows, with Ctrl it
  // shrinks, by repeat / (zoom * 32) inches within the page's limits. True when the object
  // changed; the window then marks the document modified as for a mouse change.
  bool MoveSelectionByKey(LabelArrowKey key, int repeatCount, bool shiftDown, bool ctrlDown);
  // The geometry one arrow key asks for, within the limits (step in inches).
  static LabelGeometry KeyGeometry(const LabelGeometry& from, const LabelObjectLimits& limits, LabelArrowKey key,
                                   double step, bool shiftDown, bool ctrlDown);

  // ---- Zoom ----
  // 500, 200, 150, 100, 75, 50, 25 for the zoom commands, 0 for another id.
  static int ZoomPercentForCommand(int id);
  bool IsZoomCommandChecked(int id) const;
  // The handler's zoom and mapping, the tracker's bounds and rectangle at the new scale.
  void SetZoomPercent(platform::Canvas& dc, int percent);
  // A scroll position at the same fraction of the new range as of the old (0 without range).
  static int KeepScrollFraction(int position, int oldRange, int newRange);

  // ---- Status panes and commands ----
  // The idle text of the pane: the zoom, and the selection's left, top, width and height
  // (empty without a selection).
  QString GetStatusText(int pane) const;
  // The last texts the selection or a drag wrote into panes 103 to 106.
  const std::array<QString, 4>& GetSelectionStatus() const { return m_selectionStatus; }
  void ShowSelectionStatus(double left, double top, double width, double height);
  bool IsCommandEnabled(int id) const;
  // The export name: the caption after its first ":", a blank and the selected object's type
  // name, made a valid file name; empty without a selection.
  QString SuggestedExportName(const QString& caption) const;
  // The selected object's text; empty without a selection.
  QString GetSelectedObjectText() const;

 private:
  QRect ToWindow(const QRect& page) const { return page.translated(-m_scroll); }
  static TrackerRect ToTracker(const QRect& rect);

  CLabelViewBaseReportHandler* m_handler = nullptr;
  CLabelTracker m_tracker;
  CLabelViewObject* m_selected = nullptr;
  int m_hitCode = -1;
  QPoint m_scroll;
  QPoint m_trackStart;
  TrackerRect m_trackOld;
  std::array<QString, 4> m_selectionStatus;
};
