#pragma once
// CPersonProfile: the body and recommendation profile of a person or of a standard profile.
// A plain value: it owns nothing and copies whole.
#include <QString>

#include "person/ProfileValues.h"
#include "settings/SourceOfCalories.h"

class CPersonProfile {
 public:
  CPersonProfile();

  int GetKey() const { return m_key; }
  void SetKey(int key) { m_key = key; }
  const CAgeValue& GetAge() const { return m_age; }
  int GetGender() const { return m_gender.GetCode(); }
  // A stored 4 reads (and is then kept) as 3.
  int GetActivityLevel() const { return m_activity.Get(); }
  const CActivityLevelValue& GetActivityLevelValue() const { return m_activity; }
  const CHeightValue& GetHeight() const { return m_height; }
  const CWeightValue& GetCurrentWeight() const { return m_currentWeight; }
  const CWeightValue& GetDesiredWeight() const { return m_desiredWeight; }
  const CWeightValue& GetWeightChangePerWeek() const { return m_weeklyChange; }
  bool GetGainLossIsGain() const { return m_gainLossIsGain; }
  const CSourceOfCalories& GetSourceOfCalories() const { return m_sourceOfCalories; }
  bool GetCalcProteinByWeight() const { return m_calcProteinByWeight; }
  // Profiles keep no method: always 0 (US), and setting one changes nothing.
  int GetRecommendationMethod() const { return 0; }
  void SetRecommendationMethod(int) {}

  void SetAge(const CAgeValue& age) { m_age = age; }
  void SetHeight(const CHeightValue& height) { m_height = height; }
  void SetCurrentWeight(const CWeightValue& weight) { m_currentWeight = weight; }
  void SetGender(int code) { m_gender.SetCode(code); }
  void SetActivityLevel(int level) { m_activity.SetValue(level); }
  void SetDesiredWeight(const CWeightValue& weight) { m_desiredWeight = weight; }
  void SetWeightChangePerWeek(const CWeightValue& weight) { m_weeklyChange = weight; }
  void SetGainLossIsGain(bool gain) { m_gainLossIsGain = gain; }
  void SetCalcProteinByWeight(bool byWeight) { m_calcProteinByWeight = byWeight; }
  void SetSourceOfCalories(const CSourceOfCalories& source) { m_sourceOfCalories = source; }

  // Key, age, height, current weight, gender and activity, unchecked; the method is dropped and
  // the desired weight, weekly change and flags stay.
  void SetFromStandardProfile(int key, double age, double height, double weight, int gender, int activity, int method);
  // The name of the standard profile of the key; empty when there is none.
  QString GetStandardProfileName() const;

  // Body mass index: -1 under 2 years or without a height above 0.
  double GetBMI() const;
  // Basal metabolic rate in kcal per day (FAO/WHO/UNU 1985 by body weight, blended across the
  // adult bands); -1 for a gender that is not set.
  double GetBMR() const;
  // reference - reference * tolerance <= desired kg <= reference + reference * tolerance.
  bool IsDesiredWeightWithin(double tolerance, double referenceKilograms) const;
  // The same, against the reference weight of the profile's age and gender.
  bool IsDesiredWeightNearReference(double tolerance) const;
  // Key -1 or not negative; age, height, current weight, activity, gender and sources valid.
  bool IsValid() const;

  void Assign(const CPersonProfile& other) { *this = other; }

 private:
  int m_key = -1;
  CAgeValue m_age;
  CGenderValue m_gender;
  CActivityLevelValue m_activity;
  CHeightValue m_height;
  CWeightValue m_currentWeight;
  CWeightValue m_desiredWeight;
  CWeightValue m_weeklyChange;
  bool m_gainLossIsGain = false;
  CSourceOfCalories m_sourceOfCalories;
  bool m_calcProteinByWeight = true;
};
