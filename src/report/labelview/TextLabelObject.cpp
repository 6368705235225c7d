/*
 * Wraps, measures and draws the text of a label object. CalcRect and Draw take the same path: they
 * select the font from ScaledFont, then let CalcTextRects derive the frame and the text area from
 * the given rectangle. With an automatic height that step wraps and measures the text, so the font
 * must already be selected on the canvas. Draw then wraps again at the same width, so the lines
 * printed are the lines measured.
 */
#include "report/labelview/TextLabelObject.h"

#include <QStringList>
#include <cstdlib>

#include "report/labelview/LabelCanvasFont.h"
#include "settings/LabelPageLayout.h"
#include "settings/Preferences.h"
#include "settings/Product.h"
#include "util/LogFontText.h"

namespace {
constexpr int kFramePenWidth = 15;
}  // namespace

platform::CanvasFont CTextLabelObject::ScaledFont(const platform::Canvas& dc, bool forExport) const {
  const LOGFONT font = GetFont();
  int height = std::abs(font.lfHeight);
  if (forExport) {
    const int resolution = util::Preferences().VerticalExportResolution;
    // The product is formed in 64 bits, so a large height times a high resolution does not
    // overflow before the division. A height of 12 at 96 pixels per inch becomes 12 * 300 / 96 =
    // 37 for a resolution of 300; a canvas without a resolution keeps the height.
    height = dc.PixelsPerInchY() > 0
                 ? static_cast<int>(static_cast<long long>(height) * resolution / dc.PixelsPerInchY())
                 : height;
  } else {
    height *= labelview::kScreenFontScale;
  }
  return labelview::CanvasFontOf(font, height);
}

QString CTextLabelObject::WrapText(const platform::Canvas& dc, const QString& text, int width) {
  QStringList out;
  const QStringList paragraphs =
      QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")).split(QLatin1Char('\n'));
  for (const QString& paragraph : paragraphs) {
    const QStringList words = paragraph.split(QLatin1Char(' '));
    QString line;
    for (const QString& word : words) {
      const QString candidate = line.isEmpty() ? word : line + QLatin1Char(' ') + word;
      // The first word of a line is taken unmeasured; otherwise a word wider than the width would
      // leave an empty line before it.
      if (!line.isEmpty() && dc.TextExtent(candidate).width() > width) {
        out << line;
        line = word;
      } else {
        line = candidate;
      }
    }
    out << line;
  }
  return out.join(QLatin1Char('\n'));
}

void CTextLabelObject::CalcTextRects(platform::Canvas& dc, const QRect& r, QRect& frame, QRect& text) {
  frame = r;
  text = r;
  const int inset = util::Preferences().InsetFromLabelObjectFrame;
  const bool framed = !IsFrameHidden();
  if (framed) text = r.adjusted(inset, inset, -inset, -inset);
  const CLabelPageLayout* layout = GetLayout();
  if (layout && layout->GetAutoSizeHeight()) {
    QRect measured = text;
    // DT_CALCRECT writes the measured size into the rectangle it is given, hence the copy. Only
    // its bottom is used, so the width stays that of the layout.
    dc.DrawText(WrapText(dc, GetText(), text.width()), measured, platform::DT_CALCRECT | platform::DT_NOPREFIX);
    text.setBottom(measured.bottom());
    frame.setBottom(measured.bottom() + (framed ? inset : 0));
  }
}

void CTextLabelObject::CalcRect(platform::Canvas& dc, QRect& rect) {
  CLabelViewObject::CalcRect(dc, rect);
  platform::ScopedCanvasFont font(dc, ScaledFont(dc, false));
  QRect frame, text;
  CalcTextRects(dc, rect, frame, text);
  rect = frame;
}

void CTextLabelObject::Draw(platform::Canvas& dc, int left, int top, int right, int bottom, bool forExport) {
  const QColor background = dc.BackgroundColor();
  dc.SetBackgroundColor(Qt::white);
  platform::ScopedCanvasFont font(dc, ScaledFont(dc, forExport));
  // The right and bottom arguments are excluded edges while QRect's corner points are included:
  // left 0 and right 100 give a width of 100.
  const QRect given(QPoint(left, top), QPoint(right - 1, bottom - 1));
  QRect frame, text;
  CalcTextRects(dc, given, frame, text);
  dc.FillRect(given, Qt::white);
  if (!IsFrameHidden()) {
    const int r = frame.left() + frame.width() - 1, b = frame.top() + frame.height() - 1;
    dc.Polyline({frame.topLeft(), QPoint(r, frame.top()), QPoint(r, b), QPoint(frame.left(), b), frame.topLeft()},
                kFramePenWidth, Qt::black);
  }
  QRect textRect = text;
  dc.DrawText(WrapText(dc, GetText(), text.width()), textRect, platform::DT_NOPREFIX);
  dc.SetBackgroundColor(background);
}
