/*
 * Turns a product's digits into a string of bar modules and paints it with its texts on a canvas.
 * DrawBarcode gets the string from ModuleString, which relies on CheckDigit both to validate the
 * input and to supply the twelfth digit; an empty string leads to a message in place of the
 * symbol. Positions are counted in modules from the left end of the first quiet zone, so the
 * pattern lengths and the module numbers in DrawBarcode must change together. The rectangle passed
 * in supplies the origin and, after a symbol was drawn, returns the area it took.
 */
#include "report/labelview/UPCABarcodeHandler.h"

#include <cstdlib>

#include "platform/PrintPageMetrics.h"
#include "report/labelview/LabelCanvasFont.h"
#include "report/labelview/TextLabelObject.h"
#include "util/LogFontText.h"

namespace {
const QString kQuietZone = QStringLiteral("0000000000");
const QString kEdgeGuard = QStringLiteral("101");
// The guard begins and ends with a space because a left pattern ends with a bar and a right
// pattern starts with one; without those spaces the neighbouring bars would merge.
const QString kCentreGuard = QStringLiteral("01010");
// The odd-parity (L) and right-hand (R) patterns of the digits 0 to 9.
const QString kLeftPatterns[10] = {QStringLiteral("0001101"), QStringLiteral("0011001"), QStringLiteral("0010011"),
                                   QStringLiteral("0111101"), QStringLiteral("0100011"), QStringLiteral("0110001"),
                                   QStringLiteral("0101111"), QStringLiteral("0111011"), QStringLiteral("0110111"),
                                   QStringLiteral("0001011")};
// These are the left patterns with bars and spaces exchanged: digit 0 is 0001101 on the left and
// 1110010 here.
const QString kRightPatterns[10] = {QStringLiteral("1110010"), QStringLiteral("1100110"), QStringLiteral("1101100"),
                                    QStringLiteral("1000010"), QStringLiteral("1011100"), QStringLiteral("1001110"),
                                    QStringLiteral("1010000"), QStringLiteral("1000100"), QStringLiteral("1001000"),
                                    QStringLiteral("1110100")};

// Compares with '0' to '9' directly, so digits of other scripts are refused although QChar would
// give them a digit value too.
bool IsDigits(const QString& text, int length) {
  if (text.size() != length) return false;
  for (QChar c : text)
    if (c < QLatin1Char('0') || c > QLatin1Char('9')) return false;
  return true;
}

// The digit value indexes the table unchecked and would be -1 for a character that is no digit, so
// the text must have passed CheckDigit first.
QString Modules(const QString& digits, const QString (&patterns)[10]) {
  QString out;
  for (QChar c : digits) out += patterns[c.digitValue()];
  return out;
}

platform::CanvasFont FontOfText(const QString& text) {
  LOGFONT font;
  if (!ParseLogFontString(text, font))
    ParseLogFontString(QString::fromLatin1(CUPCABarcodeHandler::kDefaultDigitFont), font);
  return labelview::CanvasFontOf(font, std::abs(font.lfHeight) * labelview::kScreenFontScale);
}

// A rectangle from its edges, right and bottom excluded, as the window kit gives them.
QRect Box(int left, int top, int right, int bottom) { return QRect(left, top, right - left, bottom - top); }
}  // namespace

int CUPCABarcodeHandler::CheckDigit(const QString& numberSystem, const QString& manufacturer, const QString& product) {
  if (!IsDigits(numberSystem, 1) || !IsDigits(manufacturer, 5) || !IsDigits(product, 5)) return -1;
  const QString digits = numberSystem + manufacturer + product;
  int sum = 0;
  // Index 0 is the first position, so even indexes carry the weight 3. For 0, 36000 and 29145 the
  // even ones add up to 14 and the odd ones to 16: 14 * 3 + 16 = 58, and the check digit is 2. The
  // outer remainder in the return turns the 10 of a sum such as 60 into 0.
  for (int i = 0; i < digits.size(); ++i) sum += digits[i].digitValue() * (i % 2 == 0 ? 3 : 1);
  return (10 - sum % 10) % 10;
}

