/*
 * Answers the daily requirement for one profile, either scaled from body weight or looked up in
 * fixed tables. GetValue sends key 1 to GetProtein; for the other keys it turns the profile into a
 * band with BandOf and lets Pick choose among eight cells. Ages and genders that split a cell
 * further are resolved while the arguments are built. Nothing is cached here, and -1 stands for no
 * figure.
 */
#include "person/RecommendationsEAR.h"

#include <optional>

#include "person/PersonProfile.h"
#include "person/RecommendationBands.h"

using namespace profileunit;
using recommendation::BandOf;
using recommendation::Pick;
using recommendation::ProfileBand;

// The factors are per kilogram, so the weight is read in kilograms: the desired one or, where that
// is -1, the current one. An adult of 70 kg gets 70 × 0.66 = 46.2. A profile that does not
// calculate protein by weight gets -1.
double CRecommendationsEAR::GetProtein() const {
  const CPersonProfile& p = *m_profile;
  if (!p.GetCalcProteinByWeight()) return -1;
  double weight = p.GetDesiredWeight().GetWeight(kKilogramsCentimetres);
  if (weight == -1) weight = p.GetCurrentWeight().GetWeight(kKilogramsCentimetres);
  const ProfileBand b = BandOf(p);
  // Pregnancy and lactation are tested before age, so a pregnant 17-year-old gets the factor 0.88
  // and not the 0.71 of her age.
  if (b.pregnant()) return weight * 0.88;
  if (b.lactating()) return weight * 1.05;
  // Must stay ahead of the test for year 0, which would otherwise give these first months 1.1 as
  // well.
  if (b.months <= 5) return -1;
  if (b.years == 0) return weight * 1.1;
  if (b.years <= 3) return weight * 0.88;
  if (b.years <= 13) return weight * 0.76;
  if (b.years <= 18) return weight * (b.male() ? 0.73 : 0.71);
  return weight * 0.66;
}

double CRecommendationsEAR::GetValue(int key) const {
  if (key == 1) return GetProtein();
  const ProfileBand b = BandOf(*m_profile);
  const int a = b.years;
  const bool M = b.male();
  const bool under19 = a < 19;
  // Cells that name genders: male and female; any other code gets -1.
  auto byGender = [&](double male, double female) { return M ? male : b.female() ? female : -1; };
  // Holds 10 from 14 to 50 years and is empty outside that range; key 39 uses it for its last two
  // cells.
  const std::optional<double> years14To50 = a >= 14 && a <= 50 ? std::optional<double>(10) : std::nullopt;

  // All eight cells are evaluated before Pick is called, so an age test inside a cell matters only
  // when that cell is the one chosen.
  switch (key) {
    case 198:
      return Pick(b, -1, -1, 210, 275, byGender(445, 420), under19 ? byGender(630, 485) : byGender(625, 500),
                  under19 ? 530 : 550, under19 ? 885 : 900);
    case 135:
      return Pick(b, -1, -1, 5, 6, 9, 12, 12, 16);
    case 37:
      return Pick(b, -1, -1, 13, 22, 39, under19 ? byGender(63, 56) : byGender(75, 60), under19 ? 66 : 70,
                  under19 ? 96 : 100);
    case 30:
      return Pick(b, -1, -1, 0.4, 0.5, 0.7, byGender(1.0, 0.9), 1.2, 1.2);
    case 31:
      return Pick(b, -1, -1, 0.4, 0.5, 0.8, byGender(1.1, 0.9), 1.2, 1.3);
    case 33:
      return Pick(b, -1, -1, 5, 6, 9, byGender(12, 11), 14, 13);
    case 34:
      // In the sixth cell the male value changes at 51 (1.1, then 1.4), the female one at 19 and
      // at 51 (1.0, 1.1, 1.3).
      return Pick(b, -1, -1, 0.4, 0.5, 0.8, byGender(a < 51 ? 1.1 : 1.4, under19 ? 1.0 : a < 51 ? 1.1 : 1.3), 1.6, 1.7);
    case 183:
      return Pick(b, -1, -1, 120, 160, 250, under19 ? 330 : 320, 520, 450);
    case 35:
      return Pick(b, -1, -1, 0.7, 1.0, 1.5, 2.0, 2.2, 2.4);
    case 39:
      return Pick(b, -1, -1, 10, 10, 10, 10, years14To50, years14To50);
    case 47: {
      const std::optional<double> lifeStage = a >= 14 && a <= 18   ? std::optional<double>(1100)
                                              : a >= 19 && a <= 50 ? std::optional<double>(800)
                                                                   : std::nullopt;
      // In the sixth cell a man of 60 gets 800 and a woman of 60 gets 1000; from 71 on both get
      // 1000.
      return Pick(b, -1, -1, 500, 800, 1100,
                  under19  ? 1100
                  : a < 51 ? 800
                  : a < 71 ? (M ? 800 : 1000)
                           : 1000,
                  lifeStage, lifeStage);
    }
    case 50:
      return Pick(b, -1, -1, 0.26, 0.34, 0.54, under19 ? 0.685 : 0.7, under19 ? 0.785 : 0.8, under19 ? 0.985 : 1.0);
    case 52:
      return Pick(b, -1, -1, 65, 65, 73, 95, 160, 209);
    case 53:
      return Pick(b, -1, 6.9, 3.0, 4.1, byGender(5.9, 5.7),
                  byGender(under19 ? 7.7 : 6, under19  ? 7.9
                                              : a < 51 ? 8.1
                                                       : 5),
                  under19 ? 23 : 22, under19 ? 7 : 6.5);
    case 54:
      return Pick(b, -1, -1, 65, 110, 200,
                  byGender(under19  ? 340
                           : a < 31 ? 330
                                    : 350,
                           under19  ? 300
                           : a < 31 ? 255
                                    : 265),
                  under19  ? 335
                  : a < 31 ? 290
                           : 300,
                  under19  ? 300
                  : a < 31 ? 255
                           : 265);
    case 56:
      return Pick(b, -1, -1, 13, 17, 26, under19 ? 33 : 34, 40, under19 ? 35 : 36);
    case 57: {
      // One age split serves the last three cells: 1055 below 19, 580 from 19 on.
      const double lifeStage = under19 ? 1055 : 580;
      return Pick(b, -1, -1, 380, 405, 1055, lifeStage, lifeStage, lifeStage);
    }
    case 59:
      return Pick(b, -1, -1, 17, 23, 35, 45, 49, 59);
    case 61:
      return Pick(b, -1, 2.5, 2.5, 4.0, 7.0, byGender(under19 ? 8.5 : 9.4, under19 ? 7.3 : 6.8), under19 ? 10.5 : 9.5,
                  under19 ? 10.9 : 10.4);
    default:
      return -1;
  }
}
