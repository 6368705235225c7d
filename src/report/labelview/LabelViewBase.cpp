/*
 * Runs the label window that the recipe and label views share. Mouse and key input goes to the
 * controller, which works on the selected object and its tracker; the window then marks the
 * document, lays the page out again and refreshes panes and viewport. Derived classes supply the
 * page handler, the label data and the page mode through virtual calls. OnInitialUpdate has to run
 * first, because selection, zoom, dragging and painting of the page wait for m_initialized.
 * Printing is handed to m_printing, which calls back into this window for the page itself.
 */
#include "report/labelview/LabelViewBase.h"

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPainterPath>
#include <QStatusBar>
#include <algorithm>

#include "app/BaseFoodDocument.h"
#include "app/ItemDocumentFrame.h"
#include "food/BaseFoodInterface.h"
#include "label/LabelProxy.h"
#include "labeloptions/LabelOption.h"
#include "platform/FileChoice.h"
#include "platform/Prompt.h"
#include "platform/RecordingCanvas.h"
#include "platform/WritePath.h"
#include "report/framework/ExportItemDataFile.h"
#include "report/framework/IDocumentReportView.h"
#include "report/labelview/DeviceCanvas.h"
#include "report/labelview/GenericLabelBitmap.h"
#include "report/labelview/LabelContextMenu.h"
#include "report/labelview/LabelNutritionFacts.h"
#include "report/labelview/LabelPageArea.h"
#include "report/labelview/LabelViewBaseReportHandler.h"
#include "report/labelview/LabelViewObject.h"
#include "report/labelview/StatusPane.h"
#include "settings/LabelPageLayout.h"
#include "util/FileText.h"
#include "windowbase/CommandIds.h"
#include "windowbase/Help.h"

using reportframework::ReportPrintInfo;

namespace {
constexpr const char* kCaptionFormat = "Label: %1";
constexpr const char* kClipboardFailedText = "Failed to copy to clipboard";
// The texts that size the status panes.
constexpr const char* kPaneSizeTexts[] = {"Zoom:  100%", "Horz Pos:  10.2500\"", "Vert Pos:  10.2500\"",
                                          "Width:  10.2500\"", "Height:  10.2500\""};
// The export file types: text and all files, or bitmap, GIF, TIFF, PNG and all files.
constexpr int kTextExportFilter = FileTypeText | FileTypeAll;
constexpr int kImageExportFilter = FileTypeBitmap | FileTypeGif | FileTypeTiff | FileTypePng | FileTypeAll;

// QRect's own right and bottom are one less than position plus size, so the edges are computed
// here: left 10 and width 100 give right 110, not 109.
TrackerRect ToTracker(const QRect& rect) {
  return {rect.left(), rect.top(), rect.left() + rect.width(), rect.top() + rect.height()};
}

// The pointer shape over a tracker handle (8 the middle), the default elsewhere.
Qt::CursorShape HandleCursor(int handle) {
  // Opposite handles are two apart and share a shape: corners 0 and 2 lie on one diagonal, 1 and 3
  // on the other, and 4 to 7 are the sides.
  switch (handle) {
    case 0:
    case 2:
      return Qt::SizeFDiagCursor;
    case 1:
    case 3:
      return Qt::SizeBDiagCursor;
    case 4:
    case 6:
      return Qt::SizeVerCursor;
    case 5:
    case 7:
      return Qt::SizeHorCursor;
    case CTARQTracker::kHandleMiddle:
      return Qt::SizeAllCursor;
    default:
      return Qt::ArrowCursor;
  }
}

void AddMenuEntries(QMenu& menu, const std::vector<LabelMenuEntry>& entries, CLabelViewBase& view) {
  for (const LabelMenuEntry& entry : entries) {
    if (entry.IsSeparator()) {
      menu.addSeparator();
    } else if (entry.IsSubmenu()) {
      AddMenuEntries(*menu.addMenu(entry.text), entry.children, view);
    } else {
      QAction* action = menu.addAction(entry.text);
      // The state is read once, while the menu is being built, so a menu must be built anew each
      // time it is shown.
      const platform::CommandState state = view.QueryCommand(entry.id);
      action->setData(entry.id);
      action->setEnabled(state.enabled);
      // Only an entry that is checked now is made checkable; the others carry no check state.
      action->setCheckable(state.checked);
      action->setChecked(state.checked);
      // The lambda runs long after this loop, so it captures a copy of the number and not the
      // entry. With the view as context object, the connection ends when the view is destroyed.
      const int id = entry.id;
      QObject::connect(action, &QAction::triggered, &view, [&view, id] { view.RunCommand(id); });
    }
  }
}
}  // namespace

