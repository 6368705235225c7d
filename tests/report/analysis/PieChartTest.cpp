// The pie chart without a window: its layout, its wedges and Qt's angles for them, the legend,
// the title fitting, and a pie drawn offscreen and probed.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <cmath>
#include <numbers>

#include "platform/MetricsCanvas.h"
#include "report/analysis/PieChartGraph.h"
#include "report/analysis/TextScribe.h"
#include "support/PrintQString.h"

using reportanalysis::LayOutPie;
using reportanalysis::PieWedges;

namespace {

std::vector<PieSlice> SlicesOf(std::initializer_list<double> values) {
  std::vector<PieSlice> slices;
  for (const double value : values) {
    const int code = static_cast<int>(slices.size());
    slices.push_back(PieSlice{value, QStringLiteral("Slice %1").arg(code), RGB(code * 40, 0, 0), code});
  }
  return slices;
}

// A rectangle whose pie is the square (10, 70) to (110, 170), centre (60, 120), radius 50: the
// legend of 4 + 1 rows of 14 units takes the top 70.
const QRect kPieArea(0, 0, 120, 180);
constexpr int kLargest = 4;
const QSize kLabelExtent(40, 13);

}  // namespace

TEST(pie_layout, PieAndLegendRectangles) {
  const PieLayout layout = LayOutPie(SlicesOf({1}), kPieArea, kLargest, kLabelExtent);
  EXPECT_EQ(layout.rowHeight, 14);
  EXPECT_EQ(layout.legend, QRect(10, 0, 70 + 40, 70));
  EXPECT_EQ(layout.pie, QRect(10, 70, 100, 100));
  EXPECT_EQ(layout.centre, QPoint(60, 120));
  EXPECT_EQ(layout.radius, 50.0);
  // A wider area keeps the pie square and centred across.
  const PieLayout wide = LayOutPie(SlicesOf({1}), QRect(0, 0, 220, 180), kLargest, kLabelExtent);
  EXPECT_EQ(wide.pie, QRect(60, 70, 100, 100));
  // A taller one centres it down.
  const PieLayout tall = LayOutPie(SlicesOf({1}), QRect(0, 0, 120, 280), kLargest, kLabelExtent);
  EXPECT_EQ(tall.pie, QRect(10, 120, 100, 100));
}

TEST(pie_layout, BoundaryPointsRunCounterClockwiseFromTwelveOClockStartingWithTheLastSlice) {
  const QPoint none = PieLayout::NoPoint();
  const struct {
    std::vector<double> values;
    std::vector<QPoint> boundary;
  } cases[] = {
      // One slice ends where it began, at 12 o'clock.
      {{5}, {{60, 70}}},
      // The last slice's 70 % runs from the top through the left to the lower right; the first
      // closes the circle.
      {{30, 70}, {{60, 70}, {108, 135}}},
      // 40 % in the lower left, 30 % to the right, 20 % up to the upper right.
      {{10, 20, 30, 40}, {{60, 70}, {89, 80}, {108, 135}, {31, 160}}},
      // A zero slice, and one below 0.001 radian, has no point and moves nothing on.
      {{50, 0, 50}, {{60, 70}, none, {60, 170}}},
      {{50, 0.00001, 50}, {{60, 70}, none, {60, 170}}},
      // Nothing to share out: no points at all.
      {{0, 0}, {none, none}},
  };
  for (const auto& c : cases) {
    std::vector<PieSlice> slices;
    for (const double value : c.values) slices.push_back(PieSlice{value, QString(), 0, 0});
    const PieLayout layout = LayOutPie(slices, kPieArea, kLargest, kLabelExtent);
    EXPECT_EQ(layout.boundary, c.boundary) << ::testing::PrintToString(c.values);
  }
}

