// The bar drawer: the scale's steps and ticks, bar lengths and rectangles and the arrow past the
// maximum as numbers; the same cases drawn on an image as a screen and as a printer page, looked
// at by pixel; the 100 line; the scale's labels apart at every width and the bar graph's
// " - RDA/AI " in its header; and a grid widget on screen showing the scale in its header and
// the bars in its cells.
#include <QApplication>
#include <QBuffer>
#include <QGuiApplication>
#include <QHeaderView>
#include <QPalette>
#include <QPdfWriter>

#include "AnalysisFixture.h"
#include "BarFixture.h"
#include "RecordingPainter.h"
#include "report/analysis/BarGraphReportViewColItemBarDrawer.h"
#include "report/analysis/RecipeCaloriesAndFatsBarGraphReportHandler.h"
#include "report/framework/NutrientListReportControl.h"
#include "report/framework/ReportPainter.h"

using bartest::Color;
using bartest::DrawnCell;
using bartest::FixedBarCell;

namespace {

constexpr COLORREF kBarRef = RGB(0, 0, 200);
const QColor kPage(255, 250, 205);

int DarkPixelsIn(const QImage& image, const QRect& rect) {
  int dark = 0;
  for (int y = rect.top(); y <= rect.bottom(); ++y)
    for (int x = rect.left(); x <= rect.right(); ++x)
      if (qGray(image.pixel(x, y)) < 96) ++dark;
  return dark;
}

CBarGraphReportColItemBarDrawer Drawer(double maximum, int divisions) {
  CBarGraphReportColItemBarDrawer drawer;
  drawer.SetScaleMaximum(maximum);
  drawer.SetDivisionCount(divisions);
  return drawer;
}

}  // namespace

TEST(bar_geometry, StepsAndTicksOfAColumn) {
  const struct {
    double maximum;
    int divisions;
    int left, right, xWidth;
    int step;
    std::vector<int> ticks;
    int hundredTick;
  } cases[] = {
      {50, 5, 0, 150, 7, 10, {7, 32, 57, 82, 107, 136}, -1},
      {30, 5, 0, 150, 7, 6, {7, 32, 57, 82, 107, 136}, -1},
      // The last tick keeps its place two "X" from the right whatever the divisions leave over.
      {120, 6, 10, 310, 7, 20, {17, 63, 109, 155, 201, 247, 296}, 5},
      {100, 4, 0, 300, 7, 25, {7, 76, 145, 214, 286}, 4},
      // At most seven divisions, at least one.
      {70, 9, 0, 100, 5, 10, {5, 17, 29, 41, 53, 65, 77, 90}, -1},
      {10, 0, 0, 50, 5, 10, {5, 40}, -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.maximum << " over " << c.divisions);
    CBarGraphReportColItemBarDrawer drawer = Drawer(c.maximum, c.divisions);
    drawer.LayoutTicks(c.left, c.right, c.xWidth);
    EXPECT_EQ(drawer.GetScaleStep(), c.step);
    ASSERT_EQ(drawer.GetDivisionCount() + 1, static_cast<int>(c.ticks.size()));
    for (int i = 0; i <= drawer.GetDivisionCount(); ++i) EXPECT_EQ(drawer.GetTickPosition(i), c.ticks[i]) << i;
    EXPECT_EQ(drawer.GetHundredTick(), c.hundredTick);
  }
  // The last label is centred a division after the one before it, short of the last tick.
  CBarGraphReportColItemBarDrawer drawer = Drawer(120, 6);
  drawer.LayoutTicks(10, 310, 7);
  EXPECT_EQ(drawer.GetLabelPosition(6), 293);
}

TEST(bar_geometry, BarLengthsRectanglesAndTheArrow) {
  const QRect band(7, 10, 143, 20);
  const struct {
    double maximum;
    int right;  // of the column from 0, "X" 7 wide
    double value;
    int length;
    bool bar;
  } cases[] = {
      {50, 150, 50, 129, true},  // the maximum ends on the last tick (7 + 129)
      {50, 150, 50.1, 129, true}, {50, 150, 25, 65, true}, {50, 150, 0.1, 0, false},  // rounds to nothing
      {50, 150, 0, 0, false},     {50, 150, -1, 0, false},                            // no data
      {120, 60, 1, 1, true},  // 0.33 pixels, but a value of 1 always shows
      {120, 60, 0.9, 0, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.value << " of " << c.maximum);
    CBarGraphReportColItemBarDrawer drawer = Drawer(c.maximum, c.maximum == 50 ? 5 : 6);
    drawer.LayoutTicks(0, c.right, 7);
    int length = -5;
    QRect bar;
    EXPECT_EQ(drawer.GetBarRect(c.value, band, length, bar), c.bar);
    EXPECT_EQ(length, c.length);
    if (c.bar) {
      EXPECT_EQ(bar, QRect(7, 12, c.length, 16));
    }
  }
  const QPolygon arrow = CBarGraphReportColItemBarDrawer::GetArrowHead(band, 129);
  EXPECT_EQ(arrow, QPolygon({QPoint(136, 12), QPoint(145, 20), QPoint(136, 28)}));
}

