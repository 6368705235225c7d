/*
 * Keeps the objects of one label page, draws and prints them, exports single objects as pictures,
 * and composes the texts taken from the label's food. Initialize stores the display, through which
 * the document, the label and the page layouts are found; each layout then becomes an object made
 * by the factory. ApplyZoomMapping sets a canvas to the page's logical units and fills the shared
 * metrics, on which placing, position limits, drawing and printing rely. Screen and print runs use
 * the same metrics, so a switch of device has to pass through that method first. Without a display
 * the lookups give null and the texts come out empty.
 */
#include "report/labelview/LabelViewBaseReportHandler.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QPainter>
#include <QPdfWriter>
#include <cmath>
#include "app/BaseFoodDocument.h"
#include "food/BaseFoodInterface.h"
#include "food/IngredientStatement.h"
#include "food/Recipe.h"
#include "label/LabelInterface.h"
#include "label/LabelItem.h"
#include "label/LabelProxy.h"
#include "labeloptions/LabelOption.h"

#include "nutritionpanel/PanelImageFile.h"
#include "platform/Canvas.h"
#include "platform/ImageFile.h"
#include "platform/Prompt.h"
#include "platform/ReplacementFile.h"
#include "report/framework/PDFPrinter.h"
#include "report/framework/ReportPrintInfo.h"
#include "report/labelview/DeviceCanvas.h"
#include "report/labelview/GenericLabelBitmap.h"
#include "report/labelview/LabelBarcode.h"
#include "report/labelview/LabelNutritionFacts.h"
#include "report/labelview/LabelObjectFactory.h"
#include "report/labelview/TARQTracker.h"
#include "settings/LabelPageLayout.h"
#include "settings/Preferences.h"
#include "settings/Product.h"

namespace {
// Logical units of the page mapping: an object 2.5 inches wide is 3600 units wide at every zoom.
constexpr int kUnitsPerInch = 1440;
// Option 517 puts each product's statement name before its allergen statement, 518 before its
// additional allergen text.
constexpr int kNameBeforeAllergenOption = 517;
constexpr int kNameBeforeAdditionalAllergenOption = 518;
// Widens the lower position limits a little, so that rounding in the margin arithmetic does not
// reject an object lying exactly on the printable area's edge.
constexpr double kLimitSlack = 0.00001;
const QColor kPrintableFrameColor(192, 192, 192);

// Pixels per metre of a resolution in pixels per inch, rounded as the clipboard's bitmap
// header records it.
int PixelsPerMetre(int pixelsPerInch) { return static_cast<int>(std::floor(pixelsPerInch * 39.3700787 + 0.5)); }
// Changes just the recorded resolution, not the pixels: 300 pixels per inch becomes 11811 per
// metre.
void SetResolution(QImage& image, int x, int y) {
  image.setDotsPerMeterX(PixelsPerMetre(x));
  image.setDotsPerMeterY(PixelsPerMetre(y));
}

const CPreferences& Prefs() { return util::Preferences(); }

// The part of a stored allergen statement before the first "|" (all of it without one), or
// after it (empty without one).
QString StatementPart(const QString& text, bool additional) {
  // "Milk|May contain nuts" gives "Milk" or "May contain nuts". A further bar stays in the second
  // part, since the first one alone splits.
  const int bar = text.indexOf(QLatin1Char('|'));
  if (additional) return bar < 0 ? QString() : text.mid(bar + 1);
  return bar < 0 ? text : text.left(bar);
}
// The ingredient statement of a product or item; a recipe (also behind a label item or a
// recipe's label) may leave out the ingredients under 2 percent.
QString IngredientStatementOf(const CBaseFoodInterface& item, int language, bool upper, bool lessThanTwoPercent) {
  // Unwraps in this order because a label item's food may itself be a recipe's label. A null food
  // on the way makes the later casts null as well, and the text then comes from the item passed
  // in, not from the unwrapped food.
  const CBaseFoodInterface* food = &item;
  if (const auto* product = dynamic_cast<const CLabelItemInterface*>(food)) food = product->GetFood();
  if (const auto* proxy = dynamic_cast<const CLabelProxy*>(food)) food = proxy->GetFood();
  if (const auto* recipe = dynamic_cast<const CRecipe*>(food))
    return recipe->GetIngredientStatementText(language, upper, lessThanTwoPercent);
  return item.GetIngredientStatementText(language, upper);
}
}  // namespace

