// Painting grids without a widget: the paint settings of the report font, the glyphs, and a
// tree grid on an image showing its expand buttons.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include "ReportGridFixture.h"
#include "report/framework/ReportFonts.h"
#include "report/framework/ReportPainter.h"
#include "report/framework/TARQReportPaintManager.h"
#include "util/LogFontText.h"

using reportframework::ReportModel;
using reportframework::ReportPainter;

namespace {

// Dark pixels inside a rectangle of an image.
int DarkPixels(const QImage& image, const QRect& rect) {
  int dark = 0;
  for (int y = rect.top(); y <= rect.bottom(); ++y)
    for (int x = rect.left(); x <= rect.right(); ++x)
      if (qGray(image.pixel(x, y)) < 96) ++dark;
  return dark;
}

QImage Painted(const ReportModel& model, const CTARQReportPaintManager& paint, QSize size = {}) {
  const ReportPainter painter(model, paint);
  if (size.isEmpty()) size = painter.SizeHint();
  QImage image(size, QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter p(&image);
  painter.Paint(p, image.rect());
  return image;
}

TEST(ReportPaintManagerTest, RowsAreFourAboveTheTextAndNeverUnder18) {
  const struct { int points; } cases[] = {{6}, {8}, {10}, {14}, {20}};
  for (const auto& c : cases) {
    LOGFONT font;
    ASSERT_TRUE(ParseLogFontString(QStringLiteral("Arial,%1").arg(c.points), font));
    CTARQReportPaintManager paint;
    paint.ApplyReportSettings(font);
    const int text = reportframework::TextHeight(paint.GetTextFont());
    EXPECT_EQ(paint.GetRowHeight(), text < 14 ? 18 : text + 4) << c.points;
    EXPECT_TRUE(paint.GetCaptionFont().bold());
    EXPECT_FALSE(paint.GetTextFont().bold());
    EXPECT_EQ(paint.GetTextFont().pixelSize(), platform::MulDiv(c.points, 96, 72));
    EXPECT_EQ(paint.GetGridColor(), RGB(125, 125, 125));
    EXPECT_FALSE(paint.HasVerticalGridLines());
    EXPECT_FALSE(paint.HasHorizontalGridLines());
    EXPECT_FALSE(paint.IsFixedRowHeight());
    EXPECT_EQ(paint.GetColumnStyle(), 4);
  }
}

TEST(ReportPaintManagerTest, GlyphsAnswerTheirSizeAndMissingOnesNothing) {
  CTARQReportPaintManager paint;
  QImage image(40, 40, QImage::Format_RGB32);
  for (int glyph = 0; glyph < 8; ++glyph) {
    image.fill(Qt::white);
    QPainter p(&image);
    const QSize size = paint.DrawGlyph(&p, QRect(0, 0, 40, 20), glyph);
    p.end();
    const bool known = glyph <= 5;
    EXPECT_EQ(size, known ? QSize(14, 14) : QSize(0, 0)) << glyph;
    EXPECT_EQ(DarkPixels(image, image.rect()) > 0, known) << glyph;
    // Without a painter only the size is answered.
    EXPECT_EQ(paint.DrawGlyph(nullptr, QRect(0, 0, 40, 20), glyph), size);
  }
  // A rectangle no taller than the glyph draws nothing.
  image.fill(Qt::white);
  QPainter p(&image);
  paint.DrawGlyph(&p, QRect(0, 0, 40, 13), CTARQReportPaintManager::kGlyphChecked);
  p.end();
  EXPECT_EQ(DarkPixels(image, image.rect()), 0);
}

TEST(ReportPainterTest, ATreeGridOnAnImageShowsItsExpandButtons) {
  ReportModel model;
  reportgridtest::FillTreeGrid(model);
  CTARQReportPaintManager paint;
  const ReportPainter layout(model, paint);
  const int header = layout.HeaderHeight();
  const int row = layout.RowHeight(0);
  const QRect glyphBox(0, 0, CTARQReportPaintManager::kTreeIndent, row);
  // Rows: Bread (leaf), Soup (collapsed, with children), Apple (leaf).
  QImage collapsed = Painted(model, paint);
  EXPECT_EQ(DarkPixels(collapsed, glyphBox.translated(0, header)), 0);
  const int plus = DarkPixels(collapsed, glyphBox.translated(0, header + row));
  EXPECT_GT(plus, 0);
  EXPECT_GT(DarkPixels(collapsed, QRect(20, header, 100, row)), 0);  // the text "Bread"

  model.ExpandAll(true);
  QImage expanded = Painted(model, paint);
  EXPECT_EQ(ReportPainter(model, paint).Rows().size(), 5u);
  const int minus = DarkPixels(expanded, glyphBox.translated(0, header + row));
  EXPECT_GT(minus, 0);
  EXPECT_LT(minus, plus);  // the minus lacks the plus's upright
  // The children are indented one level: nothing of theirs in the first indent.
  EXPECT_EQ(DarkPixels(expanded, QRect(0, header + 2 * row, CTARQReportPaintManager::kTreeIndent, 2 * row)), 0);
}

TEST(ReportPainterTest, PaintRowsStopsAtTheFirstRowThatDoesNotFit) {
  ReportModel model;
  reportgridtest::FillTreeGrid(model);
  model.ExpandAll(true);
  CTARQReportPaintManager paint;
  const ReportPainter painter(model, paint);
  const int row = painter.RowHeight(0);
  QImage image(200, 10 * row, QImage::Format_RGB32);
  QPainter p(&image);
  EXPECT_EQ(painter.PaintRows(p, QRect(0, 0, 200, 2 * row + row / 2), 0), 2);
  EXPECT_EQ(painter.PaintRows(p, QRect(0, 0, 200, 2 * row), 2), 4);
  EXPECT_EQ(painter.PaintRows(p, QRect(0, 0, 200, 10 * row), 4), 5);
  // A row taller than the area still goes on the page rather than stopping the print.
  EXPECT_EQ(painter.PaintRows(p, QRect(0, 0, 200, row / 2), 0), 1);
}

TEST(ReportPainterTest, WrappedCellsMakeTheirRowTaller) {
  ReportModel model;
  reportgridtest::FillTreeGrid(model);
  model.GetColumn(1)->SetAlignment(reportframework::kAlignLeft | reportframework::kAlignWordBreak);
  model.GetRecord(0)->GetItem(1)->SetCaption(QStringLiteral("a long text that cannot fit in sixty pixels"));
  CTARQReportPaintManager paint;
  paint.SetFixedRowHeight(false);
  const ReportPainter painter(model, paint);
  EXPECT_GT(painter.RowHeight(0), 2 * paint.GetRowHeight());
  EXPECT_EQ(painter.RowHeight(1), paint.GetRowHeight());
}

}  // namespace
