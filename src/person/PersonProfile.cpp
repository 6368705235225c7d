#include "person/PersonProfile.h"

#include "person/StandardProfiles.h"

using namespace profileunit;

CPersonProfile::CPersonProfile() { m_sourceOfCalories.SetDefaults(); }

void CPersonProfile::SetFromStandardProfile(int key, double age, double height, double weight, int gender, int activity,
                                            int /*method*/) {
  m_key = key;
  m_age.SetValue(age);
  m_height.SetValue(height);
  m_currentWeight.SetValue(weight);
  m_gender.SetCode(gender);
  m_activity.SetValue(activity);
}

QString CPersonProfile::GetStandardProfileName() const {
  const StandardProfile* row = FindStandardProfile(m_key);
  return row ? QString::fromUtf8(row->name) : QString();
}

double CPersonProfile::GetBMI() const {
  if (m_age.GetYears() < 2) return -1;
  const double centimetres = m_height.GetHeight(kKilogramsCentimetres);
  if (centimetres <= 0) return -1;
  return m_currentWeight.GetWeight(kKilogramsCentimetres) * 10000 / (centimetres * centimetres);
}

double CPersonProfile::GetBMR() const {
  const int a = static_cast<int>(m_age.GetYears());
  const double w = m_currentWeight.GetWeight(kKilogramsCentimetres);
  const int gender = m_gender.GetCode();
  if (gender == gendercode::kMale) {
    if (a >= 0 && a <= 3) return 60.9 * w - 54;
    if (a >= 4 && a <= 10) return 22.7 * w + 495;
    if (a >= 11 && a <= 18) return 17.5 * w + 651;
    if (a >= 19 && a <= 30) return 15.3 * w + 679 + (a - 19) * (200 - 3.7 * w) / 12;
    if (a >= 31 && a <= 60) return 11.6 * w + 879 + (a - 31) * (1.9 * w - 392) / 30;
    return 13.5 * w + 487;
  }
  if (gender >= gendercode::kFemale && gender <= gendercode::kLactating) {
    if (a >= 0 && a <= 3) return 61 * w - 51;
    if (a >= 4 && a <= 10) return 22.5 * w + 499;
    if (a >= 11 && a <= 18) return 12.2 * w + 746;
    if (a >= 19 && a <= 30) return 14.7 * w + 496 + (a - 19) * (333 - 6 * w) / 12;
    if (a >= 31 && a <= 60) return 8.7 * w + 829 + (a - 31) * (1.8 * w - 233) / 30;
    return 10.5 * w + 596;
  }
  return -1;
}

bool CPersonProfile::IsDesiredWeightWithin(double tolerance, double referenceKilograms) const {
  const double desired = m_desiredWeight.GetWeight(kKilogramsCentimetres);
  const double margin = referenceKilograms * tolerance;
  return referenceKilograms - margin <= desired && desired <= referenceKilograms + margin;
}

bool CPersonProfile::IsDesiredWeightNearReference(double tolerance) const {
  const int a = static_cast<int>(m_age.GetYears());
  const int m = static_cast<int>(m_age.GetMonths());
  const bool male = m_gender.GetCode() == gendercode::kMale;
  double reference = male ? 76 : 61;
  if (a <= 8 && m <= 6)
    reference = 7;
  else if (a <= 8 && m <= 11)
    reference = 9;
  else if (a <= 3)
    reference = 13;
  else if (a <= 8)
    reference = 22;
  else if (a <= 13)
    reference = 40;
  else if (a <= 18)
    reference = male ? 64 : 57;
  return IsDesiredWeightWithin(tolerance, reference);
}

bool CPersonProfile::IsValid() const {
  return m_key >= -1 && m_age.IsValid() && m_height.IsValid() && m_currentWeight.IsValid() && m_activity.IsValid() &&
         m_gender.IsValid() && m_sourceOfCalories.IsValid();
}
