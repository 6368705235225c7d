/*
 * Turns stored font records into QFonts sized in pixels and measures text with them. The cell
 * height conversion and both measuring functions take their metrics from one shared 1x1 image, so
 * the results do not depend on a monitor. Text sizes are rounded up, so a cell made to them does
 * not cut off the last fraction of a pixel.
 */
#include "report/framework/ReportFonts.h"

#include <QFontMetricsF>
#include <QImage>
#include <cmath>
#include <cstdlib>

#include "util/LogFontText.h"

namespace reportframework {

namespace {

// A device of 96 pixels per inch to measure on, screen or none.
const QPaintDevice& Device96() {
  static const QImage device = [] {
    QImage image(1, 1, QImage::Format_RGB32);
    // Qt keeps the resolution per metre: 96 / 0.0254 = 3779.5, rounded to 3780, which reads back
    // as 96 per inch.
    const int dotsPerMeter = static_cast<int>(std::lround(platform::kDesktopLogPixelsY / 0.0254));
    image.setDotsPerMeterX(dotsPerMeter);
    image.setDotsPerMeterY(dotsPerMeter);
    return image;
  }();
  return device;
}

}  // namespace

QFont FontFromLogFont(const LOGFONT& record) {
  QFont font(GetLogFontFaceName(record).isEmpty() ? QStringLiteral("Arial") : GetLogFontFaceName(record));
  const int weight = record.lfWeight <= 0 ? 400 : std::min(record.lfWeight, 1000);
  font.setWeight(static_cast<QFont::Weight>(weight));
  font.setItalic(record.lfItalic != 0);
  font.setUnderline(record.lfUnderline != 0);
  font.setStrikeOut(record.lfStrikeOut != 0);
  font.setStyleStrategy(QFont::PreferDefault);
  if (record.lfHeight < 0) {
    font.setPixelSize(-record.lfHeight);
  } else if (record.lfHeight > 0) {
    // A cell height: scale the character height so that ascent plus descent make it.
    QFont probe = font;
    probe.setPixelSize(100);
    const QFontMetricsF metrics(probe, const_cast<QPaintDevice*>(&Device96()));
    const double cell = metrics.ascent() + metrics.descent();
    // If the probe's cell is 115 at 100 pixels, a record height of 16 gives 1600 / 115 = 13.9, so
    // 14 pixels. The result is at least 1, because Qt refuses a pixel size of 0.
    font.setPixelSize(std::max(1, static_cast<int>(std::lround(record.lfHeight * 100.0 / (cell > 0 ? cell : 100.0)))));
  } else {
    // 10 points at 96 per inch are 13.3 pixels, rounded to 13.
    font.setPixelSize(platform::MulDiv(10, platform::kDesktopLogPixelsY, 72));
  }
  return font;
}

int TextHeight(const QFont& font) {
  const QFontMetricsF metrics(font, const_cast<QPaintDevice*>(&Device96()));
  return static_cast<int>(std::ceil(metrics.ascent() + metrics.descent()));
}

int TextWidth(const QFont& font, const QString& text) {
  const QFontMetricsF metrics(font, const_cast<QPaintDevice*>(&Device96()));
  return static_cast<int>(std::ceil(metrics.horizontalAdvance(text)));
}

}  // namespace reportframework
