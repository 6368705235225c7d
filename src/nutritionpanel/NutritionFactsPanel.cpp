#include "nutritionpanel/NutritionFactsPanel.h"

#include <cstring>

#include "label/LabelInterface.h"
#include "labeloptions/LabelOption.h"
#include "nutritionpanel/LabelGeneratorFactory.h"
#include "platform/MetricsCanvas.h"
#include "platform/MonoBitmap.h"
#include "platform/PainterCanvas.h"
#include "platform/PrintPageMetrics.h"

namespace nutritionpanel {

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
  platform::PainterCanvas canvas(pixels, kPixelsPerInch);
  platform::CanvasMapping mapping;
  mapping.anisotropic = true;
  mapping.window = QSize(1440, 1440);
  mapping.viewport = QSize(kPixelsPerInch, kPixelsPerInch);
  canvas.SetMapping(mapping);
  Draw(canvas, QPoint(0, 0));
  if (withFrame) DrawFrame(canvas, 0, 0, m_extentWidth, m_extentHeight);
  m_bitmap = canvas.ToMonochrome();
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
  QImage image = platform::ScaleMonochrome(QImage(), size);  // all white
  // Both images start each row at bit 0 and keep unused bits white, so the rows copy bytewise.
  const qsizetype rowBytes = qMin(scaled.bytesPerLine(), image.bytesPerLine());
  for (int y = 0; y < fitted.height(); ++y) std::memcpy(image.scanLine(y), scaled.constScanLine(y), rowBytes);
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
  if (generator) {
    generator->SetLabel(&label);
    // The format's own size is stored before the root takes its width from it: laid out at an
    // older stored width, a wider format would draw its rows over one another.
    if (option->GetProgramCalculatesLabelSize()) generator->ApplyDefaultSize();
  }
  const double inches = option ? option->GetSpacingWidth() : 2.0;
  ElementFormat format;
  format.Width = static_cast<int>(inches * metrics.logUnitsPerInch.width());
  m_root = CreateElement(format, kTable);
  if (!m_root || !generator) {
    m_root.reset();
    return 0;
  }
  m_generator = std::move(generator);
  m_generator->SetRoot(static_cast<CCompositeElement*>(m_root.get()));
  m_generator->Build(canvas, metrics);
  Render(true);
  return 1;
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
