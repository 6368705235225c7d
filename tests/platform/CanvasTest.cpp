#include <gtest/gtest.h>

#include <QFontInfo>
#include <QPainter>
#include <cstring>

#include "platform/MetricsCanvas.h"
#include "platform/MonoBitmap.h"
#include "platform/PainterCanvas.h"
#include "platform/RecordingCanvas.h"
#include "platform/TextRunCache.h"
#include "support/PrintQString.h"

using namespace platform;

namespace {

CanvasFont Points(int points, int weight = 400) {
  return CanvasFont::FromPoints(QStringLiteral("Arial"), points, weight);
}

// The canvas of a panel bitmap: 1440 logical units per inch on 720 pixels per inch.
void MapPanelUnits(Canvas& canvas) { canvas.SetMapping({true, QSize(1440, 1440), QSize(720, 720)}); }

int BlackPixels(const QImage& image, const QRect& area) {
  QImage grey = image.convertToFormat(QImage::Format_Grayscale8);
  int n = 0;
  QRect r = area.intersected(grey.rect());
  for (int y = r.top(); y <= r.bottom(); ++y)
    for (int x = r.left(); x <= r.right(); ++x) n += qGray(grey.pixel(x, y)) < 128;
  return n;
}

TEST(CanvasFontTest, ArialIsLiberationSansWithArialsAdvanceWidthsAndNoKerning) {
  EXPECT_EQ(QFontInfo(MakeQFont(Points(8))).family(), QStringLiteral("Liberation Sans"));
  MetricsCanvas canvas;
  // At an em of 2048 units the widths are the font's design units: "X" is 1366 wide.
  canvas.SelectFont({QStringLiteral("Arial"), 2048, 400});
  EXPECT_EQ(canvas.TextExtent(QStringLiteral("XXX")).width(), 3 * 1366);
  const CanvasTextMetrics m = canvas.TextMetrics();
  EXPECT_EQ(m.ascent, 1854);
  EXPECT_EQ(m.descent, 434);
  EXPECT_EQ(m.height, 1854 + 434);
  // Glyph pairs are not kerned.
  canvas.SelectFont(Points(8, 700));
  EXPECT_EQ(canvas.TextExtent(QStringLiteral("AV")).width(),
            canvas.TextExtent(QStringLiteral("A")).width() + canvas.TextExtent(QStringLiteral("V")).width());
  // Bold is wider than normal.
  const int bold = canvas.TextExtent(QStringLiteral("Nutrition Facts")).width();
  canvas.SelectFont(Points(8, 400));
  EXPECT_GT(bold, canvas.TextExtent(QStringLiteral("Nutrition Facts")).width());
}

TEST(CanvasTextTest, MeasuresLinesAtTheirBreaksOnly) {
  MetricsCanvas canvas;
  canvas.SelectFont(Points(8));
  const int h = canvas.TextMetrics().height;
  const int wide = canvas.TextExtent(QStringLiteral("Saturated Fat")).width();
  struct Case {
    const char* text;
    int lines;
  } cases[] = {{"Saturated Fat", 1},   {"Saturated Fat\nab", 2}, {"ab\r\nSaturated Fat", 2}, {"ab\rSaturated Fat", 2},
               {"Saturated Fat\n", 1}, {"\nSaturated Fat", 2},   {"Saturated Fat\n\nab", 3}};
  for (const Case& c : cases) {
    QRect r(5, 7, 0, 0);
    int height = canvas.DrawText(QString::fromLatin1(c.text), r, DT_CALCRECT | DT_NOPREFIX | DT_EXPANDTABS);
    EXPECT_EQ(height, c.lines * h) << c.text;
    EXPECT_EQ(r, QRect(5, 7, wide, c.lines * h)) << c.text;
  }
  QRect empty(3, 4, 100, 100);
  EXPECT_EQ(canvas.DrawText(QString(), empty, DT_CALCRECT), 0);
  EXPECT_EQ(empty, QRect(3, 4, 0, 0));
  // A single line ignores its breaks.
  QRect single(0, 0, 0, 0);
  canvas.DrawText(QStringLiteral("ab\ncd"), single, DT_CALCRECT | DT_SINGLELINE);
  EXPECT_EQ(single.height(), h);
  // Each line is drawn with the text between its breaks, an empty one below the one before.
  RecordingCanvas drawn;
  drawn.SelectFont(Points(8));
  QRect box(0, 0, 5000, 500);
  drawn.DrawText(QStringLiteral("ab\r\n&cd\n\nef\rg&&h\r"), box, 0);
  EXPECT_EQ(drawn.Texts(), (QStringList{QStringLiteral("ab"), QStringLiteral("cd"), QStringLiteral("ef"),
                                        QStringLiteral("g&h")}));
  const auto texts = drawn.OfKind(CanvasRecord::Kind::Text);
  ASSERT_EQ(texts.size(), 4u);
  EXPECT_EQ(texts[2].rect.top(), 3 * drawn.TextMetrics().height);
}

TEST(CanvasTextTest, AlignsLikeTheWindowKit) {
  RecordingCanvas canvas;
  canvas.SelectFont(Points(8));
  const QString text = QStringLiteral("Sodium");
  const int w = canvas.TextExtent(text).width(), h = canvas.TextMetrics().height;
  struct Case {
    uint32_t flags;
    QPoint at;
  } cases[] = {
      {DT_LEFT, {0, 0}},
      {DT_RIGHT, {1000 - w, 0}},
      {DT_CENTER, {(1000 - w) / 2, 0}},
      {DT_VCENTER, {0, 0}},  // vertical alignment needs a single line
      {DT_BOTTOM | DT_RIGHT, {1000 - w, 0}},
      {DT_SINGLELINE | DT_VCENTER, {0, 250 - h / 2}},
      {DT_SINGLELINE | DT_BOTTOM, {0, 500 - h}},
  };
  for (const Case& c : cases) {
    canvas.Clear();
    QRect r(0, 0, 1000, 500);
    canvas.DrawText(text, r, c.flags);
    auto texts = canvas.OfKind(CanvasRecord::Kind::Text);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].rect.topLeft(), c.at) << c.flags;
    // The line's box is filled with the background first.
    auto fills = canvas.OfKind(CanvasRecord::Kind::Fill);
    ASSERT_EQ(fills.size(), 1u);
    EXPECT_EQ(fills[0].rect, QRect(c.at, QSize(w, h)));
    EXPECT_EQ(fills[0].color, QColor(Qt::white));
  }
  // Lines of a centred text are centred one by one, each below the other.
  canvas.Clear();
  QRect r(0, 0, 1000, 500);
  canvas.DrawText(QStringLiteral("Sodium\nTotal Carbohydrate"), r, DT_CENTER);
  auto texts = canvas.OfKind(CanvasRecord::Kind::Text);
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_EQ(texts[1].rect.top(), h);
  EXPECT_EQ(texts[1].rect.left(), (1000 - texts[1].rect.width()) / 2);
}

