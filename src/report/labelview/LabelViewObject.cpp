/*
 * Reads and writes a label object's position, size, flags and font through the layout record that
 * GetLayout finds for its type at the moment of the call. Two objects of one type under one
 * handler would therefore share a record. The getters fall back to 0 or false when there is no
 * record, and the setters then do nothing. For drawing, CalcRect turns the inches into logical
 * units through the handler, and RenderToBitmap runs the subclass's Draw on a canvas of its own.
 */
#include "report/labelview/LabelViewObject.h"

#include "platform/PainterCanvas.h"
#include "platform/PrintPageMetrics.h"
#include "report/labelview/LabelViewBaseReportHandler.h"
#include "report/labelview/LabelViewObjectList.h"
#include "settings/LabelPageLayout.h"
#include "settings/Preferences.h"
#include "settings/Product.h"
#include "util/LogFontText.h"

CLabelPageLayout* CLabelViewObject::GetLayout() const {
  CLabelPageLayoutList* list = m_handler ? m_handler->GetPageLayoutList() : nullptr;
  return list ? list->FindByObjectType(m_type) : nullptr;
}

// Geometry without a record reads 0 and writes nowhere: a label without its page shows nothing
// rather than failing.
double CLabelViewObject::GetLeft() const {
  const CLabelPageLayout* layout = GetLayout();
  return layout ? layout->GetLeft() : 0.0;
}

double CLabelViewObject::GetTop() const {
  const CLabelPageLayout* layout = GetLayout();
  return layout ? layout->GetTop() : 0.0;
}

// Only the lower end is held here: -0.2 becomes 0, while a value past the page's right edge is
// stored as given.
void CLabelViewObject::SetLeft(double inches) {
  if (CLabelPageLayout* layout = GetLayout()) layout->SetLeft(inches < 0.0 ? 0.0 : inches);
}

void CLabelViewObject::SetTop(double inches) {
  if (CLabelPageLayout* layout = GetLayout()) layout->SetTop(inches < 0.0 ? 0.0 : inches);
}

double CLabelViewObject::GetWidth() const {
  const CLabelPageLayout* layout = GetLayout();
  return layout ? layout->GetWidth() : 0.0;
}

// Unlike left and top, the size is not clamped. The method is virtual, so a subclass can put its
// own rule in front of the record.
void CLabelViewObject::SetWidth(double inches) {
  if (CLabelPageLayout* layout = GetLayout()) layout->SetWidth(inches);
}

double CLabelViewObject::GetHeight() const {
  const CLabelPageLayout* layout = GetLayout();
  return layout ? layout->GetHeight() : 0.0;
}

void CLabelViewObject::SetHeight(double inches) {
  if (CLabelPageLayout* layout = GetLayout()) layout->SetHeight(inches);
}

// The size goes through the virtual setters, so a subclass's rule for it applies here too.
void CLabelViewObject::SetRect(double left, double top, double width, double height) {
  SetLeft(left);
  SetTop(top);
  SetWidth(width);
  SetHeight(height);
}

void CLabelViewObject::GetRect(double& left, double& top, double& width, double& height) const {
  left = GetLeft();
  top = GetTop();
  width = GetWidth();
  height = GetHeight();
}

void CLabelViewObject::StoreGeometry() {
  CLabelPageLayout* layout = GetLayout();
  if (!layout) return;
  LabelObjectRect rect;
  rect.left = layout->GetLeft();
  rect.top = layout->GetTop();
  // The virtual getters put a size that a subclass works out itself into the record. All four
  // values are read before SetRect, so those getters still see the old record.
  rect.width = GetWidth();
  rect.height = GetHeight();
  layout->SetRect(rect);
}

bool CLabelViewObject::IsHidden() const {
  const CLabelPageLayout* layout = GetLayout();
  return layout && layout->GetHideLabelObject();
}

void CLabelViewObject::SetHidden(int value) {
  // Only exactly 1 hides the object; 0, 2 or -1 all show it.
  if (CLabelPageLayout* layout = GetLayout()) layout->SetHideLabelObject(value == 1);
}

bool CLabelViewObject::IsFrameHidden() const {
  const CLabelPageLayout* layout = GetLayout();
  return layout && layout->GetHideLabelObjectFrame();
}

void CLabelViewObject::SetFrameHidden(int value) {
  if (CLabelPageLayout* layout = GetLayout()) layout->SetHideLabelObjectFrame(value == 1);
}

platform::PrintPageMetrics* CLabelViewObject::GetPageMetrics() const {
  return m_handler ? m_handler->GetPageMetrics() : nullptr;
}

void CLabelViewObject::CalcRect(platform::Canvas& dc, QRect& rect) {
  if (!m_handler) return;
  rect = m_handler->InchesToLogical(GetLeft(), GetTop(), GetWidth(), GetHeight());
}

LOGFONT CLabelViewObject::GetFont() const {
  LOGFONT font;
  // The record is reached through the object the handler finds for this type, which need not be
  // this one. With no handler, object or record, or with font text that does not parse, the
  // preferences decide.
  const CLabelViewObject* own = m_handler ? m_handler->FindObject(m_type) : nullptr;
  const CLabelPageLayout* layout = own ? own->GetLayout() : nullptr;
  if (layout && ParseLogFontString(layout->GetFont(), font)) return font;
  return util::Preferences().GetLabelObjectFont(m_type);
}

void CLabelViewObject::RenderToBitmap(QImage& bitmap, int left, int top, int right, int bottom, bool forExport) {
  // An empty or reversed rectangle still gives an image of at least one pixel each way: left 5 and
  // right 5 make a width of 1.
  const QSize pixels(qMax(1, right - left), qMax(1, bottom - top));
  platform::PainterCanvas canvas(pixels, platform::kDesktopLogPixelsY);
  canvas.FillRect(QRect(left, top, right - left, bottom - top), Qt::white);
  Draw(canvas, left, top, right, bottom, forExport);
  // The copy has pixels of its own, as the canvas ends with this function.
  bitmap = canvas.Image().copy();
}
