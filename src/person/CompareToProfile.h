#pragma once
// The profile a recipe's nutrients are compared with: none (kind 0), one of the standard profiles
// (kind 1, a copy of its profile) or a person (kind 2, owned). Recipes hold it through the food
// library's ICompareProfile; RegisterPersonObjectTypes makes it the recipes' profile.
#include <memory>

#include "food/CompareProfile.h"
#include "person/PersonProfile.h"

class CCompareToProfile : public ICompareProfile {
 public:
  CCompareToProfile() = default;
  CCompareToProfile(const CCompareToProfile& other) { Copy(other); }
  CCompareToProfile& operator=(const CCompareToProfile& other) {
    Copy(other);
    return *this;
  }

  std::unique_ptr<ICompareProfile> Clone() const override { return std::make_unique<CCompareToProfile>(*this); }
  int GetKind() const override { return Kind; }
  void SetKind(int kind) override { Kind = kind; }
  // True for a standard profile or a person.
  bool GetKind(int& kind) const;
  // A key below 0 clears the kind to 0 (a held person stays); a user's key (2,000,000 or more)
  // or a key of no standard profile changes nothing; otherwise kind 1 with that profile.
  void SetStandardProfile(const ObjectKey& key) override;
  void SetPerson(std::unique_ptr<CBaseFoodInterface> person) override;
  CBaseFoodInterface* GetPerson() const override { return Person.get(); }
  int GetProfileKey() const { return Profile.GetKey(); }
  // The body profile compared with: the standard profile's, or the person's own; null without
  // a standard profile or a person.
  const CPersonProfile* GetComparedProfile() const;
  // "Undefined", the standard profile's name, or the person's display name (empty when the
  // person is not valid).
  QString GetName() const override;
  ObjectKey GetObjectKey() const override;
  // The recommendation of the profile (mode: a RecommendationSource for a person); -1.0 for none.
  double GetValue(int nutrientKey, int mode) const override;
  double GetRecommendation(int nutrientKey, int mode = 1) const { return GetValue(nutrientKey, mode); }
  bool IsValid() const override;
  // Kind and profile, and a clone of the other's person.
  bool Copy(const CCompareToProfile& other);
  void Release() { Person.reset(); }

 private:
  int Kind = 0;
  std::unique_ptr<CBaseFoodInterface> Person;
  CPersonProfile Profile;
};
