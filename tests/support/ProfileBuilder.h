#pragma once
// Person profiles for tests: age in years, GenderCode, kilograms, centimetres and activity level
// in one call, the rest as a new profile holds it.
#include "person/PersonProfile.h"

namespace testsupport {

inline CPersonProfile MakeProfile(double years, int gender, double kilograms = 70, double centimetres = 170,
                                  int activityLevel = 1) {
  CPersonProfile profile;
  CAgeValue age;
  age.SetValue(years);
  profile.SetAge(age);
  profile.SetGender(gender);
  CWeightValue weight;
  weight.SetValue(kilograms);
  profile.SetCurrentWeight(weight);
  CHeightValue height;
  height.SetValue(centimetres);
  profile.SetHeight(height);
  profile.SetActivityLevel(activityLevel);
  return profile;
}

inline CWeightValue Kilograms(double kilograms) {
  CWeightValue weight;
  weight.SetValue(kilograms);
  return weight;
}

}  // namespace testsupport
