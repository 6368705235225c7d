/*
 * Places a profile in an age band by its completed years and months, then picks the value for that
 * band, unless a pregnancy or lactation value takes precedence.
 */
#include "person/RecommendationBands.h"

namespace recommendation {

ProfileBand BandOf(const CPersonProfile& profile) {
  ProfileBand b;
  b.years = static_cast<int>(profile.GetAge().GetYears());
  b.months = static_cast<int>(profile.GetAge().GetMonths());
  b.gender = profile.GetGender();
  // Months separate the first two bands, as both have 0 whole years: 0.45 years is 5.4 months, cut
  // to 5. An unset age of -1 gives -12 months and lands in the first band too.
  if (b.months <= 5)
    b.band = AgeBand::Months0To5;
  else if (b.years == 0)
    b.band = AgeBand::Months6To11;
  else if (b.years <= 3)
    b.band = AgeBand::Years1To3;
  else if (b.years <= 8)
    b.band = AgeBand::Years4To8;
  else if (b.years <= 13)
    b.band = AgeBand::Years9To13;
  else
    b.band = AgeBand::Years14Up;
  return b;
}

double Pick(const ProfileBand& b, double months0To5, double months6To11, double years1To3, double years4To8,
            double years9To13, double years14Up, std::optional<double> pregnant, std::optional<double> lactating) {
  if (b.years >= 10) {
    if (b.pregnant() && pregnant) return *pregnant;
    if (b.lactating() && lactating) return *lactating;
  }
  switch (b.band) {
    case AgeBand::Months0To5:
      return months0To5;
    case AgeBand::Months6To11:
      return months6To11;
    case AgeBand::Years1To3:
      return years1To3;
    case AgeBand::Years4To8:
      return years4To8;
    case AgeBand::Years9To13:
      return years9To13;
    case AgeBand::Years14Up:
      return years14Up;
  }
  return -1;
}

}  // namespace recommendation