QString CUPCABarcodeHandler::ModuleString(const QString& numberSystem, const QString& manufacturer,
                                          const QString& product) {
  const int check = CheckDigit(numberSystem, manufacturer, product);
  if (check < 0) return QString();
  // The lengths are 10 + 3 + 42 + 5 + 42 + 3 + 10 = 115 modules. The number system is the first of
  // the six left digits and the check digit the last of the six right ones.
  return kQuietZone + kEdgeGuard + Modules(numberSystem + manufacturer, kLeftPatterns) + kCentreGuard +
         Modules(product + QString::number(check), kRightPatterns) + kEdgeGuard + kQuietZone;
}

void CUPCABarcodeHandler::DrawTextInBox(platform::Canvas& dc, const QString& text, const QString& fontText,
                                        int orientation, QRect box, int insetX, int insetY) {
  static const uint32_t kAlign[9] = {
      platform::DT_BOTTOM | platform::DT_LEFT,   platform::DT_VCENTER | platform::DT_LEFT,   platform::DT_LEFT,
      platform::DT_BOTTOM | platform::DT_CENTER, platform::DT_VCENTER | platform::DT_CENTER, platform::DT_CENTER,
      platform::DT_BOTTOM | platform::DT_RIGHT,  platform::DT_VCENTER | platform::DT_RIGHT,  platform::DT_RIGHT};
  // The table runs through bottom, centre and top for the left column, then the middle, then the
  // right: code 5 is top centre, code 7 centre right.
  const uint32_t align = orientation >= 0 && orientation <= 8 ? kAlign[orientation] : platform::DT_LEFT;
  platform::ScopedCanvasFont font(dc, FontOfText(fontText));
  box.adjust(insetX, insetY, -insetX, -insetY);
  // DT_VCENTER and DT_BOTTOM take effect only together with DT_SINGLELINE.
  dc.DrawText(text, box, platform::DT_SINGLELINE | align);
}