TEST(bar_geometry, CellsOnAnImageAsScreenAndAsPrinterPage) {
  const QColor bar = Color(kBarRef);
  const QColor shadow = Color(CBarGraphReportColItemBarDrawer::kBarShadowColor);
  const QColor grid = Color(CBarGraphReportColItemBarDrawer::kGridLineColor);
  const QColor window = QGuiApplication::palette().color(QPalette::Base);
  enum Shape { kNone, kToLastTick, kWithArrow, kOnePixel };
  const struct {
    double maximum;
    int width;
    double value;
    int key;
    Shape shape;
  } cases[] = {
      {50, 150, 50, 1, kToLastTick}, {50, 150, 50.1, 1, kWithArrow}, {50, 150, 0.1, 1, kNone},
      {50, 150, -1, 1, kNone},       {50, 150, 0, 1, kNone},         {50, 150, 30, 60005, kNone},
      {120, 60, 1, 1, kOnePixel},    {120, 60, 0.9, 1, kNone},
  };
  for (const bool printer : {false, true}) {
    for (const auto& c : cases) {
      SCOPED_TRACE(testing::Message() << (printer ? "printer " : "screen ") << c.value << " of " << c.maximum
                                      << ", key " << c.key);
      CBarGraphReportColItemBarDrawer drawer = Drawer(c.maximum, c.maximum == 50 ? 5 : 6);
      DrawnCell cell(c.width, 24, kPage);
      const FixedBarCell values(c.value, {kBarRef, 1}, c.key);
      cell.Draw(drawer, &values, printer);
      const int first = drawer.GetTickPosition(0);
      const int last = drawer.GetLastTickPosition();
      const int middle = 12;  // the band is 20 high, centred in 24
      // The grid lines stand above the band whatever the bar.
      for (int i = 0; i <= drawer.GetDivisionCount(); ++i) {
        if (i != drawer.GetHundredTick()) {
          EXPECT_EQ(cell.At(drawer.GetTickPosition(i), 0), grid) << i;
        }
      }
      // Only a screen paints the window colour behind the cell; a page keeps its own.
      EXPECT_EQ(cell.At(first + 3, 0), printer ? kPage : window);
      switch (c.shape) {
        case kNone:
          EXPECT_EQ(cell.CountInRow(middle, 0, c.width - 1, bar), 0);
          EXPECT_EQ(cell.CountInRow(middle, 0, c.width - 1, shadow), 0);
          EXPECT_EQ(cell.At(first + 3, middle), printer ? kPage : window);
          break;
        case kToLastTick:
          EXPECT_EQ(cell.At(first + 3, middle), bar);
          EXPECT_EQ(cell.At(last - 2, middle), bar);
          EXPECT_EQ(cell.At(last, middle), shadow);  // the bar's dark edge on the last tick
          EXPECT_EQ(cell.At(last + 3, middle), printer ? kPage : window);
          break;
        case kWithArrow:
          EXPECT_EQ(cell.At(last - 2, middle), bar);
          EXPECT_EQ(cell.At(last + 5, middle), bar);  // the arrow head, 9 pixels long
          EXPECT_EQ(cell.At(last + 11, middle), printer ? kPage : window);
          break;
        case kOnePixel:
          EXPECT_EQ(cell.At(first + 1, middle), shadow);
          EXPECT_EQ(cell.At(first + 3, middle), printer ? kPage : window);
          break;
      }
    }
  }
  // A PDF page is a printer page; an image is not.
  QBuffer pdf;
  pdf.open(QIODevice::WriteOnly);
  QPdfWriter writer(&pdf);
  QPainter onPage(&writer);
  EXPECT_TRUE(CBarGraphReportColItemBarDrawer::IsPrinterPainter(onPage));
  onPage.end();
  QImage image(4, 4, QImage::Format_RGB32);
  QPainter onImage(&image);
  EXPECT_FALSE(CBarGraphReportColItemBarDrawer::IsPrinterPainter(onImage));
  onImage.end();

  // A column without width draws nothing at all.
  CBarGraphReportColItemBarDrawer drawer = Drawer(50, 5);
  DrawnCell cell(150, 24, kPage);
  cell.column.SetWidth(0);
  const FixedBarCell values(30, {kBarRef, 1}, 1);
  cell.Draw(drawer, &values, false);
  EXPECT_EQ(cell.CountInRow(0, 0, 149, kPage), 150);
}