CLabelViewBase::CLabelViewBase(int viewKind, QWidget* parent)
    : QMainWindow(parent),
      CTARQView(QString::fromLatin1(kCaptionFormat), viewKind),
      m_printing(*this, *this, *this, m_pdfPrinter, [this]() -> CReportPrintRange* {
        // Asked at each call and not stored, because the handler belongs to the derived class,
        // which is not yet built while this constructor runs. Before the first update there is no
        // range to give.
        CLabelViewBaseReportHandler* handler = GetPageHandler();
        return handler && m_initialized ? &handler->GetPrintRange() : nullptr;
      }) {
  // A QMainWindow is a window of its own by default; this flag lets it sit inside its parent like
  // any other child.
  setWindowFlags(Qt::Widget);
  m_area = new CLabelPageArea(*this, this);
  setCentralWidget(m_area);
  QStatusBar* bar = statusBar();
  for (std::size_t i = 0; i < m_panes.size(); ++i) {
    auto* pane = new labelview::StatusPane(QString::fromLatin1(kPaneSizeTexts[i]), this);
    // The zoom is short and read at a glance: the positions and sizes give way before it.
    if (i == 0) pane->KeepWhole();
    m_panes[i] = pane;
    bar->addPermanentWidget(pane);
  }
  // The tracker reports the rectangle of a running drag to the controller, from which
  // RefreshStatusPanes takes its texts.
  m_controller.GetTracker().SetView(&m_controller);
  RegisterCommands();
  RefreshStatusPanes();
}

// The main window's menu outlives this view, so the entries that OnInitialUpdate enabled are
// switched off again.
CLabelViewBase::~CLabelViewBase() { EnableLabelMenu(false); }

QSize CLabelViewBase::sizeHint() const {
  // A narrow page must not squeeze the panes: a hint of 500 with a status bar that wants 620
  // becomes 620.
  QSize hint = QMainWindow::sizeHint();
  if (const QStatusBar* bar = statusBar(); bar && !bar->isHidden())
    hint.setWidth(std::max(hint.width(), bar->sizeHint().width()));
  return hint;
}

// ---- Commands -------------------------------------------------------------------------------------

void CLabelViewBase::RegisterCommands() {
  using namespace labelviewcmd;
  platform::CommandTarget& commands = Commands();
  // The controller is asked whenever a menu queries the state, not at registration, so the answer
  // follows the present selection.
  const auto whenAllowed = [this](int id, platform::CommandState& state) {
    state.enabled = m_controller.IsCommandEnabled(id);
  };
  const auto never = [](int, platform::CommandState& state) { state.enabled = false; };
  // One loop serves the zoom commands: the controller translates the number into a percentage and
  // tells which one is checked. The captured number belongs to its own command.
  for (const int id : {kZoom500, kZoom200, kZoom150, kZoom100, kZoom75, kZoom50, kZoom25})
    commands.On(
        id, [this, id] { SetZoomPercent(CLabelViewController::ZoomPercentForCommand(id)); },
        [this](int zoomId, platform::CommandState& state) {
          state.enabled = true;
          state.checked = m_controller.IsZoomCommandChecked(zoomId);
        });
  for (const int id : {kPrint, kPrintWithFlags}) commands.On(id, [this] { Print(); });
  commands.On(kPrintDirect, [this] { Print(true); });
  commands.On(kPrintToPdf, [this] { m_printing.PrintThroughDialogToPdf(); });
  commands.On(kPrintPreview, [this] { PreparePrinting(); });
  // The three commands share one action, so a plain copy also puts the object's image on the
  // clipboard, not its text.
  for (const int id : {kCopy, kCopyImage, kExportImageToClipboard})
    commands.On(
        id, [this] { ExportImageToClipboard(); }, whenAllowed);
  commands.On(
      kExportImageToFile, [this] { ExportImageToFile(); }, whenAllowed);
  commands.On(
      kExportTextToFile, [this] { ExportTextToFile(); }, whenAllowed);
  commands.On(
      kExportTextToClipboard, [this] { ExportTextToClipboard(); }, whenAllowed);
  commands.On(
      kDefaultLayout, [this] { DefaultLayout(); }, whenAllowed);
  commands.On(kPrintAsVector, [this] { PrintAsVector(); });
  commands.On(
      kResetBitmapSize, [this] { ResetBitmapSize(); }, whenAllowed);
  commands.On(kExportItem, [this] { ExportItem(); });
  commands.On(kHelp, [] { windowbase::OpenHelpTopic(kHelpTopic); });
  // Object settings, the statement editors and the barcode have no dialog here: greyed rather
  // than offered and doing nothing.
  for (const int id : {kSettings, kIngredientStatement, kAllergenStatement, kNutrientClaims, kBarcode})
    commands.OnUpdate(id, never);
}

