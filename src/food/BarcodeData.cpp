/*
 * Holds a barcode made of product type, manufacturer code, product code and check digit, together
 * with its print settings, and moves them between three forms: the record, a row of
 * BaseFoodBarcode and a comma-separated data string. Load and Save handle the row, GetDataString
 * and SetFromDataString the string, whose eighteen fields must stay in the same order on both
 * sides. ApplyDefaults reads such a string to fill what the record leaves open. In the number
 * fields, -1 stands for no value.
 */
#include "food/BarcodeData.h"

#include <QStringList>

#include "database/DaxLayer.h"
#include "food/BaseFoodReadAhead.h"
#include "util/CNumbers.h"
#include "util/KeyText.h"
#include "util/NumberText.h"

namespace {

// The short form keeps the first two fields: "Arial,9,400,0,0,00" becomes "Arial,9". A description
// without a comma, such as "Arial", gives "Arial," because the second call finds no field and
// leaves the size empty.
QString ShortFontDescription(const QString& description, bool shortForm) {
  if (!shortForm || description.isEmpty()) return description;
  QString face, size;
  const int next = CBarcodeData::NextDataField(description, 0, face);
  CBarcodeData::NextDataField(description, next, size);
  return face + QLatin1Char(',') + size;
}

// A number field: six decimals at most, trailing zeros cut; empty for no value.
QString NumberField(double value) {
  // The mark for no value is written as an empty field, not as the number -1.
  if (value == -1.0) return QString();
  QString text;
  FormatNumber(text, value, -3, QString());
  return text;
}

// The fields read as every number of a file is: a text that is none gives the field's default.
int IntegerField(const QString& field) {
  int value = 4;
  // The fallback is named again here, so the result does not depend on what a failed read leaves
  // in the variable.
  return ReadWholeNumberText(field, value) ? value : 4;
}
double DoubleField(const QString& field) {
  double value = -1.0;
  return ParseSignedQuantity(field, value) ? value : -1.0;
}

// When the text is empty: the first of the candidates that is not.
void FillText(QString& text, const QString& fromDefaults, const char* fixed) {
  if (!text.isEmpty()) return;
  text = fromDefaults.isEmpty() ? QString::fromLatin1(fixed) : fromDefaults;
}

void FillNumber(double& value, double fromDefaults, double fixed) {
  // Only exactly -1 counts as open; a 0 is a value and stays.
  if (value != -1.0) return;
  value = fromDefaults != -1.0 ? fromDefaults : fixed;
}

}  // namespace

QString CBarcodeData::GetFontDescriptionManufacturerProductCode(bool shortForm) const {
  return ShortFontDescription(FontManufacturerProductCode, shortForm);
}
QString CBarcodeData::GetFontDescriptionProductTypeChecksum(bool shortForm) const {
  return ShortFontDescription(FontProductTypeChecksum, shortForm);
}
QString CBarcodeData::GetFontDescriptionTopText(bool shortForm) const {
  return ShortFontDescription(FontTopText, shortForm);
}
QString CBarcodeData::GetFontDescriptionBottomText(bool shortForm) const {
  return ShortFontDescription(FontBottomText, shortForm);
}

// The check digit brings the weighted sum up to the next multiple of ten. For "0", "12345" and
// "67890" the digits at even indexes add up to 20 and count 60, the others add up to 25; the sum
// is 85 and the check digit 5.
QString CBarcodeData::CalculateChecksum(const QString& productType, const QString& manufacturerCode,
                                        const QString& productCode) {
  if (productType.isEmpty() || manufacturerCode.size() != 5 || productCode.size() != 5) return QString();
  const QString code = productType + manufacturerCode + productCode;
  int sum = 0;
  for (int i = 0; i < code.size(); ++i) {
    // A character that is no digit counts as 0 but keeps its place, so the weights of the digits
    // after it do not shift.
    const int digit = code[i].isDigit() ? code[i].digitValue() : 0;
    sum += (i % 2 == 0) ? 3 * digit : digit;  // positions 1, 3, 5 ... count three times
  }
  // The outer remainder turns 10 into 0 when the sum is already a multiple of ten.
  return QString::number((10 - sum % 10) % 10);
}