CLabelViewBaseReportHandler::CLabelViewBaseReportHandler() = default;
CLabelViewBaseReportHandler::~CLabelViewBaseReportHandler() = default;

// The display is stored first because BuildObjects reads the layouts through it. A repeated call
// keeps the existing objects and renews the mapping, the metrics and the zoom of 100 %.
void CLabelViewBaseReportHandler::Initialize(platform::Canvas& dc, ILabelDisplayObj* display, int pageMode) {
  m_display = display;
  m_pageMode = pageMode;
  if (!m_objects) {
    m_objects = std::make_unique<CLabelViewObjectList>();
    BuildObjects(dc);
  }
  if (!m_metrics) m_metrics = std::make_unique<platform::PrintPageMetrics>();
  m_zoom = 1.0;
  // A second call follows a change of printer: the metrics are always computed afresh.
  ApplyZoomMapping(dc, m_zoom, true);
}

// Discards the old objects, so pointers to them must not be used afterwards. The layouts' order
// becomes the drawing order: a later object covers an earlier one where they overlap.
void CLabelViewBaseReportHandler::BuildObjects(platform::Canvas& dc) {
  if (!m_objects) m_objects = std::make_unique<CLabelViewObjectList>();
  m_objects->DeleteAll();
  const CLabelPageLayoutList* layouts = GetPageLayoutList();
  // Returning here leaves the list empty, while RebuildObjects without layouts keeps the objects
  // it had.
  if (!layouts) return;
  CLabelObjectFactory factory;
  for (int i = 0; i < layouts->GetCount(); ++i) {
    const CLabelPageLayout* layout = layouts->GetAt(i);
    std::unique_ptr<CLabelViewObject> object = factory.CreateObject(dc, layout->GetObjectType(), this);
    // A layout whose type the factory makes nothing for gets no object, so list positions need not
    // match layout positions; look objects up by type.
    if (!object) continue;
    object->SetHidden(layout->GetHideLabelObject() ? 1 : 0);
    object->SetFrameHidden(layout->GetHideLabelObjectFrame() ? 1 : 0);
    m_objects->Add(std::move(object));
  }
}

// Replaces the objects other than the panel, so a caller holding one of them has to find it again
// by its type afterwards. New objects are added after those that stayed.
void CLabelViewBaseReportHandler::RebuildObjects(platform::Canvas& dc) {
  if (!m_objects) m_objects = std::make_unique<CLabelViewObjectList>();
  const CLabelPageLayoutList* layouts = GetPageLayoutList();
  if (!layouts) return;
  CLabelObjectFactory factory;
  for (int i = 0; i < layouts->GetCount(); ++i) {
    const CLabelPageLayout* layout = layouts->GetAt(i);
    const int type = layout->GetObjectType();
    // The panel object survives; RefreshGeneratedObjects renews its content in place through
    // GeneratePanel.
    if (type == LabelObjectLabel) continue;
    m_objects->RemoveByType(type);
    std::unique_ptr<CLabelViewObject> object = factory.CreateObject(dc, type, this);
    // The old object of this type is already removed here, so an empty or hidden replacement
    // leaves the page without one. BuildObjects, by contrast, adds whatever the factory makes.
    if (!object || object->IsEmpty() || object->IsHidden()) continue;
    object->SetHidden(layout->GetHideLabelObject() ? 1 : 0);
    object->SetFrameHidden(layout->GetHideLabelObjectFrame() ? 1 : 0);
    m_objects->Add(std::move(object));
  }
}

// Zero means either that the page has no barcode, which is silent, or that making it failed, which
// is reported to the user.
int CLabelViewBaseReportHandler::UpdateBarcode(QWidget* window) {
  auto* barcode = dynamic_cast<CLabelBarcode*>(FindObject(LabelObjectBarcode));
  if (!barcode) return 0;
  const int made = barcode->CreateBarcodeHandler(window);
  if (!made) platform::ShowMessage(QStringLiteral("Failed to update barcode"), platform::PromptIcon::Error);
  return made;
}

