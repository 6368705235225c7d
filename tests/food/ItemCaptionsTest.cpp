#include <gtest/gtest.h>

#include "food/ItemCaptions.h"
#include "support/PrintQString.h"

namespace {
CApplicationDisplayOption Option(int decimals, bool separator, QChar decimalSeparator = QLatin1Char('.')) {
  return CApplicationDisplayOption(decimals, separator, false, 0, decimalSeparator,
                                   CMeasureInfo(6, 1, 28.349523125, QStringLiteral("Ounce"), QStringLiteral("oz")),
                                   false, false);
}
}  // namespace

TEST(ItemCaptions, DisplayNumbers) {
  EXPECT_EQ(FormatDisplayNumber(-1.0, Option(2, false)), QString());
  EXPECT_EQ(FormatDisplayNumber(0.0, Option(2, false)), QStringLiteral("0"));
  EXPECT_EQ(FormatDisplayNumber(12.5, Option(2, false)), QStringLiteral("12.50"));
  EXPECT_EQ(FormatDisplayNumber(12.5, Option(2, true)), QStringLiteral("12.5"));
  EXPECT_EQ(FormatDisplayNumber(12.5, Option(2, true, QLatin1Char(','))), QStringLiteral("12,5"));
  EXPECT_EQ(FormatDisplayNumber(12.0, Option(2, true)), QStringLiteral("12"));
  // Decimals outside 0 to 6 count as 0.
  EXPECT_EQ(FormatDisplayNumber(12.4, Option(9, false)), QStringLiteral("12"));
}

TEST(ItemCaptions, AmountsInAMeasure) {
  const CMeasureInfo ounce(6, 1, 28.349523125, QStringLiteral("Ounce"), QStringLiteral("oz"));
  EXPECT_EQ(FormatAmountInMeasure(56.69904625, ounce, Option(1, true)), QStringLiteral("2 oz"));
  EXPECT_EQ(FormatAmountInMeasure(-1.0, ounce, Option(1, true)), QString());
  EXPECT_EQ(FormatAmountInMeasure(10.0, CMeasureInfo(), Option(1, true)), QString());
}
