#include <gtest/gtest.h>

#include <cmath>

#include "reference/DecimalText.h"

TEST(DecimalText, FormatWritesTheShortestTextWithoutLeadingZero) {
  struct Case {
    double value;
    int decimals;
    const char* text;
  };
  const Case cases[] = {
      {1.5, 2, "1.5"},    {12.0, 2, "12"},   {0.0, 2, "0"},      {-0.25, 2, "-.25"}, {0.05, 2, ".05"},
      {0.5, 2, ".5"},     {2.999, 2, "3"},   {1234.5, 0, "1235"}, {99.996, 2, "100"}, {7.0, 0, "7"},
      {0.001, 2, "0"},    {-0.001, 2, "0"},  {1e-7, 3, "0"},     {123.456, 1, "123.5"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(FormatDecimal(c.value, c.decimals), QString::fromLatin1(c.text)) << c.value << " / " << c.decimals;
}

// Exact halves round away from zero; a value just below a half, though it prints like one,
// rounds down.
TEST(DecimalText, ExactHalvesRoundAwayFromZero) {
  EXPECT_EQ(FormatDecimal(0.125, 2), QStringLiteral(".13"));
  EXPECT_EQ(FormatDecimal(-0.125, 2), QStringLiteral("-.13"));
  EXPECT_EQ(FormatDecimal(2.5, 0), QStringLiteral("3"));
  EXPECT_EQ(FormatDecimal(1.115, 2), QStringLiteral("1.11"));  // 1.11499999...
  EXPECT_EQ(FormatDecimal(1.005, 2), QStringLiteral("1"));     // 1.00499999...
}

TEST(DecimalText, PointCharacterDecidesWhatIsStripped) {
  EXPECT_EQ(FormatDecimal(1.5, 2, QLatin1Char('.')), QStringLiteral("1.5"));
  EXPECT_EQ(FormatDecimal(1.5, 2, QLatin1Char(',')), QStringLiteral("1.50"));
}

TEST(DecimalText, ParseAcceptsOnlyOneWholeNumber) {
  double v = 0.0;
  EXPECT_FALSE(ParseDecimal(QString(), v));
  EXPECT_EQ(v, -1.0);

  EXPECT_TRUE(ParseDecimal(QStringLiteral("3.25"), v));
  EXPECT_EQ(v, 3.25);
  EXPECT_TRUE(ParseDecimal(QStringLiteral("  -.5"), v));
  EXPECT_EQ(v, -0.5);

  EXPECT_FALSE(ParseDecimal(QStringLiteral("3.25 "), v));
  EXPECT_EQ(v, 3.25);
  EXPECT_FALSE(ParseDecimal(QStringLiteral("3.25x"), v));
  EXPECT_EQ(v, 3.25);
  EXPECT_FALSE(ParseDecimal(QStringLiteral("abc"), v));
  EXPECT_FALSE(ParseDecimal(QStringLiteral("1e999"), v));
  EXPECT_FALSE(ParseDecimal(QStringLiteral("nan"), v));
  EXPECT_FALSE(ParseDecimal(QStringLiteral("3,25"), v));  // the C locale's point only
}

TEST(DecimalText, FormattedTextParsesBack) {
  for (double value : {0.0, 1.5, 12.0, 0.05, -0.25, 1234.567}) {
    double back = -99.0;
    ASSERT_TRUE(ParseDecimal(FormatDecimal(value, 3), back)) << value;
    EXPECT_DOUBLE_EQ(back, value);
  }
}