QString CBarcodeData::GetBarcode() const {
  // Save relies on the empty result to know that there is no barcode to store.
  if (!IsValid()) return QString();
  return ProductType + ManufacturerCode + ProductCode + GetChecksum();
}

// Cuts by position: "012345678905" gives "0", "12345", "67890" and "5". A text that is too short
// leaves the later codes short or empty, without an error.
void CBarcodeData::SplitBarcode(const QString& barcode, QString& productType, QString& manufacturerCode,
                                QString& productCode, QString& checkDigit) {
  productType.clear();
  manufacturerCode.clear();
  productCode.clear();
  checkDigit.clear();
  if (barcode.isEmpty()) return;
  productType = barcode.left(1);
  manufacturerCode = barcode.mid(1, 5);
  productCode = barcode.mid(6, 5);
  // Taken from the end, not from a fixed position, so in a shorter text this character can also be
  // part of one of the codes.
  checkDigit = barcode.right(1);
}

int CBarcodeData::Load(const daxLayer::ConnectionPtr& conn, int itemKey, QString& errorText) {
  const daxLayer::PersistBoundary boundary{
      .tag = " CBarcodeData::Load ", .catchAll = "Unknown error in ", .adoErrors = false};
  return daxLayer::RunPersist(conn, errorText, boundary, [&] {
    auto rs = daxLayer::ExecuteSQLwithResults(conn, basefood::BarcodeStatement().each, {itemKey});
    // An item without a row leaves the record as it was; it is not emptied, and the result is
    // still success.
    if (rs->RecordCount() <= 0) return;
    using daxLayer::GetField;
    CBarcodeData read;
    QString barcode, checkDigit;
    GetField(rs, QStringLiteral("FormatCode"), read.FormatCode, -1);
    GetField(rs, QStringLiteral("Barcode"), barcode, QString());
    // The check digit read here is dropped: the record keeps only the three codes, and GetBarcode
    // appends what GetChecksum returns.
    SplitBarcode(barcode, read.ProductType, read.ManufacturerCode, read.ProductCode, checkDigit);
    GetField(rs, QStringLiteral("ScalingFactor"), read.ScalingFactor, -1.0);
    GetField(rs, QStringLiteral("LeftMargin"), read.LeftMargin, -1.0);
    GetField(rs, QStringLiteral("TopMargin"), read.TopMargin, -1.0);
    GetField(rs, QStringLiteral("RightMargin"), read.RightMargin, -1.0);
    GetField(rs, QStringLiteral("BottomMargin"), read.BottomMargin, -1.0);
    GetField(rs, QStringLiteral("StartingWidth"), read.StartingWidth, -1.0);
    GetField(rs, QStringLiteral("StartingHeight"), read.StartingHeight, -1.0);
    GetField(rs, QStringLiteral("FontDescriptionManufacturerProductCode"), read.FontManufacturerProductCode, QString());
    GetField(rs, QStringLiteral("FontDescriptionProductTypeChecksum"), read.FontProductTypeChecksum, QString());
    GetField(rs, QStringLiteral("TopText"), read.TopText, QString());
    GetField(rs, QStringLiteral("BottomText"), read.BottomText, QString());
    GetField(rs, QStringLiteral("FontDescriptionTopText"), read.FontTopText, QString());
    GetField(rs, QStringLiteral("FontDescriptionBottomText"), read.FontBottomText, QString());
    short top = -1, bottom = -1;
    GetField(rs, QStringLiteral("TopTextOrientation"), top, short(-1));
    GetField(rs, QStringLiteral("BottomTextOrientation"), bottom, short(-1));
    read.TopTextOrientation = top;
    read.BottomTextOrientation = bottom;
    // The record changes only once the whole row has been read.
    *this = read;
  });
}

