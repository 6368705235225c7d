/*
 * Checks CRecommendationsEAR row by row: each row builds a profile, asks GetValue for one key and
 * compares the answer with a fixed number, where -1 means there is no requirement. Table values
 * depend on age, gender and life stage, while protein (key 1) is grams per kilogram times a body
 * weight.
 */
#include <gtest/gtest.h>

#include "person/RecommendationsEAR.h"
#include "support/ProfileBuilder.h"

namespace {

using testsupport::Kilograms;
using testsupport::MakeProfile;

TEST(RecommendationsEARTest, ByAgeGenderAndLifeStage) {
  struct Case {
    // Fractions are months, so 0.75 is nine months; the rows at 18 and 19 straddle a band edge,
    // where key 198 drops from 630 to 625.
    double years;
    // 0 is male, 1 female, 2 pregnant, 3 lactating; 666 stands for a gender that is not set.
    int gender;
    int key;
    double value;
  } cases[] = {
      {30, 1, 53, 8.1},
      {30, 1, 54, 255},
      {30, 1, 50, 0.7},
      {30, 2, 53, 22},
      {30, 2, 54, 290},
      {30, 2, 50, 0.8},
      {30, 3, 50, 1.0},
      {16, 2, 61, 10.5},
      {16, 2, 198, 530},
      {16, 2, 183, 520},
      {16, 2, 33, 14},
      {16, 2, 135, 12},
      {18, 0, 198, 630},
      {19, 0, 198, 625},
      {30, 666, 198, -1},
      {0.75, 0, 53, 6.9},
      {0.75, 0, 61, 2.5},
      {0.75, 0, 37, -1},
      {0.25, 1, 53, -1},
      {2, 1, 53, 3.0},
      {6, 0, 57, 405},
      {11, 1, 53, 5.7},
      {11, 0, 198, 445},
      {55, 1, 34, 1.3},
      {55, 0, 34, 1.4},
      {60, 1, 47, 1000},
      {60, 0, 47, 800},
      {30, 3, 47, 800},
      {55, 2, 47, 1000},
      {60, 1, 53, 5},
      {40, 0, 54, 350},
      {17, 3, 56, 35},
      {30, 0, 57, 580},
      {30, 2, 39, 10},
      {30, 3, 52, 209},
      {30, 2, 59, 49},
      {30, 0, 35, 2.0},
      {30, 0, 31, 1.1},
      {30, 1, 30, 0.9},
      {30, 3, 37, 100},
      {30, 0, 61, 9.4},
      // A pregnant girl of 9 takes the children's values.
      {9, 2, 53, -1},
      {9, 2, 61, 7.0},
      {9, 2, 183, 250},
      // Keys the requirements don't know, also those the recommendations accept.
      {30, 0, 32, -1},
      {30, 0, 43, -1},
      {30, 0, 0, -1},
      {30, 0, 23, -1},
  };
  for (const Case& c : cases) {
    const CPersonProfile p = MakeProfile(c.years, c.gender);
    EXPECT_DOUBLE_EQ(CRecommendationsEAR(&p).GetValue(c.key), c.value)
        << c.years << " years, gender " << c.gender << ", key " << c.key;
  }
}

TEST(RecommendationsEARTest, ProteinFromBodyWeight) {
  CPersonProfile man = MakeProfile(40, 0, 90);
  man.SetDesiredWeight(Kilograms(80));
  // The desired weight replaces the actual one: 80 kg * 0.66 = 52.8, where 90 kg would give 59.4.
  EXPECT_NEAR(CRecommendationsEAR(&man).GetValue(1), 52.8, 1e-9);
  man.SetCalcProteinByWeight(false);
  // With protein by weight switched off there is no fallback to a share of energy, so the answer
  // is -1.
  EXPECT_EQ(CRecommendationsEAR(&man).GetValue(1), -1);

  struct Case {
    double years;
    int gender;
    // At 10 kg the grams are ten times the factor; an unset gender at 16 gets 0.71, as a girl
    // does, not -1.
    double grams;
  } cases[] = {
      {0.25, 0, -1},      {0.75, 0, 10 * 1.1},  {2, 1, 10 * 0.88},  {12, 0, 10 * 0.76}, {16, 0, 10 * 0.73},
      {16, 1, 10 * 0.71}, {16, 666, 10 * 0.71}, {30, 1, 10 * 0.66}, {9, 2, 10 * 0.88},  {30, 3, 10 * 1.05},
  };
  for (const Case& c : cases) {
    const CPersonProfile p = MakeProfile(c.years, c.gender, 10);
    EXPECT_NEAR(CRecommendationsEAR(&p).GetValue(1), c.grams, 1e-9) << c.years << " " << c.gender;
  }
}

}  // namespace