void CLabelViewBase::RunCommand(int id) { windowbase::RunViewCommand(Commands(), id); }

platform::CommandState CLabelViewBase::QueryCommand(int id) { return windowbase::QueryViewCommand(Commands(), id); }

std::unique_ptr<QMenu> CLabelViewBase::BuildContextMenu() {
  auto menu = std::make_unique<QMenu>(this);
  AddMenuEntries(*menu, LabelContextMenuEntries(), *this);
  return menu;
}

void CLabelViewBase::ExecContextMenu(QMenu& menu, const QPoint& globalPos) { menu.exec(globalPos); }

// Returns an empty string when nothing is selected, the choice is cancelled or the user declines
// to replace a file. Callers treat empty as a cancelled export and write nothing.
QString CLabelViewBase::GetExportFileName(int fileTypeFlags) {
  if (!GetSelectedObject()) return QString();
  const QString name = m_controller.SuggestedExportName(GetCaption());
  const QString extension = GetDefaultFileExtension(fileTypeFlags);
  // Only the exact text flag selects the text filter; any other value offers the image types.
  const int filter = fileTypeFlags == FileTypeText ? kTextExportFilter : kImageExportFilter;
  QString path =
      platform::FileChoices()
          .Choose(platform::FileChoiceRequest::Save(QString(), name, GetFileDialogFilter(filter, 1), extension))
          .path;
  if (path.isEmpty()) return QString();
  // The extension is added before the test for an existing file, so the question concerns the name
  // that will be written: "label" with extension "bmp" is looked up as "label.bmp".
  if (QFileInfo(path).suffix().isEmpty() && !extension.isEmpty()) path += QLatin1Char('.') + extension;
  if (QFileInfo::exists(path) &&
      platform::AskYesNo(
          QStringLiteral("%1 already exists.\nDo you want to replace it?").arg(QFileInfo(path).fileName()),
          platform::PromptAnswer::No, QString(), platform::PromptIcon::Warning) != platform::PromptAnswer::Yes)
    return QString();
  return path;
}

void CLabelViewBase::ExportImageToFile() {
  const QString path = GetExportFileName(FileTypeBitmap);
  CLabelViewBaseReportHandler* handler = GetPageHandler();
  if (path.isEmpty() || !GetSelectedObject() || !handler) return;
  handler->ExportObjectImage(GetSelectedObject(), path);
}

void CLabelViewBase::ExportImageToClipboard() {
  CLabelViewBaseReportHandler* handler = GetPageHandler();
  if (!GetSelectedObject() || !handler) return;
  QClipboard* clipboard = QGuiApplication::clipboard();
  if (!clipboard) {
    platform::ShowMessage(QString::fromLatin1(kClipboardFailedText), platform::PromptIcon::Error);
    return;
  }
  // Cleared before the copy, so that old contents cannot be pasted in place of an image that
  // failed to copy.
  clipboard->clear();
  if (!handler->CopyObjectImage(GetSelectedObject()))
    platform::ShowMessage(QString::fromLatin1(kClipboardFailedText), platform::PromptIcon::Error);
}

// Only a label proxy has a food behind it; for any other label, or none, the result is null.
CBaseFoodInterface* CLabelViewBase::GetExportAnalysisItem() {
  const auto* proxy = dynamic_cast<CLabelProxy*>(GetLabelData());
  return proxy ? proxy->GetFood() : nullptr;
}

void CLabelViewBase::ExportTextToFile() {
  const QString path = GetExportFileName(FileTypeText);
  const QString text = GetSelectedObjectText();
  if (path.isEmpty() || text.isEmpty()) return;
  QFile file;
  QString lines = text, why;
  // Existing CR LF pairs are first reduced to LF and then all LF are widened. In one step a CR LF
  // would become CR CR LF, while this way mixed text ends with uniform line ends.
  lines.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
  // Never through another user's link in a folder others may write (platform/WritePath.h).
  if (!platform::OpenForWriting(file, path, QIODevice::WriteOnly | QIODevice::Truncate, why))
    platform::ShowMessage(QStringLiteral("Could not write data to %1: %2").arg(path, why),
                          platform::PromptIcon::Warning);
  else if (file.write(lines.toUtf8()) < 0)
    platform::ShowMessage(QStringLiteral("Could not write data to %1.").arg(path), platform::PromptIcon::Warning);
}

