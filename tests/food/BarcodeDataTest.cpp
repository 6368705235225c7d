/*
 * Checks CBarcodeData, which holds the parts of a product barcode together with its label texts,
 * fonts and measurements. The parts give a check digit and a whole code; the record can also be
 * written as one comma-separated data string and read back from it. ApplyDefaults fills gaps in an
 * item from such a string and then from fixed values. The last tests store the record in
 * BaseFoodBarcode, one row for each item key.
 */
#include <gtest/gtest.h>

#include "food/BarcodeData.h"
#include "support/DbTest.h"

namespace {

// Sets the three parts alone; the check digit is never given, since GetChecksum works it out from
// them.
CBarcodeData Coded(const char* type, const char* manufacturer, const char* product) {
  CBarcodeData data;
  data.SetProductType(QString::fromLatin1(type));
  data.SetManufacturerCode(QString::fromLatin1(manufacturer));
  data.SetProductCode(QString::fromLatin1(product));
  return data;
}

}  // namespace

TEST(BarcodeData, DefaultsAndTheirDataString) {
  CBarcodeData data;
  EXPECT_FALSE(data.IsValid());
  EXPECT_TRUE(data.GetBarcode().isEmpty());
  // The order is the three code parts, six fields between bars (four fonts and two texts), the two
  // orientations, the scaling factor, the starting width and height, and the left, top, right and
  // bottom margins. An unset width or height is written as an empty field.
  EXPECT_EQ(data.GetDataString(), QStringLiteral(",,,||,||,||,||,||,||,4,4,1,,,0.125,0.2,0.125,0.2"));
  EXPECT_EQ(data.GetLeftMargin(), 0.125);
  data.SetLeftMargin(0);
  EXPECT_EQ(data.GetLeftMargin(), 0.0);
  // A negative margin counts as not set and reads back as the default 0.2, while the zero above is
  // a real margin and is kept.
  data.SetTopMargin(-0.5);
  EXPECT_EQ(data.GetTopMargin(), 0.2);
}

TEST(BarcodeData, CheckDigitsAndWholeCodes) {
  // The check digit for 0 12345 67890: the digits in odd places add up to 20, times 3 is 60; those
  // in even places add up to 25; 85 needs 5 to reach the next ten. For 0 36000 29145 it is 42 + 16
  // = 58, so 2. A missing type or product code gives neither a digit nor a barcode.
  struct Case {
    const char *type, *manufacturer, *product, *check, *barcode;
  } cases[] = {{"0", "12345", "67890", "5", "012345678905"},
               {"0", "36000", "29145", "2", "036000291452"},
               {"0", "1234", "67890", "", "0123467890"},  // a short code: no check digit, still a barcode
               {"", "12345", "67890", "", ""},
               {"0", "12345", "", "", ""}};
  for (const Case& c : cases) {
    CBarcodeData data = Coded(c.type, c.manufacturer, c.product);
    EXPECT_EQ(data.GetChecksum(), QString::fromLatin1(c.check)) << c.barcode;
    EXPECT_EQ(data.GetBarcode(), QString::fromLatin1(c.barcode));
  }
  QString type, manufacturer, product, check;
  CBarcodeData::SplitBarcode(QStringLiteral("012345678905"), type, manufacturer, product, check);
  EXPECT_EQ(type + QLatin1Char('|') + manufacturer + QLatin1Char('|') + product + QLatin1Char('|') + check,
            QStringLiteral("0|12345|67890|5"));
  // The split goes by position, 1, 5, 5 and 1 characters, so a short code fills the parts from the
  // left: "0" and "123", with nothing left for the product.
  CBarcodeData::SplitBarcode(QStringLiteral("0123"), type, manufacturer, product, check);
  EXPECT_EQ(type + QLatin1Char('|') + manufacturer + QLatin1Char('|') + product, QStringLiteral("0|123|"));
}

