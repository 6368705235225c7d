/*
 * Computes a profile's recommended daily amount for a nutrient key. GetValue first settles energy
 * and protein, from the overrides or from the profile, then derives fiber, carbohydrate and the
 * fats from that energy, and leaves most other keys to TableValue, which looks them up by age
 * band, gender and life stage. Energy is an estimate from age, weight, height and activity, raised
 * for pregnancy or lactation and then shifted by a planned weight change. An answer of -1 means
 * that there is no recommendation.
 */
#include "person/RecommendationCalculator.h"

#include <algorithm>

#include "labeloptions/LabelDV.h"
#include "person/Person.h"
#include "person/PersonProfile.h"
#include "person/RecommendationBands.h"

using namespace profileunit;
using recommendation::BandOf;
using recommendation::Pick;
using recommendation::ProfileBand;

namespace {

constexpr double kKilojoulesPerKcal = 4.184;
// WithWeightChange spreads this over seven days, so one pound a week is 3500 / 7 = 500 kcal a day.
constexpr double kKcalPerPound = 3500;

// BMI limits of overweight for 3 to 18 years.
constexpr double kMaleOverweightBMI[] = {18.3, 17.8, 17.9, 18.4, 19.1, 20.0, 21.0, 22.1,
                                         23.2, 24.2, 25.2, 26.0, 26.8, 27.5, 28.2, 28.9};
constexpr double kFemaleOverweightBMI[] = {18.3, 18.0, 18.3, 18.7, 19.7, 20.7, 21.8, 23.0,
                                           24.2, 25.2, 26.3, 27.3, 28.2, 28.8, 29.6, 30.3};

// Physical activity coefficients of levels 0 to 3.
using Coefficients = double[4];

// The braced lists at the calls become temporary arrays of four that last through the call. A list
// with fewer values would leave the last coefficients at 0.
double ActivityCoefficient(const Coefficients& pa, int level) {
  // Levels are unchecked in the profile; keep any stored value inside the table.
  return pa[std::clamp(level, 0, 3)];
}

// Male and female only; pregnancy and lactation are never overweight. Without a height there is
// no BMI, and the profile is not taken as overweight.
bool IsOverweight(const CPersonProfile& profile, int years, bool male) {
  const double centimetres = profile.GetHeight().GetHeight(kKilogramsCentimetres);
  if (centimetres <= 0 || years < 3) return false;
  // The factor 10000 turns square centimetres into square metres: 70 kg at 175 cm is 700000 /
  // 30625, about 22.9. An invalid weight of -1 gives a negative BMI, which stays below each limit.
  const double bmi = profile.GetCurrentWeight().GetWeight(kKilogramsCentimetres) * 10000 / (centimetres * centimetres);
  // The tables start at 3 years, so 18 years reads index 15, their last entry. Testing for 19
  // first keeps the index inside them.
  const double limit = years >= 19 ? 25 : (male ? kMaleOverweightBMI : kFemaleOverweightBMI)[years - 3];
  return bmi >= limit;
}

}  // namespace

// The profile must not be null, as GetValue dereferences it at once. An override of -1 means that
// the figure is computed from the profile; 0 is a real override.
CRecommendationCalculator::CRecommendationCalculator(const CPersonProfile* profile, double energyOverride,
                                                     double proteinOverride)
    : m_profile(profile), m_energyOverride(energyOverride), m_proteinOverride(proteinOverride) {}