TEST(bar_geometry, TheHundredLineIsDrawnLastInThePaintersPen) {
  const QColor bar = Color(kBarRef);
  const QColor pen(0, 160, 0);
  CBarGraphReportColItemBarDrawer percent = Drawer(120, 6);
  DrawnCell wide(300, 24);
  const FixedBarCell past100(110, {kBarRef, 1}, 1);
  wide.Draw(percent, &past100, false, pen);
  const int hundred = percent.GetTickPosition(percent.GetHundredTick());
  EXPECT_EQ(wide.At(hundred, 12), pen);  // over the bar
  EXPECT_EQ(wide.At(hundred, 0), pen);   // the cell's whole height
  EXPECT_EQ(wide.At(percent.GetTickPosition(1), 12), bar);

  // A scale that labels no 100 has no such line: the bar covers every tick it passes.
  CBarGraphReportColItemBarDrawer calories = Drawer(50, 5);
  DrawnCell full(150, 24);
  const FixedBarCell fifty(50, {kBarRef, 1}, 1);
  full.Draw(calories, &fifty, false, pen);
  for (int i = 1; i < 5; ++i) EXPECT_EQ(full.At(calories.GetTickPosition(i), 12), bar) << i;
  EXPECT_EQ(full.CountInRow(0, 0, 149, pen), 0);
}