TEST(BarcodeData, DataStringRoundTrip) {
  CBarcodeData data = Coded("0", "12345", "67890");
  data.SetFormatCode(3);
  data.SetFontDescriptionManufacturerProductCode(QStringLiteral("Arial,9,400,0,0,00"));
  data.SetFontDescriptionTopText(QStringLiteral("Liberation Sans,10,700"));
  data.SetTopText(QStringLiteral("Best, by far"));
  data.SetBottomText(QStringLiteral("Net wt 12 oz"));
  data.SetTopTextOrientation(5);
  data.SetBottomTextOrientation(0);
  data.SetScalingFactor(1.25);
  data.SetStartingWidth(1.469);
  data.SetStartingHeight(-1.0);
  data.SetLeftMargin(0.3);
  data.SetTopMargin(-1.0);
  data.SetRightMargin(0.1234567);
  data.SetBottomMargin(0);

  CBarcodeData read;
  read.SetFromDataString(data.GetDataString());
  // The format code was set to 3 above, but the data string has no field for it, so the reader
  // keeps 0.
  EXPECT_EQ(read.GetFormatCode(), 0);
  EXPECT_EQ(read.GetBarcode(), QStringLiteral("012345678905"));
  EXPECT_EQ(read.GetFontDescriptionManufacturerProductCode(false), QStringLiteral("Arial,9,400,0,0,00"));
  // With true the description is cut to its first two fields, here the face and the size.
  EXPECT_EQ(read.GetFontDescriptionManufacturerProductCode(true), QStringLiteral("Arial,9"));
  EXPECT_EQ(read.GetFontDescriptionTopText(false), QStringLiteral("Liberation Sans,10,700"));
  // The comma inside the text survives because texts stand between bars in the data string.
  EXPECT_EQ(read.GetTopText(), QStringLiteral("Best, by far"));
  EXPECT_EQ(read.GetBottomText(), QStringLiteral("Net wt 12 oz"));
  EXPECT_EQ(read.GetTopTextOrientation(), 5);
  EXPECT_EQ(read.GetBottomTextOrientation(), 0);
  EXPECT_EQ(read.GetScalingFactor(), 1.25);
  EXPECT_EQ(read.GetStartingWidth(), 1.469);
  EXPECT_EQ(read.GetStartingHeight(), -1.0);
  EXPECT_EQ(read.GetLeftMargin(), 0.3);
  EXPECT_EQ(read.GetTopMargin(), 0.2);         // a negative margin comes back as read
  EXPECT_EQ(read.GetRightMargin(), 0.123457);  // six decimals at most
  EXPECT_EQ(read.GetBottomMargin(), 0.0);

  // A data string of any length: nothing is cut.
  CBarcodeData longText = Coded("0", "12345", "67890");
  longText.SetBottomText(QString(3000, QLatin1Char('x')));
  CBarcodeData longRead;
  longRead.SetFromDataString(longText.GetDataString());
  EXPECT_EQ(longRead.GetBottomText().size(), 3000);
}

TEST(BarcodeData, ShortAndEmptyDataStrings) {
  CBarcodeData empty;
  empty.SetFromDataString(QString());
  EXPECT_EQ(empty.GetFormatCode(), 0);
  EXPECT_TRUE(empty.GetProductType().isEmpty());
  // Fields that are absent leave an orientation of 4 and a scaling factor, width and height of -1,
  // the value for not set. A freshly made record differs here: it writes a scaling factor of 1.
  EXPECT_EQ(empty.GetTopTextOrientation(), 4);
  EXPECT_EQ(empty.GetScalingFactor(), -1.0);
  EXPECT_EQ(empty.GetStartingWidth(), -1.0);

  CBarcodeData parts;
  parts.SetFromDataString(QStringLiteral("0,12345,67890"));
  EXPECT_EQ(parts.GetBarcode(), QStringLiteral("012345678905"));
  EXPECT_TRUE(parts.GetFontDescriptionTopText(false).isEmpty());
  EXPECT_EQ(parts.GetBottomTextOrientation(), 4);
  EXPECT_EQ(parts.GetScalingFactor(), -1.0);

  QString field = QStringLiteral("kept");
  // The second argument is where to start, and the result is where the next field starts. Starting
  // at the end of the string gives -1 and leaves the output as it was.
  EXPECT_EQ(CBarcodeData::NextDataField(QStringLiteral("abc"), 3, field), -1);
  EXPECT_EQ(field, QStringLiteral("kept"));
  // The closing bar is at 4 and the comma after it at 5, so the next field starts at 6.
  EXPECT_EQ(CBarcodeData::NextDataField(QStringLiteral("|a,b|,c"), 0, field), 6);
  EXPECT_EQ(field, QStringLiteral("a,b"));
  // A missing closing bar ends the field at the end of the string. The result, 6, lies beyond the
  // string's length of 5, so it must not be used as an index unchecked.
  EXPECT_EQ(CBarcodeData::NextDataField(QStringLiteral("|open"), 0, field), 6);
  EXPECT_EQ(field, QStringLiteral("open"));
}