void CUPCABarcodeHandler::DrawBarcode(platform::Canvas& dc, QRect& rect) {
  const CBarcodeData& data = GetBarcodeData();
  const QString digitFontText = data.GetFontDescriptionManufacturerProductCode(false);
  platform::ScopedCanvasFont digitFont(
      dc, FontOfText(digitFontText.isEmpty() ? QString::fromLatin1(kDefaultDigitFont) : digitFontText));
  const QColor background = dc.BackgroundColor();
  dc.SetBackgroundColor(Qt::white);
  dc.FillRect(rect, Qt::white);

  const QString manufacturer = data.GetManufacturerCode();
  const QString product = data.GetProductCode();
  const QString modules = ModuleString(data.GetProductType(), manufacturer, product);
  // Only a complete code of digits draws; anything else would print a symbol that scans as
  // another product.
  if (modules.isEmpty()) {
    const QString message = QString::fromLatin1(kCannotDraw);
    const QString wrapped = CTextLabelObject::WrapText(dc, message, rect.width());
    QRect measured = rect;
    dc.DrawText(wrapped, measured, platform::DT_CALCRECT | platform::DT_CENTER);
    QRect box = rect;
    // Centres the wrapped message vertically: a text 40 high in a rectangle 100 high starts 30
    // below its top. The rectangle itself goes back to the caller unchanged.
    box.setTop(rect.top() + (rect.height() - measured.height()) / 2);
    dc.DrawText(wrapped, box, platform::DT_CENTER);
    dc.SetBackgroundColor(background);
    return;
  }

  const double scale = data.GetScalingFactor();
  const double totalWidth = data.GetStartingWidth() * scale;
  const double barHeight = data.GetStartingHeight() * scale;
  const double moduleWidth = totalWidth / 113.0;
  platform::PrintPageMetrics metrics;
  platform::ComputePrintPageMetrics(dc, scale, metrics);
  const int upiX = metrics.logUnitsPerInch.width(), upiY = metrics.logUnitsPerInch.height();
  // The module width is cut to a whole number of units, so the bars are all multiples of one width
  // and neighbouring dark modules meet without a gap.
  const int w = static_cast<int>(upiX * moduleWidth);
  const int h = static_cast<int>(upiY * barHeight);

  QRect measured(0, 0, 0, 0);
  dc.DrawText(manufacturer, measured, platform::DT_CALCRECT | platform::DT_CENTER);
  // Measured while the digit font is selected, since this height decides how far the bars above
  // the digits are shortened.
  const int t = measured.height();

  const int x0 = rect.left() + static_cast<int>(upiX * data.GetLeftMargin());
  const int y0 = rect.top() + static_cast<int>(upiY * data.GetTopMargin());
  for (int i = 0; i < modules.size(); ++i) {
    if (modules[i] != QLatin1Char('1')) continue;
    // Modules 20 to 54 hold the manufacturer digits and 60 to 94 the product digits; module 55 is
    // a space of the centre guard. Bars in these ranges end half a text height early to make room
    // for the digits. The guards, the number system (13 to 19) and the check digit (95 to 101)
    // keep the full height.
    const bool digitBar = (i >= 20 && i <= 55) || (i >= 60 && i <= 94);
    dc.FillRect(QRect(x0 + i * w, y0, w, digitBar ? h - t / 2 : h), Qt::black);
  }

  // The band of digits straddles the foot of the long bars: with y0 0, h 100 and t 20 the short
  // bars end at 90 and the band runs from 90 to 110.
  const int bandTop = y0 + h - t / 2, bandBottom = y0 + h + t / 2;
  QRect left = Box(x0 + 21 * w, bandTop, x0 + 56 * w, bandBottom);
  dc.DrawText(manufacturer, left, platform::DT_CENTER | platform::DT_VCENTER | platform::DT_SINGLELINE);
  QRect right = Box(x0 + 61 * w, bandTop, x0 + 95 * w, bandBottom);
  dc.DrawText(product, right, platform::DT_CENTER | platform::DT_VCENTER | platform::DT_SINGLELINE);

  {
    platform::ScopedCanvasFont sideFont(dc, FontOfText(data.GetFontDescriptionProductTypeChecksum(false)));
    const QString numberSystem = data.GetProductType();
    QRect side(0, 0, 0, 0);
    dc.DrawText(numberSystem, side, platform::DT_CALCRECT | platform::DT_CENTER);
    const int t2 = side.height(), w2 = side.width();
    // The two side digits stand in the quiet zones, two modules in from the outer ends, with their
    // boxes resting on the bottom of the digit band. The first is aligned left and the last right,
    // so a wider font grows towards the bars.
    QRect first = Box(x0 + 2 * w, bandBottom - t2, x0 + 2 * w + 2 * w2, bandBottom);
    dc.DrawText(numberSystem, first, platform::DT_VCENTER | platform::DT_SINGLELINE);
    QRect last = Box(x0 + 115 * w - 2 * w2, bandBottom - t2, x0 + 115 * w - 2 * w, bandBottom);
    dc.DrawText(QString::number(CheckDigit(numberSystem, manufacturer, product)), last,
                platform::DT_VCENTER | platform::DT_RIGHT | platform::DT_SINGLELINE);
  }

  // From here on the rectangle is the area of the symbol with its margins, no longer the one
  // passed in. The boxes of the top and bottom texts below are cut from it, so it has to be set
  // first.
  rect = Box(rect.left(), rect.top(), x0 + 115 * w + static_cast<int>(upiX * data.GetRightMargin()),
             bandBottom + static_cast<int>(upiY * data.GetBottomMargin()));
  // A 64th of an inch keeps the texts off the edges of their boxes.
  const int insetX = upiX / 64, insetY = upiY / 64;
  if (!data.GetTopText().isEmpty())
    DrawTextInBox(dc, data.GetTopText(), data.GetFontDescriptionTopText(false), data.GetTopTextOrientation(),
                  Box(rect.left(), rect.top(), rect.left() + rect.width(), y0), insetX, insetY);
  if (!data.GetBottomText().isEmpty())
    DrawTextInBox(dc, data.GetBottomText(), data.GetFontDescriptionBottomText(false), data.GetBottomTextOrientation(),
                  Box(rect.left(), bandBottom, rect.left() + rect.width(), rect.top() + rect.height()), insetX, insetY);
  dc.SetBackgroundColor(background);
}
