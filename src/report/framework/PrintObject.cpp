/*
 * Prints one page of a view: sets up a 96-units-per-inch mapping, works out margins and bands,
 * draws the header and footer if wanted, and hands the remaining rectangle to the subclass. Both
 * public page methods go through PrintPageBody, which runs PrepareDC, ComputeMargins,
 * DrawHeaderFooter, the body and RestoreDC in that order. The mapping has to come first, because
 * the page size and the text heights are computed in logical units. Bands are measured and drawn
 * by separate methods that must use the same fonts and the same stacking, or the body would
 * overlap the header or footer. The rectangle in the print state carries the result from step to
 * step.
 */
#include "report/framework/PrintObject.h"

#include <QPaintDevice>
#include <algorithm>

#include "app/TARQBitmap.h"
#include "report/framework/ReportPageHeaderFooter.h"
#include "settings/Preferences.h"
#include "settings/Product.h"
#include "util/LogFontText.h"

using platform::Canvas;
using reportframework::ReportPrintInfo;

namespace {

// A rectangle from its four edges, right and bottom excluded.
QRect Edges(int left, int top, int right, int bottom) { return {left, top, right - left, bottom - top}; }
// Used in place of QRect::right(), which answers the last column inside: for left 10 and width 5
// this gives 15, where right() gives 14.
int RightOf(const QRect& rect) { return rect.left() + rect.width(); }
int BottomOf(const QRect& rect) { return rect.top() + rect.height(); }

// The text-drawing flag of a Qt horizontal alignment.
uint32_t DrawFlagOf(int alignment) {
  if (alignment & Qt::AlignHCenter) return platform::DT_CENTER;
  if (alignment & Qt::AlignRight) return platform::DT_RIGHT;
  return platform::DT_LEFT;
}

// The text-drawing flag of a stored text alignment (0 left, 1 centred, 2 right).
uint32_t DrawFlagOfPos(int pos) {
  if (pos == 1) return platform::DT_CENTER;
  if (pos == 2) return platform::DT_RIGHT;
  return platform::DT_LEFT;
}

// Measures a text as drawn in the font (lines break only at its line ends).
int MeasureText(Canvas& dc, const platform::CanvasFont& font, const QString& text, int width) {
  // The font only has to be selected while measuring; DT_CALCRECT draws nothing and the answer is
  // the text's height.
  platform::ScopedCanvasFont scoped(dc, font);
  QRect rect(0, 0, std::max(1, width), 0);
  return dc.DrawText(text, rect, platform::DT_CALCRECT | platform::DT_NOPREFIX);
}

// Draws a text in the font and colour (black on a device without colours); answers its height.
int DrawColored(Canvas& dc, const platform::CanvasFont& font, QColor color, const QString& text, QRect rect,
                uint32_t flags) {
  platform::ScopedCanvasFont scoped(dc, font);
  const QColor previous = dc.TextColor();
  dc.SetTextColor(dc.IsColorDevice() ? color : QColor(Qt::black));
  const int height = dc.DrawText(text, rect, flags);
  // The colour goes back so that a header's or title's colour does not leak into the page body
  // drawn later on the same canvas.
  dc.SetTextColor(previous);
  return height;
}

}  // namespace

int GetTextLineHeight(Canvas& dc) {
  QRect rect(0, 0, 0, 0);
  return dc.DrawText(QStringLiteral("MMM"), rect, platform::DT_CALCRECT | platform::DT_NOPREFIX);
}

// Preferences that were set are not owned here, so they must outlive the pages printed with them.
const CPreferences& CPrintObject::Prefs() const { return m_prefs ? *m_prefs : util::Preferences(); }

LOGFONT CPrintObject::ReducedReportFont(const LOGFONT& reportFont) {
  // Works on a copy, so the preference itself keeps its size and style; a height of 20 becomes 12,
  // one of 10 stays 10.
  LOGFONT font = reportFont;
  if (font.lfHeight > 12) font.lfHeight = 12;
  font.lfWeight = 400;
  font.lfItalic = 0;
  font.lfStrikeOut = 0;
  return font;
}

// Turns the signed height into a positive one: -16 gives 16, 20 gives 20 and 0 gives 13. A missing
// face name or weight is replaced as well, so the canvas gets a complete font from an empty
// record.
platform::CanvasFont CPrintObject::CanvasFontOf(const LOGFONT& font) {
  platform::CanvasFont out;
  out.face = GetLogFontFaceName(font);
  if (out.face.isEmpty()) out.face = QStringLiteral("Arial");
  // A negative height is the character height, a positive one the cell height; 0 the default.
  out.height = font.lfHeight < 0 ? -font.lfHeight : (font.lfHeight > 0 ? font.lfHeight : 13);
  out.weight = font.lfWeight > 0 ? font.lfWeight : 400;
  return out;
}

