#pragma once
// The standard profiles: the label audiences and the reference persons of the dietary
// reference intakes, in the order lists show them, ended by a row with key -1.
struct StandardProfile {
  int key;
  const char* name;  // at most 59 characters
  double ageYears;
  double heightCentimetres;
  double weightKilograms;
  int gender;  // GenderCode
  int activityLevel;
  int recommendationMethod;  // 0 US, 1 Canada; read and dropped by profiles
};

// The 47 rows and the end row (key -1, empty name, gender 666, activity 4, method -1).
const StandardProfile* GetStandardProfiles();
constexpr int kStandardProfileCount = 47;
// The row of a key above 0, or nullptr.
const StandardProfile* FindStandardProfile(int key);
