#include "nutritionpanel/NutritionFactsPanel.h"

#include <algorithm>

#include "label/LabelInterface.h"
#include "labeloptions/LabelOption.h"
#include "nutritionpanel/LabelGeneratorFactory.h"
#include "nutritionpanel/TextElement.h"
#include "platform/MetricsCanvas.h"
#include "platform/MonoBitmap.h"
#include "platform/PainterCanvas.h"
#include "platform/PrintPageMetrics.h"

namespace nutritionpanel {

namespace {

// The frame's bottom line is 15 units wide, centred on the panel's bottom edge.
constexpr int kFrameHalfWidth = 8;
// Room kept between the lowest text and the panel's bottom edge.
constexpr int kRoomAboveFrame = 20;

// How far down the texts of the element go, in the units of its parent's origin; -1 without one.
int LowestTextBottom(CElement& e, platform::Canvas& dc, QPoint parentOrigin) {
  const QPoint origin = parentOrigin + e.GetPosition();
  if (dynamic_cast<CText*>(&e)) return e.Format().Text.trimmed().isEmpty() ? -1 : origin.y() + e.GetSize(dc).height();
  int lowest = -1;
  for (int i = 0; i < e.GetCount(); ++i)
    if (CElement* child = e.GetAt(i)) lowest = std::max(lowest, LowestTextBottom(*child, dc, origin));
  return lowest;
}

// The last row of a panel that ends in text (a running line, a footnote, a note) would lie under
// the frame's bottom line: a column as tall as the text and some room makes the panel longer.
void KeepTextAboveFrame(CElement& root, platform::Canvas& dc) {
  const int lowest = LowestTextBottom(root, dc, -root.GetPosition());
  if (lowest < 0 || lowest <= root.GetSize(dc).height() - kFrameHalfWidth) return;
  root.AddNewElement(dc, 0, lowest + kRoomAboveFrame, kCompositeColumn, 5);
}

}  // namespace

void CLabelBitmapDisplayObject::Render(bool withFrame) {
  platform::MetricsCanvas measure(kPixelsPerInch);
  const ElementRect extent = GetExtent(measure);
  m_extentWidth = extent.Width();
  m_extentHeight = extent.Height();
  const QSize pixels(m_extentWidth / 2, m_extentHeight / 2);
  if (pixels.width() < 1 || pixels.height() < 1) {
    m_bitmap = QImage();
    return;
  }
  platform::PainterCanvas canvas(pixels, kPixelsPerInch, platform::PainterCanvas::Surface::DrawnInOneThread);
  platform::CanvasMapping mapping;
  mapping.anisotropic = true;
  mapping.window = QSize(1440, 1440);
  mapping.viewport = QSize(kPixelsPerInch, kPixelsPerInch);
  canvas.SetMapping(mapping);
  Draw(canvas, QPoint(0, 0));
  if (withFrame) DrawFrame(canvas, 0, 0, m_extentWidth, m_extentHeight);
  m_bitmap = canvas.TakeMonochrome();
}

QImage CLabelBitmapDisplayObject::CopyToBitmap(double width, double height) const {
  // Exactly the size asked for: an image file of a 2 by 4 inch panel at 600 pixels per inch is
  // 1200 by 2400 pixels.
  const QSize size(qMax(1, static_cast<int>(width)), qMax(1, static_cast<int>(height)));
  return platform::ScaleMonochrome(m_bitmap, size);
}

QImage CLabelBitmapDisplayObject::CopyToFittedBitmap(double width, double height) const {
  const QSize size(qMax(1, static_cast<int>(width)), qMax(1, static_cast<int>(height)));
  if (m_bitmap.isNull()) return platform::ScaleMonochrome(m_bitmap, size);
  const double scale = qMin(static_cast<double>(size.width()) / m_bitmap.width(),
                            static_cast<double>(size.height()) / m_bitmap.height());
  // Rounded, so that a panel of exactly the image's proportions fills it to the last pixel.
  const QSize fitted(qBound(1, qRound(m_bitmap.width() * scale), size.width()),
                     qBound(1, qRound(m_bitmap.height() * scale), size.height()));
  const QImage scaled = platform::ScaleMonochrome(m_bitmap, fitted);
  if (fitted == size) return scaled;
  QImage image = platform::WhiteMonochrome(size);
  platform::PasteMonochrome(image, scaled);
  return image;
}

void CLabelBitmapDisplayObject::StretchDraw(platform::Canvas& dc, const QRect& rect,
                                            platform::Canvas::StretchMode mode) const {
  if (!m_bitmap.isNull()) dc.DrawBitmap(m_bitmap, rect, mode);
}

void CLabelBitmapDisplayObject::Display(platform::Canvas& dc, const QRect& rect, bool drawDirectly, bool withFrame) {
  if (!drawDirectly) {
    StretchDraw(dc, rect, platform::Canvas::StretchMode::Halftone);
    return;
  }
  Draw(dc, rect.topLeft());
  if (withFrame) DrawFrame(dc, rect.left(), rect.top(), rect.left() + rect.width(), rect.top() + rect.height());
}

bool CNutritionFactsPanel::CanGenerate(CLabelInterface& label) {
  return label.GetLabelOption() && CLabelGeneratorFactory().CreateGenerator(label) != nullptr;
}

int CNutritionFactsPanel::GenerateLabel(platform::Canvas* dc, CLabelInterface& label, double zoom) {
  platform::MetricsCanvas screen;
  platform::Canvas& canvas = dc ? *dc : screen;
  platform::PrintPageMetrics metrics;
  platform::ComputePrintPageMetrics(canvas, zoom, metrics);

  CLabelOption* option = label.GetLabelOption();
  m_generator.reset();
  m_label = &label;
  // Without an option a label has no rules to lay a panel out with.
  std::unique_ptr<CCompositeLabel> generator =
      option ? CLabelGeneratorFactory().CreateGenerator(label) : std::unique_ptr<CCompositeLabel>();
  std::optional<CCompositeLabel::StoredSize> stored;
  std::optional<int> storedStyle;
  if (generator) {
    generator->SetLabel(&label);
    // A format without a simplified style sizes and lays out as the full one.
    storedStyle = generator->UseFullStyleForLayout();
    // The format's own size is stored before the root takes its width from it: laid out at an
    // older stored width, a wider format would draw its rows over one another.
    if (option->GetProgramCalculatesLabelSize()) generator->ApplyDefaultSize();
    // A stored width too narrow for a format of fixed columns: the panel is laid out at the
    // width the format computes and fitted into the label's size wherever it is drawn.
    stored = generator->WidenNarrowStoredSize();
  }
  const double inches = option ? option->GetSpacingWidth() : 2.0;
  ElementFormat format;
  format.Width = static_cast<int>(inches * metrics.logUnitsPerInch.width());
  m_root = CreateElement(format, kTable);
  if (!m_root || !generator) {
    if (generator && stored) generator->RestoreStoredSize(*stored);
    if (generator && storedStyle) generator->RestoreStoredStyle(*storedStyle);
    m_root.reset();
    return 0;
  }
  m_generator = std::move(generator);
  m_generator->SetRoot(static_cast<CCompositeElement*>(m_root.get()));
  m_generator->Build(canvas, metrics);
  if (stored) m_generator->RestoreStoredSize(*stored);
  if (storedStyle) m_generator->RestoreStoredStyle(*storedStyle);
  m_generator->EndBuild();
  KeepTextAboveFrame(*m_root, canvas);
  Render(true);
  return 1;
}

QImage CNutritionFactsPanel::CopyForImageFile(int pixelsPerInchX, int pixelsPerInchY, double& scale) const {
  // The extent is in panel units, twice the bitmap's pixels.
  constexpr double kUnitsPerInch = 2.0 * kPixelsPerInch;
  const double panelWidth = GetExtentWidth() / kUnitsPerInch;
  const double panelHeight = GetExtentHeight() / kUnitsPerInch;
  const CLabelOption* option = m_label ? m_label->GetLabelOption() : nullptr;
  scale = 1.0;
  if (option && option->GetProgramCalculatesLabelSize())
    return CopyToBitmap(panelWidth * pixelsPerInchX, panelHeight * pixelsPerInchY);
  const double width = m_label ? m_label->GetLayoutWidth() : 2.0;
  const double height = m_label ? m_label->GetLayoutHeight() : 4.0;
  if (panelWidth > 0 && panelHeight > 0) scale = std::min(width / panelWidth, height / panelHeight);
  return CopyToFittedBitmap(width * pixelsPerInchX, height * pixelsPerInchY);
}

ElementRect CNutritionFactsPanel::GetExtent(platform::Canvas& dc) {
  ElementRect rect;
  if (m_root) m_root->Measure(dc, rect);
  return rect;
}

void CNutritionFactsPanel::Draw(platform::Canvas& dc, QPoint origin) {
  if (m_root) m_root->Draw(dc, origin.x(), origin.y());
}

void CNutritionFactsPanel::DrawFrame(platform::Canvas& dc, int left, int top, int right, int bottom) {
  std::vector<QPoint> points{QPoint(left, top)};
  const CLabelOption* option = m_label ? m_label->GetLabelOption() : nullptr;
  const bool sideBox = option && option->IsFootnoteInSideBox() && option->GetLabelElementType() != 1;
  const int w = sideBox ? m_label->GetSideBoxWidth() : 0;
  const int h = sideBox ? m_label->GetSideBoxHeight() : 0;
  const int orientation = option ? option->GetFootnoteOrientation() : 1;
  if (sideBox && orientation == 2) {
    points.insert(points.end(), {QPoint(right, top), QPoint(right, top + h), QPoint(right - w, top + h),
                                 QPoint(right - w, top), QPoint(right - w, bottom)});
  } else if (sideBox && orientation == 3) {
    points.insert(points.end(), {QPoint(right - w, top), QPoint(right - w, bottom), QPoint(right, bottom),
                                 QPoint(right, bottom - h), QPoint(right - w, bottom - h), QPoint(right - w, bottom)});
  } else {
    points.insert(points.end(), {QPoint(right, top), QPoint(right, bottom)});
  }
  points.insert(points.end(), {QPoint(left, bottom), QPoint(left, top)});
  dc.Polyline(points, 15, Qt::black);
}

}  // namespace nutritionpanel
