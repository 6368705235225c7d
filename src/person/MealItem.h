#pragma once
// A food of a meal: an amount of an ingredient or a recipe, with the three keys that tie it to
// its place in a person's diet log (meal key type, meal key, intake key).
#include "food/FoodlistItem.h"

class CMealItem : public CFoodlistItem {
 public:
  using CFoodlistItem::CFoodlistItem;

  bool Copy(const CBaseFoodInterface& source) override;
  // The list item's checks; a meal key type outside 0 to 6 then becomes 0.
  bool IsValid() override;
  std::unique_ptr<CFoodlistItem> CloneWithNewKeys(const daxLayer::ConnectionPtr& conn) const override;

  void SetMealKeyType(int type) override { MealKeyType = type; }
  int GetMealKeyType() const override { return MealKeyType; }
  void SetMealKey(int key) override { MealKey = key; }
  int GetMealKey() const override { return MealKey; }
  void SetIntakeKey(int key) override { IntakeKey = key; }
  int GetIntakeKey() const override { return IntakeKey; }

 private:
  int MealKey = -1;
  int IntakeKey = -1;
  int MealKeyType = 0;
};

class CPersonMealItem : public CMealItem {
 public:
  using CMealItem::CMealItem;
  int GetObjectType() const override { return ObjPersonMealItem; }
};
