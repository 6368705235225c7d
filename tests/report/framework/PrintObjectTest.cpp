/*
 * Checks how a print object lays out a page, from margins, header and footer bands to the date,
 * page number, title and image, and how a text blob wraps and paginates its lines. Drawing goes to
 * a recording canvas whose text, bitmap and line records are read back, while a small subclass
 * keeps the rectangle left for the body. The fixture switches the optional parts off and makes a
 * device pixel equal a logical unit, so a test turns on just what it measures. The blob tests use
 * no fixture: Paginate must run before DrawOnPage, which draws from the lines and page numbers it
 * stored.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QTemporaryDir>

#include "platform/RecordingCanvas.h"
#include "report/framework/PrintObject.h"
#include "report/framework/PrintTextBlob.h"
#include "settings/Preferences.h"
#include "support/PrintQString.h"

using platform::CanvasRecord;
using platform::RecordingCanvas;
using reportframework::ReportPrintInfo;

namespace {

// A page object that records the body rectangle it was given.
class PageObject : public CPrintObject {
 public:
  // Both body methods record the rectangle, so a test can read it whether it printed with
  // PrintPage or with PrintPageWithHeaderFooter.
  void PrintBody(platform::Canvas&, ReportPrintInfo& info) override { body = info.drawRect; }
  void PrintBodyBelowHeader(platform::Canvas&, ReportPrintInfo& info) override { body = info.drawRect; }
  void PrintExtra(platform::Canvas&, ReportPrintInfo&) override {}
  QRect body;
};

// Everything off: no image, no date, no page number, no texts, no title.
void Quiet(CPreferences& prefs) {
  prefs.BitmapFilepath.clear();
  prefs.PrintDate = 0;
  prefs.PrintPageNumbers = 0;
  prefs.HeaderText.clear();
  prefs.FooterText.clear();
  prefs.PrintTitle = 0;
}

// US Letter at 96 pixels per inch: one logical unit per device pixel.
constexpr int kPageWidth = 816;
// Letter paper is 8.5 by 11 inches: 8.5 * 96 = 816 and 11 * 96 = 1056.
constexpr int kPageHeight = 1056;

// The object is given the address of prefs, so a test can change a preference after construction
// and the next call follows it. Margins are not touched by Quiet; tests that set none rely on the
// default ones.
class PrintObjectTest : public ::testing::Test {
 protected:
  PrintObjectTest() {
    Quiet(prefs);
    object.SetPreferences(&prefs);
    object.SetDevicePixels(QSize(kPageWidth, kPageHeight));
    info.drawRect = QRect(0, 0, kPageWidth, kPageHeight);
  }
  // The heights of the header and footer bands.
  std::pair<int, int> Heights() {
    // Starting at -1 makes a height that was not written stand out from a true height of 0.
    int header = -1, footer = -1;
    object.ComputeHeaderFooterHeights(canvas, info, QStringLiteral("Title"), header, footer);
    return {header, footer};
  }
  // The stamp line's height: "My" in the reduced report font.
  int LineHeight() {
    // The font has to be selected before measuring, as the height depends on it; the scope object
    // puts the former font back on return.
    platform::ScopedCanvasFont font(canvas,
                                    CPrintObject::CanvasFontOf(CPrintObject::ReducedReportFont(prefs.ReportFont)));
    QRect rect;
    // DT_CALCRECT measures without drawing, so this leaves no text record behind, and the return
    // value is the text height.
    return canvas.DrawText(QStringLiteral("My"), rect, platform::DT_CALCRECT);
  }
  // Compares the whole text and keeps duplicates, so a size of 1 proves that it was drawn, and
  // drawn once.
  std::vector<CanvasRecord> Texts(const QString& text) {
    std::vector<CanvasRecord> found;
    for (const CanvasRecord& r : canvas.OfKind(CanvasRecord::Kind::Text))
      if (r.text == text) found.push_back(r);
    return found;
  }

  CPreferences prefs;
  PageObject object;
  RecordingCanvas canvas{96};
  ReportPrintInfo info;
};

}  // namespace

TEST_F(PrintObjectTest, HeaderAndFooterHeightsFollowThePreferences) {
  // Measured and not written as a number, because the height depends on the fonts of the machine.
  const int line = LineHeight();
  ASSERT_GT(line, 0);
  const struct {
    const char* name;
    int printDate;
    const char* datePos;
    int pageNumbers;
    const char* pagePos;
    int header;  // in lines, plus the gap when any
    int footer;
  } cases[] = {
      {"everything off", 0, "Top Right", 0, "Top Left", 0, 0},
      {"date top right", 1, "Top Right", 0, "Bottom Right", 1, 0},
      {"date and page share the top line", 1, "Top Left", 1, "Top Center", 1, 0},
      {"page bottom center", 0, "Top Left", 1, "Bottom Center", 0, 1},
      {"an empty position is a bottom one", 1, "", 0, "", 0, 1},
      {"lower-case top is a bottom one", 1, "top Left", 0, "", 0, 1},
      {"date top, page bottom", 1, "Top Center", 1, "Bottom Left", 1, 1},
  };
  // A band is one line high however many items it holds: date and page number together at the top
  // still give 1. Positions count only for items that are on, so the first case has no header
  // although the date position is Top Right.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    prefs.PrintDate = c.printDate;
    prefs.DatePos = QString::fromLatin1(c.datePos);
    prefs.PrintPageNumbers = c.pageNumbers;
    prefs.PageNumbersPos = QString::fromLatin1(c.pagePos);
    const auto [header, footer] = Heights();
    // The gap belongs to a header that exists; an empty header is exactly 0 high. The footer has
    // no gap.
    EXPECT_EQ(header, c.header ? c.header * line + CPrintObject::kHeaderGap : 0);
    EXPECT_EQ(footer, c.footer * line);
  }
}

TEST_F(PrintObjectTest, MarginsAreInScreenPixelsOfTheUsersInches) {
  prefs.PrintLeftMargin = 0.5;
  prefs.PrintRightMargin = 0.25;
  prefs.PrintTopMargin = 0.755;
  prefs.PrintBottomMargin = 1.0;
  int left, top, right, bottom, header, footer;
  // At 96 pixels per inch, 0.5 inch gives 48, 0.25 gives 24 and 1.0 gives 96.
  object.ComputeMargins(canvas, info, QString(), left, top, right, bottom, header, footer);
  EXPECT_EQ(left, 48);
  EXPECT_EQ(right, 24);
  EXPECT_EQ(top, 72);  // 72.48 truncated
  EXPECT_EQ(bottom, 96);
  // On a 600 pixels-per-inch device the page is still 816 by 1056 screen pixels.
  RecordingCanvas printer(600);
  PageObject onPrinter;
  onPrinter.SetPreferences(&prefs);
  // 5100 / 600 is 8.5 inches and 6600 / 600 is 11, the same paper as in the fixture.
  onPrinter.SetDevicePixels(QSize(5100, 6600));
  ReportPrintInfo printerInfo;
  // No drawRect is set in printerInfo, so the page rectangle must come from the device pixels and
  // the canvas resolution.
  onPrinter.PrintPage(printer, printerInfo, QString());
  // Leaves 816 - 72 = 744 by 1056 - 168 = 888; with no header or footer the margins alone cut into
  // the body.
  EXPECT_EQ(onPrinter.body, QRect(48, 72, kPageWidth - 48 - 24, kPageHeight - 72 - 96));
}

TEST_F(PrintObjectTest, TheDateTopRightAndThePageNumberBottomCenterAreDrawnInPlace) {
  prefs.PrintDate = 1;
  prefs.DatePos = QStringLiteral("Top Right");
  prefs.PrintPageNumbers = 1;
  prefs.PageNumbersPos = QStringLiteral("Bottom Center");
  // Fixes the clock so the printed stamp can be matched as an exact string.
  object.SetNow(QDateTime(QDate(2026, 3, 4), QTime(5, 6, 7)));
  info.currentPage = 3;
  object.PrintPageWithHeaderFooter(canvas, info, QString());
  const int line = LineHeight();
  // These are the default margins: half an inch on the left, a quarter on the right, three
  // quarters at the top and bottom.
  const int left = 48, right = kPageWidth - 24, top = 72, bottomLine = kPageHeight - 72;

  const auto date = Texts(QStringLiteral("03/04/2026 05:06:07"));
  ASSERT_EQ(date.size(), 1u);
  EXPECT_EQ(date[0].rect.top(), top);
  // Adds left and width because QRect::right() is one less than that sum.
  EXPECT_EQ(date[0].rect.left() + date[0].rect.width(), right);  // right-aligned on the margin

  const auto page = Texts(QStringLiteral("Page 3"));
  ASSERT_EQ(page.size(), 1u);
  EXPECT_EQ(page[0].rect.top() + page[0].rect.height(), bottomLine);  // stands on the bottom margin
  const int centre = page[0].rect.left() + page[0].rect.width() / 2;
  // The centre is (48 + 792) / 2 = 420; one pixel is allowed for halving an odd width in integers.
  EXPECT_NEAR(centre, (left + right) / 2, 1);
  // The body lies between the bands.
  EXPECT_EQ(object.body.top(), top + line + CPrintObject::kHeaderGap);
  EXPECT_EQ(object.body.top() + object.body.height(), bottomLine - line);
}

TEST_F(PrintObjectTest, UnknownAlignmentWordsLeftAlignTheDateAndRightAlignThePage) {
  prefs.PrintDate = 1;
  // Top is still recognised, so the date goes into the header; only the alignment word is unknown.
  prefs.DatePos = QStringLiteral("Top Middle");
  prefs.PrintPageNumbers = 1;
  prefs.PageNumbersPos = QStringLiteral("Bottom Middle");
  object.SetNow(QDateTime(QDate(2026, 3, 4), QTime(5, 6, 7)));
  info.currentPage = 1;
  object.PrintPageWithHeaderFooter(canvas, info, QString());
  ASSERT_EQ(Texts(QStringLiteral("03/04/2026 05:06:07")).size(), 1u);
  EXPECT_EQ(Texts(QStringLiteral("03/04/2026 05:06:07"))[0].rect.left(), 48);
  const auto page = Texts(QStringLiteral("Page 1"));
  ASSERT_EQ(page.size(), 1u);
  EXPECT_EQ(page[0].rect.left() + page[0].rect.width(), kPageWidth - 24);
}

TEST_F(PrintObjectTest, AMonochromeDevicePrintsHeaderFooterAndTitleBlack) {
  prefs.HeaderText = QStringLiteral("Head");
  prefs.FooterText = QStringLiteral("Foot");
  prefs.PrintTitle = 1;
  prefs.HeaderColor = RGB(255, 0, 0);
  prefs.FooterColor = RGB(0, 255, 0);
  prefs.TitleColor = RGB(0, 0, 255);
  for (const int colours : {platform::Canvas::kTrueColor, 2}) {
    SCOPED_TRACE(colours);
    // Without this, the records of the colour pass would remain and the size checks would find two
    // of each text.
    canvas.Clear();
    canvas.SetColorCount(colours);
    object.PrintPageWithHeaderFooter(canvas, info, QStringLiteral("The Title"));
    // Two colours mean a monochrome device, on which the three preference colours give way to
    // black.
    const bool colour = colours != 2;
    ASSERT_EQ(Texts(QStringLiteral("Head")).size(), 1u);
    ASSERT_EQ(Texts(QStringLiteral("Foot")).size(), 1u);
    ASSERT_EQ(Texts(QStringLiteral("The Title")).size(), 1u);
    EXPECT_EQ(Texts(QStringLiteral("Head"))[0].color, colour ? QColor(255, 0, 0) : QColor(Qt::black));
    EXPECT_EQ(Texts(QStringLiteral("Foot"))[0].color, colour ? QColor(0, 255, 0) : QColor(Qt::black));
    EXPECT_EQ(Texts(QStringLiteral("The Title"))[0].color, colour ? QColor(0, 0, 255) : QColor(Qt::black));
    EXPECT_EQ(canvas.TextColor(), QColor(Qt::black));  // restored
  }
}

TEST_F(PrintObjectTest, TheHeaderImageKeepsItsSizeUnlessBothInchesAreGiven) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("logo.png"));
  QImage image(120, 40, QImage::Format_RGB32);
  image.fill(Qt::red);
  ASSERT_TRUE(image.save(path));
  prefs.BitmapFilepath = path;
  const QRect area(0, 0, 600, 500);
  // In these results pos 0 puts the image on the left, 1 in the centre and 2 on the right. At 96
  // pixels per inch, 2.0 by 0.5 inches becomes 192 by 48, so x is (600 - 192) / 2 = 204 when
  // centred and 600 - 192 = 408 on the right. If either size is -1, both are dropped and the
  // file's own 120 by 40 is used, which on the right starts at 480.
  const struct {
    int override;
    double width, height;
    int pos;
    QRect drawn;
  } cases[] = {
      {0, 2.0, 1.0, 0, QRect(0, 0, 120, 40)},   {1, -1, 1.0, 0, QRect(0, 0, 120, 40)},
      {1, 2.0, -1, 2, QRect(480, 0, 120, 40)},  {1, 2.0, 0.5, 1, QRect(204, 0, 192, 48)},
      {1, 2.0, 0.5, 2, QRect(408, 0, 192, 48)},
  };
  for (const auto& c : cases) {
    prefs.OverrideHeaderBitmapSize = c.override;
    prefs.OverrideHeaderBitmapInchWidth = c.width;
    prefs.OverrideHeaderBitmapInchHeight = c.height;
    prefs.BitmapPosCode = c.pos;
    canvas.Clear();
    // With true the call only measures: it returns the height and records nothing, and must agree
    // with the drawing call that follows.
    EXPECT_EQ(object.DrawHeaderBitmap(canvas, area, true), c.drawn.height());
    EXPECT_TRUE(canvas.Records().empty());
    EXPECT_EQ(object.DrawHeaderBitmap(canvas, area, false), c.drawn.height());
    const auto bitmaps = canvas.OfKind(CanvasRecord::Kind::Bitmap);
    ASSERT_EQ(bitmaps.size(), 1u);
    EXPECT_EQ(bitmaps[0].rect, c.drawn);
  }
  prefs.BitmapFilepath = dir.filePath(QStringLiteral("missing.png"));
  // An image that cannot be loaded takes no height.
  EXPECT_EQ(object.DrawHeaderBitmap(canvas, area, false), 0);
}

TEST_F(PrintObjectTest, TheReducedFontIsAtMostTwelveHighAndPlain) {
  LOGFONT font;
  font.lfHeight = 20;
  font.lfWeight = 700;
  font.lfItalic = 1;
  font.lfStrikeOut = 1;
  font.lfUnderline = 1;
  const LOGFONT reduced = CPrintObject::ReducedReportFont(font);
  EXPECT_EQ(reduced.lfHeight, 12);
  EXPECT_EQ(reduced.lfWeight, 400);
  EXPECT_EQ(reduced.lfItalic, 0);
  EXPECT_EQ(reduced.lfStrikeOut, 0);
  // Underline is the one style kept; bold, italic and strike-out are dropped.
  EXPECT_EQ(reduced.lfUnderline, 1);
  // The limit applies to the signed value, so a negative height passes unchanged even when its
  // size is above 12.
  font.lfHeight = -30;
  EXPECT_EQ(CPrintObject::ReducedReportFont(font).lfHeight, -30);
}

TEST(PrintTextBlob, WrapsAtBlanksAndLineBreaks) {
  RecordingCanvas canvas(96);
  ReportPrintInfo info;
  // So wide that the texts below break only at their line ends.
  info.drawRect = QRect(0, 0, 10000, 1000);
  CPrintTextBlob blob;
  const struct {
    QString text;
    std::vector<QString> lines;
  } cases[] = {
      {QString(), {QString()}},
      {QStringLiteral("one two"), {QStringLiteral("one two")}},
      {QStringLiteral("one\r\ntwo\r\n\r\nthree"),
       {QStringLiteral("one"), QStringLiteral("two"), QString(), QStringLiteral("three")}},
      {QStringLiteral("a b\r\n"), {QStringLiteral("a b"), QString()}},
  };
  // The same blob is used throughout, so this also checks that WrapText replaces the earlier
  // lines. Empty text still counts as one empty line, and a line break at the end adds one.
  for (const auto& c : cases) {
    EXPECT_EQ(blob.WrapText(canvas, info, c.text), static_cast<int>(c.lines.size())) << c.text.toStdString();
    EXPECT_EQ(blob.GetLines(), c.lines) << c.text.toStdString();
  }
  // A narrow rectangle breaks before the word that would not fit.
  info.drawRect.setWidth(canvas.TextExtent(QStringLiteral("alpha beta ")).width());
  // The width was measured with the blank after beta, and that blank stays on the first line and
  // is not carried over to the next.
  blob.WrapText(canvas, info, QStringLiteral("alpha beta gamma"));
  EXPECT_EQ(blob.GetLines(), (std::vector<QString>{QStringLiteral("alpha beta "), QStringLiteral("gamma")}));
}

TEST(PrintTextBlob, PaginatesFromTheNextPageOrThePageAfterNext) {
  RecordingCanvas canvas(96);
  canvas.SelectFont({QStringLiteral("Arial"), 13, 400});
  const int h = 10;
  QString text;
  for (int i = 0; i < 12; ++i) text += QStringLiteral("line %1\r\n").arg(i);
  // Removes the last line break, which would otherwise add a thirteenth, empty line.
  text.chop(2);  // 12 lines
  const struct {
    int top;
    int first;
    int last;
    std::vector<int> pageFirstLines;
  } cases[] = {
      // Room for 7 lines: starts on p + 1; 3 heading lines, then 7 lines fit above 100 - 10.
      {0, 4, 5, {0, 6}},
      // 7 lines do not fit below 30: the page after next at the new page's top.
      {30, 5, 6, {0, 6}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.top);
    ReportPrintInfo info;
    info.currentPage = 3;
    // The height shrinks as the top moves down, so the bottom stays at 100 in both cases.
    info.drawRect = QRect(0, c.top, 500, 100 - c.top);
    CPrintTextBlob blob;
    EXPECT_EQ(blob.Paginate(canvas, info, text, 3, h, 0), c.last);
    EXPECT_EQ(blob.GetLines().size(), 12u);
    EXPECT_EQ(blob.GetFirstPage(), c.first);
    EXPECT_EQ(blob.GetPageFirstLines(), c.pageFirstLines);
  }
}

TEST(PrintTextBlob, DrawsTheHeadingAndItsContinuationOnLaterPages) {
  RecordingCanvas canvas(96);
  canvas.SelectFont({QStringLiteral("Arial"), 13, 400});
  QString text;
  for (int i = 0; i < 12; ++i) text += QStringLiteral("line %1\r\n").arg(i);
  text.chop(2);
  ReportPrintInfo info;
  info.drawRect = QRect(0, 0, 500, 100);
  CPrintTextBlob blob;
  blob.Paginate(canvas, info, text, 0, 10, 0);  // pages 1 and 2
  for (const unsigned page : {1u, 2u, 3u}) {
    canvas.Clear();
    info.currentPage = page;
    // The rectangle is set afresh for each page, so the result does not depend on what the
    // previous drawing left in it.
    info.drawRect = QRect(0, 0, 500, 100);
    blob.DrawOnPage(canvas, info, 10, QStringLiteral("Notes"), 1);
    const QStringList texts = canvas.Texts();
    // Page 3 lies beyond the last page of the text, so neither heading nor line may appear there.
    if (page == 3) {
      EXPECT_TRUE(texts.isEmpty());
      continue;
    }
    ASSERT_FALSE(texts.isEmpty());
    EXPECT_EQ(texts.first(), page == 1 ? QStringLiteral("Notes") : QStringLiteral("Notes cont."));
    // One heading and six text lines: 0 to 5 on page 1, 6 to 11 on page 2.
    EXPECT_EQ(texts.size(), page == 1 ? 7 : 7);
    EXPECT_EQ(texts.at(1), page == 1 ? QStringLiteral("line 0") : QStringLiteral("line 6"));
    EXPECT_EQ(canvas.OfKind(CanvasRecord::Kind::Polyline).size(), 1u);
  }
}