TEST(BarcodeData, ApplyingDefaults) {
  CBarcodeData fixed;
  // An empty defaults string leaves only the fixed values. They cover the type, the fonts and the
  // sizes but neither the manufacturer nor the product code, so the record is still not valid.
  fixed.ApplyDefaults(QString());
  EXPECT_EQ(fixed.GetFormatCode(), 0);
  EXPECT_EQ(fixed.GetProductType(), QStringLiteral("0"));
  EXPECT_EQ(fixed.GetFontDescriptionManufacturerProductCode(false), QStringLiteral("Arial,9,400,0,0,00"));
  EXPECT_EQ(fixed.GetFontDescriptionProductTypeChecksum(false), QStringLiteral("Arial,7,400,0,0,00"));
  EXPECT_EQ(fixed.GetFontDescriptionTopText(false), QStringLiteral("Arial,8,400,0,0,00"));
  EXPECT_EQ(fixed.GetFontDescriptionBottomText(false), QStringLiteral("Arial,8,400,0,0,00"));
  EXPECT_EQ(fixed.GetScalingFactor(), 1.0);
  EXPECT_EQ(fixed.GetStartingWidth(), 1.469);
  EXPECT_EQ(fixed.GetStartingHeight(), 1.02);
  EXPECT_FALSE(fixed.IsValid());

  CBarcodeData defaults = Coded("7", "55555", "11111");
  defaults.SetStartingHeight(2.0);
  defaults.SetLeftMargin(0.5);
  CBarcodeData item = Coded("", "", "22222");
  item.SetTopText(QStringLiteral("mine"));
  item.ApplyDefaults(defaults.GetDataString());
  // The item keeps its own product code 22222 and takes type 7 and manufacturer 55555 from the
  // defaults. The check digit is worked out from the mix: 3 × 23 + 19 = 88, so 2.
  EXPECT_EQ(item.GetBarcode(), QStringLiteral("755555222222"));
  EXPECT_EQ(item.GetTopText(), QStringLiteral("mine"));
  EXPECT_EQ(item.GetStartingHeight(), 2.0);
  // The defaults string has no width, so the fixed 1.469 steps in; the height of 2.0 did come from
  // the string.
  EXPECT_EQ(item.GetStartingWidth(), 1.469);
  EXPECT_EQ(item.GetLeftMargin(), 0.5);
  EXPECT_EQ(item.GetTopMargin(), 0.2);
}

class BarcodeDataDb : public DbTest {};

TEST_P(BarcodeDataDb, SavesAndLoadsOneRowPerItem) {
  auto conn = Connect();
  CBarcodeData data = Coded("0", "12345", "67890");
  data.SetFormatCode(2);
  data.SetTopText(QStringLiteral("Top"));
  data.SetFontDescriptionBottomText(QStringLiteral("Arial,8,400,0,0,00"));
  data.SetBottomTextOrientation(7);
  data.SetLeftMargin(0.25);
  QString error;
  ASSERT_EQ(data.Save(conn, 4001, error), 0) << error.toStdString();
  // The second save under the same key must replace the row, not add another or fail on it; the
  // count below shows one.
  ASSERT_EQ(data.Save(conn, 4001, error), 0) << error.toStdString();
  auto count = [&](int key) {
    return daxLayer::ExecuteSQLwithResults(
               conn, QStringLiteral("SELECT COUNT(*) FROM BaseFoodBarcode WHERE PrimaryKey = ?"), {key})
        ->Value(0)
        .toInt();
  };
  EXPECT_EQ(count(4001), 1);

  CBarcodeData read;
  ASSERT_EQ(read.Load(conn, 4001, error), 0) << error.toStdString();
  EXPECT_EQ(read, data);

  // No row: the record keeps what it had. An incomplete code removes the stored row.
  CBarcodeData untouched = Coded("1", "2", "3");
  ASSERT_EQ(untouched.Load(conn, 4002, error), 0);
  EXPECT_EQ(untouched, Coded("1", "2", "3"));
  ASSERT_EQ(CBarcodeData().Save(conn, 4001, error), 0);
  EXPECT_EQ(count(4001), 0);
  EXPECT_TRUE(error.isEmpty());
}

TEST_P(BarcodeDataDb, FailuresAppendTheirText) {
  auto conn = Connect();
  // With its table gone, both calls must return 1 and append their text, ending in the name of the
  // method that failed.
  daxLayer::ExecuteSQLnoResults(conn, QStringLiteral("DROP TABLE BaseFoodBarcode"));
  QString error = QStringLiteral("before:");
  CBarcodeData data = Coded("0", "12345", "67890");
  EXPECT_EQ(data.Save(conn, 1, error), 1);
  EXPECT_TRUE(error.startsWith(QStringLiteral("before:"))) << error.toStdString();
  EXPECT_TRUE(error.endsWith(QStringLiteral(" CBarcodeData::Save "))) << error.toStdString();
  error.clear();
  EXPECT_EQ(data.Load(conn, 1, error), 1);
  EXPECT_TRUE(error.endsWith(QStringLiteral(" CBarcodeData::Load "))) << error.toStdString();
}

VARDOLIN_DB_TEST_SUITE(BarcodeDataDb);