// Object positions count from the printable area's corner, so that corner is added. With the
// corner at 360 units and 1440 units per inch, a left of 0.5 inch becomes 360 + 720 = 1080. Before
// metrics exist the corner is taken as 0, 0.
QRect CLabelViewBaseReportHandler::InchesToLogical(double left, double top, double width, double height) const {
  QPoint origin(0, 0);
  QSize perInch(kUnitsPerInch, kUnitsPerInch);
  if (m_metrics && m_metrics->logUnitsPerInch.width() > 0) {
    origin = m_metrics->logPrintableRect.topLeft();
    perInch = m_metrics->logUnitsPerInch;
  }
  // The casts cut off the fraction: 0.3333 inch is 479.952 units and becomes 479.
  const int l = origin.x() + static_cast<int>(left * perInch.width());
  const int t = origin.y() + static_cast<int>(top * perInch.height());
  return QRect(l, t, static_cast<int>(width * perInch.width()), static_cast<int>(height * perInch.height()));
}

// ---- Geometry -----------------------------------------------------------------------------------

void CLabelViewBaseReportHandler::ApplyZoomMapping(platform::Canvas& dc, double zoom, bool force) {
  // The window extent stays at one inch in logical units and the viewport carries the zoom: at 96
  // pixels per inch and a zoom of 1.5, 1440 units cover 144 pixels.
  platform::CanvasMapping mapping = dc.Mapping();
  // Force is for a device or printer change, where the mapping may look the same although the page
  // behind it differs.
  bool changed = !mapping.anisotropic || force;
  mapping.anisotropic = true;
  if (mapping.window != QSize(kUnitsPerInch, kUnitsPerInch)) {
    mapping.window = QSize(kUnitsPerInch, kUnitsPerInch);
    changed = true;
  }
  const QSize viewport(static_cast<int>(dc.PixelsPerInchX() * zoom), static_cast<int>(dc.PixelsPerInchY() * zoom));
  if (mapping.viewport != viewport) {
    mapping.viewport = viewport;
    changed = true;
  }
  dc.SetMapping(mapping);
  if (!m_metrics) m_metrics = std::make_unique<platform::PrintPageMetrics>();
  // The metrics are computed after the canvas has its new mapping, and are skipped when nothing
  // changed, so repeated drawing at one zoom on the same canvas does not recompute them.
  if (changed) platform::ComputePrintPageMetrics(dc, zoom, *m_metrics);
}

// The inset counts on both sides: a page of 816 by 1056 with an inset of 10 by 10 gives 836 by
// 1076. Before metrics exist the result is an invalid QSize of -1 by -1.
QSize CLabelViewBaseReportHandler::GetPageExtent() const {
  if (!m_metrics) return {};
  return m_metrics->pageSize + 2 * m_metrics->pageInset;
}

QRect CLabelViewBaseReportHandler::GetPrintableRect() const { return m_metrics ? m_metrics->printableRect : QRect(); }

QRectF CLabelViewBaseReportHandler::PixelRectToInches(const QRect& pixels) const {
  if (!m_metrics) return {};
  // The metrics measure from the paper's corner, the objects from the printable area's. With a
  // left margin of 0.25 inch, a rectangle 1.25 inches from the paper's edge gets a left of 1.0;
  // its size is unchanged.
  const QRectF fromPaper = m_metrics->DeviceRectToInches(pixels);
  return fromPaper.translated(-m_metrics->leftMargin, -m_metrics->topMargin);
}

