// The page header and footer laid out from the report preferences: where the stamps go, the
// bitmap against the header text, the colour rule, the footer's stacking and the picture of a
// page laid out right to left.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include "report/framework/ReportPageHeaderFooter.h"
#include "settings/Preferences.h"

using reportframework::LayoutReportPageHeaderFooter;
using reportframework::ReportPageLayout;
using reportframework::ReportPageText;

namespace {

// QRect counts its last row as inside, so bottom() is 999 for this page of 1000 rows.
const QRect kPage(0, 0, 800, 1000);
// The layout takes the time as an argument, so the stamp text is known in advance: "03/04/2026
// 05:06:07", month first.
const QDateTime kNow(QDate(2026, 3, 4), QTime(5, 6, 7));

// Finds a text by its exact wording, or gives null when it was not laid out. The pointer reaches
// into the layout, so the layout must outlive it.
const ReportPageText* Find(const ReportPageLayout& layout, const QString& text) {
  for (const auto& t : layout.texts)
    if (t.text == text) return &t;
  return nullptr;
}

// Tries the places a preference can name for the date and the page number, and one it does not
// know: there the date falls back to the bottom left and the page number to the bottom right.
TEST(print_header_footer, StampPlaces) {
  struct Case {
    const char* name;
    int printDate;
    QString datePos, pagePos;
    bool dateTop, pageTop;
    int dateAlign, pageAlign;
  };
  const std::vector<Case> cases = {
      {"defaults", 0, "Bottom Left", "Bottom Right", false, false, 0, Qt::AlignRight},
      {"top right date, top left page", 1, "Top Right", "Top Left", true, true, Qt::AlignRight, Qt::AlignLeft},
      {"bottom center date", 1, "Bottom Center", "Bottom Right", false, false, Qt::AlignHCenter, Qt::AlignRight},
      {"unknown place", 1, "Middle", "Middle", false, false, Qt::AlignLeft, Qt::AlignRight},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    CPreferences prefs;
    prefs.PrintDate = c.printDate;
    prefs.DatePos = c.datePos;
    prefs.PageNumbersPos = c.pagePos;
    // The empty argument is the extra footer text and 100 is the resolution-like last number
    // before the time, the same in each test here.
    const ReportPageLayout layout = LayoutReportPageHeaderFooter(prefs, kPage, 3, "Title", {}, true, 100, kNow);
    const ReportPageText* page = Find(layout, "Page 3");
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->alignment, c.pageAlign);
    EXPECT_EQ(page->rect.top() == 0, c.pageTop);
    // A stamp sits flush against one edge of the page: its first row is 0 at the top, or its last
    // row is 999 at the bottom.
    EXPECT_EQ(page->rect.bottom() == kPage.bottom(), !c.pageTop);
    const ReportPageText* date = Find(layout, "03/04/2026 05:06:07");
    // The date appears only when PrintDate is 1, while the page number is there in each case.
    EXPECT_EQ(date != nullptr, c.printDate == 1);
    if (date) {
      EXPECT_EQ(date->alignment, c.dateAlign);
      EXPECT_EQ(date->rect.top(), page->rect.top()) << "both stamps on one line";
    }
    const ReportPageText* title = Find(layout, "Title");
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->alignment, Qt::AlignHCenter);
    // The title stands below a top stamp line; with none it opens the page.
    EXPECT_EQ(title->rect.top(), c.pageTop ? page->rect.height() : 0);
    // Without a footer text, the footer is as high as the stamp line at the bottom, or 0 when the
    // stamps are at the top.
    EXPECT_EQ(layout.footerHeight, c.pageTop ? 0 : page->rect.height());
  }
}

TEST(print_header_footer, TitleBelowTallerOfBitmapAndHeaderText) {
  QTemporaryDir dir;
  const QString file = dir.filePath("logo.png");
  // Height 0 stands for no bitmap, 10 for a low one and 300 for one that sets the height of the
  // band.
  for (int bitmapHeight : {0, 10, 300}) {
    CPreferences prefs;
    prefs.HeaderText = "Clinic & Co";
    if (bitmapHeight > 0) {
      QImage(40, bitmapHeight, QImage::Format_RGB32).save(file);
      // The preference holds a path, so the image has to be on disk before the layout is made.
      prefs.BitmapFilepath = file;
    }
    const ReportPageLayout layout = LayoutReportPageHeaderFooter(prefs, kPage, 1, "Title", {}, true, 100, kNow);
    // The ampersand must come through as typed; prefix processing would swallow it and the text
    // would not be found.
    const ReportPageText* header = Find(layout, "Clinic & Co");  // no prefix processing
    ASSERT_NE(header, nullptr);
    const int band = std::max(bitmapHeight, header->rect.height());
    const ReportPageText* title = Find(layout, "Title");
    ASSERT_NE(title, nullptr);
    // A bitmap adds a gap of 2 above the title: at height 300, and a lower header text, the title
    // starts at 302.
    EXPECT_EQ(title->rect.top(), band + (bitmapHeight > 0 ? 2 : 0)) << bitmapHeight;
    // The gap moves the title but is not part of the reported header height, which is the band
    // plus the title.
    EXPECT_EQ(layout.headerHeight, band + title->rect.height()) << bitmapHeight;
  }
}

