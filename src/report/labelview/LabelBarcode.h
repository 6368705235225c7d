#pragma once
// The barcode object of a label page (type 10): the UPC-A barcode of the label's item. The
// barcode sets its own size: each generation replaces the handler and writes the barcode's
// extent into the layout record.
#include <memory>

#include "food/BarcodeData.h"
#include "report/labelview/LabelBitmap.h"
#include "report/labelview/UPCABarcodeHandler.h"

class QWidget;

class CLabelBarcode : public CLabelBitmap {
 public:
  explicit CLabelBarcode(CLabelViewBaseReportHandler* handler) : CLabelBitmap(handler, 10) {}

  // Draws the barcode with its frame unless the frame is hidden; nothing before a generation.
  void Draw(platform::Canvas& dc, int left, int top, int right, int bottom, bool forExport) override;
  // The item's completed barcode record is not valid.
  bool IsEmpty() override { return !ItemBarcode().IsValid(); }
  // The code parts and the check digit joined by blanks, from the handler's record, or from
  // the item's completed record before the first generation.
  QString GetText() override;
  // Makes a new handler for the item's barcode and sizes the object to it: 1, or 0 when no
  // handler could be made.
  int CreateBarcodeHandler(QWidget* window);
  // The barcode image at the export resolutions; null before a generation.
  QImage RenderBarcodeBitmap() const;
  CUPCABarcodeHandler* GetBarcodeHandler() const { return m_barcode.get(); }

 private:
  // The item's barcode record completed from the DefaultUPCABarcodeDataString preference.
  CBarcodeData ItemBarcode() const;

  std::unique_ptr<CUPCABarcodeHandler> m_barcode;
};