double CRecommendationCalculator::GetValue(int key) const {
  // Only the two adult label profiles answer from the label daily values. Key 300 is also the
  // key of the 7-11 month infant profile, which must be computed like every other profile.
  if (m_profile->GetKey() == kUSLabelProfileKey) return CLabelDVUSAdult().GetDailyValue(key);
  if (m_profile->GetKey() == kCanadaLabelProfileKey) return CLabelDVCanadaAdult().GetDailyValue(key);

  // Energy comes first because protein may be a share of it: an energy override thus also moves
  // protein by percentage, carbohydrate, fiber and the fats, but no table value. The label
  // profiles have returned by now, so overrides do not touch them.
  const double energy = m_energyOverride != -1 ? m_energyOverride : GetEnergy();
  const double protein = m_proteinOverride != -1 ? m_proteinOverride : GetProtein(energy);
  switch (key) {
    case 0:
      return energy;
    case 129:
      // Scaling a -1 would give -4.184, which callers could not recognise as -1.
      return energy < 0 ? -1 : energy * kKilojoulesPerKcal;
    case 1:
      return protein;
    case 2:
      return GetCarbohydrate(energy);
    case 3:
      return GetFiber(energy);
    case 17:
      return GetFat(energy);
    case 18:
      return GetSaturatedFat(energy);
    case 19:
      return GetMonounsaturatedFat(energy);
    case 20:
      return GetPolyunsaturatedFat(energy);
    case 1004: {
      // Multiplying by 9 undoes the division in GetFat and gives kilocalories: 30 percent of 2000
      // kcal is 66.7 g, which comes back as 600.
      const double fat = GetFat(energy);
      return fat < 0 ? -1 : fat * 9;
    }
    case 1005: {
      const double saturated = GetSaturatedFat(energy);
      return saturated < 0 ? -1 : saturated * 9;
    }
    case 22:
      // Completed years decide, whatever the gender: 10.9 is cut to 10 and gives -1.
      return static_cast<int>(m_profile->GetAge().GetYears()) >= 11 ? 300 : -1;
    default:
      return TableValue(key);
  }
}

// The weight change is applied last, on top of any pregnancy or lactation energy. An energy
// override in GetValue skips both steps.
double CRecommendationCalculator::GetEnergy() const { return WithWeightChange(EstimatedEnergyRequirement()); }

// Works in kilograms, metres and completed years and months. The first formula that fits returns:
// by months up to 35, then by gender, overweight and whether the age is under 19.
double CRecommendationCalculator::EstimatedEnergyRequirement() const {
  const CPersonProfile& p = *m_profile;
  const int a = static_cast<int>(p.GetAge().GetYears());
  const int m = static_cast<int>(p.GetAge().GetMonths());
  const double ownWeight = p.GetCurrentWeight().GetWeight(kKilogramsCentimetres);
  const double h = p.GetHeight().GetHeight(kKilogramsCentimetres) / 100;

  // These four return before gender, height and activity are read, so none of those matters below
  // 36 months. The limits include the whole month named: 5 months at 7 kg takes the second
  // formula, 89 * 7 - 44 = 579 kcal.
  if (m <= 3) return 89 * ownWeight + 75;
  if (m <= 6) return 89 * ownWeight - 44;
  if (m <= 12) return 89 * ownWeight - 78;
  if (m <= 35) return 89 * ownWeight - 80;

  const int level = p.GetActivityLevel();
  const int gender = p.GetGender();
  // Only the formulas for under 19 years and not overweight add this. Ages below 3 have returned
  // already, so the 20 covers 3 to 8 years.
  const double childAddition = a < 9 ? 20 : 25;
  if (gender == gendercode::kMale) {
    const double w = ownWeight;
    if (IsOverweight(p, a, true)) {
      if (a < 19)
        return -114 - 50.9 * a + ActivityCoefficient({1.0, 1.12, 1.24, 1.45}, level) * (19.5 * w + 1161.4 * h);
      return 1086 - 10.1 * a + ActivityCoefficient({1.0, 1.12, 1.29, 1.59}, level) * (13.7 * w + 416 * h);
    }
    if (a < 19)
      return 88.5 - 61.9 * a + ActivityCoefficient({1.0, 1.13, 1.26, 1.42}, level) * (26.7 * w + 903 * h) +
             childAddition;
    // For example, 30 years, 80 kg, 1.80 m and level 1 give 662 - 285.9 + 1.11 * (1272.8 +
    // 971.28), about 2867 kcal.
    return 662 - 9.53 * a + ActivityCoefficient({1.0, 1.11, 1.25, 1.48}, level) * (15.91 * w + 539.6 * h);
  }
  // An unset or unknown gender ends here with 0, not -1, so amounts taken as a share of this
  // energy come out as 0 too.
  if (gender < gendercode::kFemale || gender > gendercode::kLactating) return 0;

  // Only the plain female code is tested. Pregnant and lactating profiles go on to the formulas
  // below whatever their BMI, and so reach StageEnergy.
  if (gender == gendercode::kFemale && IsOverweight(p, a, false)) {
    const double w = ownWeight;
    if (a < 19) return 389 - 41.2 * a + ActivityCoefficient({1.0, 1.18, 1.35, 1.6}, level) * (15 * w + 701.6 * h);
    return 448 - 7.95 * a + ActivityCoefficient({1.0, 1.16, 1.27, 1.44}, level) * (11.4 * w + 619 * h);
  }
  // A pregnant or lactating woman's requirement is her own, at her own weight, with what the
  // pregnancy or the milk takes at her stage.
  const double w = ownWeight;
  // For example, pregnant at 30 years, 65 kg, 1.65 m and level 0: 354 - 207.3 + 608.4 + 1197.9 =
  // 1953, and StageEnergy adds its amount to that.
  double energy;
  if (a < 19)
    energy =
        135.3 - 30.8 * a + ActivityCoefficient({1.0, 1.16, 1.31, 1.56}, level) * (10 * w + 934 * h) + childAddition;
  else
    energy = 354 - 6.91 * a + ActivityCoefficient({1.0, 1.12, 1.27, 1.45}, level) * (9.36 * w + 726 * h);
  return energy + StageEnergy(gender);
}