// The range in which the object's corner may lie so that the whole object stays printable. With a
// printable width of 8 inches and an object 2 inches wide, the left runs from -0.00001 to 6,
// whatever the margin.
LabelObjectLimits CLabelViewBaseReportHandler::GetPositionLimits(double width, double height, double left, double top,
                                                                 double minWidth, double minHeight) const {
  double leftMargin = 0, topMargin = 0, printableWidth = 0, printableHeight = 0;
  // Guards the divisions below. Without usable metrics the printable size stays 0, and the upper
  // limits come out as minus the object's size.
  if (m_metrics && m_metrics->logUnitsPerInch.width() > 0 && m_metrics->logUnitsPerInch.height() > 0) {
    leftMargin = m_metrics->leftMargin;
    topMargin = m_metrics->topMargin;
    printableWidth = double(m_metrics->logPrintableSize.width()) / m_metrics->logUnitsPerInch.width();
    printableHeight = double(m_metrics->logPrintableSize.height()) / m_metrics->logUnitsPerInch.height();
  }
  LabelObjectLimits limits(leftMargin - kLimitSlack, topMargin - kLimitSlack, leftMargin + printableWidth - width,
                           topMargin + printableHeight - height, printableWidth, printableHeight, leftMargin, topMargin,
                           minWidth, minHeight, left, top, width, height);
  // Back to inches from the printable area's corner, as the objects keep them.
  limits.minLeft -= leftMargin;
  limits.maxLeft -= leftMargin;
  limits.minTop -= topMargin;
  limits.maxTop -= topMargin;
  return limits;
}

// ---- Drawing, printing and images -----------------------------------------------------------------

void CLabelViewBaseReportHandler::DrawPageBackground(platform::Canvas& dc) {
  if (!m_metrics) return;
  const platform::PrintPageMetrics& m = *m_metrics;
  dc.FillRect(QRect(QPoint(m.logPageInset.width(), m.logPageInset.height()), m.logPageSize), Qt::white);
  const QRect r = m.logPrintableRect;
  // QRect::right() and bottom() lie one unit inside the edge, so the edges are computed from the
  // width and height.
  const int right = r.left() + r.width(), bottom = r.top() + r.height();
  // One device pixel expressed in logical units, which keeps the frame equally thin at every zoom.
  const int pen = m.onePixel.width();
  dc.Polyline({r.topLeft(), QPoint(right, r.top())}, pen, kPrintableFrameColor);
  dc.Polyline({QPoint(right, r.top()), QPoint(right, bottom)}, pen, kPrintableFrameColor);
  dc.Polyline({QPoint(right, bottom), QPoint(r.left(), bottom)}, pen, kPrintableFrameColor);
  dc.Polyline({QPoint(r.left(), bottom), r.topLeft()}, pen, kPrintableFrameColor);
}

// A print leaves out the white paper and the grey frame and ignores the window's zoom. The object
// passed as leftOut is skipped, as hidden ones are; null leaves out none.
void CLabelViewBaseReportHandler::DrawPage(platform::Canvas& dc, const CLabelViewObject* leftOut, bool printing) {
  ApplyZoomMapping(dc, printing ? 1.0 : m_zoom);
  if (!printing) DrawPageBackground(dc);
  if (!m_objects) return;
  for (int i = 0; i < m_objects->GetCount(); ++i) {
    CLabelViewObject* object = m_objects->GetAt(i);
    if (!object || object->IsHidden() || object == leftOut) continue;
    QRect rect;
    object->CalcRect(dc, rect);
    // Passes the outer right and bottom edges: a rectangle at 720 with a width of 1440 ends at
    // 2160, where QRect::right() would give 2159.
    object->Draw(dc, rect.left(), rect.top(), rect.left() + rect.width(), rect.top() + rect.height(), false);
  }
}

void CLabelViewBaseReportHandler::PrintPage(platform::Canvas& dc, reportframework::ReportPrintInfo& info) {
  ApplyZoomMapping(dc, 1.0);
  if (m_metrics) info.drawRect = QRect(QPoint(0, 0), m_metrics->logPrintableSize);
  // The page is drawn against white whatever colour the canvas had, and the caller's colour is
  // restored afterwards.
  const QColor background = dc.BackgroundColor();
  dc.SetBackgroundColor(Qt::white);
  DrawPage(dc, nullptr, true);
  dc.SetBackgroundColor(background);
  // The page handler's zoom mapping is the screen's again at the next screen drawing.
}

