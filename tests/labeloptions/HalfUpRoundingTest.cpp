// Exact decimal halves on every band edge of both countries' rules round up, though binary
// floating point stores many of them a hair below the half.
#include <gtest/gtest.h>

#include "LabelOptionsTestSupport.h"
#include "labeloptions/LabelRounding.h"
#include "util/NumberText.h"

namespace {

using HalfUpRoundingTest = labeltest::ShippedRulesTest;
using labeltest::Round;

TEST(RoundToStep, DecimalHalvesGoUp) {
  struct Case {
    double value;
    double step;
    double rounded;
  };
  const Case cases[] = {
      {0.25, 0.1, 0.3}, {0.35, 0.1, 0.4},   {1.15, 0.1, 1.2}, {0.05, 0.1, 0.1}, {2.25, 0.5, 2.5},
      {22.5, 5, 25},    {115, 10, 120},     {13.5, 1, 14},    {4.45, 0.1, 4.5}, {1234.5, 1, 1235},
      {0.24, 0.1, 0.2}, {0.3499, 0.1, 0.3}, {-7.4, 0.5, -7},  {7.4, 0, 7.4},    {3.15 / 14 * 100, 5, 25},
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(RoundToStep(c.value, c.step), c.rounded, 1e-9) << c.value << " to " << c.step;
    EXPECT_NEAR(RoundToMultiple(c.value, c.step), c.rounded, 1e-9) << c.value << " to " << c.step;
  }
}

// Each band edge of the amount rules at its exact half: the amount text printed.
TEST_F(HalfUpRoundingTest, AmountsAtEveryBandHalf) {
  struct Case {
    int country;
    int key;
    double value;
    const char* amount;
  };
  const Case cases[] = {
      // Canada: energy, fats, mono/poly, omega, grams, protein, cholesterol, sodium, kilojoules
      {1, 0, 4.5, "5"},
      {1, 0, 47.5, "50"},
      {1, 0, 55, "60"},
      {1, 17, 0.05, "0.1"},
      {1, 17, 0.25, "0.3"},
      {1, 17, 0.35, "0.4"},
      {1, 17, 0.45, "0.5"},
      {1, 18, 2.25, "2.5"},
      {1, 21, 4.75, "5"},
      {1, 17, 5.5, "6"},
      {1, 19, 0.65, "0.7"},
      {1, 20, 0.95, "1"},
      {1, 19, 3.25, "3.5"},
      {1, 91, 0.55, "0.6"},
      {1, 92, 4.75, "5"},
      {1, 2, 2.5, "3"},
      {1, 3, 0.5, "1"},
      {1, 1, 0.45, "0.5"},
      {1, 1, 1.5, "2"},
      {1, 22, 2.5, "5"},
      {1, 22, 7.5, "10"},
      {1, 60, 4.5, "5"},
      {1, 60, 137.5, "140"},
      {1, 58, 145, "150"},
      {1, 129, 1235, "1240"},
      // United States: calories, fats, grams, cholesterol, sodium
      {0, 0, 47.5, "50"},
      {0, 0, 55, "60"},
      {0, 17, 0.75, "1"},
      {0, 18, 2.25, "2.5"},
      {0, 21, 4.75, "5"},
      {0, 17, 5.5, "6"},
      {0, 1, 2.5, "3"},
      {0, 3, 0.5, "1"},
      {0, 22, 7.5, "10"},
      {0, 60, 7.5, "10"},
      {0, 60, 137.5, "140"},
      {0, 58, 145, "150"},
  };
  auto us = CreateLabelOption(0, 1);
  auto canada = CreateLabelOption(1, 1);
  for (const Case& c : cases) {
    CLabelOption& option = c.country == 0 ? *us : *canada;
    EXPECT_EQ(Round(option, c.key, c.value).amount, QString::fromLatin1(c.amount))
        << "country " << c.country << " key " << c.key << " value " << c.value;
  }
}

// Percent daily values whose unrounded percent is an exact half, from the raw amounts.
TEST_F(HalfUpRoundingTest, PercentsAtEveryBandHalf) {
  struct Case {
    int country;
    int key;
    double value;
    const char* percent;
  };
  const Case cases[] = {
      {1, 53, 3.15, "25"},   // iron 22.5 % of 14 mg, step 5
      {1, 47, 1265, "120"},  // calcium 115 % of 1100 mg, step 10
      {1, 53, 0.7, "6"},     // iron 5 %, below 10 % to the nearest 2
      {1, 3, 0.625, "3"},    // fibre 2.5 % of 25 g, whole percent
      {1, 60, 36, "2"},      // sodium 1.5 % of 2400 mg
      {0, 53, 4.05, "25"},   // iron 22.5 % of 18 mg
      {0, 47, 1150, "120"},  // calcium 115 % of 1000 mg
      {0, 60, 36, "2"},      // sodium 1.5 % of 2400 mg
      {0, 17, 0.975, "2"},   // fat 1.5 % of 65 g
  };
  auto us = CreateLabelOption(0, 1);
  auto canada = CreateLabelOption(1, 1);
  us->SetCalcPercentDVFromRaw(true);
  canada->SetCalcPercentDVFromRaw(true);
  for (const Case& c : cases) {
    CLabelOption& option = c.country == 0 ? *us : *canada;
    EXPECT_EQ(Round(option, c.key, c.value).percent, QString::fromLatin1(c.percent))
        << "country " << c.country << " key " << c.key << " value " << c.value;
  }

  // Saturated plus trans fat 13.5 % of 20 g.
  QString percent;
  canada->FormatSatTransFatPercentDV(2.7, percent);
  EXPECT_EQ(percent, QStringLiteral("14"));
}

// Serving weights: 1.15 g and 0.25 g to the nearest 0.1, 2.25 g to the nearest 0.5 (US).
TEST_F(HalfUpRoundingTest, ServingWeights) {
  auto us = CreateLabelOption(0, 1);
  auto canada = CreateLabelOption(1, 1);
  EXPECT_EQ(us->FormatServingValue(1.15, false), QStringLiteral("1.2g"));
  EXPECT_EQ(us->FormatServingValue(0.25, true), QStringLiteral("(0.3g)"));
  EXPECT_EQ(us->FormatServingValue(2.25, false), QStringLiteral("2.5g"));
  EXPECT_EQ(us->FormatServingValue(5.5, false), QStringLiteral("6g"));
  EXPECT_EQ(canada->FormatServingValue(1.15, false), QStringLiteral("1.2 g"));
  EXPECT_EQ(canada->FormatServingValue(0.25, false), QStringLiteral("0.3 g"));
  EXPECT_EQ(canada->FormatServingValue(9.95, false), QStringLiteral("10 g"));
  EXPECT_EQ(canada->FormatServingValue(10.5, false), QStringLiteral("11 g"));
}

// Supplement amounts: halves up at the precision, and a present amount never prints as 0.
TEST(SupplementAmountText, KeepsTheDecimalsAPresentAmountNeeds) {
  struct Case {
    double value;
    int precision;
    const char* text;
  };
  const Case cases[] = {
      {0.45, 0, "0.5"}, {0.045, 0, "0.05"}, {0.45, 2, "0.45"},  {2.5, 0, "3"},  {0.35, 1, "0.4"},
      {1.15, 1, "1.2"}, {0, 0, "0"},        {12.25, 1, "12.3"}, {3, 2, "3.00"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(SupplementAmountText(c.value, c.precision), QString::fromLatin1(c.text))
        << c.value << " with " << c.precision << " decimals";
}

}  // namespace