void CLabelViewBase::ExportTextToClipboard() {
  const QString text = GetSelectedObjectText();
  // An empty text leaves the clipboard as it was.
  if (text.isEmpty()) return;
  if (QClipboard* clipboard = QGuiApplication::clipboard()) clipboard->setText(text);
}

void CLabelViewBase::DefaultLayout() {
  CLabelViewBaseReportHandler* handler = GetPageHandler();
  CLabelOption* option = handler ? handler->GetLabelOption() : nullptr;
  if (!option) return;
  // The option has to be on before OnUpdate, because the panel then takes its size from the
  // generated picture and no longer from the stored one.
  option->SetProgramCalculatesLabelSize(true);
  MarkModified();
  OnUpdate();
}

void CLabelViewBase::PrintAsVector() {
  CLabelViewBaseReportHandler* handler = GetPageHandler();
  if (!handler) return;
  // Direct drawing is on for this one print. The page is updated after each change of the flag, so
  // that the print uses the new mode and the screen afterwards returns to the old one.
  if (CLabelNutritionFacts* panel = handler->GetFactsPanelObject()) panel->SetDrawAsVector(1);
  OnUpdate();
  Print();
  // The panel is looked up again because the update before printing rebuilt the objects, so the
  // earlier pointer may no longer hold.
  if (CLabelNutritionFacts* panel = handler->GetFactsPanelObject()) panel->SetDrawAsVector(0);
  OnUpdate();
}

void CLabelViewBase::ResetBitmapSize() {
  auto* picture = dynamic_cast<CGenericLabelBitmap*>(GetSelectedObject());
  if (!picture) return;
  const std::unique_ptr<platform::Canvas> dc = ClientCanvas();
  // The negative start values count as "no size" in the test below if the call leaves them
  // unchanged.
  double width = -1.0, height = -1.0;
  picture->GetImageSizeInches(*dc, width, height);
  // A picture object without a loaded picture keeps its size.
  if (width <= 0.0 || height <= 0.0) return;
  picture->SetWidth(width);
  picture->SetHeight(height);
  picture->LoadImage(*dc);
  // The layout changed as a drag would change it: the document asks to be saved.
  MarkModified();
  // OnUpdate is not called here, so the tracker, the panes and the viewport are brought up to date
  // one by one.
  PlaceTrackerOnSelection(*dc);
  RefreshStatusPanes();
  m_area->viewport()->update();
}

void CLabelViewBase::ExportItem() {
  auto* document = dynamic_cast<CBaseFoodDocument*>(GetViewDocument());
  CLabelViewBaseReportHandler* handler = GetPageHandler();
  if (!document || !handler) return;
  reportframework::ExportItemDataFile(*document, handler->GetDocumentItem());
}

// Works on the first top-level main window whose menu bar has the label menu, then stops. Without
// such a window nothing happens, so it may be called during start and shutdown of a view.
void CLabelViewBase::EnableLabelMenu(bool enable) {
  for (QWidget* top : QApplication::topLevelWidgets()) {
    auto* window = qobject_cast<QMainWindow*>(top);
    // menuWidget returns what is there, whereas menuBar would create an empty bar in each main
    // window that has none.
    auto* bar = window ? qobject_cast<QMenuBar*>(window->menuWidget()) : nullptr;
    if (!bar) continue;
    for (QAction* item : bar->actions()) {
      // The comparison includes the ampersand of the shortcut key, so a menu renamed in any way is
      // no longer found.
      if (item->text() != QStringLiteral("&Label") || !item->menu()) continue;
      const QList<QAction*> actions = item->menu()->actions();
      // Positions count from 0 and include separators, so these are the menu's second and third
      // entries; inserting an entry above them shifts the target.
      for (int position : {1, 2})
        if (position < actions.size()) actions[position]->setEnabled(enable);
      return;
    }
  }
}

// ---- Page and selection ---------------------------------------------------------------------------

std::unique_ptr<platform::Canvas> CLabelViewBase::ClientCanvas() const {
  // A canvas for measuring and laying out at the viewport's resolution. What is seen on screen is
  // drawn in PaintPage through a canvas on the painter instead.
  return std::make_unique<platform::RecordingCanvas>(m_area->viewport()->logicalDpiX());
}

