/*
 * Checks the small value types behind a profile at their limits: what the setters accept, what is
 * left after a refusal, and how values turn into text. Weight and height are held in kilograms and
 * centimetres and converted by the unit argument, 0 for pounds and inches, 1 for metric. Refusals
 * differ: age overwrites its value with 200, while weight and height keep the last good one, so
 * many checks depend on the lines before them.
 */
#include <gtest/gtest.h>

#include "person/ProfileValues.h"

namespace {

TEST(ProfileValuesTest, AgeRefusalsStoreTheInvalidAge200) {
  CAgeValue age;
  // The limit belongs to the accepted range but not to the valid one: 200 is stored and reported
  // as a success, yet the age is invalid.
  EXPECT_TRUE(age.SetYears(200));
  EXPECT_FALSE(age.IsValid());
  // SetValue puts a good age back first; otherwise the 200 left by the previous step would hide
  // whether the refusal stored anything.
  age.SetValue(30);
  EXPECT_FALSE(age.SetYears(0));
  EXPECT_EQ(age.GetYears(), 200);
  age.SetValue(30);
  EXPECT_FALSE(age.SetYears(250));
  EXPECT_EQ(age.GetYears(), 200);
  for (const char* text : {"abc", "-3"}) {
    age.SetValue(30);
    EXPECT_FALSE(age.SetFromText(QString::fromLatin1(text))) << text;
    EXPECT_EQ(age.GetYears(), 200) << text;
  }
  EXPECT_TRUE(age.SetFromText(QStringLiteral(" 4.5 ")));
  EXPECT_EQ(age.GetYears(), 4.5);
}

TEST(ProfileValuesTest, AgeTexts) {
  // Below five years the year text keeps its fraction; 5.7 shows as 5. Months are cut, not
  // rounded: 4.99 * 12 = 59.88 gives 59. Two weeks come to 0.46 months but show as 1, not 0, and
  // an age of -1 gives empty texts.
  struct Case {
    double years;
    const char* yearText;
    const char* monthText;
  } cases[] = {
      {0.75, "0.75", "9"}, {4.99, "4.99", "59"}, {5.7, "5", "68"}, {-1, "", ""}, {2.0 / 52, "0.04", "1"},
  };
  for (const Case& c : cases) {
    CAgeValue age;
    age.SetValue(c.years);
    QString years, months;
    age.FormatYears(years);
    age.FormatMonths(months);
    EXPECT_EQ(years, QString::fromLatin1(c.yearText)) << c.years;
    EXPECT_EQ(months, QString::fromLatin1(c.monthText)) << c.years;
  }
}

TEST(ProfileValuesTest, WeightLimitsAndUnits) {
  CWeightValue weight;
  // The setter tests the number as typed, validity tests the kilograms. So 20000 is accepted in
  // both units, but as kilograms it is invalid and reads as -1, while 20000 pounds are 9071.85 kg
  // and valid.
  EXPECT_TRUE(weight.SetWeight(20000, profileunit::kKilogramsCentimetres));
  EXPECT_FALSE(weight.IsValid());
  EXPECT_EQ(weight.GetWeight(1), -1);
  EXPECT_TRUE(weight.SetWeight(20000, profileunit::kPoundsInches));
  EXPECT_NEAR(weight.GetValue(), 9071.85, 0.01);
  EXPECT_TRUE(weight.IsValid());
  EXPECT_NEAR(weight.GetWeight(0), 20000, 1e-9);
  // An unknown unit reads as 0, not as the -1 of an invalid weight.
  EXPECT_EQ(weight.GetWeight(7), 0);

  EXPECT_FALSE(weight.SetWeight(0, 1));
  EXPECT_FALSE(weight.SetWeight(20000.5, 1));
  EXPECT_FALSE(weight.SetFromText(QStringLiteral("heavy"), 1));
  EXPECT_NEAR(weight.GetValue(), 9071.85, 0.01);
  EXPECT_TRUE(weight.SetFromText(QStringLiteral("72.5"), 1));
  EXPECT_EQ(weight.GetValue(), 72.5);
  EXPECT_TRUE(weight.SetWeight(50, 9));  // another unit stores nothing
  EXPECT_EQ(weight.GetValue(), 72.5);
}

TEST(ProfileValuesTest, HeightTextsAndParts) {
  CHeightValue height;
  // 70.9 * 2.54 = 180.086, so the fraction of an inch is kept.
  EXPECT_TRUE(height.SetFromText(QStringLiteral("70.9"), profileunit::kPoundsInches));
  EXPECT_NEAR(height.GetHeight(1), 180.086, 1e-9);
  EXPECT_FALSE(height.SetFromText(QStringLiteral("tall"), 1));
  // The whole text must be a number; the leading 70 is not enough.
  EXPECT_FALSE(height.SetFromText(QStringLiteral("70abc"), 1));
  EXPECT_FALSE(height.SetHeight(5000.5, 1));
  EXPECT_NEAR(height.GetHeight(1), 180.086, 1e-9);

  CHeightValue parts;
  // Feet and inches are joined as 5 * 12 + 10 = 70 inches, or 177.8 cm. In metric the first part
  // is metres: 1 * 100 + 65 = 165.
  EXPECT_TRUE(parts.SetFromParts(QStringLiteral("5"), QStringLiteral("10"), 0));
  EXPECT_NEAR(parts.GetHeight(1), 177.8, 1e-9);
  EXPECT_TRUE(parts.SetFromParts(QStringLiteral("1"), QStringLiteral("65"), 1));
  EXPECT_NEAR(parts.GetHeight(1), 165, 1e-9);
  // Two empty parts, a total of zero and a part that is no number are all refused, and the 165
  // from above stays.
  EXPECT_FALSE(parts.SetFromParts(QString(), QString(), 0));
  EXPECT_FALSE(parts.SetFromParts(QStringLiteral("0"), QStringLiteral("0"), 0));
  EXPECT_FALSE(parts.SetFromParts(QStringLiteral("x"), QStringLiteral("0"), 0));
  EXPECT_NEAR(parts.GetHeight(1), 165, 1e-9);
}

TEST(ProfileValuesTest, HeightSplitsIntoWholeParts) {
  CHeightValue height;
  ASSERT_TRUE(height.SetHeight(62, profileunit::kPoundsInches));
  int feet = 0, inches = 0;
  height.SplitParts(feet, inches, 0);
  EXPECT_EQ(feet, 5);
  EXPECT_EQ(inches, 2);
  QString first, second;
  height.FormatParts(first, second, 0);
  EXPECT_EQ(first, QStringLiteral("5"));
  EXPECT_EQ(second, QStringLiteral("2"));

  // In metric the whole height goes into the second text as centimetres and the first stays empty;
  // it is not split into metres.
  height.SetValue(150);
  height.FormatParts(first, second, 1);
  EXPECT_EQ(first, QString());
  EXPECT_EQ(second, QStringLiteral("150"));
  height.SetValue(60 * 2.54);  // exactly 5 feet: no inches text
  height.FormatParts(first, second, 0);
  EXPECT_EQ(first, QStringLiteral("5"));
  EXPECT_EQ(second, QString());
}

// A height as the person's windows, reports and exports show it in feet and inches: both numbers
// always, the inches 0 at an exact number of feet (the fields' texts leave that 0 empty), the
// feet 0 below a foot; nothing without a height.
TEST(ProfileValuesTest, FeetAndInchesShowBothNumbers) {
  // Inches are cut, not rounded, so 71.99 shows 11 and cannot turn into 12 inches. Whole inches
  // such as 73 must still survive the way to centimetres and back without losing one.
  const struct {
    double inches;  // the height stored, in inches (-1: none)
    const char* text;
  } cases[] = {
      {72, "6 ft. 0 in."}, {62, "5 ft. 2 in."}, {60, "5 ft. 0 in."}, {73, "6 ft. 1 in."}, {71.99, "5 ft. 11 in."},
      {12, "1 ft. 0 in."}, {10, "0 ft. 10 in."}, {72.6, "6 ft. 0 in."}, {-1, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.inches);
    CHeightValue height;
    if (c.inches > 0) height.SetValue(c.inches * 2.54);
    EXPECT_EQ(height.FeetAndInchesText(), QString::fromLatin1(c.text));
  }
}

TEST(ProfileValuesTest, ActivityLevelFourReadsAsThree) {
  CActivityLevelValue level;
  // Reading with Get replaces a stored 4 by 3, so the stored value has to be checked before it.
  // Set turns 4 into 3 at once, while SetValue takes the number as it is, which leaves 5 to be
  // found invalid.
  EXPECT_EQ(level.GetStoredValue(), 4);
  EXPECT_EQ(level.Get(), 3);
  EXPECT_EQ(level.GetStoredValue(), 3);
  level.Set(4);
  EXPECT_EQ(level.GetStoredValue(), 3);
  level.SetValue(5);
  EXPECT_FALSE(level.IsValid());
  level.SetValue(4);
  EXPECT_TRUE(level.IsValid());
}

TEST(ProfileValuesTest, GenderAndActivityTexts) {
  EXPECT_EQ(GenderText(3), QStringLiteral("Nursing"));
  EXPECT_EQ(GenderText(666), QStringLiteral("Undefined"));
  EXPECT_EQ(ActivityLevelText(2), QStringLiteral("Moderately Active"));
  EXPECT_EQ(ActivityLevelText(4), QStringLiteral("Undefined"));
  CGenderValue gender;
  EXPECT_FALSE(gender.IsValid());
  // SetValue returns the object itself, which allows the chained check; 3 is the highest valid
  // gender.
  EXPECT_TRUE(gender.SetValue(3).IsValid());
  EXPECT_FALSE(gender.SetValue(4).IsValid());
}

}  // namespace
