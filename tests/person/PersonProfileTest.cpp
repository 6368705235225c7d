/*
 * Checks what a new person profile holds, which values make it valid, and how body mass index,
 * basal rate and reference weight follow from age, gender and weight. Most tests build a profile
 * with MakeProfile and compare it with numbers worked out by hand. The standard profiles are then
 * looked up by key or walked in list order, and their rows are fed through SetFromStandardProfile,
 * which must give a valid, named profile.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <iterator>

#include "person/PersonProfile.h"
#include "person/StandardProfiles.h"
#include "support/ProfileBuilder.h"

namespace {

using testsupport::Kilograms;
using testsupport::MakeProfile;

TEST(PersonProfileTest, NewProfileDefaults) {
  CPersonProfile profile;
  EXPECT_EQ(profile.GetKey(), -1);
  EXPECT_EQ(profile.GetGender(), 666);
  // The order of these three lines matters: the stored level is 4 until GetActivityLevel is
  // called, which returns 3 and also stores it.
  EXPECT_EQ(profile.GetActivityLevelValue().GetStoredValue(), 4);
  EXPECT_EQ(profile.GetActivityLevel(), 3);
  EXPECT_EQ(profile.GetActivityLevelValue().GetStoredValue(), 3);
  EXPECT_EQ(profile.GetSourceOfCalories().GetCarbohydratePercent(), 55);
  EXPECT_EQ(profile.GetSourceOfCalories().GetProteinPercent(), 17);
  EXPECT_TRUE(profile.GetCalcProteinByWeight());
  EXPECT_FALSE(profile.GetGainLossIsGain());
  EXPECT_FALSE(profile.IsValid());
  profile.SetRecommendationMethod(1);
  EXPECT_EQ(profile.GetRecommendationMethod(), 0);
}

TEST(PersonProfileTest, ValidityChecksEachMeasuredValue) {
  const CPersonProfile valid = MakeProfile(30, 1, 60, 165, 2);
  EXPECT_TRUE(valid.IsValid());

  // The profile is reset from the valid one before a new field is changed, so a refusal can come
  // only from that field.
  CPersonProfile p = valid;
  p.SetKey(-2);
  EXPECT_FALSE(p.IsValid());
  p = valid;
  p.SetGender(4);
  EXPECT_FALSE(p.IsValid());
  p = valid;
  // Level 4, which a new profile holds, still counts as valid; -1 does not.
  p.SetActivityLevel(4);
  EXPECT_TRUE(p.IsValid());
  p.SetActivityLevel(-1);
  EXPECT_FALSE(p.IsValid());
  p = valid;
  CSourceOfCalories unbalanced;
  // 50 + 30 + 20 still gives 100, but the third to fifth figures add up to 10 + 10 + 5 = 25 and
  // not to the second, 30.
  unbalanced.Set(50, 30, 10, 10, 5, 20);
  p.SetSourceOfCalories(unbalanced);
  EXPECT_FALSE(p.IsValid());
  p = valid;
  p.SetDesiredWeight(Kilograms(-5));  // not part of the test
  EXPECT_TRUE(p.IsValid());
}

TEST(PersonProfileTest, BodyMassIndex) {
  // Weight over the square of the height in metres: 70 / (1.75 * 1.75) = 22.857.
  EXPECT_NEAR(MakeProfile(20, 0, 70, 175).GetBMI(), 22.857, 0.0005);
  // -1 stands for no index, here at 1.9 years and for a height of 0, which would otherwise be a
  // divisor.
  EXPECT_EQ(MakeProfile(1.9, 0, 12, 85).GetBMI(), -1);
  EXPECT_EQ(MakeProfile(20, 0, 70, 0).GetBMI(), -1);
}

TEST(PersonProfileTest, BasalMetabolicRateByBand) {
  // Between 19 and 31 years, and between 31 and 61, the rate slides from one band's line to the
  // next. At 25 and 70 kg, gender 0, the lines give 15.3 * 70 + 679 = 1750 and 11.6 * 70 + 879 =
  // 1691; six of twelve years lies halfway, so 1720.5. At 40 and 80 kg it is 1807 - 240 * 9 / 30 =
  // 1735. Gender 2 slides towards the line that gender 1 has at 75, and the undefined gender 666
  // gives -1.
  struct Case {
    double years;
    int gender;
    double kilograms;
    double bmr;
  } cases[] = {
      {25, 0, 70, 1720.5},  // 15.3 * 70 + 679 + 6 * (200 - 259) / 12
      {2, 0, 12, 60.9 * 12 - 54},
      {2, 1, 12, 61 * 12 - 51},
      {8, 0, 25, 22.7 * 25 + 495},
      {15, 3, 55, 12.2 * 55 + 746},
      {19, 1, 60, 14.7 * 60 + 496},
      {40, 0, 80, 11.6 * 80 + 879 + 9 * (1.9 * 80 - 392) / 30},
      {40, 2, 60, 8.7 * 60 + 829 + 9 * (1.8 * 60 - 233) / 30},
      {61, 0, 70, 13.5 * 70 + 487},
      {75, 1, 60, 10.5 * 60 + 596},
      {30, 666, 70, -1},
  };
  for (const Case& c : cases)
    EXPECT_NEAR(MakeProfile(c.years, c.gender, c.kilograms).GetBMR(), c.bmr, 1e-9) << c.years << " " << c.gender;
}

TEST(PersonProfileTest, DesiredWeightNearTheReferenceOfAgeAndGender) {
  struct Case {
    double years;
    int gender;
    double reference;
  } cases[] = {{0.5, 0, 7}, {0.75, 1, 9}, {3, 0, 13},  {8, 1, 22},  {12, 0, 40},
               {12, 1, 40}, {16, 0, 64},  {16, 1, 57}, {30, 0, 76}, {30, 2, 61}};
  // The two tolerances together pin the reference. For 57 kg the desired weight is 61.56, which is
  // 8 % above: inside 10 %, outside 5 %. Were 61 used by mistake, 61.56 would lie within 5 % and
  // the second check would fail.
  for (const Case& c : cases) {
    CPersonProfile p = MakeProfile(c.years, c.gender);
    p.SetDesiredWeight(Kilograms(c.reference * 1.08));
    EXPECT_TRUE(p.IsDesiredWeightNearReference(0.1)) << c.years << " " << c.gender;
    EXPECT_FALSE(p.IsDesiredWeightNearReference(0.05)) << c.years << " " << c.gender;
  }
}

TEST(PersonProfileTest, SetFromStandardProfileKeepsDesiredWeightAndFlags) {
  CPersonProfile p;
  // Set before the standard row is applied, because the test is that these two survive it while
  // key, age, height, weight and gender are replaced.
  p.SetDesiredWeight(Kilograms(65));
  p.SetCalcProteinByWeight(false);
  const StandardProfile* row = FindStandardProfile(1900);
  ASSERT_NE(row, nullptr);
  p.SetFromStandardProfile(row->key, row->ageYears, row->heightCentimetres, row->weightKilograms, row->gender,
                           row->activityLevel, row->recommendationMethod);
  EXPECT_EQ(p.GetKey(), 1900);
  EXPECT_EQ(p.GetAge().GetYears(), 22);
  // Unit 1 is metric, so height and weight come back as the centimetres and kilograms of the row.
  EXPECT_EQ(p.GetHeight().GetHeight(1), 163);
  EXPECT_EQ(p.GetCurrentWeight().GetWeight(1), 61);
  EXPECT_EQ(p.GetGender(), 2);
  EXPECT_EQ(p.GetDesiredWeight().GetWeight(1), 65);
  EXPECT_FALSE(p.GetCalcProteinByWeight());
  EXPECT_EQ(p.GetStandardProfileName(), QStringLiteral("DRI Female - Pregnant (19-30 years)"));
  EXPECT_TRUE(p.IsValid());
}

TEST(PersonProfileTest, StandardProfileNames) {
  CPersonProfile p;
  p.SetKey(4700);
  EXPECT_EQ(p.GetStandardProfileName(), QStringLiteral("Canadian Label Adult"));
  // 350 lies between two keys of the list, -1 is the key of the end row and 0 is below the first
  // key; the name is empty for all three.
  for (int key : {350, -1, 0}) {
    p.SetKey(key);
    EXPECT_EQ(p.GetStandardProfileName(), QString()) << key;
  }
}

// Every standard profile, in its list order, with the name as users see it.
TEST(PersonProfileTest, TheFortySevenStandardProfiles) {
  // List order is not key order: 4700 comes second, so a search that relies on rising keys would
  // miss rows. Names are compared character by character, so the three spaces in that of 2700
  // count.
  const struct {
    int key;
    const char* name;
  } expected[] = {
      {100, "US Label Adult"},
      {4700, "Canadian Label Adult"},
      {200, "DRI Infant (2-6 months)"},
      {300, "DRI Infant (7-11 months)"},
      {400, "DRI Child (1-3 years)"},
      {500, "DRI Child (4-8 years)"},
      {600, "DRI Male (9-13 years)"},
      {700, "DRI Male (14-18 years)"},
      {800, "DRI Male (19-30 years)"},
      {900, "DRI Male (31-50 years)"},
      {1000, "DRI Male (51-70 years)"},
      {1100, "DRI Male (71+ years)"},
      {1200, "DRI Female (9-13 years)"},
      {1300, "DRI Female (14-18 years)"},
      {1400, "DRI Female (19-30 years)"},
      {1500, "DRI Female (31-50 years)"},
      {1600, "DRI Female (51-70 years)"},
      {1700, "DRI Female (71+ years)"},
      {1800, "DRI Female - Pregnant (<19 years)"},
      {1900, "DRI Female - Pregnant (19-30 years)"},
      {2000, "DRI Female - Pregnant (31-50 years)"},
      {2100, "DRI Female - Lactating (<19 years)"},
      {2200, "DRI Female - Lactating (19-30 years)"},
      {2300, "DRI Female - Lactating (31-50 years)"},
      {2400, "Canadian RNI Infant (0-4 months)"},
      {2500, "Canadian RNI Infant (5-12 months)"},
      {2600, "Canadian RNI Child (1 year)"},
      {2700, "Canadian RNI Child   (2-3 years)"},
      {2800, "Canadian RNI Child (4-6 years)"},
      {2900, "Canadian RNI Male (7-9 years)"},
      {3000, "Canadian RNI Male (10-12 years)"},
      {3100, "Canadian RNI Male (13-15 years)"},
      {3200, "Canadian RNI Male (16-18 years)"},
      {3300, "Canadian RNI Male (19-24 years)"},
      {3400, "Canadian RNI Male (25-49 years)"},
      {3500, "Canadian RNI Male (50-74 years)"},
      {3600, "Canadian RNI Male (75+ years)"},
      {3700, "Canadian RNI Female (7-9 years)"},
      {3800, "Canadian RNI Female (10-12 years)"},
      {3900, "Canadian RNI Female (13-15 years)"},
      {4000, "Canadian RNI Female (16-18 years)"},
      {4100, "Canadian RNI Female (19-24 years)"},
      {4200, "Canadian RNI Female (25-49 years)"},
      {4300, "Canadian RNI Female (50-74 years)"},
      {4400, "Canadian RNI Female (75+ years)"},
      {4500, "Canadian RNI Female - Pregnant"},
      {4600, "Canadian RNI Female - Lactating"},
  };
  // A profile added to the table but not to this list stops the build, and the loop below can
  // index both arrays with the same i.
  static_assert(std::size(expected) == kStandardProfileCount);
  const StandardProfile* rows = GetStandardProfiles();
  for (int i = 0; i < kStandardProfileCount; ++i) {
    EXPECT_EQ(rows[i].key, expected[i].key) << i;
    EXPECT_STREQ(rows[i].name, expected[i].name) << i;
    EXPECT_LT(std::strlen(rows[i].name), 60u) << i;
    // Each standard profile makes a valid profile.
    CPersonProfile p;
    p.SetFromStandardProfile(rows[i].key, rows[i].ageYears, rows[i].heightCentimetres, rows[i].weightKilograms,
                             rows[i].gender, rows[i].activityLevel, rows[i].recommendationMethod);
    EXPECT_TRUE(p.IsValid()) << rows[i].key;
    EXPECT_EQ(p.GetStandardProfileName(), QString::fromUtf8(expected[i].name));
  }
  // The table has one row more than its count. This end row has key -1 and the undefined gender
  // 666, so code that walks the table can recognize the end without knowing the count.
  const StandardProfile& end = rows[kStandardProfileCount];
  EXPECT_EQ(end.key, -1);
  EXPECT_STREQ(end.name, "");
  EXPECT_EQ(end.gender, 666);
  EXPECT_EQ(end.activityLevel, 4);
  EXPECT_EQ(end.recommendationMethod, -1);

  // A few whole rows, the measured values as typed.
  const StandardProfile* canadaLabel = FindStandardProfile(4700);
  EXPECT_EQ(canadaLabel->ageYears, 35);
  EXPECT_EQ(canadaLabel->heightCentimetres, 175);
  EXPECT_EQ(canadaLabel->weightKilograms, 74);
  EXPECT_EQ(canadaLabel->gender, 3);
  EXPECT_EQ(canadaLabel->recommendationMethod, 1);
  // Ages may be fractions: this row for 2 to 3 years holds 2.5, so the field must not become a
  // whole number.
  const StandardProfile* toddler = FindStandardProfile(2700);
  EXPECT_EQ(toddler->ageYears, 2.5);
  EXPECT_EQ(toddler->weightKilograms, 14);
  const StandardProfile* lactating = FindStandardProfile(4600);
  EXPECT_EQ(lactating->ageYears, 26);
  EXPECT_EQ(lactating->heightCentimetres, 162);
  EXPECT_EQ(lactating->gender, 3);
}

}  // namespace
