#pragma once
// A barcode drawn on a label page: a copy of the item's barcode record and the rectangle the
// barcode takes, with its rendered image for export.
#include <QRect>

#include "food/BarcodeData.h"
#include "nutritionpanel/NutritionFactsPanel.h"

class CBarcodeHandler : public nutritionpanel::CLabelBitmapDisplayObject {
 public:
  explicit CBarcodeHandler(const CBarcodeData& data) : m_data(data) {}

  nutritionpanel::ElementRect GetExtent(platform::Canvas&) override;
  // Draws the barcode with its rectangle's corner at the origin.
  void Draw(platform::Canvas& dc, QPoint origin) override;
  // A black frame 4 units wide just inside the rectangle.
  void DrawFrame(platform::Canvas& dc, int left, int top, int right, int bottom) override;
  // Draws the barcode into the rectangle, which becomes the barcode's extent.
  virtual void DrawBarcode(platform::Canvas& dc, QRect& rect) = 0;

  void SetExtent(int left, int top, int right, int bottom) {
    m_extent = QRect(QPoint(left, top), QPoint(right - 1, bottom - 1));
  }
  QRect GetExtentRect() const { return m_extent; }
  double GetScalingFactor() const { return m_data.GetScalingFactor(); }
  const CBarcodeData& GetBarcodeData() const { return m_data; }
  // The rendered image at the export resolutions over the starting size.
  QImage RenderBitmap() const;

 private:
  QRect m_extent;
  CBarcodeData m_data;
};