TEST(CanvasTextTest, PrefixesAndTabs) {
  RecordingCanvas canvas;
  canvas.SelectFont(Points(8));
  QRect r(0, 0, 0, 0);
  canvas.DrawText(QStringLiteral("A&&B&C"), r, DT_CALCRECT);
  EXPECT_EQ(r.width(), canvas.TextExtent(QStringLiteral("A&BC")).width());
  QRect box(0, 0, 5000, 500);
  canvas.DrawText(QStringLiteral("A&&B&C"), box, 0);
  canvas.DrawText(QStringLiteral("A&&B"), box, DT_NOPREFIX);
  EXPECT_EQ(canvas.Texts(), (QStringList{QStringLiteral("A&BC"), QStringLiteral("A&&B")}));

  canvas.Clear();
  const int stop = 8 * canvas.TextMetrics().averageCharWidth;
  canvas.DrawText(QStringLiteral("a\tb"), box, DT_EXPANDTABS | DT_NOPREFIX);
  auto texts = canvas.OfKind(CanvasRecord::Kind::Text);
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_EQ(texts[1].text, QStringLiteral("b"));
  EXPECT_EQ(texts[1].rect.left(), stop);
  QRect measured(0, 0, 0, 0);
  canvas.DrawText(QStringLiteral("a\tb"), measured, DT_CALCRECT | DT_EXPANDTABS);
  EXPECT_EQ(measured.width(), stop + canvas.TextExtent(QStringLiteral("b")).width());
}