bool CLabelViewBaseReportHandler::PrintPage(reportframework::ReportPrintInfo& info) {
  // A missing painter is the one failure reported here, and no message goes with it.
  if (!info.painter) return false;
  labelview::DeviceCanvas canvas(*info.painter);
  // Forced because the stored metrics may describe the screen. They describe the print device from
  // here on, until a mapping on another canvas computes them again.
  ApplyZoomMapping(canvas, 1.0, true);
  // The device's origin is the printable area's corner, where the objects' inches begin.
  if (m_metrics) canvas.SetLogicalOrigin(m_metrics->logPrintableRect.topLeft());
  PrintPage(canvas, info);
  return true;
}

bool CLabelViewBaseReportHandler::PrintPageToPdf(const QString& path, QString& error) {
  // Written beside the file and put in its place only when whole.
  platform::ReplacementFile file(path);
  QString why;
  if (!file.Begin(why)) {
    error += reportframework::CPDFPrinter::WriteFailedText(path, why);
    return false;
  }
  // Declared after the file and before the painter: on an early return the painter goes first,
  // then the writer, then the file that the writer writes to.
  std::unique_ptr<QPdfWriter> writer = reportframework::CPDFPrinter::MakePdfWriter(file);
  QPainter painter;
  if (!painter.begin(writer.get())) {
    error += reportframework::CPDFPrinter::WriteFailedText(path, QStringLiteral("The page could not be drawn."));
    return false;
  }
  reportframework::ReportPrintInfo info;
  info.device = writer.get();
  info.painter = &painter;
  const bool drawn = PrintPage(info);
  // The order matters: the painter has to end while its device exists, and the writer has to be
  // gone before Commit so that the PDF is finished when the file is put in place.
  painter.end();
  writer.reset();
  if (!drawn) return false;
  if (file.Commit(why)) return true;
  error += reportframework::CPDFPrinter::WriteFailedText(path, why);
  return false;
}

// True does not promise a picture: the bitmap can still be null, which both callers check. The
// panel and the barcode render themselves, and other objects are drawn here at the export
// resolution.
bool CLabelViewBaseReportHandler::RenderObjectBitmap(CLabelViewObject* object, QImage& bitmap) {
  if (!object) return false;
  const CPreferences& prefs = Prefs();
  const int resolutionX = prefs.HorizontalExportResolution, resolutionY = prefs.VerticalExportResolution;
  const int type = object->GetObjectType();
  if (type == LabelObjectLabel) {
    const auto* panel = dynamic_cast<CLabelNutritionFacts*>(FindObject(LabelObjectLabel));
    if (!panel) {
      platform::ShowMessage(QStringLiteral("Error drawing label"), platform::PromptIcon::Error);
      return false;
    }
    bitmap = panel->RenderPanelBitmap();
  } else if (type == LabelObjectBarcode) {
    const auto* barcode = dynamic_cast<CLabelBarcode*>(FindObject(LabelObjectBarcode));
    if (!barcode) {
      platform::ShowMessage(QStringLiteral("Error drawing bar code"), platform::PromptIcon::Error);
      return false;
    }
    bitmap = barcode->RenderBarcodeBitmap();
  } else {
    // Inches times pixels per inch: an object 2 inches wide at 300 becomes 600 pixels.
    const int width = static_cast<int>(object->GetWidth() * resolutionX);
    const int height = static_cast<int>(object->GetHeight() * resolutionY);
    object->RenderToBitmap(bitmap, 0, 0, width, height, true);
  }
  // Recording the resolution keeps the printed size: 600 pixels marked as 300 per inch are 2
  // inches again.
  if (!bitmap.isNull()) SetResolution(bitmap, resolutionX, resolutionY);
  return true;
}

bool CLabelViewBaseReportHandler::ExportObjectImage(CLabelViewObject* object, const QString& fileName) {
  QImage image;
  // A missing panel or barcode has already been reported by the rendering, so no second message
  // follows.
  if (!RenderObjectBitmap(object, image)) return false;
  QString reason;
  const int type = nutritionpanel::PanelImageTypeOfPath(fileName);
  const CPreferences& prefs = Prefs();
  // An empty picture and a failed write share the message below, each with its own reason.
  if (image.isNull()) {
    reason = QStringLiteral("There is nothing to draw.");
  } else if (platform::WriteImageFile(image, fileName, type, prefs.HorizontalExportResolution,
                                      prefs.VerticalExportResolution, reason)) {
    return true;
  }
  platform::ShowMessage(QStringLiteral("The image could not be saved to \"%1\". %2").arg(fileName, reason),
                        platform::PromptIcon::Error);
  return false;
}

