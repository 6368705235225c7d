#pragma once
// The UPC-A barcode of an item with the settings that say how a label draws it: the three code
// parts, four font descriptions, a text above and below the bars with their alignments, a
// scaling factor, a starting size and four margins (inches). Stored in BaseFoodBarcode, at most
// one row per item; its one-line text form (the data string) travels in XML files and holds the
// user's barcode defaults.
#include <QString>

#include "database/DaxConnectionFwd.h"

class CBarcodeData {
 public:
  CBarcodeData() = default;

  int GetFormatCode() const { return FormatCode; }
  void SetFormatCode(int code) { FormatCode = code; }
  QString GetProductType() const { return ProductType; }
  void SetProductType(const QString& text) { ProductType = text; }
  QString GetManufacturerCode() const { return ManufacturerCode; }
  void SetManufacturerCode(const QString& text) { ManufacturerCode = text; }
  QString GetProductCode() const { return ProductCode; }
  void SetProductCode(const QString& text) { ProductCode = text; }
  QString GetTopText() const { return TopText; }
  void SetTopText(const QString& text) { TopText = text; }
  QString GetBottomText() const { return BottomText; }
  void SetBottomText(const QString& text) { BottomText = text; }
  int GetTopTextOrientation() const { return TopTextOrientation; }
  void SetTopTextOrientation(int code) { TopTextOrientation = code; }
  int GetBottomTextOrientation() const { return BottomTextOrientation; }
  void SetBottomTextOrientation(int code) { BottomTextOrientation = code; }
  double GetScalingFactor() const { return ScalingFactor; }
  void SetScalingFactor(double value) { ScalingFactor = value; }
  double GetStartingWidth() const { return StartingWidth; }
  void SetStartingWidth(double value) { StartingWidth = value; }
  double GetStartingHeight() const { return StartingHeight; }
  void SetStartingHeight(double value) { StartingHeight = value; }

  // Margins as read: a negative stored value reads 0.125 (left, right) or 0.2 (top, bottom).
  void SetLeftMargin(double value) { LeftMargin = value; }
  void SetTopMargin(double value) { TopMargin = value; }
  void SetRightMargin(double value) { RightMargin = value; }
  void SetBottomMargin(double value) { BottomMargin = value; }
  double GetLeftMargin() const { return LeftMargin < 0.0 ? kSideMargin : LeftMargin; }
  double GetTopMargin() const { return TopMargin < 0.0 ? kEdgeMargin : TopMargin; }
  double GetRightMargin() const { return RightMargin < 0.0 ? kSideMargin : RightMargin; }
  double GetBottomMargin() const { return BottomMargin < 0.0 ? kEdgeMargin : BottomMargin; }

  // Font descriptions "face,size,weight,...": whole, or with shortForm "face,size".
  QString GetFontDescriptionManufacturerProductCode(bool shortForm) const;
  QString GetFontDescriptionProductTypeChecksum(bool shortForm) const;
  QString GetFontDescriptionTopText(bool shortForm) const;
  QString GetFontDescriptionBottomText(bool shortForm) const;
  void SetFontDescriptionManufacturerProductCode(const QString& text) { FontManufacturerProductCode = text; }
  void SetFontDescriptionProductTypeChecksum(const QString& text) { FontProductTypeChecksum = text; }
  void SetFontDescriptionTopText(const QString& text) { FontTopText = text; }
  void SetFontDescriptionBottomText(const QString& text) { FontBottomText = text; }

  // All three code parts are given.
  bool IsValid() const { return !ProductType.isEmpty() && !ManufacturerCode.isEmpty() && !ProductCode.isEmpty(); }
  // The UPC-A check digit of the parts as one digit; empty when the product type is empty or a
  // code does not have five characters.
  static QString CalculateChecksum(const QString& productType, const QString& manufacturerCode,
                                   const QString& productCode);
  QString GetChecksum() const { return CalculateChecksum(ProductType, ManufacturerCode, ProductCode); }
  // The whole barcode text (the parts and the check digit); empty unless IsValid.
  QString GetBarcode() const;
  // Cuts a whole barcode text: its first character, the five from the second, the five from
  // the seventh, and its last character; each piece ends where the text does.
  static void SplitBarcode(const QString& barcode, QString& productType, QString& manufacturerCode,
                           QString& productCode, QString& checkDigit);

  // The item's row: a load without a row changes nothing; a save rewrites the row, or removes
  // it when the code is not complete. 0, or 1 with the failure's text appended.
  int Load(const daxLayer::ConnectionPtr& conn, int itemKey, QString& errorText);
  int Save(const daxLayer::ConnectionPtr& conn, int itemKey, QString& errorText) const;

  // The eighteen fields joined by ",", the texts of fields 4 to 9 each between two "|".
  // FormatCode is not part of it.
  QString GetDataString() const;
  // Every field but FormatCode from a data string (a missing or empty field takes its
  // empty-field default); FormatCode becomes 0.
  void SetFromDataString(const QString& dataString);
  // Fills the fields that are not set from a defaults data string (or the fixed defaults);
  // FormatCode becomes 0.
  void ApplyDefaults(const QString& defaultsDataString);

  void Assign(int formatCode, const QString& productType, const QString& manufacturerCode, const QString& productCode,
              const QString& fontManufacturerProductCode, const QString& fontProductTypeChecksum,
              const QString& topText, const QString& bottomText, const QString& fontTopText,
              const QString& fontBottomText, int topTextOrientation, int bottomTextOrientation, double scalingFactor,
              double startingWidth, double startingHeight, double leftMargin, double topMargin, double rightMargin,
              double bottomMargin);

  // Reads the field that starts at the position into out: up to the next ",", or, when the
  // field opens with "|", up to the next "|" (a "," right after it is passed over). Returns the
  // position after the field, one past the end when the field ran to the end, and -1 (out
  // unchanged) for a position outside the text.
  static int NextDataField(const QString& text, int position, QString& out);

  bool operator==(const CBarcodeData&) const = default;

 private:
  static constexpr double kSideMargin = 0.125;
  static constexpr double kEdgeMargin = 0.2;

  int FormatCode = -1;
  QString ProductType;
  QString ManufacturerCode;
  QString ProductCode;
  QString FontManufacturerProductCode;
  QString FontProductTypeChecksum;
  QString FontTopText;
  QString FontBottomText;
  QString TopText;
  QString BottomText;
  int TopTextOrientation = 4;
  int BottomTextOrientation = 4;
  double ScalingFactor = 1.0;
  double StartingWidth = -1.0;
  double StartingHeight = -1.0;
  double LeftMargin = -1.0;
  double TopMargin = -1.0;
  double RightMargin = -1.0;
  double BottomMargin = -1.0;
};