TEST(PainterCanvasTest, DrawsInLogicalUnitsOnDevicePixels) {
  PainterCanvas canvas(QSize(400, 300), 720);
  MapPanelUnits(canvas);
  canvas.FillRect(QRect(0, 0, 100, 50), Qt::black);
  const QImage& image = canvas.Image();
  EXPECT_EQ(BlackPixels(image, QRect(0, 0, 400, 300)), 50 * 25);
  EXPECT_EQ(BlackPixels(image, QRect(0, 0, 50, 25)), 50 * 25);

  // Text lands inside its line box and nowhere else.
  canvas.SelectFont(Points(8, 700));
  QRect r(200, 200, 600, 200);
  canvas.DrawText(QStringLiteral("Calories"), r, 0);
  const int w = canvas.TextExtent(QStringLiteral("Calories")).width(), h = canvas.TextMetrics().height;
  QRect box(100, 100, (w + 1) / 2, (h + 1) / 2);
  const QImage& drawn = canvas.Image();
  EXPECT_GT(BlackPixels(drawn, box), 100);
  EXPECT_EQ(BlackPixels(drawn, QRect(0, 0, 400, 300)), 50 * 25 + BlackPixels(drawn, box));

  QImage mono = canvas.ToMonochrome();
  EXPECT_EQ(mono.depth(), 1);
  EXPECT_EQ(mono.size(), QSize(400, 300));
  EXPECT_EQ(ImagePixelsPerInchX(mono), 720);
  EXPECT_EQ(ImagePixelsPerInchY(mono), 720);
  EXPECT_EQ(BlackPixels(mono, mono.rect()), BlackPixels(drawn, drawn.rect()));
}

// The surface drawn in one thread gives the grey surface's pixels, byte for byte: text large and
// small, rules, frame lines and stretched copies, in black, white and greys.
TEST(PainterCanvasTest, BothSurfacesGiveTheSamePixels) {
  QImage drawn[2], mono[2];
  int i = 0;
  for (const auto surface : {PainterCanvas::Surface::Grey, PainterCanvas::Surface::DrawnInOneThread}) {
    PainterCanvas canvas(QSize(700, 900), 720, surface);
    MapPanelUnits(canvas);
    const QColor colours[] = {Qt::black, QColor(127, 127, 127), QColor(128, 128, 128), QColor(40, 40, 40), Qt::white};
    int y = 20;
    for (const QColor& colour : colours) {
      canvas.FillRect(QRect(20, y, 1300, 15), colour);
      canvas.SetTextColor(colour);
      for (int points : {6, 22}) {
        canvas.SelectFont(Points(points, 900));
        QRect line(20, y + 30, 1300, 400);
        canvas.DrawText(QStringLiteral("Nutrition Facts 123 %"), line, 0);
        y += points * 22;
      }
      canvas.Polyline({{20, y}, {1300, y + 40}}, 15, colour);
      y += 60;
    }
    canvas.StretchCopy(QRect(0, 0, 700, 300), QRect(0, y, 1400, 300));
    drawn[i] = canvas.Image();
    mono[i] = canvas.ToMonochrome();
    ++i;
  }
  ASSERT_EQ(drawn[0].format(), QImage::Format_Grayscale8);
  ASSERT_EQ(drawn[1].format(), QImage::Format_Grayscale8);
  EXPECT_GT(BlackPixels(drawn[0], drawn[0].rect()), 1000);
  EXPECT_TRUE(drawn[0] == drawn[1]);
  EXPECT_TRUE(mono[0] == mono[1]);
  EXPECT_EQ(ImagePixelsPerInchX(drawn[1]), 720);
}

// The 1-bit image of the surface drawn in one thread is its grey image split at mid-grey, for
// rows of greys and rows with a colour in them, at widths that end inside a byte and on one.
TEST(PainterCanvasTest, MonochromeOfTheSurfaceDrawnInOneThreadIsItsGreySplit) {
  const QColor colours[] = {QColor(127, 127, 127), QColor(128, 128, 128), QColor(200, 30, 30), QColor(30, 200, 90),
                            QColor(128, 127, 128)};
  for (const int width : {5, 8, 13, 64, 701}) {
    SCOPED_TRACE(width);
    PainterCanvas canvas(QSize(width, 40), 720, PainterCanvas::Surface::DrawnInOneThread);
    MapPanelUnits(canvas);
    int y = 0;
    for (const QColor& colour : colours) {
      canvas.FillRect(QRect(2, y, 2 * width / 3, 6), colour);
      canvas.FillRect(QRect(2 * width / 3, y + 2, 4000, 4), Qt::black);
      y += 14;
    }
    const QImage grey = canvas.Image();
    const QImage mono = canvas.ToMonochrome();
    EXPECT_GT(BlackPixels(mono, mono.rect()), 0);
    EXPECT_TRUE(mono == ToMonochromeImage(grey));
  }
}