bool CLabelViewBaseReportHandler::CopyObjectImage(CLabelViewObject* object) {
  QImage image;
  // The clipboard needs a running GUI application, hence the first test. A null object is refused
  // by the rendering, so the object can be used below.
  if (!qGuiApp || !RenderObjectBitmap(object, image) || image.isNull()) return false;
  // Not deleted here, because the clipboard takes ownership in setMimeData.
  auto* data = new QMimeData;
  data->setImageData(image);
  // The text goes along with the picture, so a program that accepts just text can paste too.
  const QString text = object->GetText();
  if (!text.isEmpty()) data->setText(text);
  QGuiApplication::clipboard()->setMimeData(data);
  return true;
}

// ---- Generated objects ------------------------------------------------------------------------

CLabelNutritionFacts* CLabelViewBaseReportHandler::GetFactsPanelObject() const {
  return dynamic_cast<CLabelNutritionFacts*>(FindObject(LabelObjectLabel));
}

void CLabelViewBaseReportHandler::UpdateFactsPanel(QWidget* window) {
  // Builds the panel once and leaves the stored height alone; RefreshGeneratedObjects is the
  // method that also adjusts the height.
  CLabelNutritionFacts* panel = GetFactsPanelObject();
  if (!panel) {
    platform::ShowMessage(QStringLiteral("Failed to create label"), platform::PromptIcon::Error);
    return;
  }
  // Without label data there is nothing to generate: the page stays empty.
  CLabelInterface* label = GetLabelData();
  if (label && !panel->GeneratePanel(window, *label, m_zoom))
    platform::ShowMessage(QStringLiteral("Failed to update label"), platform::PromptIcon::Error);
}

void CLabelViewBaseReportHandler::RefreshGeneratedObjects(platform::Canvas& dc, QWidget* view, int trackerHandle) {
  CLabelInterface* label = GetLabelData();
  // Without a label the panel is passed over, but the barcode and the pictures below are still
  // renewed.
  if (CLabelNutritionFacts* panel = label ? GetFactsPanelObject() : nullptr) {
    // Twice: a panel sized by the program takes its format's size only from its second build.
    for (int pass = 0; pass < 2; ++pass)
      if (!panel->GeneratePanel(view, *label, m_zoom))
        platform::ShowMessage(QStringLiteral("Failed to create label"), platform::PromptIcon::Error);
    const CLabelOption* option = GetLabelOption();
    const bool programSizes = option && option->GetProgramCalculatesLabelSize();
    // Dragging a side handle resizes the panel's width, so its height follows.
    if (programSizes || trackerHandle == CTARQTracker::kHandleRight || trackerHandle == CTARQTracker::kHandleLeft) {
      if (programSizes) {
        // The height goes into the page layout, where GetFactsPanelHeight reads it.
        SetFactsPanelHeight(panel->GetHeight());
      } else {
        // The measured extent is in logical units: 4320 / 1440 gives 3 inches.
        SetFactsPanelHeight(panel->GetPanel().GetExtent(dc).Height() / double(kUnitsPerInch));
      }
    }
    panel->StoreGeometry();
  }
  if (FindObject(LabelObjectBarcode)) UpdateBarcode(view);
  for (int type : {LabelObjectBitmap1, LabelObjectBitmap2})
    if (auto* picture = dynamic_cast<CGenericLabelBitmap*>(FindObject(type))) picture->LoadImage(dc);
}

// ---- The label shown ----------------------------------------------------------------------------

CBaseFoodInterface* CLabelViewBaseReportHandler::GetDocumentItem() const {
  // The document's food comes first; the label's is used when there is no document or the document
  // has no food.
  if (!m_display) return nullptr;
  if (CBaseFoodDocument* document = m_display->GetDisplayDocument())
    if (CBaseFoodInterface* item = document->GetBaseFood()) return item;
  CLabelInterface* label = m_display->GetLabelData();
  return label ? label->GetBaseFood() : nullptr;
}

