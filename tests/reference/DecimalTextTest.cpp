/*
 * Checks the conversion between doubles and short decimal text in both directions. FormatDecimal
 * rounds to at most the given number of decimals and strips needless zeros; ParseDecimal reports
 * whether the whole text was one number and hands back a value even for some texts it rejects. The
 * last test joins the two.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "reference/DecimalText.h"
#include "support/PrintQString.h"

TEST(DecimalText, FormatWritesTheShortestTextWithoutLeadingZero) {
  struct Case {
    double value;
    int decimals;
    const char* text;
  };
  // Zeros are stripped only behind the point: 99.996 rounds to 100.00 and ends as 100, not 1. A
  // negative value that rounds to nothing loses its sign too, so -0.001 gives 0.
  const Case cases[] = {
      {1.5, 2, "1.5"}, {12.0, 2, "12"},  {0.0, 2, "0"},       {-0.25, 2, "-.25"},    {0.05, 2, ".05"},
      {0.5, 2, ".5"},  {2.999, 2, "3"},  {1234.5, 0, "1235"}, {99.996, 2, "100"},    {7.0, 0, "7"},
      {0.001, 2, "0"}, {-0.001, 2, "0"}, {1e-7, 3, "0"},      {123.456, 1, "123.5"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(FormatDecimal(c.value, c.decimals), QString::fromLatin1(c.text)) << c.value << " / " << c.decimals;
}

// Exact halves round away from zero; a value just below a half, though it prints like one,
// rounds down.
TEST(DecimalText, ExactHalvesRoundAwayFromZero) {
  // 0.125 is exact in binary, so this is a true tie; rounding half to even would give .12, and 2
  // for the 2.5 below.
  EXPECT_EQ(FormatDecimal(0.125, 2), QStringLiteral(".13"));
  EXPECT_EQ(FormatDecimal(-0.125, 2), QStringLiteral("-.13"));
  EXPECT_EQ(FormatDecimal(2.5, 0), QStringLiteral("3"));
  EXPECT_EQ(FormatDecimal(1.115, 2), QStringLiteral("1.11"));  // 1.11499999...
  EXPECT_EQ(FormatDecimal(1.005, 2), QStringLiteral("1"));     // 1.00499999...
}

TEST(DecimalText, PointCharacterDecidesWhatIsStripped) {
  EXPECT_EQ(FormatDecimal(1.5, 2, QLatin1Char('.')), QStringLiteral("1.5"));
  // The text is still written with a point; with a comma to look for, nothing matches and 1.50
  // keeps its zero.
  EXPECT_EQ(FormatDecimal(1.5, 2, QLatin1Char(',')), QStringLiteral("1.50"));
}

TEST(DecimalText, ParseAcceptsOnlyOneWholeNumber) {
  struct Case {
    QString text;
    bool ok;
    double value;  // what the parse leaves behind, also when it fails
  };
  const Case cases[] = {
      {QString(), false, -1.0},
      {QStringLiteral("3.25"), true, 3.25},
      {QStringLiteral("  -.5"), true, -0.5},
      {QStringLiteral("3.25 "), false, 3.25},
      {QStringLiteral("3.25x"), false, 3.25},
      {QString::fromLatin1("3.5\0xyz", 7), false, 3.5},  // nothing may follow, not even a NUL
      {QString::fromLatin1("3.5\0", 4), false, 3.5},
      {QStringLiteral("abc"), false, 0.0},
      {QStringLiteral("3,25"), false, 3.0},  // the C locale's point only
  };
  for (const Case& c : cases) {
    // An empty text must overwrite this 0.0 with -1.0, whereas for "abc" the result equals the
    // starting value.
    double v = 0.0;
    EXPECT_EQ(ParseDecimal(c.text, v), c.ok) << c.text.toStdString();
    EXPECT_EQ(v, c.value) << c.text.toStdString();
  }
  double v = 0.0;
  EXPECT_FALSE(ParseDecimal(QStringLiteral("1e999"), v));
  EXPECT_FALSE(ParseDecimal(QStringLiteral("nan"), v));
}

TEST(DecimalText, FormattedTextParsesBack) {
  for (double value : {0.0, 1.5, 12.0, 0.05, -0.25, 1234.567}) {
    // A start value outside the list, so a parse that stored nothing would show.
    double back = -99.0;
    ASSERT_TRUE(ParseDecimal(FormatDecimal(value, 3), back)) << value;
    EXPECT_DOUBLE_EQ(back, value);
  }
}