// The thread keeps the surface drawn in one thread for its next canvas: every canvas starts white
// whichever way the one before ended (taken, converted, not converted, drawn on after it was
// taken), at any size, also while another canvas of the thread is alive.
TEST(PainterCanvasTest, EachCanvasDrawnInOneThreadStartsWhite) {
  const auto surface = PainterCanvas::Surface::DrawnInOneThread;
  const auto drawOn = [](PainterCanvas& canvas) {
    MapPanelUnits(canvas);
    canvas.FillRect(QRect(0, 0, 4000, 4000), Qt::black);
  };
  const auto isWhite = [](PainterCanvas& canvas) {
    const QImage mono = canvas.ToMonochrome();
    return BlackPixels(mono, mono.rect()) == 0;
  };
  enum class End { Taken, Converted, Dropped, DrawnAfterTaken };
  for (const End end : {End::Taken, End::Converted, End::Dropped, End::DrawnAfterTaken}) {
    SCOPED_TRACE(static_cast<int>(end));
    for (const QSize size : {QSize(300, 200), QSize(700, 900), QSize(301, 7)}) {
      {
        PainterCanvas canvas(size, 720, surface);
        drawOn(canvas);
        if (end == End::Taken || end == End::DrawnAfterTaken) {
          const QImage mono = canvas.TakeMonochrome();
          EXPECT_EQ(BlackPixels(mono, mono.rect()), size.width() * size.height());
        }
        if (end == End::Converted) {
          EXPECT_FALSE(isWhite(canvas));
        }
        if (end == End::DrawnAfterTaken) {
          canvas.FillRect(QRect(0, 0, 10, 10), Qt::black);
          EXPECT_EQ(BlackPixels(canvas.ToMonochrome(), QRect(0, 0, size.width(), size.height())), 25);
        }
      }
      PainterCanvas next(QSize(700, 900), 720, surface);
      EXPECT_TRUE(isWhite(next));
      // A second canvas while the first is alive has a surface of its own.
      drawOn(next);
      PainterCanvas inner(QSize(20, 20), 720, surface);
      EXPECT_TRUE(isWhite(inner));
    }
  }
}