CLabelInterface* CLabelViewBaseReportHandler::GetLabelData() const {
  return m_display ? m_display->GetLabelData() : nullptr;
}

CLabelOption* CLabelViewBaseReportHandler::GetLabelOption() const {
  CLabelInterface* label = GetLabelData();
  return label ? label->GetLabelOption() : nullptr;
}

CLabelPageLayoutList* CLabelViewBaseReportHandler::GetPageLayoutList() const {
  // The same preference as in GetDocumentItem: the document's layouts, then the label's. The list
  // belongs to one of them, so a change made through it alters stored data.
  if (!m_display) return nullptr;
  if (CBaseFoodDocument* document = m_display->GetDisplayDocument())
    if (CLabelPageLayoutList* layouts = document->GetPageLayouts()) return layouts;
  CLabelInterface* label = m_display->GetLabelData();
  return label ? label->GetPageLayoutList() : nullptr;
}

double CLabelViewBaseReportHandler::GetFactsPanelWidth() const {
  // Reads the stored layout, not the panel object; 2 inches is the width when no panel layout
  // exists.
  const CLabelPageLayoutList* layouts = GetPageLayoutList();
  const CLabelPageLayout* panel = layouts ? layouts->FindByObjectType(LabelObjectLabel) : nullptr;
  return panel ? panel->GetWidth() : 2.0;
}

double CLabelViewBaseReportHandler::GetFactsPanelHeight() const {
  const CLabelPageLayoutList* layouts = GetPageLayoutList();
  const CLabelPageLayout* panel = layouts ? layouts->FindByObjectType(LabelObjectLabel) : nullptr;
  return panel ? panel->GetHeight() : 4.0;
}

void CLabelViewBaseReportHandler::SetFactsPanelHeight(double inches) {
  CLabelPageLayoutList* layouts = GetPageLayoutList();
  // Without a panel layout nothing is stored, and GetFactsPanelHeight keeps answering 4 inches.
  if (CLabelPageLayout* panel = layouts ? layouts->FindByObjectType(LabelObjectLabel) : nullptr)
    panel->SetHeight(inches);
}

// ---- Texts --------------------------------------------------------------------------------------

QString CLabelViewBaseReportHandler::Join(const QString& primary, const QString& secondary) const {
  const CLabelInterface* label = GetLabelData();
  // A bilingual label gets the blank line even when the second text is empty.
  if (label && label->GetBilingual()) return primary + QStringLiteral("\n\n") + secondary;
  return primary;
}

QString CLabelViewBaseReportHandler::GetTitleText() const {
  const CBaseFoodInterface* item = GetDocumentItem();
  if (!item) return QString();
  return item->GetName(Prefs().GetUseCommonName() == 1 ? NameKindCommonOrName : NameKindName);
}

QString CLabelViewBaseReportHandler::GetNotesText() const {
  // A label page strings together the memos of its products, a recipe page shows the memo of its
  // food, and other page modes give an empty text.
  CLabelInterface* label = GetLabelData();
  if (!label) return QString();
  QString text;
  if (m_pageMode == LabelPageModeLabel) {
    for (int i = 0; i < label->GetProductCount(); ++i)
      if (const CLabelItemInterface* product = label->GetLabelItem(i)) text += product->GetMemo();
  } else if (m_pageMode == LabelPageModeRecipe) {
    if (const CBaseFoodInterface* item = label->GetBaseFood()) text = item->GetMemo();
  }
  return text;
}

