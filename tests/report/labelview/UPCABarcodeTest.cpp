/*
 * Checks the barcode from its digits to its pixels. The module string, one character per bar or
 * space, is tested first, with the check digit that completes it. Drawing is then recorded on a
 * canvas to compare fills, texts and the size reported back through the rectangle, or rendered to
 * a bitmap to measure a bar. The last test covers placing a text in a corner of a box.
 */
#include <gtest/gtest.h>

#include "platform/MetricsCanvas.h"
#include "platform/RecordingCanvas.h"
#include "report/labelview/UPCABarcodeHandler.h"
#include "support/PrintQString.h"
#include "util/LogFontText.h"

namespace {
// Starting size 1.5 by 1 inch; the width is what the module width in the drawing test is worked
// out from.
CBarcodeData Code(const QString& numberSystem, const QString& manufacturer, const QString& product,
                  double scale = 1.0) {
  CBarcodeData data;
  data.SetProductType(numberSystem);
  data.SetManufacturerCode(manufacturer);
  data.SetProductCode(product);
  data.SetScalingFactor(scale);
  data.SetStartingWidth(1.5);
  data.SetStartingHeight(1.0);
  return data;
}

// The width of the first run of black pixels along the row.
int FirstBarWidth(const QImage& image, int row) {
  int x = 0;
  while (x < image.width() && image.pixelColor(x, row) != Qt::black) ++x;
  int start = x;
  while (x < image.width() && image.pixelColor(x, row) == Qt::black) ++x;
  return x - start;
}
}  // namespace

TEST(UPCABarcodeTest, TheModuleStringHasItsGuardsAndCheckDigit) {
  // Digits in odd places count three times: 3 * (0+2+4+6+8+0) + (1+3+5+7+9) = 85, and 5 more reach
  // the next multiple of ten.
  EXPECT_EQ(CUPCABarcodeHandler::CheckDigit(QStringLiteral("0"), QStringLiteral("12345"), QStringLiteral("67890")), 5);
  EXPECT_EQ(CUPCABarcodeHandler::CheckDigit(QStringLiteral("0"), QStringLiteral("36000"), QStringLiteral("29145")), 2);
  const QString modules =
      CUPCABarcodeHandler::ModuleString(QStringLiteral("0"), QStringLiteral("12345"), QStringLiteral("67890"));
  // 10 blank + 3 guard + 6 digits of 7 + 5 centre + 6 digits of 7 + 3 guard + 10 blank = 115. The
  // offsets below follow from this: the centre is at 13 + 42 = 55 and the end guard at 60 + 42 =
  // 102.
  ASSERT_EQ(modules.size(), 115);
  EXPECT_EQ(modules.left(10), QStringLiteral("0000000000"));
  EXPECT_EQ(modules.right(10), QStringLiteral("0000000000"));
  EXPECT_EQ(modules.mid(10, 3), QStringLiteral("101"));
  EXPECT_EQ(modules.mid(55, 5), QStringLiteral("01010"));
  EXPECT_EQ(modules.mid(102, 3), QStringLiteral("101"));
  EXPECT_EQ(modules.mid(13, 7), QStringLiteral("0001101"));  // L of 0
  EXPECT_EQ(modules.mid(95, 7), QStringLiteral("1001110"));  // R of the check digit 5
}

TEST(UPCABarcodeTest, OnlyACompleteCodeOfDigitsHasACheckDigit) {
  // Each row breaks one rule: a part is empty, too short or too long, or has a letter among its
  // digits.
  const struct {
    const char* numberSystem;
    const char* manufacturer;
    const char* product;
  } invalid[] = {{"", "12345", "67890"},  {"0", "1234", "67890"},   {"0", "12345", "678901"},
                 {"A", "12345", "67890"}, {"01", "12345", "67890"}, {"0", "1234x", "67890"}};
  for (const auto& c : invalid) {
    SCOPED_TRACE(c.manufacturer);
    EXPECT_EQ(CUPCABarcodeHandler::CheckDigit(QString::fromLatin1(c.numberSystem), QString::fromLatin1(c.manufacturer),
                                              QString::fromLatin1(c.product)),
              -1);
    CUPCABarcodeHandler handler(
        Code(QString::fromLatin1(c.numberSystem), QString::fromLatin1(c.manufacturer), QString::fromLatin1(c.product)));
    platform::RecordingCanvas canvas(96);
    QRect rect(0, 0, 4000, 2000);
    handler.DrawBarcode(canvas, rect);
    // A code that cannot be drawn leaves the caller's rectangle as it was, whereas a valid one
    // resizes it.
    EXPECT_EQ(rect, QRect(0, 0, 4000, 2000));
    // White, then the message, no bars.
    for (const auto& fill : canvas.OfKind(platform::CanvasRecord::Kind::Fill)) EXPECT_EQ(fill.color, QColor(Qt::white));
    // The message may be recorded in several pieces, so they are joined before the comparison.
    EXPECT_TRUE(canvas.Texts().join(QLatin1Char(' ')).startsWith(QStringLiteral("Cannot draw barcode.")));
  }
}

