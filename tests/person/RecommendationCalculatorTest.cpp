#include <gtest/gtest.h>

#include "person/RecommendationCalculator.h"
#include "support/ProfileBuilder.h"

namespace {

using testsupport::Kilograms;
using testsupport::MakeProfile;

CWeightValue Pounds(double pounds) {
  CWeightValue weight;
  weight.SetWeight(pounds, profileunit::kPoundsInches);
  return weight;
}

TEST(RecommendationCalculatorTest, EstimatedEnergyRequirement) {
  struct Case {
    const char* what;
    CPersonProfile profile;
    double kcal;
  } cases[] = {
      // 662 - 285.9 + 1.11 * (1113.7 + 955.092)
      {"man 30", MakeProfile(30, 0, 70, 177, 1), 2672.46},
      // IOM 2002/2005: a pregnant woman's own estimate (her weight) + 340 kcal in the second
      // trimester, the stage the program takes: 354 - 172.75 + 9.36 * 95 + 726 * 1.63 + 340.
      {"pregnant 25", MakeProfile(25, 2, 95, 163, 0), 354 - 6.91 * 25 + (9.36 * 95 + 726 * 1.63) + 340},
      {"infant 9 months", MakeProfile(0.75, 0, 9), 723},
      {"infant 9 months, girl", MakeProfile(0.75, 1, 9), 723},
      {"infant 2 months", MakeProfile(2.0 / 12, 1, 5), 89 * 5 + 75},
      {"infant 5 months", MakeProfile(5.0 / 12, 1, 7), 89 * 7 - 44},
      {"toddler 2", MakeProfile(2, 1, 12), 89 * 12 - 80},
      {"lactating 30", MakeProfile(30, 3, 80, 160, 2), 354 - 6.91 * 30 + 1.27 * (9.36 * 80 + 726 * 1.6) + 330},
      {"girl 8", MakeProfile(8, 1, 25, 128, 3), 135.3 - 30.8 * 8 + 1.56 * (10 * 25 + 934 * 1.28) + 20},
      {"boy 10", MakeProfile(10, 0, 32, 140, 0), 88.5 - 61.9 * 10 + (26.7 * 32 + 903 * 1.4) + 25},
      {"overweight man 40", MakeProfile(40, 0, 100, 175, 3), 1086 - 10.1 * 40 + 1.59 * (13.7 * 100 + 416 * 1.75)},
      {"overweight woman 40", MakeProfile(40, 1, 90, 160, 2), 448 - 7.95 * 40 + 1.27 * (11.4 * 90 + 619 * 1.6)},
      {"overweight girl 12", MakeProfile(12, 1, 60, 150, 1), 389 - 41.2 * 12 + 1.18 * (15 * 60 + 701.6 * 1.5)},
      {"overweight pregnant 30: no overweight equation", MakeProfile(30, 2, 100, 160, 0),
       354 - 6.91 * 30 + (9.36 * 100 + 726 * 1.6) + 340},
      {"gender not set", MakeProfile(30, 666), 0},
  };
  for (const Case& c : cases) {
    CRecommendationCalculator calculator(&c.profile);
    EXPECT_NEAR(calculator.GetEnergy(), c.kcal, 0.005) << c.what;
    EXPECT_NEAR(calculator.GetValue(0), c.kcal, 0.005) << c.what;
  }
}

TEST(RecommendationCalculatorTest, OverweightLimitsOfBoysByAge) {
  // A BMI of 26.5: overweight at 14 (limit 26.0), not at 15 (limit 26.8).
  const double kilograms = 26.5 * 1.7 * 1.7;
  const CPersonProfile boy14 = MakeProfile(14, 0, kilograms, 170, 0);
  const CPersonProfile boy15 = MakeProfile(15, 0, kilograms, 170, 0);
  EXPECT_NEAR(CRecommendationCalculator(&boy14).GetEnergy(), -114 - 50.9 * 14 + 19.5 * kilograms + 1161.4 * 1.7, 1e-6);
  EXPECT_NEAR(CRecommendationCalculator(&boy15).GetEnergy(), 88.5 - 61.9 * 15 + 26.7 * kilograms + 903 * 1.7 + 25,
              1e-6);
  // Without a height there is no BMI and no overweight equation.
  const CPersonProfile noHeight = MakeProfile(40, 0, 150, -1, 0);
  EXPECT_NEAR(CRecommendationCalculator(&noHeight).GetEnergy(), 662 - 9.53 * 40 + 15.91 * 150 - 5.396, 1e-6);
}

TEST(RecommendationCalculatorTest, WeeklyWeightChange) {
  CPersonProfile p = MakeProfile(30, 0, 75, 177, 1);
  p.SetDesiredWeight(Kilograms(70));
  p.SetWeightChangePerWeek(Pounds(1));
  const double base = 662 - 9.53 * 30 + 1.11 * (15.91 * 75 + 539.6 * 1.77);
  EXPECT_NEAR(CRecommendationCalculator(&p).GetEnergy(), base - 500, 1e-6);
  p.SetGainLossIsGain(true);  // already above the goal: no gain
  EXPECT_NEAR(CRecommendationCalculator(&p).GetEnergy(), base, 1e-6);
  p.SetDesiredWeight(Kilograms(100));
  EXPECT_NEAR(CRecommendationCalculator(&p).GetEnergy(), base + 500, 1e-6);
  p.SetGainLossIsGain(false);  // already below the goal: no loss
  EXPECT_NEAR(CRecommendationCalculator(&p).GetEnergy(), base, 1e-6);
}

TEST(RecommendationCalculatorTest, MacronutrientsFromEnergy) {
  const CPersonProfile p = MakeProfile(30, 0, 70, 177, 1);
  CRecommendationCalculator calculator(&p, 2000);
  EXPECT_DOUBLE_EQ(calculator.GetValue(0), 2000);
  EXPECT_NEAR(calculator.GetValue(129), 8368, 1e-9);
  EXPECT_NEAR(calculator.GetValue(2), 275, 1e-9);
  EXPECT_NEAR(calculator.GetValue(17), 62.22, 0.005);
  EXPECT_NEAR(calculator.GetValue(3), 28, 1e-9);
  EXPECT_NEAR(calculator.GetValue(1004), 560, 1e-9);
  EXPECT_NEAR(calculator.GetValue(18), 20, 1e-9);
  EXPECT_NEAR(calculator.GetValue(1005), 180, 1e-9);
  EXPECT_NEAR(calculator.GetValue(19), 2000 * 10 / 100.0 / 9, 1e-9);
  EXPECT_NEAR(calculator.GetValue(20), 20, 1e-9);
  EXPECT_EQ(calculator.GetValue(22), 300);

  CRecommendationCalculator computed(&p, -1);
  EXPECT_NEAR(computed.GetValue(0), 2672.46, 0.005);
  EXPECT_NEAR(computed.GetValue(2), 2672.46 * 0.55 / 4, 0.005);
}

TEST(RecommendationCalculatorTest, Protein) {
  CPersonProfile man = MakeProfile(40, 0, 90);
  man.SetDesiredWeight(Kilograms(80));
  EXPECT_NEAR(CRecommendationCalculator(&man).GetValue(1), 64, 1e-9);
  EXPECT_EQ(CRecommendationCalculator(&man, -1, 55).GetValue(1), 55);
  man.SetCalcProteinByWeight(false);
  EXPECT_NEAR(CRecommendationCalculator(&man, 2000).GetValue(1), 2000 * 0.17 / 4, 1e-9);

  struct Case {
    double years;
    int gender;
    double grams;
  } cases[] = {
      {0.25, 0, 10 * 1.52}, {0.75, 1, 10 * 1.2}, {2, 0, 10 * 1.05}, {9, 1, 10 * 0.95}, {16, 0, 10 * 0.85},
      {9, 2, 10 * 1.1},     {9, 3, 10 * 1.3},    {25, 2, 1.1 * 10}, {12, 3, 1.3 * 10}, {30, 666, -1},
  };
  for (const Case& c : cases) {
    const CPersonProfile p = MakeProfile(c.years, c.gender, 10);
    EXPECT_NEAR(CRecommendationCalculator(&p).GetProtein(0), c.grams, 1e-9) << c.years << " " << c.gender;
  }
}

// Protein, sodium and chloride where the life stage or the age band changes them, each row with
// the Dietary Reference Intake it follows.
TEST(RecommendationCalculatorTest, ProteinSodiumAndChlorideByLifeStageAndAge) {
  struct Case {
    double years;
    int gender;
    double kilograms;
    double protein, sodium, chloride;
  } cases[] = {
      // Macronutrients (2005): pregnancy 1.1 g/kg, its extra protein included (not 1.1 g/kg + 25 g,
      // which counted it twice: 91 g at 60 kg); sodium and chloride as from 14 to 50 years.
      {30, 2, 60, 66, 1500, 2300},
      {30, 2, 80, 88, 1500, 2300},
      // Macronutrients (2005): lactation 1.3 g/kg.
      {30, 3, 60, 78, 1500, 2300},
      {30, 3, 80, 104, 1500, 2300},
      // Macronutrients (2005): the same factors for a pregnant or lactating girl of 14 to 18;
      // Water and electrolytes (2005): the adequate intakes of her life stage.
      {16, 2, 55, 60.5, 1500, 2300},
      {16, 3, 55, 71.5, 1500, 2300},
      // Water and electrolytes (2005): adequate intakes of 1,500 mg of sodium and 2,300 mg of
      // chloride from 9 to 50 years (2,200 / 3,400 and 2,300 / 3,600 are the upper limits);
      // protein 0.95 g/kg from 4 to 13 years, 0.85 from 14 to 18, 0.8 from 19.
      {9, 1, 30, 28.5, 1500, 2300},
      {12, 0, 40, 38, 1500, 2300},
      {16, 1, 55, 46.75, 1500, 2300},
      {30, 0, 70, 56, 1500, 2300},
      {31, 1, 60, 48, 1500, 2300},
      // Water and electrolytes (2005): 1,300 / 2,000 mg from 51 to 70 years, 1,200 / 1,800 from 71.
      {55, 0, 80, 64, 1300, 2000},
      {75, 1, 60, 48, 1200, 1800},
  };
  for (const Case& c : cases) {
    const CPersonProfile p = MakeProfile(c.years, c.gender, c.kilograms);
    const CRecommendationCalculator calculator(&p);
    SCOPED_TRACE(testing::Message() << c.years << " years, gender " << c.gender << ", " << c.kilograms << " kg");
    EXPECT_NEAR(calculator.GetValue(1), c.protein, 1e-9);
    EXPECT_EQ(calculator.GetValue(60), c.sodium);
    EXPECT_EQ(calculator.GetValue(48), c.chloride);
  }
}

TEST(RecommendationCalculatorTest, LabelProfilesAnswerDailyValues) {
  CPersonProfile usLabel = MakeProfile(45, 0, 70, 180);
  usLabel.SetKey(100);
  CRecommendationCalculator us(&usLabel);
  EXPECT_EQ(us.GetValue(0), -1);
  EXPECT_EQ(us.GetValue(17), 65);
  EXPECT_EQ(us.GetValue(60), 2400);
  EXPECT_EQ(us.GetValue(9999), -1);

  CPersonProfile canadaLabel = MakeProfile(35, 3, 74, 175);
  canadaLabel.SetKey(4700);
  CRecommendationCalculator canada(&canadaLabel);
  EXPECT_EQ(canada.GetValue(129), -1);
  EXPECT_EQ(canada.GetValue(53), 14);

  // The 7-11 month infant profile shares its key with a label audience but is computed.
  CPersonProfile infant = MakeProfile(0.75, 0, 9, 71);
  infant.SetKey(300);
  CRecommendationCalculator computed(&infant);
  EXPECT_EQ(computed.GetValue(0), 723);
  EXPECT_EQ(computed.GetValue(53), 11);
  EXPECT_NEAR(computed.GetValue(2), 723 * 0.55 / 4, 1e-9);
}

TEST(RecommendationCalculatorTest, KeysWithoutRecommendation) {
  const CPersonProfile p = MakeProfile(30, 1, 60, 165);
  CRecommendationCalculator calculator(&p);
  for (int key : {25, 38, 4, 9999, -1}) EXPECT_EQ(calculator.GetValue(key), -1) << key;
  const CPersonProfile child = MakeProfile(10, 0, 30, 140);
  EXPECT_EQ(CRecommendationCalculator(&child).GetValue(22), -1);
}

// Vitamins, minerals, water and fatty acids by age band, gender and life stage.
TEST(RecommendationCalculatorTest, TableValues) {
  struct Case {
    double years;
    int gender;
    int key;
    double value;
  } cases[] = {
      {0.25, 0, 198, 400},
      {0.75, 1, 198, 500},
      {30, 0, 198, 900},
      {30, 1, 198, 700},
      {30, 666, 198, -1},
      {17, 2, 198, 750},
      {30, 3, 198, 1300},
      {30, 1, 30, 1.1},
      {16, 1, 30, 1.0},
      {16, 3, 31, 1.6},
      {30, 0, 33, 16},
      {30, 1, 32, 14},
      {30, 2, 33, 18},
      {60, 0, 34, 1.7},
      {60, 1, 34, 1.5},
      {30, 2, 34, 1.9},
      {72, 0, 39, 20},
      {30, 2, 39, 15},
      {72, 2, 39, 20},  // beyond 50 the base value
      {30, 2, 135, 15},
      {30, 3, 135, 19},
      {30, 1, 43, 400},
      {30, 1, 183, 400},
      {30, 2, 183, 600},
      {30, 3, 44, 90},
      {16, 0, 44, 75},
      {30, 666, 44, -1},
      {60, 0, 47, 1000},
      {60, 1, 47, 1200},
      {16, 2, 47, 1300},
      {30, 3, 47, 1000},
      {55, 2, 47, 1200},
      {40, 0, 48, 2300},
      {11, 3, 49, 44},
      {30, 2, 49, 30},
      {30, 2, 50, 1.0},
      {30, 3, 50, 1.3},
      {30, 0, 51, 4},
      {30, 1, 51, 3},
      {11, 2, 52, 220},
      {30, 3, 52, 290},
      {30, 666, 52, -1},
      {30, 1, 53, 18},
      {55, 1, 53, 8},
      {30, 2, 53, 27},
      {17, 3, 53, 10},
      {31, 0, 54, 420},
      {25, 3, 54, 310},
      {25, 2, 54, 350},
      {30, 1, 55, 1.8},
      {30, 2, 55, 2.0},
      {30, 3, 56, 50},
      {30, 0, 57, 700},
      {30, 3, 58, 5100},
      {30, 2, 59, 60},
      {75, 0, 60, 1200},
      {16, 1, 61, 9},
      {16, 2, 61, 12},
      {30, 0, 23, 3700},
      {16, 1, 23, 2300},
      {30, 3, 23, 3800},
      {60, 0, 83, 14},
      {30, 2, 83, 13},
      {30, 1, 84, 1.1},
      {11, 3, 84, 1.3},
      {30, 0, 127, 550},
      {16, 1, 127, 400},
      {30, 3, 127, 550},
      {30, 0, 36, 30},
      {30, 0, 45, 5},
      {30, 0, 35, 2.4},
      {30, 0, 37, 90},
      {16, 1, 37, 65},
      // A pregnant girl of 9 takes the children's values; the life-stage columns start at 10.
      {9, 2, 198, 600},
      {9, 2, 53, 8},
      {9, 2, 61, 8},
      {9, 2, 49, 29},
  };
  for (const Case& c : cases) {
    const CPersonProfile p = MakeProfile(c.years, c.gender);
    EXPECT_DOUBLE_EQ(CRecommendationCalculator(&p).GetValue(c.key), c.value)
        << c.years << " years, gender " << c.gender << ", key " << c.key;
  }
}

TEST(RecommendationCalculatorTest, PregnantChildTakesTheEnergyAddition) {
  const CPersonProfile p = MakeProfile(9, 2, 30, 130, 0);
  EXPECT_NEAR(CRecommendationCalculator(&p).GetEnergy(), 135.3 - 30.8 * 9 + (10 * 30 + 934 * 1.3) + 25 + 340, 1e-9);
}

// IOM, Dietary Reference Intakes for Energy (2002/2005): the energy of a pregnant woman is her own
// non-pregnant estimate, at her own weight, plus 0, 340 or 452 kcal in the first, second or third
// trimester; of a lactating woman her own estimate plus 330 or 400 kcal in the first or second
// six months. A profile states no stage: the program takes the second trimester and the first six
// months. The estimate is the normal-weight equation of girls (to 18 years, + 25 kcal from 9) or
// of women, whatever her weight.
TEST(RecommendationCalculatorTest, PregnantAndLactatingWomenAtTheirOwnWeight) {
  const struct {
    double years;
    int gender;
    double kilograms, centimetres;
    int level;
  } cases[] = {
      {25, 2, 45, 163, 0}, {25, 2, 60, 163, 0}, {25, 2, 85, 163, 0}, {25, 3, 45, 163, 0}, {25, 3, 85, 163, 0},
      {35, 2, 45, 158, 2}, {35, 2, 85, 158, 2}, {35, 3, 45, 158, 3}, {35, 3, 85, 158, 3}, {16, 2, 45, 160, 1},
      {16, 2, 85, 160, 1}, {16, 3, 45, 160, 1}, {16, 3, 85, 160, 1},
  };
  const double woman[] = {1.0, 1.12, 1.27, 1.45}, girl[] = {1.0, 1.16, 1.31, 1.56};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << (c.gender == 2 ? "pregnant " : "lactating ") << c.years << " years, "
                                    << c.kilograms << " kg");
    const double m = c.centimetres / 100;
    const double own = c.years < 19 ? 135.3 - 30.8 * c.years + girl[c.level] * (10 * c.kilograms + 934 * m) + 25
                                    : 354 - 6.91 * c.years + woman[c.level] * (9.36 * c.kilograms + 726 * m);
    const double stage = c.gender == 2 ? 340 : 330;
    const CPersonProfile p = MakeProfile(c.years, c.gender, c.kilograms, c.centimetres, c.level);
    EXPECT_NEAR(CRecommendationCalculator(&p).GetValue(0), own + stage, 1e-9);
    // Her own estimate is the one of a woman who is neither.
    const CPersonProfile neither = MakeProfile(c.years, 1, c.kilograms, c.centimetres, c.level);
    if (c.kilograms / (m * m) < 25) {
      EXPECT_NEAR(CRecommendationCalculator(&p).GetEnergy() - CRecommendationCalculator(&neither).GetEnergy(), stage,
                  1e-9);
    }
  }
  EXPECT_EQ(CRecommendationCalculator::StageEnergy(2), 340);
  EXPECT_EQ(CRecommendationCalculator::StageEnergy(3), 330);
  EXPECT_EQ(CRecommendationCalculator::StageEnergy(1), 0);
  EXPECT_TRUE(CRecommendationCalculator::EnergyStageText(2).contains(QStringLiteral("second trimester")));
  EXPECT_TRUE(CRecommendationCalculator::EnergyStageText(3).contains(QStringLiteral("first six months")));
  EXPECT_TRUE(CRecommendationCalculator::EnergyStageText(1).isEmpty());
}

TEST(RecommendationCalculatorTest, WhichRecommendationsFollowFromEnergy) {
  for (int key : {1, 2, 3, 17, 18, 19, 20, 1004, 1005}) EXPECT_TRUE(IsEnergyBasedRecommendation(key, 0)) << key;
  for (int key : {0, 22, 53}) EXPECT_FALSE(IsEnergyBasedRecommendation(key, 0)) << key;
  EXPECT_FALSE(IsProteinBasedRecommendation(1, 0));
  EXPECT_TRUE(IsCaloriesFromFatKey(1005));
  EXPECT_FALSE(IsCaloriesFromFatKey(17));
}

}  // namespace