// The page is set up on the first call only; a later call just restores placement, caption, menu
// and panes and repaints.
void CLabelViewBase::OnInitialUpdate() {
  if (GetFrameWnd() == nullptr) SetFrameWnd(parentWidget());
  CLabelViewBaseReportHandler* handler = GetPageHandler();
  if (handler && !m_initialized) {
    const std::unique_ptr<platform::Canvas> dc = ClientCanvas();
    handler->Initialize(*dc, this, GetPageMode());
    handler->SetPrintView(this);
    m_controller.SetPageHandler(handler);
    // Set before the zoom is applied: SetZoomAndScroll ends in ScrollChanged, which updates the
    // tracker bounds only when this flag is on.
    m_initialized = true;
    SetZoomAndScroll(handler->GetZoom());
    // Without label data the page stays empty: its objects would show texts of no label.
    if (!GetLabelData() && handler->GetObjectList()) handler->GetObjectList()->DeleteAll();
    // The page opens as every change lays it out again, and as the recipe report's Label
    // Display prints it: without its empty objects. An item without barcode codes has no
    // barcode, whose white box would stand over the notes beneath it on screen and on paper.
    if (GetLabelData()) handler->RebuildObjects(*dc);
    // Looked up after the rebuild, which may have replaced or removed the object.
    CLabelViewObject* panel = handler->FindObject(LabelObjectLabel);
    m_controller.UpdateTrackerBounds();
    if (GetLabelData()) {
      // Generated before the selection below: a panel sized by the program has width and height 0
      // until its first generation, and the tracker would be placed on that.
      handler->UpdateFactsPanel(this);
      handler->UpdateBarcode(this);
    }
    m_controller.SelectObject(*dc, panel);
    m_controller.UpdateTrackerHandles();
  }
  RestoreWindowPlacement();
  UpdateCaption();
  EnableLabelMenu(true);
  RefreshStatusPanes();
  m_area->viewport()->update();
}

void CLabelViewBase::OnPrinterChanged() {
  CLabelViewBaseReportHandler* handler = GetPageHandler();
  if (!handler || !m_initialized) return;
  const std::unique_ptr<platform::Canvas> dc = ClientCanvas();
  handler->Initialize(*dc, this, GetPageMode());
  // The zoom keeps its value; applying it again takes over the page extent after the new
  // initialization and sets the scroll ranges from it.
  SetZoomAndScroll(handler->GetZoom());
  m_controller.UpdateTrackerBounds();
  if (GetSelectedObject()) {
    PlaceTrackerOnSelection(*dc);
    m_controller.UpdateTrackerHandles();
  }
  RefreshStatusPanes();
}

void CLabelViewBase::OnFrameActivated() {
  CTARQView::OnFrameActivated();
  if (IItemDocumentFrame* frame = ItemDocumentFrame())
    frame->SetActiveDocument(dynamic_cast<CBaseFoodDocument*>(GetViewDocument()), 1);
}

void CLabelViewBase::SelectObjectAt(const QPoint& point) {
  if (!m_initialized) return;
  const std::unique_ptr<platform::Canvas> dc = ClientCanvas();
  m_controller.SelectObjectAt(*dc, point);
  RefreshStatusPanes();
  m_area->viewport()->update();
}

// The object's rectangle is in page pixels and the tracker's in viewport pixels, so the scroll
// position is subtracted: an object at 400 with the page scrolled by 150 gets a tracker at 250.
// Without a selection the tracker stays as it is.
void CLabelViewBase::PlaceTrackerOnSelection(platform::Canvas& dc) {
  if (CLabelViewObject* selected = GetSelectedObject())
    m_controller.GetTracker().SetRect(
        ToTracker(m_controller.ObjectPixelRect(dc, selected).translated(-m_controller.GetScrollPosition())));
}

void CLabelViewBase::SetZoomAndScroll(double zoom) {
  CLabelViewBaseReportHandler* handler = GetPageHandler();
  if (!handler) return;
  const std::unique_ptr<platform::Canvas> dc = ClientCanvas();
  // Rounded, because a product such as 0.29 * 100.0 falls just below 29 and would be cut to 28.
  // The page extent below is read after this call, so that it belongs to the new zoom.
  m_controller.SetZoomPercent(*dc, qRound(zoom * 100.0));
  m_area->SetPageSize(handler->GetPageExtent());
  // Called outright, since the scroll bars give no signal when their values do not change, and the
  // tracker must still follow the new zoom.
  ScrollChanged();
}