// The three colours differ from each other and from black, so a mixed-up preference shows as well
// as a missing colour rule.
TEST(print_header_footer, GrayscaleTargetPrintsBlack) {
  CPreferences prefs;
  prefs.HeaderText = "H";
  prefs.FooterText = "F";
  prefs.HeaderColor = RGB(255, 0, 0);
  prefs.TitleColor = RGB(0, 255, 0);
  prefs.FooterColor = RGB(0, 0, 255);
  for (bool color : {true, false}) {
    const ReportPageLayout layout = LayoutReportPageHeaderFooter(prefs, kPage, 1, "T", {}, color, 100, kNow);
    EXPECT_EQ(Find(layout, "H")->color, color ? QColor(255, 0, 0) : QColor(Qt::black));
    EXPECT_EQ(Find(layout, "T")->color, color ? QColor(0, 255, 0) : QColor(Qt::black));
    EXPECT_EQ(Find(layout, "F")->color, color ? QColor(0, 0, 255) : QColor(Qt::black));
  }
}

// From the bottom edge upwards come the page number, the footer text and the extra text.
TEST(print_header_footer, FooterStacksUpwards) {
  CPreferences prefs;
  prefs.FooterText = "Footer";
  const ReportPageLayout layout = LayoutReportPageHeaderFooter(prefs, kPage, 2, "T", "Extra", true, 100, kNow);
  const ReportPageText* page = Find(layout, "Page 2");
  const ReportPageText* footer = Find(layout, "Footer");
  const ReportPageText* extra = Find(layout, "Extra");
  ASSERT_TRUE(page && footer && extra);
  EXPECT_EQ(page->rect.bottom(), kPage.bottom());
  // bottom() is the last row inside a rectangle, so adding 1 gives the row where the next one
  // starts: the lines touch without gap or overlap.
  EXPECT_EQ(footer->rect.bottom() + 1, page->rect.top());
  EXPECT_EQ(extra->rect.bottom() + 1, footer->rect.top());
  EXPECT_EQ(extra->alignment, Qt::AlignLeft);
  EXPECT_EQ(layout.footerHeight, page->rect.height() + footer->rect.height() + extra->rect.height());
}

TEST(print_header_footer, APageLaidOutRightToLeftHasThePictureOnTheOtherSide) {
  QTemporaryDir dir;
  CPreferences prefs;
  prefs.BitmapFilepath = dir.filePath("logo.png");
  QImage logo(40, 20, QImage::Format_RGB32);
  logo.fill(Qt::red);
  ASSERT_TRUE(logo.save(prefs.BitmapFilepath));
  for (const Qt::LayoutDirection direction : {Qt::LeftToRight, Qt::RightToLeft}) {
    QImage page(kPage.size(), QImage::Format_RGB32);
    page.fill(Qt::white);
    QPainter painter(&page);
    // The drawing takes its direction from the painter, so this must be set before the call below.
    painter.setLayoutDirection(direction);
    int header = 0, footer = 0;
    // The header and footer heights come back through the two int arguments; this test needs only
    // the picture.
    reportframework::DrawReportPageHeaderFooter(painter, prefs, kPage, 1, "T", header, footer, {}, true, 100);
    painter.end();
    const bool mirrored = direction == Qt::RightToLeft;
    // Mirroring moves the logo sideways only, so the row to probe can be taken from the plain
    // layout in both directions.
    const int top = reportframework::LayoutReportPageHeaderFooter(prefs, kPage, 1, "T", {}, true, 100, kNow)
                        .bitmapRect.center()
                        .y();
    // Column 20 lies in the middle of a logo 40 wide at the left edge, and column 780 in the
    // middle of its mirror image at the right. Exactly one of them may be red.
    EXPECT_EQ(page.pixelColor(20, top) == QColor(Qt::red), !mirrored) << mirrored;
    EXPECT_EQ(page.pixelColor(kPage.width() - 20, top) == QColor(Qt::red), mirrored) << mirrored;
  }
}

}  // namespace