// Text on the 32-bit surface is set from the runs drawn before (TextRunCache) where it falls on
// white, and drawn where it does not: either way the pixels are those Qt draws (the grey surface
// draws every text). Sizes above and below the glyphs Qt keeps, origins on whole and half pixels,
// clips that touch the ink, the same text again elsewhere, text across a rule and over black,
// text in another colour and text running off the surface.
TEST(PainterCanvasTest, TextSetFromKeptRunsGivesTheDrawnPixels) {
  QImage drawn[2];
  int i = 0;
  for (const auto surface : {PainterCanvas::Surface::Grey, PainterCanvas::Surface::DrawnInOneThread}) {
    PainterCanvas canvas(QSize(1100, 1500), 720, surface);
    MapPanelUnits(canvas);
    canvas.FillRect(QRect(0, 2200, 2200, 60), Qt::black);
    canvas.FillRect(QRect(1500, 2400, 600, 500), Qt::black);
    const struct {
      int points, weight;
      const char* text;
    } runs[] = {{5, 400, "Amount Per Serving"}, {8, 700, "Total Fat 12g"}, {8, 400, "Saturated Fat 2g"},
                {13, 900, "Calories 360"},      {22, 900, "Nutrition Facts"}, {6, 400, "*Percent Daily Values"}};
    int y = 15;
    for (const auto& run : runs) {
      canvas.SelectFont(Points(run.points, run.weight));
      const QString text = QString::fromLatin1(run.text);
      const QSize extent = canvas.TextExtent(text);
      for (const int x : {11, 40, 1117, 1901}) {
        // Clipped to its own extent, unclipped, and clipped one unit short.
        QRect tight(x, y, extent.width(), extent.height());
        canvas.DrawText(text, tight, DT_SINGLELINE);
        QRect loose(x + 3, y + extent.height() + 1, 2200, extent.height());
        canvas.DrawText(text, loose, DT_SINGLELINE | DT_NOCLIP);
        QRect cut(x + 1, y + 2 * extent.height() + 3, extent.width() - 1, extent.height());
        canvas.DrawText(text, cut, DT_SINGLELINE);
      }
      y += 3 * canvas.TextExtent(text).height() + 7;
    }
    canvas.SelectFont(Points(13, 900));
    for (const QPoint& at : {QPoint(30, 2170), QPoint(1450, 2500), QPoint(2050, 2800), QPoint(40, 2950)}) {
      QRect line(at, QSize(2000, 400));
      canvas.DrawText(QStringLiteral("Sodium 420mg 18%"), line, DT_SINGLELINE);
    }
    canvas.SetTextColor(QColor(40, 40, 40));
    QRect grey(30, 2700, 2000, 400);
    canvas.DrawText(QStringLiteral("Sodium 420mg 18%"), grey, DT_SINGLELINE);
    drawn[i++] = canvas.Image();
  }
  EXPECT_GT(BlackPixels(drawn[0], drawn[0].rect()), 10000);
  EXPECT_TRUE(drawn[0] == drawn[1]);

  // A kept run holds the pixels the text gives on white.
  const QFont font = MakeQFont(Points(22, 900));
  const QTransform half = QTransform::fromScale(0.5, 0.5);
  for (const QPointF origin : {QPointF(100, 800), QPointF(101, 801)}) {
    const auto run = TextRunCache::ForThisThread().Find(font, half, origin, QStringLiteral("Facts"));
    ASSERT_TRUE(run.has_value());
    ASSERT_FALSE(run->ink.isNull());
    QImage white(800, 800, QImage::Format_Grayscale8);
    white.fill(Qt::white);
    {
      QPainter painter(&white);
      painter.setRenderHint(QPainter::Antialiasing, false);
      painter.setRenderHint(QPainter::TextAntialiasing, false);
      painter.setTransform(half);
      painter.setFont(font);
      painter.setPen(Qt::black);
      painter.drawText(origin, QStringLiteral("Facts"));
    }
    const QPoint at(static_cast<int>(origin.x() / 2) + run->offset.x(), static_cast<int>(origin.y() / 2) + run->offset.y());
    EXPECT_TRUE(white.copy(QRect(at, run->ink.size())) == run->ink);
    EXPECT_EQ(BlackPixels(white, white.rect()), BlackPixels(run->ink, run->ink.rect()));
  }
}

TEST(PainterCanvasTest, StretchCopyAndFrameLines) {
  PainterCanvas canvas(QSize(200, 100), 720);
  MapPanelUnits(canvas);
  canvas.FillRect(QRect(0, 0, 20, 20), Qt::black);
  canvas.StretchCopy(QRect(0, 0, 40, 20), QRect(0, 40, 400, 20));
  // Half of the 40-unit strip was black: half of the 400-unit target is.
  EXPECT_EQ(BlackPixels(canvas.Image(), QRect(0, 20, 200, 10)), 100 * 10);

  PainterCanvas frame(QSize(100, 100), 720);
  MapPanelUnits(frame);
  frame.Polyline({{20, 20}, {180, 20}, {180, 180}, {20, 180}, {20, 20}}, 15, Qt::black);
  const QImage& image = frame.Image();
  EXPECT_GT(BlackPixels(image, QRect(10, 5, 80, 10)), 0);   // the top edge
  EXPECT_EQ(BlackPixels(image, QRect(20, 20, 60, 60)), 0);  // the inside
}

TEST(PainterCanvasTest, DrawBitmapStretchesTheWholeBitmap) {
  // A 1-pixel line in a 100-pixel-wide bitmap, drawn onto 40 x 20 pixels (80 x 40 units).
  QImage bitmap(100, 10, QImage::Format_Grayscale8);
  bitmap.fill(Qt::white);
  for (int y = 0; y < 10; ++y) bitmap.setPixel(51, y, qRgb(0, 0, 0));
  PainterCanvas keep(QSize(100, 100), 720);
  MapPanelUnits(keep);
  keep.DrawBitmap(bitmap, QRect(20, 20, 80, 40), Canvas::StretchMode::BlackOnWhite);
  // Shrinking black on white keeps the line: one column of the target, nothing outside it.
  EXPECT_EQ(BlackPixels(keep.Image(), QRect(10, 10, 40, 20)), 20);
  EXPECT_EQ(BlackPixels(keep.Image(), QRect(0, 0, 100, 100)), 20);

  // Halftone covers the same rectangle, smoothed: a solid bitmap fills it exactly.
  QImage solid(100, 10, QImage::Format_Grayscale8);
  solid.fill(Qt::black);
  PainterCanvas smooth(QSize(100, 100), 720);
  MapPanelUnits(smooth);
  smooth.DrawBitmap(solid, QRect(20, 20, 80, 40), Canvas::StretchMode::Halftone);
  EXPECT_EQ(BlackPixels(smooth.Image(), QRect(0, 0, 100, 100)), 40 * 20);
  EXPECT_EQ(BlackPixels(smooth.Image(), QRect(10, 10, 40, 20)), 40 * 20);
}