// Measures in the same reduced font that DrawHeaderFooter uses for the date and page number, so
// the reserved line fits what is drawn there.
int CPrintObject::StampLineHeight(Canvas& dc) const {
  platform::ScopedCanvasFont scoped(dc, CanvasFontOf(ReducedReportFont(Prefs().ReportFont)));
  QRect rect(0, 0, 0, 0);
  return dc.DrawText(QStringLiteral("My"), rect, platform::DT_CALCRECT);
}

// Maps 96 logical units to one inch of device pixels on each axis. On a 600 dpi printer 48 units
// become 300 pixels, half an inch. The caller has to hand the two saved values back to RestoreDC
// once the page is done.
void CPrintObject::PrepareDC(Canvas& dc, platform::CanvasMapping& previousMapping, bool& previousOpaque) {
  previousMapping = dc.Mapping();
  previousOpaque = dc.BackgroundOpaque();
  platform::CanvasMapping mapping;
  mapping.anisotropic = true;
  mapping.window = QSize(kScreenPixelsPerInch, kScreenPixelsPerInch);
  mapping.viewport = QSize(dc.PixelsPerInchX(), dc.PixelsPerInchY());
  dc.SetMapping(mapping);
  dc.SetBackgroundOpaque(false);
}

void CPrintObject::RestoreDC(Canvas& dc, const platform::CanvasMapping& mapping, bool opaque) {
  dc.SetMapping(mapping);
  dc.SetBackgroundOpaque(opaque);
}

// Loads the image from its file on each call, so a page with a header reads it once to measure and
// once to draw. The height does not depend on the rectangle, which lets measuring use the whole
// page and drawing the area inside the margins.
int CPrintObject::DrawHeaderBitmap(Canvas& dc, const QRect& rect, bool measureOnly) {
  const CPreferences& prefs = Prefs();
  // Without a path, or when the file does not load, the height is 0 and the image takes no room in
  // the header.
  if (prefs.BitmapFilepath.isEmpty()) return 0;
  CTARQBitmap bitmap;
  if (!bitmap.Load(prefs.BitmapFilepath)) return 0;
  QSize size = bitmap.GetSizePixels();
  // The override counts only when both sizes are given, -1 meaning not set. Inches become logical
  // units, so a width of 2.5 gives 240; the proportions of the image are not kept.
  if (prefs.OverrideHeaderBitmapSize == 1 && prefs.OverrideHeaderBitmapInchWidth != -1 &&
      prefs.OverrideHeaderBitmapInchHeight != -1)
    size = QSize(static_cast<int>(prefs.OverrideHeaderBitmapInchWidth * kScreenPixelsPerInch),
                 static_cast<int>(prefs.OverrideHeaderBitmapInchHeight * kScreenPixelsPerInch));
  // Code 1 centres, 2 aligns right, anything else stays left. In a rectangle 600 wide an image 200
  // wide starts at 200 when centred and at 400 when on the right.
  int offset = 0;
  if (prefs.BitmapPosCode == 1)
    offset = (rect.width() - size.width()) / 2;
  else if (prefs.BitmapPosCode == 2)
    offset = rect.width() - size.width();
  const QRect target(rect.left() + offset, rect.top(), size.width(), size.height());
  if (!measureOnly) bitmap.Draw(dc, target);
  return target.height();
}

// Adds up the bands in the order DrawHeaderFooter stacks them; a change to one method needs the
// same change in the other. Switched-off or empty parts add nothing.
void CPrintObject::ComputeHeaderFooterHeights(Canvas& dc, ReportPrintInfo& info, const QString& title,
                                              int& headerHeight, int& footerHeight) {
  const CPreferences& prefs = Prefs();
  const int lineHeight = StampLineHeight(dc);
  const bool dateOn = prefs.PrintDate != 0;
  const bool pageOn = prefs.PrintPageNumbers != 0;
  const bool dateTop = reportframework::IsTopPlace(prefs.DatePos);
  const bool pageTop = reportframework::IsTopPlace(prefs.PageNumbersPos);
  headerHeight = 0;
  footerHeight = 0;
  if (!prefs.BitmapFilepath.isEmpty()) headerHeight += DrawHeaderBitmap(dc, info.drawRect, true);
  // The image and the top stamps stand side by side in one band, so the taller one counts. With an
  // image of 50, a stamp line of 15, a header text of 16 and a title of 24 the header is 50 + 16 +
  // 24 + 20 = 110.
  if ((dateOn && dateTop) || (pageOn && pageTop)) headerHeight = std::max(headerHeight, lineHeight);
  if (!prefs.HeaderText.isEmpty())
    headerHeight += MeasureText(dc, CanvasFontOf(prefs.HeaderFont), prefs.HeaderText, info.drawRect.width());
  if (prefs.PrintTitle) headerHeight += MeasureText(dc, CanvasFontOf(prefs.TitleFont), title, info.drawRect.width());
  // Without any header content the gap is left out too, and the body starts right at the top
  // margin.
  if (headerHeight != 0) headerHeight += kHeaderGap;
  if ((dateOn && !dateTop) || (pageOn && !pageTop)) footerHeight = lineHeight;
  if (!prefs.FooterText.isEmpty())
    footerHeight += MeasureText(dc, CanvasFontOf(prefs.FooterFont), prefs.FooterText, info.drawRect.width());
}

