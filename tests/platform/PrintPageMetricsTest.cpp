/*
 * Checks how a printer's page is turned into the sizes for drawing it on a canvas, in device
 * units, logical units and inches. ComputePrintPageMetrics fills a PrintPageMetrics from the
 * canvas, a scale and the current printer page, or the fallback page when none is set. The tests
 * then compare the fields, or pass rectangles and margins through the metrics' own conversions.
 */
#include "platform/PrintPageMetrics.h"

#include <gtest/gtest.h>

#include "platform/MetricsCanvas.h"

using namespace platform;

namespace {

// A printer with different resolutions across and down, installed for one test.
class PrintPageMetricsTest : public ::testing::Test {
 protected:
  // The page set is shared by the whole process: left in place, it would make the fallback test
  // fail if that ran later.
  void TearDown() override { SetCurrentPrinterPage(std::nullopt); }
};

TEST_F(PrintPageMetricsTest, WithoutAPrinterTheFallbackLetterPageServes) {
  EXPECT_EQ(CurrentPrinterPage(), FallbackPrinterPage());
  MetricsCanvas screen;  // 96 pixels per inch
  PrintPageMetrics m;
  ComputePrintPageMetrics(screen, 1.0, m);
  EXPECT_EQ(m.unitsPerInch, QSize(96, 96));
  EXPECT_EQ(m.pageSize, QSize(816, 1056));  // 8.5 × 11 inches
  EXPECT_EQ(m.logUnitsPerInch, QSize(1440, 1440));
  EXPECT_EQ(m.onePixel, QSize(15, 15));
  EXPECT_EQ(m.logPageSize, QSize(12240, 15840));
  EXPECT_DOUBLE_EQ(m.leftMargin, 0.25);
  EXPECT_DOUBLE_EQ(m.topMargin, 0.25);
  EXPECT_EQ(m.pageInset, QSize(6, 6));
  // The inset of 6 comes before the margin of 0.25 * 96 = 24 pixels; the width is 816 - 2 * 24 =
  // 768.
  EXPECT_EQ(m.printableRect, QRect(6 + 24, 6 + 24, 768, 1008));
  // The canvas keeps its own mapping.
  EXPECT_EQ(screen.Mapping(), CanvasMapping());
}

TEST_F(PrintPageMetricsTest, AHalfScaleHalvesTheDeviceSizesAndNeverMakesAPixelZero) {
  MetricsCanvas screen;
  PrintPageMetrics full, half;
  ComputePrintPageMetrics(screen, 1.0, full);
  ComputePrintPageMetrics(screen, 0.5, half);
  EXPECT_EQ(half.pageSize, full.pageSize / 2);
  EXPECT_EQ(half.unitsPerInch, full.unitsPerInch / 2);
  EXPECT_EQ(half.printableSize, full.printableSize / 2);
  // The mapping carries the zoom: an inch stays 1440 logical units.
  EXPECT_EQ(half.logUnitsPerInch, QSize(1440, 1440));
  EXPECT_DOUBLE_EQ(half.scale, 0.5);
  PrintPageMetrics fine;
  MetricsCanvas printer(1440);
  ComputePrintPageMetrics(printer, 0.5, fine);
  // At 1440 pixels per inch a pixel is 1440 / 1440 = 1 logical unit, which halved in whole numbers
  // would be 0.
  EXPECT_EQ(fine.onePixel, QSize(1, 1));
  // A canvas with its own window extent keeps it.
  MetricsCanvas mapped;
  mapped.SetMapping({true, QSize(720, 720), QSize(96, 96)});
  PrintPageMetrics m;
  ComputePrintPageMetrics(mapped, 1.0, m);
  EXPECT_EQ(m.logUnitsPerInch, QSize(720, 720));
  EXPECT_EQ(mapped.Mapping(), (CanvasMapping{true, QSize(720, 720), QSize(96, 96)}));
}

TEST_F(PrintPageMetricsTest, InchRectanglesStartAtThePrintableOrigin) {
  // The margins follow from each direction's own resolution: 75 / 300 = 0.25 inch left, 300 / 600
  // = 0.5 inch at the top.
  SetCurrentPrinterPage(PrinterPage{QSize(300, 600), QSize(2550, 6600), QPoint(75, 300), QSize(2400, 6000)});
  MetricsCanvas screen;
  PrintPageMetrics m;
  ComputePrintPageMetrics(screen, 1.0, m);
  EXPECT_DOUBLE_EQ(m.leftMargin, 0.25);
  EXPECT_DOUBLE_EQ(m.topMargin, 0.5);
  QRect r = m.InchRectToLogical(false, m.leftMargin, m.topMargin, 1.0, 1.0);
  EXPECT_EQ(r.topLeft(), m.logPrintableRect.topLeft());
  EXPECT_EQ(r.size(), QSize(1440, 1440));
  // With true the result counts from the printable corner: (1.25 - 0.25) * 1440 = 1440 across,
  // (1.5 - 0.5) * 1440 = 1440 down.
  EXPECT_EQ(m.InchRectToLogical(true, 1.25, 1.5, 2.0, 0.5), QRect(1440, 1440, 2880, 720));

  // Different resolutions across and down: the vertical values give the top and the height.
  MetricsCanvas odd(96);
  PrintPageMetrics o;
  ComputePrintPageMetrics(odd, 1.0, o);
  o.unitsPerInch = QSize(100, 200);
  o.pageInset = QSize(10, 20);
  // The inset comes off before dividing: (110 - 10) / 100 = 1 and (220 - 20) / 200 = 1. Sizes are
  // only divided.
  QRectF inches = o.DeviceRectToInches(QRect(110, 220, 50, 100));
  EXPECT_DOUBLE_EQ(inches.x(), 1.0);
  EXPECT_DOUBLE_EQ(inches.y(), 1.0);
  EXPECT_DOUBLE_EQ(inches.width(), 0.5);
  EXPECT_DOUBLE_EQ(inches.height(), 0.5);
  // The first two values lose the 0.25 across, the last two the 0.5 down.
  auto less = m.SubtractMargins({1.0, 2.0, 3.0, 4.0});
  EXPECT_EQ(less, (std::array<double, 4>{0.75, 1.75, 2.5, 3.5}));
}

}  // namespace