void CLabelViewBase::SetZoomPercent(int percent) {
  if (percent <= 0 || !m_initialized) return;
  SetZoomAndScroll(percent / 100.0);
  RefreshStatusPanes();
}

void CLabelViewBase::ScrollChanged() {
  // The controller keeps its own copy of the position. It is updated first, because the tracker is
  // placed from that copy.
  m_controller.SetScrollPosition(m_area->ScrollPosition());
  if (m_initialized) {
    m_controller.UpdateTrackerBounds();
    const std::unique_ptr<platform::Canvas> dc = ClientCanvas();
    PlaceTrackerOnSelection(*dc);
  }
  m_area->viewport()->update();
}

bool CLabelViewBase::MoveSelectionByKey(LabelArrowKey key, int repeatCount, bool shiftDown, bool ctrlDown) {
  // False means that the layout did not change, so the document stays unmarked and nothing is
  // repainted.
  if (!m_controller.MoveSelectionByKey(key, repeatCount, shiftDown, ctrlDown)) return false;
  // A key changes the layout as a drag does: without the mark the change could be lost
  // without a save question.
  MarkModified();
  const std::unique_ptr<platform::Canvas> dc = ClientCanvas();
  PlaceTrackerOnSelection(*dc);
  CLabelViewObject* selected = GetSelectedObject();
  m_controller.ShowSelectionStatus(selected->GetLeft(), selected->GetTop(), selected->GetWidth(),
                                   selected->GetHeight());
  RefreshStatusPanes();
  m_area->viewport()->update();
  return true;
}

// Lays the page out again after a change. The selection is remembered by type and not by pointer,
// because the rebuild may replace the objects; with nothing selected the facts panel's type is
// used.
void CLabelViewBase::OnUpdate(int trackerHandle) {
  CLabelViewBaseReportHandler* handler = GetPageHandler();
  if (!handler || !m_initialized || !GetLabelData()) return;
  const int type = GetSelectedObject() ? GetSelectedObject()->GetObjectType() : LabelObjectLabel;
  const std::unique_ptr<platform::Canvas> dc = ClientCanvas();
  handler->RebuildObjects(*dc);
  // Runs after the rebuild, so that the generated content goes into the objects now on the page.
  // The handle tells which side or corner was dragged, where a drag caused the update.
  handler->RefreshGeneratedObjects(*dc, this, trackerHandle);
  m_controller.ReselectByType(*dc, type);
  RefreshStatusPanes();
  m_area->viewport()->update();
}

void CLabelViewBase::MarkModified() {
  if (CTARQDocument* document = GetViewDocument()) document->SetModifiedFlag(true);
}

QString CLabelViewBase::GetPaneText(int pane) const {
  // Pane numbers run on from the zoom pane, so the difference is the index; a number outside the
  // panes gives an empty text.
  const int index = pane - labelviewcmd::kPaneZoom;
  if (index < 0 || index >= static_cast<int>(m_panes.size())) return QString();
  return m_panes[static_cast<std::size_t>(index)]->text();
}

void CLabelViewBase::RefreshStatusPanes() {
  m_panes[0]->setText(m_controller.GetStatusText(labelviewcmd::kPaneZoom));
  // The drag texts contain no zoom, hence the shift by one: pane 1, the horizontal position, takes
  // entry 0.
  for (std::size_t i = 1; i < m_panes.size(); ++i) {
    // While a drag runs the panes follow the tracked rectangle.
    const QString text = m_dragging ? m_controller.GetSelectionStatus()[i - 1]
                                    : m_controller.GetStatusText(labelviewcmd::kPaneZoom + static_cast<int>(i));
    m_panes[i]->setText(text);
  }
}

// ---- The page area's events -----------------------------------------------------------------------