// Needs the mapping of PrepareDC in place. It sets the rectangle anew from the full page, so the
// shrinking done for the previous page does not add up.
void CPrintObject::ComputeMargins(Canvas& dc, ReportPrintInfo& info, const QString& title, int& left, int& top,
                                  int& right, int& bottom, int& headerHeight, int& footerHeight) {
  // The whole page in device pixels, then in logical units.
  const QSize pixels = info.device ? QSize(info.device->width(), info.device->height()) : m_devicePixels;
  // At 600 dpi a page of 5100 by 6600 pixels becomes 816 by 1056 logical units.
  const QPointF corner = dc.DeviceToLogical(QPointF(pixels.width(), pixels.height()));
  info.drawRect = QRect(0, 0, static_cast<int>(corner.x()), static_cast<int>(corner.y()));
  const CPreferences& prefs = Prefs();
  left = static_cast<int>(prefs.PrintLeftMargin * kScreenPixelsPerInch);
  right = static_cast<int>(prefs.PrintRightMargin * kScreenPixelsPerInch);
  top = static_cast<int>(prefs.PrintTopMargin * kScreenPixelsPerInch);
  bottom = static_cast<int>(prefs.PrintBottomMargin * kScreenPixelsPerInch);
  ComputeHeaderFooterHeights(dc, info, title, headerHeight, footerHeight);
}