TEST(UPCABarcodeTest, TheDigitsStandBelowAndBesideTheBars) {
  CUPCABarcodeHandler handler(Code(QStringLiteral("0"), QStringLiteral("12345"), QStringLiteral("67890")));
  platform::RecordingCanvas canvas(96);
  // The position is kept, but the size of 10 by 10 is replaced by what the barcode needs.
  QRect rect(100, 200, 10, 10);
  handler.DrawBarcode(canvas, rect);
  EXPECT_EQ(canvas.Texts(),
            (QStringList{QStringLiteral("12345"), QStringLiteral("67890"), QStringLiteral("0"), QStringLiteral("5")}));
  // 1.5 inches over 113 modules, 115 drawn, between margins of an eighth of an inch.
  const int w = static_cast<int>(1440 * 1.5 / 113);
  EXPECT_EQ(rect.left(), 100);
  EXPECT_EQ(rect.width(), 180 + 115 * w + 180);
  int bars = 0;
  // The comparison adds 1 for a black fill and 0 for any other.
  for (const auto& fill : canvas.OfKind(platform::CanvasRecord::Kind::Fill)) bars += fill.color == QColor(Qt::black);
  // One fill per bar module.
  EXPECT_EQ(bars,
            CUPCABarcodeHandler::ModuleString(QStringLiteral("0"), QStringLiteral("12345"), QStringLiteral("67890"))
                .count(QLatin1Char('1')));
  // The default digit font.
  LOGFONT font;
  EXPECT_TRUE(ParseLogFontString(QString::fromLatin1(CUPCABarcodeHandler::kDefaultDigitFont), font));
  EXPECT_EQ(canvas.OfKind(platform::CanvasRecord::Kind::Text).front().font.height, std::abs(font.lfHeight) * 16);
}

TEST(UPCABarcodeTest, AScaleOfTwoDoublesTheBars) {
  int widths[2] = {};
  for (int i = 0; i < 2; ++i) {
    CUPCABarcodeHandler handler(Code(QStringLiteral("0"), QStringLiteral("12345"), QStringLiteral("67890"), i + 1));
    // The first drawing only measures: it leaves the needed size in rect, which sets the extent
    // before the bitmap is rendered.
    platform::MetricsCanvas measure;
    QRect rect(0, 0, 10, 10);
    handler.DrawBarcode(measure, rect);
    handler.SetExtent(0, 0, rect.width(), rect.height());
    handler.Render(false);
    const QImage image = handler.GetBitmap().convertToFormat(QImage::Format_RGB32);
    ASSERT_FALSE(image.isNull());
    // A third of the way down, the row crosses the bars and stays clear of the digits below them.
    widths[i] = FirstBarWidth(image, image.height() / 3);
  }
  // Without this check, two images without bars would pass the next line as 0 and 0.
  EXPECT_GT(widths[0], 0);
  EXPECT_NEAR(widths[1], 2 * widths[0], 1);
}

TEST(UPCABarcodeTest, TextsAlignByTheirOrientationCode) {
  const QRect box(0, 0, 4000, 1000);
  // Codes 0, 2, 8 and 6 each name a corner of the box. 9 and -1 name none and fall back to the top
  // left.
  const struct {
    int code;
    bool right;
    bool bottom;
  } cases[] = {{0, false, true}, {2, false, false}, {8, true, false},
               {6, true, true},  {9, false, false}, {-1, false, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.code);
    platform::RecordingCanvas canvas(96);
    CUPCABarcodeHandler::DrawTextInBox(canvas, QStringLiteral("Fresh"), QStringLiteral("Arial,10,400"), c.code, box, 22,
                                       22);
    const auto texts = canvas.OfKind(platform::CanvasRecord::Kind::Text);
    ASSERT_EQ(texts.size(), 1u);
    // The text keeps 22 units from the edges it is aligned to: the box ends at 3999, so a
    // right-aligned line ends at 3977.
    const QRect line = texts.front().rect;
    if (c.right)
      EXPECT_EQ(line.right(), box.right() - 22);
    else
      EXPECT_EQ(line.left(), 22);
    if (c.bottom)
      EXPECT_EQ(line.bottom(), box.bottom() - 22);
    else
      EXPECT_EQ(line.top(), 22);
  }
}