double CRecommendationCalculator::StageEnergy(int gender) {
  // Pregnancy: nothing in the first trimester, 160 kcal of deposition (8 a week for 20 weeks) and
  // 180 more in the second, 272 and 180 in the third. Lactation: 500 kcal of milk less 170 drawn
  // from the body's stores in the first six months, 400 in the second six.
  constexpr double kByTrimester[] = {0, 340, 452};
  constexpr double kByHalfYearOfLactation[] = {330, 400};
  // The default stages count from 1, hence the subtraction. EnergyStageText spells out the stage
  // and its kilocalories in words, so a change to a default or to these tables must be carried
  // over there.
  if (gender == gendercode::kPregnant) return kByTrimester[kDefaultTrimester - 1];
  if (gender == gendercode::kLactating) return kByHalfYearOfLactation[kDefaultLactationHalfYear - 1];
  return 0;
}

QString CRecommendationCalculator::EnergyStageText(int gender) {
  if (gender == gendercode::kPregnant)
    return QStringLiteral("estimated for the second trimester of pregnancy (her own requirement + 340 kcal)");
  if (gender == gendercode::kLactating)
    return QStringLiteral("estimated for the first six months of lactation (her own requirement + 330 kcal)");
  return QString();
}

QString CRecommendationCalculator::EnergyStageText(const CPerson& person) {
  // Key 0 is energy. When the user has entered a figure of their own, nothing was estimated, and
  // the text would be untrue.
  if (person.GetUserRecommendation(0) >= 0) return QString();
  return EnergyStageText(person.GetProfile().GetGender());
}

double CRecommendationCalculator::WithWeightChange(double energy) const {
  const CPersonProfile& p = *m_profile;
  const double poundsPerWeek = p.GetWeightChangePerWeek().GetWeight(kPoundsInches);
  // This also catches the -1 that GetWeight answers for an invalid weight.
  if (poundsPerWeek <= 0) return energy;
  const double daily = poundsPerWeek * kKcalPerPound / 7;
  const double current = p.GetCurrentWeight().GetWeight(kPoundsInches);
  const double desired = p.GetDesiredWeight().GetWeight(kPoundsInches);
  // The change applies up to and including the desired weight and stops beyond it. Losing one
  // pound a week towards 160 lb turns 2400 kcal into 1900 at 180 lb, and leaves 2400 at 159 lb.
  if (p.GetGainLossIsGain()) return current <= desired ? energy + daily : energy;
  return current >= desired ? energy - daily : energy;
}

