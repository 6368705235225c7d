/*
 * Places the stored extent at a given origin, leaves the bars to DrawBarcode and scales the
 * record's starting size to pixels for export.
 */
#include "report/labelview/BarcodeHandler.h"

#include "settings/Preferences.h"
#include "settings/Product.h"

nutritionpanel::ElementRect CBarcodeHandler::GetExtent(platform::Canvas&) {
  return {0, 0, m_extent.width(), m_extent.height()};
}

void CBarcodeHandler::Draw(platform::Canvas& dc, QPoint origin) {
  // DrawBarcode may change the rectangle it receives, so it gets a local copy and m_extent keeps
  // its position and size.
  QRect rect(origin, m_extent.size());
  DrawBarcode(dc, rect);
}

void CBarcodeHandler::DrawFrame(platform::Canvas& dc, int left, int top, int right, int bottom) {
  dc.Polyline({QPoint(left, top), QPoint(right - 2, top), QPoint(right - 2, bottom - 2), QPoint(left, bottom - 2),
               QPoint(left, top)},
              4, Qt::black);
}

QImage CBarcodeHandler::RenderBitmap() const {
  const CPreferences& prefs = util::Preferences();
  return CopyToBitmap(m_data.GetStartingWidth() * prefs.HorizontalExportResolution,
                      m_data.GetStartingHeight() * prefs.VerticalExportResolution);
}
