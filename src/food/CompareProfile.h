#pragma once
// The nutrient profile that a recipe is compared with: none (kind 0), a standard profile
// (kind 1) or a person (kind 2). Persons live above the food library, so the recipe holds the
// profile through this interface; the person library registers the maker of the real profile
// at start-up (SetCompareProfileMaker). Until then a recipe's profile is the empty one: kind 0,
// name "Undefined", key -1, no values, always valid.
#include <QString>
#include <functional>
#include <memory>

#include "util/ObjectKey.h"

class CBaseFoodInterface;

class ICompareProfile {
 public:
  virtual ~ICompareProfile() = default;
  virtual std::unique_ptr<ICompareProfile> Clone() const = 0;
  // 0 none, 1 standard profile, 2 person.
  virtual int GetKind() const = 0;
  virtual void SetKind(int kind) = 0;
  // A key below 0 gives kind 0; a maker's key of a known standard profile gives kind 1.
  virtual void SetStandardProfile(const ObjectKey& key) = 0;
  // Kind 2; the profile owns the person.
  virtual void SetPerson(std::unique_ptr<CBaseFoodInterface> person) = 0;
  virtual CBaseFoodInterface* GetPerson() const = 0;
  virtual QString GetName() const = 0;
  virtual ObjectKey GetObjectKey() const = 0;
  // -1.0 for kind 0.
  virtual double GetValue(int nutrientKey, int flags) const = 0;
  virtual bool IsValid() const = 0;
};

// The profile of kind 0 that stands in while no other maker is registered.
class CEmptyCompareProfile : public ICompareProfile {
 public:
  std::unique_ptr<ICompareProfile> Clone() const override { return std::make_unique<CEmptyCompareProfile>(*this); }
  int GetKind() const override { return 0; }
  void SetKind(int) override {}
  void SetStandardProfile(const ObjectKey&) override {}
  void SetPerson(std::unique_ptr<CBaseFoodInterface>) override {}
  CBaseFoodInterface* GetPerson() const override { return nullptr; }
  QString GetName() const override { return QStringLiteral("Undefined"); }
  ObjectKey GetObjectKey() const override { return ObjectKey(-1, -1, ObjNone); }
  double GetValue(int, int) const override { return -1.0; }
  bool IsValid() const override { return true; }
};

using CompareProfileMaker = std::function<std::unique_ptr<ICompareProfile>()>;
// Registers the maker of new profiles (an empty maker restores the empty profile).
void SetCompareProfileMaker(CompareProfileMaker maker);
// A new profile of kind 0 from the registered maker.
std::unique_ptr<ICompareProfile> NewCompareProfile();