TEST(MonoBitmapTest, ShrinkingKeepsEveryBlackLine) {
  // One-pixel lines at every column of a 1440-pixel image survive the shrink to 1200.
  for (int at : {0, 1, 5, 6, 719, 1438, 1439}) {
    QImage image(1440, 40, QImage::Format_Grayscale8);
    image.fill(Qt::white);
    for (int y = 0; y < 40; ++y) image.setPixel(at, y, qRgb(0, 0, 0));
    SetImageResolution(image, 720, 720);
    QImage small = ScaleMonochrome(image, QSize(1200, 33));
    EXPECT_EQ(small.depth(), 1);
    EXPECT_EQ(BlackPixels(small, small.rect()), 33) << at;
    EXPECT_EQ(ImagePixelsPerInchX(small), 600);
  }
  // Growing repeats pixels.
  QImage dot(2, 2, QImage::Format_Grayscale8);
  dot.fill(Qt::white);
  dot.setPixel(0, 0, qRgb(0, 0, 0));
  QImage big = ScaleMonochrome(dot, QSize(4, 4));
  EXPECT_EQ(BlackPixels(big, big.rect()), 4);
  EXPECT_EQ(BlackPixels(big, QRect(0, 0, 2, 2)), 4);
}

TEST(MonoBitmapTest, OneBitImagesScaleAsTheirGreyCopies) {
  // A 1-bit image, read by its bits, scales to the same pixels as its grey copy, whichever
  // index is black, with a width that is no multiple of eight, shrunk, grown and both.
  QImage pattern(203, 61, QImage::Format_Mono);
  for (int y = 0; y < pattern.height(); ++y)
    for (int x = 0; x < pattern.width(); ++x) pattern.setPixel(x, y, (x * 7 + y * 13) % 11 < 3 || x == 202 ? 1 : 0);
  const QList<QList<QRgb>> tables = {{qRgb(0, 0, 0), qRgb(255, 255, 255)},
                                     {qRgb(255, 255, 255), qRgb(0, 0, 0)},
                                     {qRgb(40, 40, 40), qRgb(200, 200, 200)}};
  for (const QList<QRgb>& table : tables) {
    QImage image = pattern;
    image.setColorTable(table);
    SetImageResolution(image, 720, 720);
    const QImage grey = image.convertToFormat(QImage::Format_Grayscale8);
    for (const QSize size : {QSize(150, 40), QSize(203, 61), QSize(500, 100), QSize(90, 200)}) {
      SCOPED_TRACE(QStringLiteral("%1 %2x%3").arg(qGray(table[0])).arg(size.width()).arg(size.height()).toStdString());
      const QImage fromBits = ScaleMonochrome(image, size);
      const QImage fromGrey = ScaleMonochrome(grey, size);
      ASSERT_EQ(fromBits.size(), fromGrey.size());
      for (int y = 0; y < size.height(); ++y)
        ASSERT_EQ(std::memcmp(fromBits.constScanLine(y), fromGrey.constScanLine(y), (size.width() + 7) / 8), 0) << y;
      EXPECT_EQ(fromBits.dotsPerMeterX(), fromGrey.dotsPerMeterX());
    }
  }
}