// The bar graph's scale from 0 to 120 in headers of several widths: its labels never run into
// each other ("100 1"): a narrow header drops labels, but always keeps 0 and 100; " - RDA/AI "
// follows 100 only where it fits before the next label.
TEST(bar_geometry, TheBarGraphHeaderLabelsStandApartAndRdaAiFitsAfter100) {
  bartest::FixedBarGraphReport report;
  CTARQReportPaintManager paint;
  struct Case {
    int width;
    bool everyLabel;  // all seven drawn
    bool rdaAi;
  };
  for (const Case c :
       {Case{420, true, true}, Case{300, true, false}, Case{150, false, false}, Case{90, false, false}}) {
    SCOPED_TRACE(c.width);
    CBarGraphReportViewColItemBarDrawer drawer(report);
    drawer.SetScaleMaximum(120);
    drawer.SetDivisionCount(6);
    RecordingPaintDevice device;
    {
      QPainter painter(&device);
      painter.setFont(paint.GetCaptionFont());
      drawer.LayoutScale(painter, QRect(0, 0, c.width, 20), false);
    }
    struct Span {
      QString text;
      double left, right;
    };
    std::vector<Span> spans;
    for (const RecordedText& text : device.Texts()) {
      // " - RDA/AI " starts with its blank: the span is that of its letters.
      const QFontMetricsF metrics(text.font, &device);
      const QString trimmed = text.text.trimmed();
      const double left = text.topLeft.x() + metrics.horizontalAdvance(text.text.left(text.text.indexOf(trimmed)));
      spans.push_back({trimmed, left, left + metrics.horizontalAdvance(trimmed)});
    }
    std::sort(spans.begin(), spans.end(), [](const Span& a, const Span& b) { return a.left < b.left; });
    QStringList drawn;
    for (size_t i = 0; i < spans.size(); ++i) {
      drawn << spans[i].text;
      if (i == 0) continue;
      EXPECT_LT(spans[i - 1].right, spans[i].left)
          << spans[i - 1].text.toStdString() << " runs into " << spans[i].text.toStdString();
    }
    EXPECT_TRUE(drawn.contains(QStringLiteral("0"))) << drawn.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(drawn.contains(QStringLiteral("100"))) << drawn.join(QLatin1Char('|')).toStdString();
    const int labels = static_cast<int>(drawer.LabelledTicks(paint.GetCaptionFont()).size());
    EXPECT_EQ(labels == 7, c.everyLabel) << labels;
    EXPECT_EQ(drawn.contains(QStringLiteral("- RDA/AI")), c.rdaAi) << drawn.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(drawer.IsRdaAiShown(), c.rdaAi);
    EXPECT_EQ(static_cast<int>(drawn.size()), labels + (c.rdaAi ? 1 : 0));
  }
  // Without labels the ticks are laid out and nothing is drawn.
  CBarGraphReportViewColItemBarDrawer drawer(report);
  drawer.SetScaleMaximum(120);
  drawer.SetDivisionCount(6);
  QImage image(420, 20, QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter painter(&image);
  painter.setFont(paint.GetCaptionFont());
  drawer.LayoutScale(painter, image.rect(), true);
  painter.end();
  EXPECT_EQ(DarkPixelsIn(image, image.rect()), 0);
  EXPECT_GT(drawer.GetLastTickPosition(), drawer.GetTickPosition(0));
  EXPECT_FALSE(drawer.IsRdaAiShown());

  EXPECT_TRUE(CBarGraphReportViewColItemBarDrawer::FitsAfterHundred(100, 30, 131));
  EXPECT_FALSE(CBarGraphReportViewColItemBarDrawer::FitsAfterHundred(100, 30, 130));
}

class bar_geometry_grid : public analysistest::AnalysisTest {};

TEST_F(bar_geometry_grid, AGridOnScreenShowsTheScaleInItsHeaderAndTheBarsInItsCells) {
  testReference::StoreNutrient(1, QStringLiteral("Protein"));
  testReference::StoreNutrient(2, QStringLiteral("Carbohydrate"));
  Prefs().CarbohydratesColor = RGB(200, 0, 0);
  auto food = IngredientBuilder()
                  .Name(QStringLiteral("Bread"))
                  .Basis(100)
                  .Measure(1, analysistest::kGram, 1)
                  .Nutrient(analysistest::kCalories, 260)
                  .Nutrient(1, 10)
                  .Nutrient(2, 50)
                  .Build();
  CRecipeDoc document(RecipeBuilder()
                          .Name(QStringLiteral("Toast"))
                          .Servings(1)
                          .Item(std::move(food), 100, analysistest::kGram)
                          .Build());
  CRecipeCaloriesAndFatsBarGraphReportHandler handler;
  CNutrientListReportControl grid(&handler);
  grid.resize(900, 240);
  handler.AttachReportControl(&grid, &document);
  handler.Populate(&grid, IReportHandler::kRebuildColumns);
  grid.show();
  QApplication::processEvents();
  const QImage shot = grid.grab().toImage();

  const QHeaderView* header = grid.header();

  auto headerRect = [&](int section) {
    return QRect(header->x() + header->sectionViewportPosition(section), header->y(), header->sectionSize(section),
                 header->height());
  };
  // The bar column's header holds the labels 0 to 50; the percent column's has no caption.
  EXPECT_GT(DarkPixelsIn(shot, headerRect(2)), 4 * DarkPixelsIn(shot, headerRect(1)) + 20);

  // Carbohydrate's bar in the second row (the first is the current one), in the preference's
  // colour.
  const QRect cell = grid.visualRect(grid.model()->index(1, 2)).translated(grid.viewport()->pos());
  int carbohydrate = 0;
  for (int x = cell.left(); x <= cell.right(); ++x)
    if (shot.pixelColor(x, cell.center().y()) == QColor(200, 0, 0)) ++carbohydrate;
  EXPECT_GT(carbohydrate, 10);

  // The grid painted without a widget (an image, a page) draws the same scale over its header.
  const reportframework::ReportPainter painter(grid.GetModel(), grid.GetPaintManager());
  QImage image(painter.SizeHint(), QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter onImage(&image);
  painter.Paint(onImage, image.rect());
  onImage.end();
  const std::vector<int>& widths = painter.ColumnWidths();
  const QRect percentHeader(widths[0], 0, widths[1], painter.HeaderHeight());
  const QRect barHeader(widths[0] + widths[1], 0, widths[2], painter.HeaderHeight());
  EXPECT_GT(DarkPixelsIn(image, barHeader), 4 * DarkPixelsIn(image, percentHeader) + 20);
  // Over the header's own box, as every other column's.
  EXPECT_EQ(image.pixelColor(barHeader.right(), 2), image.pixelColor(percentHeader.right(), 2));
  EXPECT_NE(image.pixelColor(barHeader.right(), 2), QColor(Qt::white));
}
