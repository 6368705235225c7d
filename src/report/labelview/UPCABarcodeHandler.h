#pragma once
// A UPC-A symbol: 12 digits in 95 modules between start, centre and end guards (left digits in
// the odd-parity L patterns, right digits in the R patterns), a quiet zone of ten modules on
// each side, the manufacturer and product digits under the bars, the number-system and check
// digits beside them, and an optional text above and below.
#include <QString>

#include "report/labelview/BarcodeHandler.h"

class CUPCABarcodeHandler : public CBarcodeHandler {
 public:
  using CBarcodeHandler::CBarcodeHandler;

  void DrawBarcode(platform::Canvas& dc, QRect& rect) override;

  // The check digit (0 to 9) of the eleven digits by the standard weighting (3 on odd
  // positions, 1 on even); -1 unless the number system is one digit and each code five digits.
  static int CheckDigit(const QString& numberSystem, const QString& manufacturer, const QString& product);
  // The 115 modules ("1" a bar, "0" a space) of the code; empty when CheckDigit gives -1.
  static QString ModuleString(const QString& numberSystem, const QString& manufacturer, const QString& product);
  // Draws a text on one line in the box shrunk by the insets, aligned by the orientation code
  // (0 to 8: bottom, centre, top by left, centre, right; any other code top left).
  static void DrawTextInBox(platform::Canvas& dc, const QString& text, const QString& fontText, int orientation,
                            QRect box, int insetX, int insetY);

  static constexpr const char* kDefaultDigitFont = "Arial,9,400,0,0,0";
  static constexpr const char* kCannotDraw = "Cannot draw barcode. Manufacturer code and/or product code are missing";
};
