#pragma once
// A meal of an intake day: the list item that holds a meal. Its meal key is the meal's key and
// its meal key type the meal's type.
#include "food/FoodlistItem.h"

class CIntakeItem : public CFoodlistItem {
 public:
  using CFoodlistItem::CFoodlistItem;

  bool Copy(const CBaseFoodInterface& source) override;
  // The list item's checks and a meal key type from 0 to 6.
  bool IsValid() override;
  // The meal's refresh; 1 without a meal.
  int Refresh(const daxLayer::ConnectionPtr& conn, QString& errorText, CIProgressDisplay* progress) override;
  std::unique_ptr<CFoodlistItem> CloneWithNewKeys(const daxLayer::ConnectionPtr& conn) const override;

  // Also the held meal's type.
  void SetMealKeyType(int type) override;
  int GetMealKeyType() const override;
  void SetMealKey(int) override {}
  int GetMealKey() const override { return GetKey(); }
  void SetIntakeKey(int key) override { IntakeKey = key; }
  int GetIntakeKey() const override { return IntakeKey; }

 private:
  int IntakeKey = -1;
  int MealKeyType = 0;
};

class CPersonIntakeItem : public CIntakeItem {
 public:
  using CIntakeItem::CIntakeItem;
  int GetObjectType() const override { return ObjPersonIntakeItem; }
};