double CRecommendationCalculator::GetProtein(double energy) const {
  const CPersonProfile& p = *m_profile;
  // Protein is counted at 4 kcal per gram: 15 percent of 2000 kcal is 300 kcal, or 75 g.
  if (!p.GetCalcProteinByWeight()) return energy * p.GetSourceOfCalories().GetProteinPercent() / 100 / 4;

  const ProfileBand b = BandOf(p);
  // From 10 years pregnancy and lactation take the current weight: 1.1 and 1.3 g/kg already
  // hold the extra protein of the life stage (the other way to it is 0.8 g/kg + 25 g, not both).
  if ((b.pregnant() || b.lactating()) && b.years >= 10)
    return (b.pregnant() ? 1.1 : 1.3) * p.GetCurrentWeight().GetWeight(kKilogramsCentimetres);

  // The desired weight takes precedence over the current one. Comparing with == is exact here,
  // because GetWeight returns the literal -1 for an invalid weight.
  double bodyWeight = p.GetDesiredWeight().GetWeight(kKilogramsCentimetres);
  if (bodyWeight == -1) bodyWeight = p.GetCurrentWeight().GetWeight(kKilogramsCentimetres);
  // Only profiles under 10 years get here with these two codes, and they use the weight chosen
  // above instead of the current one.
  if (b.pregnant()) return bodyWeight * 1.1;
  if (b.lactating()) return bodyWeight * 1.3;
  if (!b.male() && !b.female()) return -1;
  // The grams per kilogram fall with age, and 0.8 remains from 19 years on. At 16 years and 60 kg
  // the result is 0.85 * 60 = 51 g.
  double factor = 0.8;
  if (b.months <= 5)
    factor = 1.52;
  else if (b.years == 0)
    factor = 1.2;
  else if (b.years <= 3)
    factor = 1.05;
  else if (b.years <= 13)
    factor = 0.95;
  else if (b.years <= 18)
    factor = 0.85;
  return bodyWeight * factor;
}

double CRecommendationCalculator::GetCarbohydrate(double energy) const {
  // Carbohydrate counts 4 kcal per gram: 55 percent of 2000 kcal gives 275 g.
  return energy * m_profile->GetSourceOfCalories().GetCarbohydratePercent() / 100 / 4;
}

// That is 14 g per 1000 kcal, so 28 g at 2000 kcal.
double CRecommendationCalculator::GetFiber(double energy) const { return energy * 1.4 / 100; }

double CRecommendationCalculator::GetFat(double energy) const {
  // Fat counts 9 kcal per gram, here and in the three methods below. A negative energy keeps its
  // sign through the scaling, which the tests for keys 1004 and 1005 in GetValue rely on.
  return energy * m_profile->GetSourceOfCalories().GetFatPercent() / 100 / 9;
}

double CRecommendationCalculator::GetSaturatedFat(double energy) const {
  return energy * m_profile->GetSourceOfCalories().GetSaturatedFatPercent() / 100 / 9;
}

double CRecommendationCalculator::GetMonounsaturatedFat(double energy) const {
  return energy * m_profile->GetSourceOfCalories().GetMonounsaturatedFatPercent() / 100 / 9;
}

double CRecommendationCalculator::GetPolyunsaturatedFat(double energy) const {
  return energy * m_profile->GetSourceOfCalories().GetPolyunsaturatedFatPercent() / 100 / 9;
}

// The energy argument is ignored in these four; the amounts depend on age and gender alone.
double CRecommendationCalculator::GetThiamin(double) const { return TableValue(30); }
double CRecommendationCalculator::GetRiboflavin(double) const { return TableValue(31); }
double CRecommendationCalculator::GetNiacin(double) const { return TableValue(32); }
double CRecommendationCalculator::GetVitaminB6(double) const { return TableValue(34); }