TEST(pie_layout, QtAnglesCountSixteenthsOfADegreeFromThreeOClock) {
  const QPoint c(60, 120);
  const QPoint top(60, 70), left(10, 120), bottom(60, 170), right(110, 120);
  const struct {
    QPoint from, to;
    int start, span;
  } cases[] = {
      {top, left, 90 * 16, 90 * 16},    // a quarter, counter-clockwise from 12 o'clock
      {top, right, 90 * 16, 270 * 16},  // three quarters the long way round
      {left, bottom, 180 * 16, 90 * 16}, {right, top, 0, 90 * 16},
      {bottom, top, 270 * 16, 180 * 16}, {top, top, 90 * 16, 360 * 16},  // the same radial twice: the whole circle
  };
  for (const auto& w : cases) {
    int start = -1, span = -1;
    reportanalysis::QtPieAngles(c, w.from, w.to, start, span);
    EXPECT_EQ(start, w.start) << w.from.x() << "," << w.from.y() << " to " << w.to.x() << "," << w.to.y();
    EXPECT_EQ(span, w.span) << w.from.x() << "," << w.from.y() << " to " << w.to.x() << "," << w.to.y();
  }
}

TEST(pie_layout, WedgesCoverTheCircleOnceWithoutGapsAndLeaveOutEmptySlices) {
  const struct {
    std::vector<double> values;
    std::vector<int> drawn;  // slices in drawing order
  } cases[] = {
      {{7}, {0}},
      {{7, 0}, {0}},
      {{0, 7}, {1}},
      {{10, 20, 30, 40}, {3, 2, 1, 0}},
      {{50, 0, 50}, {2, 0}},
      {{0, 0, 0}, {}},
      // More slices than a pie draws: the legend alone.
      {{1, 1, 1, 1, 1, 1, 1, 1, 1}, {}},
  };
  for (const auto& c : cases) {
    std::vector<PieSlice> slices;
    for (const double value : c.values) slices.push_back(PieSlice{value, QString(), 0, 0});
    const PieLayout layout = LayOutPie(slices, kPieArea, kLargest, kLabelExtent);
    const std::vector<PieWedge> wedges = PieWedges(layout, slices);
    std::vector<int> drawn;
    int covered = 0;
    for (const PieWedge& wedge : wedges) {
      drawn.push_back(wedge.slice);
      covered += wedge.spanAngle;
    }
    EXPECT_EQ(drawn, c.drawn) << ::testing::PrintToString(c.values);
    if (!wedges.empty()) {
      // The first wedge starts at 12 o'clock, each next one where the one before ended.
      EXPECT_EQ(wedges.front().startAngle, 90 * 16) << ::testing::PrintToString(c.values);
      for (std::size_t i = 1; i < wedges.size(); ++i)
        EXPECT_EQ(wedges[i].from, wedges[i - 1].to) << ::testing::PrintToString(c.values);
      EXPECT_EQ(wedges.back().to, layout.Top()) << ::testing::PrintToString(c.values);
      EXPECT_NEAR(covered, 360 * 16, 16) << ::testing::PrintToString(c.values);
    }
  }
}

TEST(pie_layout, ASliverWhoseEndsRoundTogetherPaintsNothingOverItsNeighbours) {
  // 0.02 % of a pie of radius 50 is more than 0.001 radian but an arc of 0.06 units: both its
  // ends round to one point.
  std::vector<PieSlice> slices = SlicesOf({50, 0.02, 50});
  const PieLayout layout = LayOutPie(slices, kPieArea, kLargest, kLabelExtent);
  ASSERT_NE(layout.boundary[1], PieLayout::NoPoint());
  const std::vector<PieWedge> wedges = PieWedges(layout, slices);
  ASSERT_EQ(wedges.size(), 2u);
  EXPECT_EQ(wedges[0].slice, 2);
  EXPECT_EQ(wedges[1].slice, 0);
  EXPECT_LT(wedges[0].spanAngle, 360 * 16);
  EXPECT_LT(wedges[1].spanAngle, 360 * 16);
}

