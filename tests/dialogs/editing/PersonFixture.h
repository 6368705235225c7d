#pragma once
// The person of the person page tests and pictures: Ann Lee, 40 years, 5 ft 6 in, 154 lb,
// female, moderately active, on the factory's profile (its source of calories kept).
#include <memory>

#include "person/Person.h"
#include "support/PersonBuilders.h"

inline std::unique_ptr<CPerson> Ann() {
  auto person = testsupport::PersonBuilder().Names("Ann", "Lee").Build();
  CPersonProfile& profile = person->GetProfile();
  CAgeValue age;
  age.SetYears(40);
  profile.SetAge(age);
  CHeightValue height;
  height.SetHeight(66, profileunit::kPoundsInches);
  profile.SetHeight(height);
  CWeightValue weight;
  weight.SetWeight(154, profileunit::kPoundsInches);
  profile.SetCurrentWeight(weight);
  profile.SetGender(gendercode::kFemale);
  profile.SetActivityLevel(2);
  return person;
}