int CBarcodeData::Save(const daxLayer::ConnectionPtr& conn, int itemKey, QString& errorText) const {
  const daxLayer::PersistBoundary boundary{
      .tag = " CBarcodeData::Save ", .catchAll = "Unknown error in ", .adoErrors = false};
  return daxLayer::RunPersist(conn, errorText, boundary, [&] {
    // Deleting first makes the save work as insert, replace and remove in one. A record without a
    // valid barcode ends with no row, so its fonts, texts and margins are not stored either.
    daxLayer::ExecuteSQLnoResults(conn, QStringLiteral("DELETE FROM BaseFoodBarcode WHERE PrimaryKey = ?"), {itemKey});
    const QString barcode = GetBarcode();
    if (barcode.isEmpty()) return;
    // The values are bound by position and must follow the order of kBarcodeColumns. Here the
    // margins stand before the starting sizes, the reverse of the data string.
    daxLayer::ExecuteSQLnoResults(
        conn,
        QStringLiteral("INSERT INTO BaseFoodBarcode (%1) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)")
            .arg(QLatin1String(basefood::kBarcodeColumns)),
        {itemKey, FormatCode, barcode, ScalingFactor, LeftMargin, TopMargin, RightMargin, BottomMargin, StartingWidth,
         StartingHeight, FontManufacturerProductCode, FontProductTypeChecksum, TopText, BottomText, FontTopText,
         FontBottomText, TopTextOrientation, BottomTextOrientation});
  });
}

QString CBarcodeData::GetDataString() const {
  const QLatin1Char comma(','), bar('|');
  // Font descriptions contain commas themselves, so these fields are enclosed in bars, inside
  // which NextDataField does not split at a comma. There is no escape for a bar, so one within a
  // text would end its field early.
  auto barred = [&](const QString& text) { return bar + text + bar; };
  // The format code is not part of the string; SetFromDataString sets it to 0. A field added or
  // moved here needs the same change in the indexes there.
  QStringList fields{ProductType,
                     ManufacturerCode,
                     ProductCode,
                     barred(FontManufacturerProductCode),
                     barred(FontProductTypeChecksum),
                     barred(TopText),
                     barred(BottomText),
                     barred(FontTopText),
                     barred(FontBottomText),
                     QString::number(TopTextOrientation),
                     QString::number(BottomTextOrientation),
                     NumberField(ScalingFactor),
                     NumberField(StartingWidth),
                     NumberField(StartingHeight),
                     NumberField(GetLeftMargin()),
                     NumberField(GetTopMargin()),
                     NumberField(GetRightMargin()),
                     NumberField(GetBottomMargin())};
  return fields.join(comma);
}

// Reads one field and returns where the next begins. In "|A,B|,7" the call at 0 gives "A,B" and
// returns 6; the call at 6 gives "7" and returns 8, one past the length, so that the next call
// returns -1. With -1 the output is left untouched.
int CBarcodeData::NextDataField(const QString& text, int position, QString& out) {
  if (position < 0 || position >= text.size()) return -1;
  QChar separator = QLatin1Char(',');
  int start = position;
  if (text[position] == QLatin1Char('|')) {
    separator = QLatin1Char('|');
    ++start;
  }
  const int end = text.indexOf(separator, start);
  // Without a closing separator the rest of the text is the field; this is the normal case for the
  // last one.
  if (end < 0) {
    out = text.mid(start);
    return static_cast<int>(text.size()) + 1;
  }
  out = text.mid(start, end - start);
  int next = end + 1;
  // Steps over the comma that follows a closing bar. Otherwise it would be read as an additional
  // empty field and shift all later fields by one.
  if (separator == QLatin1Char('|') && next < text.size() && text[next] == QLatin1Char(',')) ++next;
  return next;
}