TEST(pie_layout, PiesOfFourAndFiveSlicesInOneRunReserveSixLegendRows) {
  windowbase::PieSliceCount run;
  std::vector<PieSlice> four = SlicesOf({1, 2, 3, 4});
  std::vector<PieSlice> five = SlicesOf({1, 2, 3, 4, 5});
  CMultiGraphPieChartRenderer first(four, run);
  CMultiGraphPieChartRenderer second(five, run);
  platform::MetricsCanvas measure;
  const QRect area(0, 0, 300, 400);
  first.Layout(measure, area);
  EXPECT_EQ(first.GetLayout().legend.height(), 5 * first.GetLayout().rowHeight);
  second.Layout(measure, area);
  first.Layout(measure, area);
  EXPECT_EQ(run.Largest(), 5);
  for (const CMultiGraphPieChartRenderer* renderer : {&first, &second})
    EXPECT_EQ(renderer->GetLayout().legend.height(), 6 * renderer->GetLayout().rowHeight);
  EXPECT_EQ(first.GetLayout().pie.size(), second.GetLayout().pie.size());
  // A smaller pie later does not shrink the reservation.
  std::vector<PieSlice> two = SlicesOf({1, 2});
  CMultiGraphPieChartRenderer(two, run).Layout(measure, area);
  EXPECT_EQ(run.Largest(), 5);
}

TEST(pie_layout, LegendRowsShowTheValuesAtTheDecimalsEndingAtTheRightEdge) {
  std::vector<PieSlice> slices = SlicesOf({0, 12.345, 100});
  platform::MetricsCanvas measure;
  windowbase::PieSliceCount run;
  CMultiGraphPieChartRenderer renderer(slices, run);
  const PieLayout& layout = renderer.Layout(measure, QRect(0, 0, 300, 400));
  for (const int decimals : {0, 1}) {
    const std::vector<PieLegendRow> rows = reportanalysis::LayOutPieLegend(layout, slices, decimals, measure);
    ASSERT_EQ(rows.size(), 3u);
    // Zero is written as FormatNumberText writes it, without decimals.
    const QStringList expected =
        decimals == 0 ? QStringList{"0 %", "12 %", "100 %"} : QStringList{"0 %", "12.3 %", "100.0 %"};
    for (std::size_t i = 0; i < rows.size(); ++i) {
      EXPECT_EQ(rows[i].value, expected[static_cast<int>(i)]);
      platform::ScopedCanvasFont font(measure, reportanalysis::PieLegendFont());
      EXPECT_EQ(rows[i].valueAt.x() + measure.TextExtent(rows[i].value).width(),
                layout.legend.left() + layout.legend.width());
      EXPECT_EQ(rows[i].labelAt, QPoint(layout.legend.left() + layout.rowHeight,
                                        layout.legend.top() + 1 + static_cast<int>(i) * layout.rowHeight));
      EXPECT_EQ(rows[i].swatch.size(), QSize(layout.rowHeight - 4, layout.rowHeight - 4));
    }
  }
}

TEST(pie_layout, SliceTextUsesTheDefaultDecimals) {
  windowbase::PieSliceCount run;
  CPieChartGraph graph(run);
  EXPECT_EQ(graph.AddSlice(12.345, QStringLiteral("Protein"), RGB(1, 2, 3), 0), 1);
  EXPECT_EQ(graph.AddSlice(0, QStringLiteral("Other"), RGB(1, 2, 3), 1), 2);
  graph.SetDecimals(1);  // the legend's, not the text's
  EXPECT_EQ(graph.GetSliceText(QLatin1Char(';')), QStringLiteral("Protein;12.35\r\nOther;0\r\n"));
  EXPECT_TRUE(graph.SetSliceValue(QStringLiteral("Other"), 3));
  EXPECT_FALSE(graph.SetSliceValue(QStringLiteral("other"), 4));
  EXPECT_EQ(graph.GetSlices()[1].value, 3.0);
}