void CPrintObject::DrawHeaderFooter(Canvas& dc, const QRect& page, const QString& title, int topWithHeader,
                                    int bottomWithFooter, int left, int right, int pageNumber, int bottom, int top) {
  const CPreferences& prefs = Prefs();
  // The area spans the side margins and runs from the top margin down to the start of the footer
  // band; its top edge moves down as the header parts are drawn.
  QRect area = Edges(page.left() + left, page.top() + top, RightOf(page) - right, BottomOf(page) - bottomWithFooter);
  const int footerHeight = bottomWithFooter - bottom;
  const platform::CanvasFont stampFont = CanvasFontOf(ReducedReportFont(prefs.ReportFont));
  const uint32_t stampFlags = platform::DT_NOPREFIX | platform::DT_SINGLELINE;

  // A stamp that is switched off counts as done from the start, and one drawn at the top is marked
  // done, so the bottom part draws only what is left.
  bool dateDone = prefs.PrintDate == 0;
  bool pageDone = prefs.PrintPageNumbers == 0;
  const QString dateText = Now().toString(QStringLiteral("MM/dd/yyyy HH:mm:ss"));
  const QString pageText = QStringLiteral("Page %1").arg(pageNumber);

  int band = 0;
  if (!prefs.BitmapFilepath.isEmpty()) band += DrawHeaderBitmap(dc, area, false);
  if (!dateDone && reportframework::IsTopPlace(prefs.DatePos)) {
    platform::ScopedCanvasFont scoped(dc, stampFont);
    QRect rect = area;
    band = std::max(
        band, dc.DrawText(dateText, rect, stampFlags | DrawFlagOf(reportframework::DatePlaceAlignment(prefs.DatePos))));
    dateDone = true;
  }
  if (!pageDone && reportframework::IsTopPlace(prefs.PageNumbersPos)) {
    platform::ScopedCanvasFont scoped(dc, stampFont);
    QRect rect = area;
    band = std::max(
        band, dc.DrawText(pageText, rect,
                          stampFlags | DrawFlagOf(reportframework::PageNumberPlaceAlignment(prefs.PageNumbersPos))));
    pageDone = true;
  }
  // Moving the top leaves the bottom edge where it is, so the area only gets shorter and still
  // ends at the footer band.
  area.setTop(area.top() + band);

  if (!prefs.HeaderText.isEmpty()) {
    const QRect rect = Edges(area.left(), area.top(), RightOf(area), page.top() + topWithHeader);
    area.setTop(area.top() + DrawColored(dc, CanvasFontOf(prefs.HeaderFont),
                                         platform::ColorFromColorRef(prefs.HeaderColor), prefs.HeaderText, rect,
                                         DrawFlagOfPos(prefs.HeaderTextPos) | platform::DT_NOPREFIX));
  }
  // Drawn after the header text has moved the area down, so the title stands under it, or directly
  // under the image and stamps without one.
  if (prefs.PrintTitle)
    DrawColored(dc, CanvasFontOf(prefs.TitleFont), platform::ColorFromColorRef(prefs.TitleColor), title, area,
                platform::DT_CENTER | platform::DT_NOPREFIX);

  // The bottom lines stand on the bottom margin.
  const int line = BottomOf(area) + footerHeight;
  // From here on it holds the height of the bottom stamp line, which the footer text must leave
  // free.
  band = 0;
  if (!dateDone) {
    platform::ScopedCanvasFont scoped(dc, stampFont);
    QRect measure(0, 0, 0, 0);
    const int h = dc.DrawText(dateText, measure, platform::DT_CALCRECT | platform::DT_NOPREFIX);
    // The stamp is measured first and placed upwards from the margin line, so its lower edge rests
    // on the margin whatever its height.
    QRect rect = Edges(area.left(), line - h, RightOf(area), line);
    dc.DrawText(dateText, rect, stampFlags | DrawFlagOf(reportframework::DatePlaceAlignment(prefs.DatePos)));
    band = h;
  }
  if (!pageDone) {
    platform::ScopedCanvasFont scoped(dc, stampFont);
    QRect measure(0, 0, 0, 0);
    const int h = dc.DrawText(pageText, measure, platform::DT_CALCRECT | platform::DT_NOPREFIX);
    QRect rect = Edges(area.left(), line - h, RightOf(area), line);
    dc.DrawText(pageText, rect,
                stampFlags | DrawFlagOf(reportframework::PageNumberPlaceAlignment(prefs.PageNumbersPos)));
    band = h;
  }
  // The footer text fills the band above the stamps: with a footer of 40 and a stamp line of 15 it
  // gets the upper 25.
  if (!prefs.FooterText.isEmpty()) {
    const QRect rect = Edges(area.left(), BottomOf(area), RightOf(area), BottomOf(area) + footerHeight - band);
    DrawColored(dc, CanvasFontOf(prefs.FooterFont), platform::ColorFromColorRef(prefs.FooterColor), prefs.FooterText,
                rect, DrawFlagOfPos(prefs.FooterTextPos) | platform::DT_NOPREFIX);
  }
}

void CPrintObject::PrintPageBody(Canvas& dc, ReportPrintInfo& info, const QString& title, bool withHeaderFooter) {
  platform::CanvasMapping mapping;
  bool opaque = false;
  PrepareDC(dc, mapping, opaque);
  {
    // The report font stays selected for the measuring and the body; the inner block ends its
    // scope before RestoreDC runs.
    platform::ScopedCanvasFont font(dc, CanvasFontOf(Prefs().ReportFont));
    int left = 0, top = 0, right = 0, bottom = 0, header = 0, footer = 0;
    ComputeMargins(dc, info, title, left, top, right, bottom, header, footer);
    const QRect page = info.drawRect;
    if (withHeaderFooter)
      DrawHeaderFooter(dc, page, title, top + header, bottom + footer, left, right, static_cast<int>(info.currentPage),
                       bottom, top);
    // The bands are cut off even when they are not drawn, so the body has the same size either
    // way. A page of 816 by 1056 with margins of 48, a header of 110 and a footer of 15 leaves 720
    // by 835, starting at 48, 158.
    info.drawRect =
        Edges(page.left() + left, page.top() + top + header, RightOf(page) - right, BottomOf(page) - bottom - footer);
    if (withHeaderFooter)
      PrintBodyBelowHeader(dc, info);
    else
      PrintBody(dc, info);
  }
  RestoreDC(dc, mapping, opaque);
}

void CPrintObject::PrintPage(Canvas& dc, ReportPrintInfo& info, const QString& title) {
  PrintPageBody(dc, info, title, false);
}

void CPrintObject::PrintPageWithHeaderFooter(Canvas& dc, ReportPrintInfo& info, const QString& title) {
  PrintPageBody(dc, info, title, true);
}