// Replaces the whole record except for nothing kept: a string that ends early leaves the remaining
// fields empty, which gives empty texts, 4 for the orientations and -1 for the numbers. Fields
// after the eighteenth are ignored.
void CBarcodeData::SetFromDataString(const QString& dataString) {
  QString f[18];
  int position = 0;
  for (QString& field : f) {
    position = NextDataField(dataString, position, field);
    if (position < 0) break;
  }
  Assign(0, f[0], f[1], f[2], f[3], f[4], f[5], f[6], f[7], f[8], IntegerField(f[9]), IntegerField(f[10]),
         DoubleField(f[11]), DoubleField(f[12]), DoubleField(f[13]), DoubleField(f[14]), DoubleField(f[15]),
         DoubleField(f[16]), DoubleField(f[17]));
}

// Fills gaps only, apart from the format code, which is set to 0 in any case. The record's own
// value comes first, then the one from the defaults string, then the fixed one. Product code, top
// and bottom text and the orientations are not filled.
void CBarcodeData::ApplyDefaults(const QString& defaultsDataString) {
  FormatCode = 0;
  CBarcodeData defaults;
  if (!defaultsDataString.isEmpty()) defaults.SetFromDataString(defaultsDataString);
  FillText(ProductType, defaults.ProductType, "0");
  // There is no fixed value for this code, so it stays empty when the defaults have none.
  if (ManufacturerCode.isEmpty()) ManufacturerCode = defaults.ManufacturerCode;
  FillText(FontManufacturerProductCode, defaults.FontManufacturerProductCode, "Arial,9,400,0,0,00");
  FillText(FontProductTypeChecksum, defaults.FontProductTypeChecksum, "Arial,7,400,0,0,00");
  FillText(FontTopText, defaults.FontTopText, "Arial,8,400,0,0,00");
  FillText(FontBottomText, defaults.FontBottomText, "Arial,8,400,0,0,00");
  FillNumber(ScalingFactor, defaults.ScalingFactor, 1.0);
  FillNumber(StartingWidth, defaults.StartingWidth, 1.469);
  FillNumber(StartingHeight, defaults.StartingHeight, 1.02);
  // For margins every negative number counts as open, not just -1: a left margin of -0.5 is
  // replaced, while a scaling factor of -0.5 would stay. A margin of 0 is kept.
  if (LeftMargin < 0.0) LeftMargin = defaults.GetLeftMargin();
  if (TopMargin < 0.0) TopMargin = defaults.GetTopMargin();
  if (RightMargin < 0.0) RightMargin = defaults.GetRightMargin();
  if (BottomMargin < 0.0) BottomMargin = defaults.GetBottomMargin();
}

// Sets all fields at once, so nothing of the former content remains. The last seven parameters are
// all doubles, with the sizes before the margins; a call that swaps two of them still compiles, so
// check the order at each call.
void CBarcodeData::Assign(int formatCode, const QString& productType, const QString& manufacturerCode,
                          const QString& productCode, const QString& fontManufacturerProductCode,
                          const QString& fontProductTypeChecksum, const QString& topText, const QString& bottomText,
                          const QString& fontTopText, const QString& fontBottomText, int topTextOrientation,
                          int bottomTextOrientation, double scalingFactor, double startingWidth, double startingHeight,
                          double leftMargin, double topMargin, double rightMargin, double bottomMargin) {
  SetFormatCode(formatCode);
  SetProductType(productType);
  SetManufacturerCode(manufacturerCode);
  SetProductCode(productCode);
  SetFontDescriptionManufacturerProductCode(fontManufacturerProductCode);
  SetFontDescriptionProductTypeChecksum(fontProductTypeChecksum);
  SetTopText(topText);
  SetBottomText(bottomText);
  SetFontDescriptionTopText(fontTopText);
  SetFontDescriptionBottomText(fontBottomText);
  SetTopTextOrientation(topTextOrientation);
  SetBottomTextOrientation(bottomTextOrientation);
  SetScalingFactor(scalingFactor);
  SetStartingWidth(startingWidth);
  SetStartingHeight(startingHeight);
  SetLeftMargin(leftMargin);
  SetTopMargin(topMargin);
  SetRightMargin(rightMargin);
  SetBottomMargin(bottomMargin);
}