void CLabelViewBase::PaintPage(QPainter& painter) {
  // The background is filled before the checks, so the area is painted even while there is no page
  // to show.
  painter.fillRect(m_area->viewport()->rect(), palette().color(QPalette::Mid));
  CLabelViewBaseReportHandler* handler = GetPageHandler();
  if (!handler || !m_initialized) return;
  labelview::DeviceCanvas dc(painter);
  // The mapping has to be set before the scroll position is converted, since the same number of
  // pixels gives a different logical origin at another zoom.
  handler->ApplyZoomMapping(dc, handler->GetZoom());
  // The canvas draws page pixels less the scroll position.
  const QPointF origin = dc.DeviceToLogical(QPointF(m_controller.GetScrollPosition()));
  dc.SetLogicalOrigin(origin.toPoint());
  CLabelViewObject* selected = GetSelectedObject();
  handler->DrawPage(dc, selected);
  // Drawn after the page, so that the selected object lies over any others that overlap it.
  if (selected && !selected->IsHidden()) {
    QRect rect;
    selected->CalcRect(dc, rect);
    selected->Draw(dc, rect.left(), rect.top(), rect.left() + rect.width(), rect.top() + rect.height(), false);
  }
  if (!selected) return;
  // The tracker: a hatched border around the object and its live handles.
  CLabelTracker& tracker = m_controller.GetTracker();
  // During a drag the tracker holds the dragged rectangle, and placing it here would throw it back
  // to the object's stored position at every repaint.
  if (!m_dragging) PlaceTrackerOnSelection(dc);
  const TrackerRect r = tracker.GetRect();
  const int size = tracker.GetHandleSize();
  // Tracker rectangles are in viewport pixels, so the page's zoom and scroll must no longer act on
  // the painter.
  painter.resetTransform();
  painter.setPen(Qt::NoPen);
  painter.setBrush(QBrush(Qt::black, Qt::BDiagPattern));
  // The border is one handle size wide on each side: a rectangle 100 wide with handles of 6 gives
  // an outer width of 112.
  const QRect outer(r.left - size, r.top - size, r.Width() + 2 * size, r.Height() + 2 * size);
  const QRect inner(r.left, r.top, r.Width(), r.Height());
  // A painter path fills by the odd-even rule unless told otherwise, so the inner rectangle stays
  // open and the hatching does not cover the object.
  painter.drawPath([&] {
    QPainterPath path;
    path.addRect(outer);
    path.addRect(inner);
    return path;
  }());
  painter.setBrush(Qt::black);
  for (int handle = 0; handle < 8; ++handle) {
    // Bit n of the mask stands for handle n: a mask of 5 draws handles 0 and 2 and no others.
    if (!(tracker.GetHandleMask() & (1 << handle))) continue;
    const TrackerRect h = tracker.HandleRect(handle);
    painter.drawRect(QRect(h.left, h.top, h.Width(), h.Height()));
  }
}

void CLabelViewBase::MousePress(const QPoint& point, Qt::MouseButton button, Qt::KeyboardModifiers modifiers,
                                const QPoint& globalPos) {
  if (!m_initialized) return;
  if (button == Qt::RightButton) {
    // Selecting comes before building the menu, because the entries are enabled according to the
    // object under the pointer.
    SelectObjectAt(point);
    const std::unique_ptr<QMenu> menu = BuildContextMenu();
    ExecContextMenu(*menu, globalPos);
    return;
  }
  if (button != Qt::LeftButton) return;
  const std::unique_ptr<platform::Canvas> dc = ClientCanvas();
  // If no drag begins, the flag stays off and later moves only change the pointer shape.
  m_dragging = m_controller.BeginTrack(*dc, point, modifiers.testFlag(Qt::ControlModifier));
  RefreshStatusPanes();
  m_area->viewport()->update();
}

void CLabelViewBase::MouseMove(const QPoint& point) {
  if (!m_initialized) return;
  if (m_dragging) {
    m_controller.TrackTo(point);
    RefreshStatusPanes();
    m_area->viewport()->update();
    return;
  }
  // With nothing selected the tracker may still hold an old rectangle, so it is not tested and the
  // pointer stays an arrow.
  const int handle =
      GetSelectedObject() ? m_controller.GetTracker().HitTestHandles(point.x(), point.y()) : CTARQTracker::kNoHandle;
  m_area->viewport()->setCursor(HandleCursor(handle));
}

void CLabelViewBase::MouseRelease() {
  if (!m_dragging) return;
  // Read before EndTrack finishes the drag, because OnUpdate needs the handle that was pulled.
  const int handle = m_controller.GetHitCode();
  const LabelTrackResult result = m_controller.EndTrack();
  // Cleared before OnUpdate, so that its panes show the object's new values and the next paint
  // places the tracker on the object again.
  m_dragging = false;
  if (result.modified) {
    MarkModified();
    OnUpdate(handle);
  }
  RefreshStatusPanes();
  m_area->viewport()->update();
}