QString CLabelViewBaseReportHandler::GetIngredientStatementText() const {
  CLabelInterface* label = GetLabelData();
  if (!label) return QString();
  const int p = label->GetPrimaryLanguage();
  const int s = label->GetSecondaryLanguage();
  const bool upper = Prefs().GetIngredientStmtForceUpperCase() == 1;
  const bool lessThanTwo = Prefs().GetIngredientStmtLessThan2Pct() == 1;
  // Both languages are composed in full and Join decides whether the second shows. The headings
  // are there from the start, so they appear even when no statement follows.
  QString primary = GetIngredientStatementHeading(p);
  QString secondary = GetIngredientStatementHeading(s);
  if (m_pageMode == LabelPageModeLabel) {
    const int count = label->GetProductCount();
    for (int i = 0; i < count; ++i) {
      if (const CLabelItemInterface* product = label->GetLabelItem(i)) {
        primary += IngredientStatementOf(*product, p, upper, lessThanTwo);
        secondary += IngredientStatementOf(*product, s, upper, lessThanTwo);
      }
      // Separates by position, so nothing follows the last product, while a null product in the
      // middle still adds its blank line.
      if (i < count - 1) {
        primary += QStringLiteral("\n\n");
        secondary += QStringLiteral("\n\n");
      }
    }
  } else if (m_pageMode == LabelPageModeRecipe) {
    if (const CBaseFoodInterface* item = label->GetBaseFood()) {
      primary += IngredientStatementOf(*item, p, upper, lessThanTwo);
      secondary += IngredientStatementOf(*item, s, upper, lessThanTwo);
    }
  }
  return Join(primary, secondary);
}

// Both allergen texts come from one stored statement. For two products with "Milk|Nuts" and "Soy"
// and no names, the allergen text is "Milk", a line break and "Soy"; the additional text is
// "Nuts", as the second product has no such part.
QString CLabelViewBaseReportHandler::AllergenPart(bool additional) const {
  CLabelInterface* label = GetLabelData();
  if (!label) return QString();
  const int languages[2] = {label->GetPrimaryLanguage(), label->GetSecondaryLanguage()};
  const bool upper = additional ? Prefs().GetAdditionalAllergenStmtForceUpperCase() == 1
                                : Prefs().GetAllergenStmtForceUpperCase() == 1;
  const CLabelOption* option = label->GetLabelOption();
  const bool withName =
      option && option->GetBooleanOption(additional ? kNameBeforeAdditionalAllergenOption : kNameBeforeAllergenOption);
  QString texts[2];
  const auto append = [](QString& out, const QString& name, const QString& text) {
    out += name.isEmpty() ? text : name + QLatin1Char(' ') + text;
  };
  if (m_pageMode == LabelPageModeLabel) {
    for (int i = 0; i < label->GetProductCount(); ++i) {
      const CLabelItemInterface* product = label->GetLabelItem(i);
      if (!product) continue;
      for (int l = 0; l < 2; ++l) {
        const QString name = withName ? product->GetIngredientStatementName(true, languages[l]) : QString();
        const QString part = StatementPart(product->GetAllergenStatementText(languages[l], upper), additional);
        // On a label page an empty part drops the product's name and separator with it, unlike the
        // allergen part of a recipe page below.
        if (part.isEmpty()) continue;
        if (i > 0) texts[l] += additional ? QStringLiteral("\n\n") : QStringLiteral("\n");
        append(texts[l], name, part);
      }
    }
  } else if (m_pageMode == LabelPageModeRecipe) {
    const CBaseFoodInterface* item = label->GetBaseFood();
    const CLabelItemInterface* first = label->GetLabelItem(0);
    // The statement comes from the recipe's food but the name from the first label item, so
    // without such an item the text has no name. A null food ends the loop at once.
    for (int l = 0; item && l < 2; ++l) {
      const QString name = withName && first ? first->GetIngredientStatementName(true, languages[l]) : QString();
      const QString stored = item->GetAllergenStatementText(languages[l], upper);
      // The allergen part is always written, so a name with an empty statement still shows.
      if (additional && !stored.contains(QLatin1Char('|'))) continue;
      append(texts[l], name, StatementPart(stored, additional));
    }
  }
  return Join(texts[0], texts[1]);
}

QString CLabelViewBaseReportHandler::GetAllergenText() const { return AllergenPart(false); }

QString CLabelViewBaseReportHandler::GetAdditionalAllergenText() const { return AllergenPart(true); }

QString CLabelViewBaseReportHandler::GetNutrientClaimsText() const {
  CLabelInterface* label = GetLabelData();
  // Claims belong to the recipe page; a label page gets an empty text even when its foods have
  // claims.
  if (!label || m_pageMode != LabelPageModeRecipe) return QString();
  const CBaseFoodInterface* item = label->GetBaseFood();
  return item ? item->GetClaimsText() : QString();
}
