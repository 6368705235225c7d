#pragma once
// Nutrient content claims: the names of the claim nutrients in claim texts, and the claim
// groups (1 free, 2 low, 3 reduced, 4 light, 5 the sugar and sodium "no added" group, 6 high,
// 7 good source, 8 more) that say which claim keys mean the same thing for a nutrient.
#include <QString>

class CLongVector;

// One row of UClaimNutrientInfo (the nutrient key is the key of the list that holds it).
class CClaimNutrientInfo {
 public:
  CClaimNutrientInfo() = default;
  CClaimNutrientInfo(const QString& name, bool nameIsPlural, const QString& singularName)
      : Name(name), NameIsPlural(nameIsPlural), SingularName(singularName) {}
  CClaimNutrientInfo(const CClaimNutrientInfo&) = default;
  CClaimNutrientInfo& operator=(const CClaimNutrientInfo&) = default;
  virtual ~CClaimNutrientInfo() = default;

  QString GetName() const { return Name; }
  void SetName(const QString& name) { Name = name; }
  bool GetNameIsPlural() const { return NameIsPlural; }
  void SetNameIsPlural(bool plural) { NameIsPlural = plural; }
  QString GetSingularName() const { return SingularName; }
  void SetSingularName(const QString& name) { SingularName = name; }

 private:
  QString Name;
  bool NameIsPlural = false;
  QString SingularName;
};

// The answers of a recipe's sodium tests that the sodium claim lists depend on.
struct SodiumClaimTests {
  bool veryLow = false;  // the sodium passes the very-low test (at most 35)
  bool half = false;     // the sodium is at most half of the reference recipe's
};

class CNutrientContentClaimGroups {
 public:
  virtual ~CNutrientContentClaimGroups() = default;

  // The group of a claim key for the nutrient; 0 when it belongs to none.
  int GetClaimGroup(int claimKey, int nutrientKey) const;
  // Adds (each at most once) the claim keys that the group offers for the nutrient, in their
  // fixed order; true when the list holds a key afterwards.
  bool GetGroupClaimIds(const SodiumClaimTests& sodium, int group, int nutrientKey, CLongVector& keys) const;
};