// Each case hands Pick six amounts in age order, then, where the row has them, one for pregnancy
// and one for lactation. Conditions within a cell split the wide 14-and-over band further. A row
// without the last two amounts leaves pregnant and lactating profiles on their age column.
double CRecommendationCalculator::TableValue(int key) const {
  const ProfileBand b = BandOf(*m_profile);
  const int a = b.years;
  const bool M = b.male();
  const bool F = b.female();
  const bool P = b.pregnant();
  const bool L = b.lactating();
  const bool adult19 = a >= 19;
  // Cells of the 9-13 and 14-and-over columns that name genders; other codes get -1.
  auto byGender = [&](double male, double female, double pregnant, double lactating) {
    // A row that passes -1 for pregnant and lactating has columns of its own for them. The -1 can
    // then surface only at 9 years, where Pick does not yet consult those columns.
    return M ? male : F ? female : P ? pregnant : L ? lactating : -1;
  };
  const std::optional<double> none;
  // An empty optional makes Pick fall back to the age column instead of giving no answer.
  const std::optional<double> pregnancyYears14To50 = a >= 14 && a <= 50 ? std::optional<double>(15) : std::nullopt;

  switch (key) {
    case 198:
      // A pregnant profile gets 770 at 30 years and 750 at 16, but at 9 years it takes the age
      // column's 600.
      return Pick(b, 400, 500, 300, 400, 600, byGender(900, 700, -1, -1), adult19 ? 770 : 750, adult19 ? 1300 : 1200);
    case 30:
      return Pick(b, 0.2, 0.3, 0.5, 0.6, 0.9, byGender(1.2, adult19 ? 1.1 : 1.0, -1, -1), 1.4, 1.4);
    case 31:
      return Pick(b, 0.3, 0.4, 0.5, 0.6, 0.9, byGender(1.3, adult19 ? 1.1 : 1.0, -1, -1), 1.4, 1.6);
    case 32:
    case 33:
      // Only male is tested, so an unset gender takes 14 here, unlike in the rows that use
      // byGender.
      return Pick(b, 2, 4, 6, 8, 12, M ? 16 : 14, 18, 17);
    case 34:
      // Males change from 1.3 to 1.7 at 51 years; the other codes go from 1.2 to 1.3 at 19 and to
      // 1.5 at 51.
      return Pick(b, 0.1, 0.3, 0.5, 0.6, 1.0, M ? (a < 51 ? 1.3 : 1.7) : (a < 19 ? 1.2 : a < 51 ? 1.3 : 1.5), 1.9, 2.0);
    case 35:
      return Pick(b, 0.4, 0.5, 0.9, 1.2, 1.8, 2.4, 2.6, 2.8);
    case 36:
      return Pick(b, 5, 6, 8, 12, 20, adult19 ? 30 : 25, 30, 35);
    case 37:
      return Pick(b, 40, 50, 15, 25, 45, byGender(adult19 ? 90 : 75, adult19 ? 75 : 65, -1, -1), adult19 ? 85 : 80,
                  adult19 ? 120 : 115);
    case 39:
      return Pick(b, 10, 10, 15, 15, 15, a < 71 ? 15 : 20, pregnancyYears14To50, pregnancyYears14To50);
    case 135:
      // The empty value holds the pregnancy place so that 19 lands in the lactation column;
      // pregnant profiles stay on their age column.
      return Pick(b, 4, 5, 6, 7, 11, 15, none, 19);
    case 43:
    case 183:
      return Pick(b, 65, 80, 150, 200, 300, 400, 600, 500);
    case 44:
      // From 14 to 18 years the answer is 75 for any gender code, even an unset one. From 19
      // byGender decides, and carries pregnancy and lactation itself as the row has no columns for
      // them.
      return Pick(b, 2, 2.5, 30, 55, 60, a < 19 ? 75 : byGender(120, 90, 90, 90));
    case 45:
      return Pick(b, 1.7, 1.8, 2, 3, 4, 5, 6, 7);
    case 127:
      return Pick(b, 125, 150, 200, 250, 375, M ? 550 : (a < 19 ? 400 : 425), 450, 550);
    case 47: {
      // Outside 14 to 50 years this is empty, so a pregnant profile of 12 falls back to 1300 and
      // one of 55 to 1200.
      const std::optional<double> lifeStage = a >= 14 && a <= 18   ? std::optional<double>(1300)
                                              : a >= 19 && a <= 50 ? std::optional<double>(1000)
                                                                   : std::nullopt;
      return Pick(b, 200, 260, 700, 1000, 1300,
                  a < 19   ? 1300
                  : a < 51 ? 1000
                  : a < 71 ? (M ? 1000 : 1200)
                           : 1200,
                  lifeStage, lifeStage);
    }
    // Sodium and chloride: the adequate intakes (2005), 1,500 and 2,300 mg from 9 to 50 years.
    case 48:
      return Pick(b, 180, 570, 1500, 1900, 2300, a < 51 ? 2300 : a < 71 ? 2000 : 1800, 2300, 2300);
    case 49:
      // Both upper bands differ by gender and life stage, so those amounts sit inside the cells. A
      // pregnant profile of 9 years therefore gets 29 here, without waiting for the 10-year limit
      // in Pick.
      return Pick(b, 0.2, 5.5, 11, 15, byGender(25, 21, 29, 44),
                  byGender(a < 51 ? 35 : 30,
                           a < 19   ? 24
                           : a < 51 ? 25
                                    : 20,
                           a < 19 ? 29 : 30, a < 19 ? 44 : 45));
    case 50:
      return Pick(b, 0.2, 0.22, 0.34, 0.44, 0.7, byGender(a < 19 ? 0.89 : 0.9, a < 19 ? 0.89 : 0.9, 1.0, 1.3));
    case 51:
      return Pick(b, 0.01, 0.5, 0.7, 1.0, 2.0, M ? (a < 19 ? 3 : 4) : 3);
    case 52:
      return Pick(b, 110, 130, 90, 90, byGender(120, 120, 220, 290), byGender(150, 150, 220, 290));
    case 53:
      // Females go from 15 to 18 at 19 years and drop to 8 at 51, while pregnancy gives 27 at any
      // age from 10.
      return Pick(b, 0.27, 11, 7, 10, 8,
                  byGender(a < 19 ? 11 : 8,
                           a < 19   ? 15
                           : a < 51 ? 18
                                    : 8,
                           -1, -1),
                  27, a < 19 ? 10 : 9);
    case 54: {
      // Female and lactating cells share this amount, while pregnancy has its own: at 25 years
      // they get 310 and a pregnant profile 350.
      const double femaleOrLactating = a < 19 ? 360 : a < 31 ? 310 : 320;
      return Pick(b, 30, 75, 80, 130, 240,
                  byGender(a < 19   ? 410
                           : a < 31 ? 400
                                    : 420,
                           femaleOrLactating,
                           a < 19   ? 400
                           : a < 31 ? 350
                                    : 360,
                           femaleOrLactating));
    }
    case 55:
      return Pick(b, 0.003, 0.6, 1.2, 1.5, byGender(1.9, 1.6, -1, -1),
                  byGender(a < 19 ? 2.2 : 2.3, a < 19 ? 1.6 : 1.8, -1, -1), 2.0, 2.6);
    case 56:
      return Pick(b, 2, 3, 17, 22, byGender(34, 34, -1, -1), byGender(a < 19 ? 43 : 45, a < 19 ? 43 : 45, -1, -1), 50,
                  50);
    case 57:
      // Without life-stage columns, a pregnant profile of 30 years takes 700 like everyone else of
      // that age.
      return Pick(b, 100, 275, 460, 500, 1250, a < 19 ? 1250 : 700);
    case 58:
      return Pick(b, 400, 700, 3000, 3800, 4500, 4700, 4700, 5100);
    case 59:
      return Pick(b, 15, 20, 20, 30, 40, 55, 60, 70);
    case 60:
      return Pick(b, 120, 370, 1000, 1200, 1500, a < 51 ? 1500 : a < 71 ? 1300 : 1200, 1500, 1500);
    case 61:
      return Pick(b, 2, 3, 3, 5, 8, byGender(11, a < 19 ? 9 : 8, -1, -1), a < 19 ? 12 : 11, a < 19 ? 13 : 12);
    case 23:
      return Pick(b, 700, 800, 1300, 1700, byGender(2400, 2100, -1, -1),
                  byGender(a < 19 ? 3300 : 3700, a < 19 ? 2300 : 2700, -1, -1), 3000, 3800);
    case 83:
      return Pick(b, 4.4, 4.6, 7, 10, byGender(12, 10, 13, 13),
                  byGender(a < 19   ? 16
                           : a < 51 ? 17
                                    : 14,
                           a < 19   ? 11
                           : a < 51 ? 12
                                    : 11,
                           13, 13));
    case 84:
      return Pick(b, 0.5, 0.5, 0.7, 0.9, byGender(1.2, 1.0, 1.4, 1.3), byGender(1.6, 1.1, 1.4, 1.3));
    default:
      return -1;  // also 25 and 38, vitamins A and D in international units
  }
}

// These are the keys GetValue derives from energy, leaving out 0 and 129, which are the energy
// itself; keep the two switches in step. Protein counts as energy-based even though a profile may
// take it by body weight, because no profile is consulted here.
bool IsEnergyBasedRecommendation(int key, int /*recommendationMethod*/) {
  switch (key) {
    case 1:
    case 2:
    case 3:
    case 17:
    case 18:
    case 19:
    case 20:
    case 1004:
    case 1005:
      return true;
    default:
      return false;
  }
}

// GetValue derives no other amount from protein, so the answer is the same for each key and
// method.
bool IsProteinBasedRecommendation(int, int) { return false; }

// GetValue answers these two in kilocalories, as grams times 9, and not in grams.
bool IsCaloriesFromFatKey(int key) { return key == 1004 || key == 1005; }
