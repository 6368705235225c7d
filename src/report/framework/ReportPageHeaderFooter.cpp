/*
 * Works in two steps: a layout pass turns preferences, page rectangle and time into placed texts,
 * a picture rectangle and two heights, and a drawing pass puts that result on a painter. The
 * layout keeps one cursor moving down from the page's top and another moving up from its bottom;
 * each block is measured with word wrap at page width before its cursor moves. Nothing is painted
 * during layout, so it can be computed without a painter. The picture file is read in both passes,
 * first for its size and then for its pixels.
 */
#include "report/framework/ReportPageHeaderFooter.h"

#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <algorithm>

#include "platform/Canvas.h"
#include "platform/ImageFile.h"
#include "report/framework/ReportFonts.h"
#include "settings/Preferences.h"

namespace reportframework {
namespace {

// Any code other than 0 and 2 centres the text. The header bitmap's code is read differently in
// the layout: there anything other than 1 and 2 means left.
int PosAlignment(int code) {
  switch (code) {
    case 0:
      return Qt::AlignLeft;
    case 2:
      return Qt::AlignRight;
    default:
      return Qt::AlignHCenter;
  }
}

// The place text after "Top " or "Bottom ".
QString PlaceRest(const QString& place) { return IsTopPlace(place) ? place.mid(4) : place.mid(7); }

// A stored font at the target's units (stored heights are pixels at 96 to the inch).
QFont ScaledFont(const LOGFONT& record, int unitsPerInch) {
  // At 600 units to the inch a stored height of 16 becomes 16 * 600 / 96 = 100. The lower bound of
  // 1 matters because QFont rejects a pixel size of zero or less.
  QFont font = FontFromLogFont(record);
  font.setPixelSize(std::max(1, font.pixelSize() * unitsPerInch / 96));
  return font;
}

// Wraps the text inside a very tall box, so width alone decides the line breaks and the height
// returned is what the wrapped text needs. Drawing must use the same font, width and wrap flag, or
// the text may not fit its rectangle.
int TextHeightIn(const QFont& font, int width, const QString& text) {
  const QFontMetrics metrics(font);
  return metrics.boundingRect(QRect(0, 0, std::max(1, width), 100000), Qt::TextWordWrap, text).height();
}

}  // namespace

bool IsTopPlace(const QString& place) { return place.left(3) == QLatin1String("Top"); }

// The rest is cut at a fixed length: "Bottom Center" loses seven characters and leaves "Center".
// The match is exact, including case.
int DatePlaceAlignment(const QString& place) {
  const QString rest = PlaceRest(place);
  if (rest == QLatin1String("Center")) return Qt::AlignHCenter;
  if (rest == QLatin1String("Right")) return Qt::AlignRight;
  return Qt::AlignLeft;
}

int PageNumberPlaceAlignment(const QString& place) {
  const QString rest = PlaceRest(place);
  if (rest == QLatin1String("Left")) return Qt::AlignLeft;
  if (rest == QLatin1String("Center")) return Qt::AlignHCenter;
  return Qt::AlignRight;
}

ReportPageLayout LayoutReportPageHeaderFooter(const CPreferences& prefs, const QRect& page, int pageNumber,
                                              const QString& title, const QString& extraFooter, bool colorTarget,
                                              int unitsPerInch, const QDateTime& now) {
  ReportPageLayout layout;
  const int width = page.width();
  const QFont stampFont = ScaledFont(prefs.ReportFont, unitsPerInch);
  // Used for the header, title and footer texts; the stamps and the extra footer line are black on
  // every target.
  auto color = [colorTarget](COLORREF ref) {
    return colorTarget ? platform::ColorFromColorRef(ref) : QColor(Qt::black);
  };

  struct Stamp {
    QString text;
    bool top;
    int alignment;
  };
  std::vector<Stamp> stamps;
  if (prefs.PrintDate == 1)
    stamps.push_back({platform::StripPrefix(now.toString(QStringLiteral("MM/dd/yyyy HH:mm:ss"))), IsTopPlace(prefs.DatePos),
                      DatePlaceAlignment(prefs.DatePos)});
  if (prefs.PrintPageNumbers == 1)
    stamps.push_back({platform::StripPrefix(QStringLiteral("Page %1").arg(pageNumber)), IsTopPlace(prefs.PageNumbersPos),
                      PageNumberPlaceAlignment(prefs.PageNumbersPos)});

  // Header, from the top down.
  int top = page.top();
  int line = 0;
  // Top stamps all get the same vertical position, so date and page number share one line and are
  // kept apart only by their alignment. That is why the cursor moves once, after the loop.
  for (const Stamp& s : stamps) {
    if (!s.top) continue;
    line = TextHeightIn(stampFont, width, s.text);
    layout.texts.push_back({s.text, QRect(page.left(), top, width, line), s.alignment, stampFont, Qt::black});
  }
  top += line;
  layout.headerHeight += line;

  int bitmap = 0;
  if (!prefs.BitmapFilepath.isEmpty()) {
    const QImage image = platform::ReadImageFile(prefs.BitmapFilepath);
    // An unreadable picture leaves the height at 0 and the rectangle empty, so the layout goes on
    // as if no bitmap were set and the drawing step skips it.
    if (!image.isNull()) {
      QSize size = image.size();
      // Both inch sizes must be set, -1 standing for unset; with just one of them the picture
      // keeps its own size.
      if (prefs.OverrideHeaderBitmapSize == 1 && prefs.OverrideHeaderBitmapInchWidth != -1 &&
          prefs.OverrideHeaderBitmapInchHeight != -1)
        size = QSize(static_cast<int>(prefs.OverrideHeaderBitmapInchWidth * unitsPerInch),
                     static_cast<int>(prefs.OverrideHeaderBitmapInchHeight * unitsPerInch));
      int left = page.left();
      if (prefs.BitmapPosCode == 1) left = page.left() + (width - size.width()) / 2;
      if (prefs.BitmapPosCode == 2) left = page.left() + width - size.width();
      layout.bitmapRect = QRect(QPoint(left, top), size);
      bitmap = size.height();
    }
  }
  int headerText = 0;
  if (!prefs.HeaderText.isEmpty()) {
    const QFont font = ScaledFont(prefs.HeaderFont, unitsPerInch);
    headerText = TextHeightIn(font, width, prefs.HeaderText);
    layout.texts.push_back({prefs.HeaderText, QRect(page.left(), top, width, headerText),
                            PosAlignment(prefs.HeaderTextPos), font, color(prefs.HeaderColor)});
  }
  // Picture and header text start at the same height, side by side or overlapping, so the taller
  // one decides: a picture of 80 and a text of 30 move the cursor by 80.
  top += std::max(bitmap, headerText);
  layout.headerHeight += std::max(bitmap, headerText);

  if (prefs.PrintTitle == 1) {
    if (bitmap > 0) top += 2;
    const QFont font = ScaledFont(prefs.TitleFont, unitsPerInch);
    const int h = TextHeightIn(font, width, title);
    layout.texts.push_back({title, QRect(page.left(), top, width, h), Qt::AlignHCenter, font, color(prefs.TitleColor)});
    top += h;
    layout.headerHeight += h;
  }

  // Footer, from the bottom up.
  int bottom = page.top() + page.height();
  // Cleared so that a top stamp's height is not counted in the footer when no stamp stands at the
  // bottom.
  line = 0;
  for (const Stamp& s : stamps) {
    if (s.top) continue;
    line = TextHeightIn(stampFont, width, s.text);
    layout.texts.push_back({s.text, QRect(page.left(), bottom - line, width, line), s.alignment, stampFont, Qt::black});
  }
  bottom -= line;
  layout.footerHeight += line;
  if (!prefs.FooterText.isEmpty()) {
    const QFont font = ScaledFont(prefs.FooterFont, unitsPerInch);
    const int h = TextHeightIn(font, width, prefs.FooterText);
    layout.texts.push_back({prefs.FooterText, QRect(page.left(), bottom - h, width, h),
                            PosAlignment(prefs.FooterTextPos), font, color(prefs.FooterColor)});
    bottom -= h;
    layout.footerHeight += h;
  }
  // Placed last and therefore highest in the footer. On a page from 0 to 1000 with a stamp line of
  // 20, a footer text of 30 and an extra line of 20, their tops are 980, 950 and 930, and the
  // footer height is 70.
  if (!extraFooter.isEmpty()) {
    const int h = TextHeightIn(stampFont, width, extraFooter);
    layout.texts.push_back(
        {extraFooter, QRect(page.left(), bottom - h, width, h), Qt::AlignLeft, stampFont, Qt::black});
    layout.footerHeight += h;
  }
  return layout;
}

// Keeps the gap to the page edge but swaps the side. For a page at left 50, width 1000, a
// rectangle at left 100, width 200 moves to 100 + 1000 - 100 - 200 = 800, so the gap of 50 is now
// on the right.
QRect MirroredAcrossPage(const QRect& rect, const QRect& page) {
  return {2 * page.left() + page.width() - rect.left() - rect.width(), rect.top(), rect.width(), rect.height()};
}

void DrawReportPageHeaderFooter(QPainter& painter, const CPreferences& prefs, const QRect& page, int pageNumber,
                                const QString& title, int& headerHeight, int& footerHeight, const QString& extraFooter,
                                bool colorTarget, int unitsPerInch) {
  const ReportPageLayout layout = LayoutReportPageHeaderFooter(prefs, page, pageNumber, title, extraFooter, colorTarget,
                                                               unitsPerInch, QDateTime::currentDateTime());
  painter.save();
  for (const ReportPageText& t : layout.texts) {
    painter.setFont(t.font);
    painter.setPen(t.color);
    painter.drawText(t.rect, t.alignment | Qt::TextWordWrap, t.text);
  }
  if (!layout.bitmapRect.isEmpty()) {
    // The texts' sides follow the painter's direction by themselves; the picture moves to the
    // other side but is not turned round.
    const bool mirrored = painter.layoutDirection() == Qt::RightToLeft;
    painter.drawImage(mirrored ? MirroredAcrossPage(layout.bitmapRect, page) : layout.bitmapRect,
                      platform::ReadImageFile(prefs.BitmapFilepath));
  }
  painter.restore();
  headerHeight = layout.headerHeight;
  footerHeight = layout.footerHeight;
}

}  // namespace reportframework