TEST(pie_layout, TitlesFitInHalfPointsBetweenTwoAndTwelvePoints) {
  windowbase::PieSliceCount run;
  CPieChartGraph graph(run);
  const CTextScribe& scribe = graph.GetTitleScribe();
  platform::MetricsCanvas measure;
  ASSERT_EQ(reportanalysis::GraphTitleBand(QRect(0, 0, 250, 300)).height(), 32);
  const struct {
    QString title;
    int width;  // of the band
    int size;   // 0: the largest size that fits
  } cases[] = {
      {QStringLiteral("Fat"), 250, 120},
      {QStringLiteral("Source of Total Calories"), 120, 0},
      {QStringLiteral("Source of Total Calories"), 60, 0},
      {QStringLiteral("Source of Calories from Fat"), 20, 20},
  };
  for (const auto& c : cases) {
    const QRect band = reportanalysis::GraphTitleBand(QRect(0, 0, c.width, 300));
    const auto fits = [&](const QString& text, int size) {
      platform::ScopedCanvasFont font(measure, scribe.FontAt(size));
      const QSize extent = measure.TextExtent(text);
      return extent.width() < band.width() && extent.height() < band.height();
    };
    QSize extent;
    const int size = scribe.FitPointSize(measure, band, c.title, &extent);
    if (c.size != 0) {
      EXPECT_EQ(size, c.size) << c.title.toStdString();
    } else {
      EXPECT_GT(size, 20) << c.title.toStdString();
      EXPECT_LT(size, 120) << c.title.toStdString();
      EXPECT_EQ(size % 5, 0) << c.title.toStdString();
      EXPECT_TRUE(fits(c.title, size)) << c.title.toStdString() << " at " << size;
      EXPECT_FALSE(fits(c.title, size + 5)) << c.title.toStdString() << " at " << size + 5;
    }
    platform::ScopedCanvasFont font(measure, scribe.FontAt(size));
    EXPECT_EQ(extent, measure.TextExtent(c.title)) << c.title.toStdString();
  }
}

TEST(pie_layout, AlignmentsOutsideTheirRangesAreRefused) {
  CTextScribe scribe;
  const struct {
    int value;
    bool horizontal;
    bool taken;
  } cases[] = {
      {0, true, false},   {4, true, false},   {1, true, true},   {3, true, true},   {16, true, false},
      {15, false, false}, {19, false, false}, {16, false, true}, {18, false, true}, {2, false, false},
  };
  for (const auto& c : cases) {
    CTextScribe copy = scribe;
    const int before = c.horizontal ? copy.GetHorizontalAlignment() : copy.GetVerticalAlignment();
    const bool taken = c.horizontal ? copy.SetHorizontalAlignment(c.value) : copy.SetVerticalAlignment(c.value);
    const int after = c.horizontal ? copy.GetHorizontalAlignment() : copy.GetVerticalAlignment();
    EXPECT_EQ(taken, c.taken) << c.value;
    EXPECT_EQ(after, c.taken ? c.value : before) << c.value;
  }
}

TEST(pie_layout, DrawnOffscreenTheWedgesRunCounterClockwiseFromTwelveOClock) {
  windowbase::PieSliceCount run;
  CPieChartGraph graph(run);
  const COLORREF colours[] = {RGB(200, 0, 0), RGB(0, 160, 0), RGB(0, 0, 200), RGB(230, 200, 0)};
  const double values[] = {10, 20, 30, 40};
  for (int i = 0; i < 4; ++i) graph.AddSlice(values[i], QStringLiteral("Slice %1").arg(i), colours[i], i);
  graph.SetTitle(QStringLiteral("Probe"));
  QImage image(400, 500, QImage::Format_RGB32);
  image.fill(Qt::gray);
  {
    QPainter painter(&image);
    graph.Draw(painter, image.rect());
  }
  const PieLayout& layout = graph.GetRenderer().GetLayout();
  // Counter-clockwise from 12 o'clock: 40 % of the last slice, 30 %, 20 %, then the first 10 %.
  const struct {
    double degrees;
    int slice;
  } probes[] = {{10, 3}, {140, 3}, {150, 2}, {250, 2}, {260, 1}, {320, 1}, {330, 0}, {350, 0}};
  for (const auto& probe : probes) {
    const double a = probe.degrees * std::numbers::pi / 180.0;
    const double r = layout.radius * 0.6;
    const QPoint at(layout.centre.x() - static_cast<int>(std::lround(r * std::sin(a))),
                    layout.centre.y() - static_cast<int>(std::lround(r * std::cos(a))));
    EXPECT_EQ(QColor(image.pixel(at)), platform::ColorFromColorRef(colours[probe.slice])) << probe.degrees;
  }
  // The title band is white with its black rule; the chart area white outside the pie.
  EXPECT_EQ(QColor(image.pixel(2, 2)), QColor(Qt::white));
  EXPECT_EQ(QColor(image.pixel(200, 32)), QColor(Qt::black));
  EXPECT_EQ(QColor(image.pixel(layout.pie.left() - 3, layout.centre.y())), QColor(Qt::white));
}
