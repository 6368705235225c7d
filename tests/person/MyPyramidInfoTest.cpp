// The MyPlate food patterns: the energy ranges at their edges (an energy that is not a number
// takes the last pattern), amounts inside and outside the tables, and the comparison arithmetic
// that the report and its report-table rows share.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>

#include "person/MyPyramidInfo.h"
#include "support/PrintQString.h"

TEST(myplate_patterns, EnergyRangesAtTheirEdges) {
  // An edge belongs to the higher pattern: 1099.9 gives pattern 0 and 1100 gives pattern 1.
  // Energies beyond either end take the nearest pattern, so -1 gives 0 and 9000 gives 11.
  const struct {
    double energy;
    int pattern;
    const char* name;
  } cases[] = {
      {1099.9, 0, "1000 Calories Pattern"}, {1100, 1, "1200 Calories Pattern"},
      {2000, 5, "2000 Calories Pattern"},   {2800, 9, "2900 Calories Pattern"},
      {2900, 10, "3100 Calories Pattern"},  {3000, 10, "3100 Calories Pattern"},
      {3100, 11, "3200 Calories Pattern"},  {9000, 11, "3200 Calories Pattern"},
      {-1, 0, "1000 Calories Pattern"},     {std::numeric_limits<double>::quiet_NaN(), 11, "3200 Calories Pattern"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.energy);
    // The text is filled beforehand to show that the call replaces it and does not append.
    QString name = QStringLiteral("left over");
    EXPECT_EQ(CMyPyramidInfo::GetPatternIndex(c.energy, name), c.pattern);
    EXPECT_EQ(name, QString::fromLatin1(c.name));
  }
}

TEST(myplate_patterns, AmountsInAndOutsideTheTables) {
  // Groups run from 1 to 5 and patterns from 0 to 11; outside them the amount is -1, which cannot
  // be mistaken for a real one. Starchy vegetables drop from 2.5 at pattern 2 to 2 at pattern 3,
  // so amounts need not rise with energy.
  const struct {
    const char* what;
    double amount;
    double expected;
  } cases[] = {
      {"dairy at 1600 kcal", CMyPyramidInfo::GetGroupAmount(4, 3), 3},
      {"protein at 2000 kcal", CMyPyramidInfo::GetGroupAmount(5, 5), 5.5},
      {"grains at 3200 kcal", CMyPyramidInfo::GetGroupAmount(1, 11), 10},
      {"no group 0", CMyPyramidInfo::GetGroupAmount(0, 5), -1},
      {"no group 6", CMyPyramidInfo::GetGroupAmount(6, 5), -1},
      {"no pattern 12", CMyPyramidInfo::GetGroupAmount(1, 12), -1},
      {"starchy below its neighbours at 3", CMyPyramidInfo::GetVegetableAmount(CMyPyramidInfo::kStarchy, 3), 2},
      {"starchy at 2", CMyPyramidInfo::GetVegetableAmount(CMyPyramidInfo::kStarchy, 2), 2.5},
      {"other at 0", CMyPyramidInfo::GetVegetableAmount(CMyPyramidInfo::kOtherVegetables, 0), 3.5},
      {"dark green at 11", CMyPyramidInfo::GetVegetableAmount(CMyPyramidInfo::kDarkGreen, 11), 3},
      {"vegetables outside 0 to 11", CMyPyramidInfo::GetVegetableAmount(CMyPyramidInfo::kBeansAndPeas, 12), -1},
      {"vegetables below 0", CMyPyramidInfo::GetVegetableAmount(CMyPyramidInfo::kRedAndOrange, -1), -1},
  };
  for (const auto& c : cases) EXPECT_EQ(c.amount, c.expected) << c.what;
}

TEST(myplate_patterns, GroupsAndTheirNutrients) {
  // The position in the array is the group number less one, and the loop checks the mapping in
  // both directions.
  const int keys[] = {524, 525, 510, 521, 526};
  for (int group = 1; group <= 5; ++group) {
    EXPECT_EQ(CMyPyramidInfo::GetGroupNutrientKey(group), keys[group - 1]);
    EXPECT_EQ(CMyPyramidInfo::GetGroupOfNutrient(keys[group - 1]), group);
  }
  EXPECT_EQ(CMyPyramidInfo::GetGroupUnitText(1), QStringLiteral(" oz equivalent"));
  EXPECT_EQ(CMyPyramidInfo::GetGroupUnitText(4), QStringLiteral(" cup equivalent"));
  EXPECT_EQ(CMyPyramidInfo::GetGroupUnitText(0), QStringLiteral("Invalid MyPlate Nutrient"));
  // Both lookups answer 0 for something unknown, which is neither a group nor one of the five
  // keys.
  EXPECT_EQ(CMyPyramidInfo::GetGroupNutrientKey(6), 0);
  EXPECT_EQ(CMyPyramidInfo::GetGroupOfNutrient(511), 0);
}

TEST(myplate_patterns, TheComparisonArithmetic) {
  // Group names lose ten characters whatever they are.
  EXPECT_EQ(CMyPyramidInfo::GetGroupName(QStringLiteral("MyPlate - Protein Foods")), QStringLiteral("Protein Foods"));
  // The cut does not look for the prefix: "Whole Grai" is dropped here. A name of ten characters
  // or fewer leaves an empty text.
  EXPECT_EQ(CMyPyramidInfo::GetGroupName(QStringLiteral("Whole Grain Bread")), QStringLiteral("n Bread"));
  EXPECT_EQ(CMyPyramidInfo::GetGroupName(QStringLiteral("MyPlate - ")), QString());
  EXPECT_EQ(CMyPyramidInfo::GetGroupName(QStringLiteral("Grains")), QString());

  // A missing amount is 0; 0 itself and other texts stay.
  EXPECT_EQ(CMyPyramidInfo::GetAmountText(QString(), QString()), QStringLiteral("0"));
  EXPECT_EQ(CMyPyramidInfo::GetAmountText(QStringLiteral("--"), QStringLiteral("--")), QStringLiteral("0"));
  EXPECT_EQ(CMyPyramidInfo::GetAmountText(QStringLiteral("4.50"), QStringLiteral("--")), QStringLiteral("4.50"));
  // The second argument says which text means missing. With an empty one, "--" is an ordinary text
  // and stays.
  EXPECT_EQ(CMyPyramidInfo::GetAmountText(QStringLiteral("--"), QString()), QStringLiteral("--"));

  // Percentages are rounded to the nearest whole number, so 0.5 of 3 gives 17 and 1 of 3 gives 33.
  // They may pass 100, and a quotient too large for an int stops at INT_MAX.
  const struct {
    double amount, recommended;
    int percent;
  } percents[] = {{4.5, 6, 75}, {0.5, 3, 17}, {0, 3, 0}, {12, 6, 200}, {1, 3, 33}, {1e300, 1, INT_MAX}};
  for (const auto& c : percents)
    EXPECT_EQ(CMyPyramidInfo::GetPercentOf(c.amount, c.recommended), c.percent) << c.amount;

  // The bar is the percentage plus 0.5, capped at 100: 3 of 6 gives 50.5, while 6 of 6 would give
  // 100.5 and is cut. An amount of 0 therefore still has a bar of 0.5.
  EXPECT_EQ(CMyPyramidInfo::GetBarOf(0, 6), 0.5);
  EXPECT_EQ(CMyPyramidInfo::GetBarOf(3, 6), 50.5);
  EXPECT_EQ(CMyPyramidInfo::GetBarOf(6, 6), 100);
  EXPECT_EQ(CMyPyramidInfo::GetBarOf(12, 6), 100);
}