// A shrunk pixel is black when any pixel of its block of the source is: the blocks split the
// source's columns and rows evenly, each source pixel in exactly one. Widths that end inside a
// byte and on one, shrinking by a little and by much.
TEST(MonoBitmapTest, AShrunkPixelIsBlackWhenAnyOfItsBlockIs) {
  const auto block = [](int i, int from, int to) {
    const int first = static_cast<int>(static_cast<qint64>(i) * from / to);
    return std::pair<int, int>(first, qMax(first + 1, static_cast<int>(static_cast<qint64>(i + 1) * from / to)));
  };
  const struct {
    QSize from, to;
  } cases[] = {{{1440, 30}, {1200, 25}}, {{203, 61}, {150, 40}}, {{17, 9}, {9, 9}}, {{64, 8}, {63, 7}},
               {{1441, 12}, {1441, 5}}, {{300, 20}, {13, 3}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(QStringLiteral("%1 to %2").arg(c.from.width()).arg(c.to.width()).toStdString());
    QImage source(c.from, QImage::Format_Mono);
    source.setColorTable({qRgb(0, 0, 0), qRgb(255, 255, 255)});
    for (int y = 0; y < c.from.height(); ++y)
      for (int x = 0; x < c.from.width(); ++x) source.setPixel(x, y, (x * 31 + y * 17) % 23 < 2 ? 0 : 1);
    const QImage shrunk = ScaleMonochrome(source, c.to);
    for (int y = 0; y < c.to.height(); ++y)
      for (int x = 0; x < c.to.width(); ++x) {
        const auto [left, right] = block(x, c.from.width(), c.to.width());
        const auto [top, bottom] = block(y, c.from.height(), c.to.height());
        bool black = false;
        for (int sy = top; sy < bottom; ++sy)
          for (int sx = left; sx < right; ++sx) black = black || source.pixelIndex(sx, sy) == 0;
        ASSERT_EQ(shrunk.pixelIndex(x, y) == 0, black) << x << "," << y;
      }
  }
}

// Whether every bit of the image's rows past its last pixel is set (white), padding included.
bool PaddingIsWhite(const QImage& image) {
  const int wholeBytes = image.width() / 8;
  const int restBits = image.width() % 8;
  for (int y = 0; y < image.height(); ++y) {
    const uchar* row = image.constScanLine(y);
    if (restBits && (row[wholeBytes] | static_cast<uchar>(0xFF00 >> restBits)) != 0xFF) return false;
    for (qsizetype b = wholeBytes + (restBits ? 1 : 0); b < image.bytesPerLine(); ++b)
      if (row[b] != 0xFF) return false;
  }
  return true;
}

TEST(MonoBitmapTest, EveryByteOfTheRowsIsSetPaddingIncluded) {
  // A 1-bit row is padded to 32 bits. Memory that held black just before is handed out again for
  // the next image of its size: an image that sets only its pixels keeps black bits past them,
  // which an image file that writes whole rows carries, different from run to run.
  for (const int width : {1, 7, 8, 9, 31, 32, 33, 203}) {
    SCOPED_TRACE(width);
    const QSize size(width, 5);
    const auto dirtyHeap = [size] {
      QImage dirty(size, QImage::Format_Mono);
      std::memset(dirty.bits(), 0, static_cast<size_t>(dirty.sizeInBytes()));
    };
    QImage grey(size, QImage::Format_Grayscale8);
    grey.fill(Qt::black);
    dirtyHeap();
    EXPECT_TRUE(PaddingIsWhite(WhiteMonochrome(size)));
    dirtyHeap();
    EXPECT_TRUE(PaddingIsWhite(ScaleMonochrome(grey, size)));
    dirtyHeap();
    EXPECT_TRUE(PaddingIsWhite(ToMonochromeImage(grey)));
  }
  EXPECT_TRUE(WhiteMonochrome(QSize()).isNull());
}

TEST(MonoBitmapTest, PastingCopiesThePixelsAndNoBitPastThem) {
  // A black source whose padding is black too, onto a white target wider and higher: black
  // exactly where the source's pixels are.
  for (const int width : {5, 8, 13, 40}) {
    SCOPED_TRACE(width);
    QImage source(width, 3, QImage::Format_Mono);
    source.setColorTable({qRgb(0, 0, 0), qRgb(255, 255, 255)});
    std::memset(source.bits(), 0, static_cast<size_t>(source.sizeInBytes()));
    QImage target = WhiteMonochrome(QSize(70, 6));
    PasteMonochrome(target, source);
    EXPECT_EQ(BlackPixels(target, target.rect()), width * 3);
    EXPECT_EQ(BlackPixels(target, QRect(0, 0, width, 3)), width * 3);
    EXPECT_TRUE(PaddingIsWhite(target));
  }
}

}  // namespace
