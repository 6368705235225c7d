#pragma once
// Age bands and life-stage columns shared by the recommendation tables: each value comes from
// the column of the profile's age band, and a pregnant or lactating profile of 10 years or more
// takes its own column's value where that column has one.
#include <optional>

#include "person/PersonProfile.h"

namespace recommendation {

enum class AgeBand { Months0To5, Months6To11, Years1To3, Years4To8, Years9To13, Years14Up };

struct ProfileBand {
  int years;   // whole years, truncated
  int months;  // whole months, truncated
  AgeBand band;
  int gender;
  bool male() const { return gender == gendercode::kMale; }
  bool female() const { return gender == gendercode::kFemale; }
  bool pregnant() const { return gender == gendercode::kPregnant; }
  bool lactating() const { return gender == gendercode::kLactating; }
};

ProfileBand BandOf(const CPersonProfile& profile);

// The base column of the band, then the pregnancy or lactation column when it applies and
// holds a value.
double Pick(const ProfileBand& b, double months0To5, double months6To11, double years1To3, double years4To8,
            double years9To13, double years14Up, std::optional<double> pregnant = std::nullopt,
            std::optional<double> lactating = std::nullopt);

}  // namespace recommendation
