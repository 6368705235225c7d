/*
 * Makes a UPC-A barcode from the label item's record and lets the barcode dictate the object's
 * size. CreateBarcodeHandler measures with a scratch drawing, then writes the result back to the
 * layout in inches. The handler keeps the record it was made with until the next generation, even
 * if the item changes meanwhile.
 */
#include "report/labelview/LabelBarcode.h"

#include <QStringList>

#include "food/BaseFoodInterface.h"
#include "platform/MetricsCanvas.h"
#include "platform/PrintPageMetrics.h"
#include "report/labelview/LabelViewBaseReportHandler.h"
#include "settings/Preferences.h"
#include "settings/Product.h"

CBarcodeData CLabelBarcode::ItemBarcode() const {
  CBarcodeData data;
  const CBaseFoodInterface* item = GetPageHandler() ? GetPageHandler()->GetDocumentItem() : nullptr;
  if (item) data = item->GetBarcodeData();
  // Defaults are applied even when there is no page or item, so the record can come from the
  // preference alone.
  data.ApplyDefaults(util::Preferences().DefaultUPCABarcodeDataString);
  return data;
}

QString CLabelBarcode::GetText() {
  const CBarcodeData data = m_barcode ? m_barcode->GetBarcodeData() : ItemBarcode();
  if (!data.IsValid()) return QString();
  return QStringList{data.GetProductType(), data.GetManufacturerCode(), data.GetProductCode(), data.GetChecksum()}.join(
      QLatin1Char(' '));
}

void CLabelBarcode::Draw(platform::Canvas& dc, int left, int top, int right, int bottom, bool) {
  if (!m_barcode) return;
  QRect rect(left, top, right - left, bottom - top);
  m_barcode->DrawBarcode(dc, rect);
  // The frame follows the edges passed in, not the rectangle that DrawBarcode may have changed.
  if (!IsFrameHidden()) m_barcode->DrawFrame(dc, left, top, right, bottom);
}

int CLabelBarcode::CreateBarcodeHandler(QWidget*) {
  const CBarcodeData data = ItemBarcode();
  m_barcode = std::make_unique<CUPCABarcodeHandler>(data);
  // Headless: a screen-like canvas stands for the window's device context.
  platform::MetricsCanvas screen;
  platform::PrintPageMetrics metrics;
  platform::ComputePrintPageMetrics(screen, data.GetScalingFactor(), metrics);
  const int upiX = metrics.logUnitsPerInch.width(), upiY = metrics.logUnitsPerInch.height();
  const int x = static_cast<int>(GetLeft() * upiX), y = static_cast<int>(GetTop() * upiY);
  QRect rect(x, y, static_cast<int>(GetWidth() * upiX), static_cast<int>(GetHeight() * upiY));
  // A throwaway drawing with the same mapping: DrawBarcode changes rect to the extent it takes,
  // which is read below.
  platform::MetricsCanvas scratch;
  scratch.SetMapping(screen.Mapping());
  m_barcode->DrawBarcode(scratch, rect);
  // At 1440 units per inch, a rectangle 2160 units wide gives a width of 1.5 inches.
  SetWidth(static_cast<double>(rect.width()) / upiX);
  SetHeight(static_cast<double>(rect.height()) / upiY);
  // SetExtent expects edges one past the last unit, while QRect::right() is left + width - 1, so
  // the edges are computed from the size.
  m_barcode->SetExtent(rect.left(), rect.top(), rect.left() + rect.width(), rect.top() + rect.height());
  m_barcode->Render(!IsFrameHidden());
  return 1;
}

QImage CLabelBarcode::RenderBarcodeBitmap() const { return m_barcode ? m_barcode->RenderBitmap() : QImage(); }
