/*
 * Checks the helpers that assemble a nutrition panel from rows, rules and texts. Most tests add to
 * one column 2700 units wide, where new parts go below the earlier ones, and then read back
 * positions and sizes. Expected values are in panel units, converted from pixels through the page
 * metrics or measured with the canvas.
 */
#include "nutritionpanel/Generator.h"

#include <gtest/gtest.h>

#include "platform/MetricsCanvas.h"
#include "platform/RecordingCanvas.h"
#include "support/PrintQString.h"
#include "util/LabelLineInfo.h"

using namespace nutritionpanel;

namespace {

class GeneratorTest : public ::testing::Test {
 protected:
  GeneratorTest() { platform::ComputePrintPageMetrics(dc, 1.0, metrics); }
  platform::RecordingCanvas dc;  // 96 pixels per inch: 15 panel units per pixel
  platform::PrintPageMetrics metrics;
  CGenerator generator;
  std::unique_ptr<CElement> column = CGenerator::CreateElementOfSize(2700, 0, kCompositeColumn);
};

TEST_F(GeneratorTest, UnitsFromDevicePixels) {
  EXPECT_EQ(CGenerator::IndentWidth(1, metrics), 180);
  EXPECT_EQ(CGenerator::IndentWidth(2, metrics), 360);
  // Fractions are cut off, not rounded: 0.5 pixel is 7.5 units and becomes 7.
  EXPECT_EQ(CGenerator::PixelsToUnitsY(0.5, metrics), 7);
  EXPECT_EQ(CGenerator::PixelsToUnitsY(4, metrics), 60);
  // One line of 8-point text with 13 percent leading.
  dc.SelectFont(platform::CanvasFont::FromPoints(QStringLiteral("Arial"), 8, 400));
  const int h = dc.TextMetrics().height;
  // The leading is cut to a whole unit before it is added; a height of 180 would give 180 + 23.
  EXPECT_EQ(CGenerator::GetSmallLineHeight(dc), h + static_cast<int>(h * 0.13));
}

TEST_F(GeneratorTest, RowsAndRulesStackDownTheColumn) {
  CElement* row = generator.AddIndentedRow(dc, column.get(), 1, metrics);
  EXPECT_EQ(row->GetPosition(), QPoint(180, 0));
  // The indent comes off the width, so the row still ends at the column's right edge: 180 + 2520 =
  // 2700.
  EXPECT_EQ(row->GetFormatWidth(), 2700 - 180);
  const int line = CGenerator::GetSmallLineHeight(dc);
  CElement* rule = generator.AddThinRule(dc, column.get(), metrics, 1);
  // The row has no children yet but already takes up one line; the 20 is the spacer above the
  // rule.
  EXPECT_EQ(rule->GetPosition(), QPoint(180, line + 20));
  EXPECT_EQ(rule->GetSize(dc), QSize(2520, 7));
  EXPECT_EQ(column->GetCount(), 4);  // the row, a spacer, the rule, a spacer
  EXPECT_EQ(column->GetSize(dc).height(), line + 20 + 7 + 20);
  CGenerator::AddRuleWithGaps(dc, column.get(), metrics, 4, 20.7);
  // 47 is the thin rule with its spacers, 20 + 7 + 20. The new rule is 4 pixels or 60 units high,
  // and its gaps of 20.7 are cut to 20.
  EXPECT_EQ(column->GetSize(dc).height(), line + 47 + 20 + 60 + 20);
  CElement* bar = CGenerator::AddRule(dc, column.get(), 15);
  column->Draw(dc, 90, 0);
  auto fills = dc.OfKind(platform::CanvasRecord::Kind::Fill);
  ASSERT_FALSE(fills.empty());
  EXPECT_EQ(fills.back().rect, QRect(90, bar->GetPosition().y(), 2700, 15));
}

TEST_F(GeneratorTest, PercentDailyValueEndsFlushRight) {
  CElement* row = generator.AddIndentedRow(dc, column.get(), 0, metrics);
  CGenerator::AddTextChild(dc, 0, 0, row, 5, QStringLiteral("Sodium"), 0, 700, 8);
  CGenerator::AddPercentDailyValue(dc, row, QStringLiteral("12"), false);
  ASSERT_EQ(row->GetCount(), 3);
  CElement* sign = row->GetAt(1);
  CElement* value = row->GetAt(2);
  // The sign is added before the value because it is placed against the row's right edge and the
  // value then ends where the sign starts.
  EXPECT_EQ(sign->GetPosition().x() + sign->GetMeasuredWidth(dc), 2700);
  EXPECT_EQ(value->GetPosition().x() + value->GetMeasuredWidth(dc), sign->GetPosition().x());
  EXPECT_EQ(value->Format().Weight, 700);
  LabelLineInfo line;
  line.SetMeasureText(QStringLiteral("mg"));
  // The amount starts with a blank either way; the flag only decides on a blank before the unit.
  EXPECT_EQ(CGenerator::FormatAmountText(line, QStringLiteral("140"), false), QStringLiteral(" 140mg"));
  EXPECT_EQ(CGenerator::FormatAmountText(line, QStringLiteral("140"), true), QStringLiteral(" 140 mg"));
}

TEST_F(GeneratorTest, FittedRowsBreakTheirText) {
  dc.SelectFont(platform::CanvasFont::FromPoints(QStringLiteral("Arial"), 8, 400));
  // The wider of the two halves: each fits on a line of its own but the whole does not, so the
  // text breaks at the slash, which is dropped.
  const int width = qMax(dc.TextExtent(QStringLiteral("Amount Per Serving")).width(),
                         dc.TextExtent(QStringLiteral("Cantidad por porción")).width());
  CElement* row = CGenerator::AddFittedTextRow(
      dc, column.get(), QStringLiteral("Amount Per Serving / Cantidad por porción"), width, 0, 8, 400);
  ASSERT_EQ(row->GetCount(), 1);
  EXPECT_EQ(row->GetAt(0)->Format().Text, QStringLiteral("Amount Per Serving\nCantidad por porción"));
  CElement* right =
      CGenerator::AddRightFittedTextRow(dc, column.get(), QStringLiteral("% Daily Value*"), 2700, 0, 6, 700);
  EXPECT_EQ(right->GetAt(0)->GetPosition().x() + right->GetAt(0)->GetMeasuredWidth(dc), 2700);
  EXPECT_EQ(right->GetPosition().y(), row->GetMeasuredHeight(dc));
}

}  // namespace