bool CLabelViewBase::KeyPress(int key, int repeatCount, Qt::KeyboardModifiers modifiers) {
  // Returning false hands the key back to the page area, so without a selection the arrow keys
  // scroll the page.
  if (!GetSelectedObject() || m_dragging) return false;
  LabelArrowKey arrow;
  switch (key) {
    case Qt::Key_Left:
      arrow = LabelArrowKey::Left;
      break;
    case Qt::Key_Up:
      arrow = LabelArrowKey::Up;
      break;
    case Qt::Key_Right:
      arrow = LabelArrowKey::Right;
      break;
    case Qt::Key_Down:
      arrow = LabelArrowKey::Down;
      break;
    default:
      return false;
  }
  MoveSelectionByKey(arrow, std::max(1, repeatCount), modifiers.testFlag(Qt::ShiftModifier),
                     modifiers.testFlag(Qt::ControlModifier));
  // True even when the object could not move, so that an arrow key at the limit does not start
  // scrolling the page instead.
  return true;
}

// ---- Printing -------------------------------------------------------------------------------------

bool CLabelViewBase::Print(bool direct) { return m_printing.Print(direct); }

bool CLabelViewBase::PrintTo(QPagedPaintDevice& device) { return m_printing.PrintTo(device); }

bool CLabelViewBase::PrintToPdf() { return m_printing.PrintToPdf(); }

// The preview is a window of its own: closing it sends no close request to the label's frame,
// so the document is not told to ignore one (it would refuse the user's next close).
bool CLabelViewBase::OpenPrintPreview() { return m_printing.OpenPreview(); }

void CLabelViewBase::ClosePrintPreview() { m_printing.ClosePreview(); }

bool CLabelViewBase::OnPreparePrinting(ReportPrintInfo& info) { return m_printing.PreparePrinting(info); }

void CLabelViewBase::OnPrepareDC(ReportPrintInfo& info) { reportframework::CPageReportPrinting::PrepareDC(info); }

void CLabelViewBase::OnBeginPrinting(ReportPrintInfo& info) { BeginPagePrinting(info); }

// Builds the handler's section list for the section id that the derived view reports; without a
// handler the print information is left alone.
void CLabelViewBase::BeginPagePrinting(ReportPrintInfo& info) {
  if (CLabelViewBaseReportHandler* handler = GetPageHandler())
    m_printing.BuildSection(info, handler->GetReportSectionList(), GetSectionId());
}

void CLabelViewBase::OnPrint(ReportPrintInfo& info) {
  CLabelViewBaseReportHandler* handler = GetPageHandler();
  if (!handler) return;
  // The section list is closed before the page is printed. The label document's view overrides
  // this method and prints the page alone.
  handler->GetReportSectionList().EndPrint(&info);
  PrintLabelPage(info);
}

void CLabelViewBase::PrintLabelPage(ReportPrintInfo& info) {
  CLabelViewBaseReportHandler* handler = GetPageHandler();
  if (!handler) return;
  handler->PrintPage(info);
  // The label takes a single page, so the print loop ends here.
  info.continuePrinting = false;
}

void CLabelViewBase::OnEndPrinting(ReportPrintInfo&) {
  // Puts back the title kept from before printing; an empty one means there is nothing to restore.
  if (CTARQDocument* document = GetViewDocument())
    if (!GetPreviousTitle().isEmpty()) document->SetTitle(GetPreviousTitle());
}

void CLabelViewBase::SetPrintRange(int firstPage, int lastPage) { m_printing.SetPrintRange(firstPage, lastPage); }

void CLabelViewBase::FillSectionList(reportframework::IReportSectionListBox& listBox) {
  m_printing.FillSectionList(listBox);
}

void CLabelViewBase::UpdatePageCount(ReportPrintInfo& info, reportframework::IReportTextField& fromField,
                                     reportframework::IReportTextField& toField,
                                     reportframework::IReportTextField* counter) {
  m_printing.UpdatePageCount(info, fromField, toField, counter);
}

// The label document's view overrides this with its own handler. Otherwise another view of the
// same document has to answer, and null tells the caller that this window takes no part in
// document reports.
IDocumentReportHandler* CLabelViewBase::GetDocumentReportHandler() {
  CTARQDocument* document = GetViewDocument();
  if (!document) return nullptr;
  for (IDocumentView* view : document->GetViews()) {
    // The first view of the document answers; this window itself has no handler of its own.
    if (view == static_cast<CTARQView*>(this)) return nullptr;
    if (auto* report = dynamic_cast<IDocumentReportView*>(view)) return report->GetDocumentReportHandler();
    return nullptr;
  }
  return nullptr;
}
