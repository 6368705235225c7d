#include "person/CompareToProfile.h"

#include "food/BaseFood.h"
#include "person/Person.h"
#include "person/RecommendationCalculator.h"
#include "person/StandardProfiles.h"

bool CCompareToProfile::GetKind(int& kind) const {
  kind = Kind;
  return Kind == 1 || Kind == 2;
}

void CCompareToProfile::SetStandardProfile(const ObjectKey& key) {
  const int profileKey = key.GetKey();
  if (profileKey < 0) {
    Kind = 0;
    return;
  }
  if (profileKey >= CBaseFood::kFirstUserKey) return;
  const StandardProfile* row = FindStandardProfile(profileKey);
  if (!row) return;
  Profile.SetFromStandardProfile(row->key, row->ageYears, row->heightCentimetres, row->weightKilograms, row->gender,
                                 row->activityLevel, row->recommendationMethod);
  Kind = 1;
}

void CCompareToProfile::SetPerson(std::unique_ptr<CBaseFoodInterface> person) {
  Kind = 2;
  Person = std::move(person);
}

QString CCompareToProfile::GetName() const {
  switch (Kind) {
    case 0:
      return QStringLiteral("Undefined");
    case 1:
      return Profile.GetStandardProfileName();
    case 2:
      return Person && Person->IsValid() ? Person->GetName(NameKindName) : QString();
    default:
      return QString();
  }
}

ObjectKey CCompareToProfile::GetObjectKey() const {
  if (Kind == 1) return ObjectKey(Profile.GetKey(), 1, ObjStandardProfile);
  if (Kind == 2 && Person) return Person->GetObjectKey();
  return ObjectKey(-1, -1, ObjNone);
}

const CPersonProfile* CCompareToProfile::GetComparedProfile() const {
  if (Kind == 1) return &Profile;
  const auto* person = Kind == 2 ? dynamic_cast<const CPerson*>(Person.get()) : nullptr;
  return person ? &person->GetProfile() : nullptr;
}

double CCompareToProfile::GetValue(int nutrientKey, int mode) const {
  if (Kind == 1) return CRecommendationCalculator(&Profile, -1.0, -1.0).GetValue(nutrientKey);
  if (Kind == 2) {
    const auto* person = dynamic_cast<const CPerson*>(Person.get());
    return person ? person->GetRecommendation(nutrientKey, mode) : -1.0;
  }
  return -1.0;
}

bool CCompareToProfile::IsValid() const {
  if (Kind < 0 || Kind > 2) return false;
  if (Person && !Person->IsValid()) return false;
  if (Kind == 1) return Profile.IsValid();
  return true;
}

bool CCompareToProfile::Copy(const CCompareToProfile& other) {
  if (&other == this) return true;
  Kind = other.Kind;
  Profile = other.Profile;
  Person = other.Person ? other.Person->Clone() : nullptr;
  return true;
}
