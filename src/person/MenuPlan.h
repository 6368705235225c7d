#pragma once
// A menu plan: a stored base food (object type 4) with a place for a menu foodlist that nothing
// fills yet. It answers the operations that make no sense for it with constants and otherwise
// behaves as a base food.
#include "food/BaseFood.h"

class CMenuPlan : public CBaseFood {
 public:
  using CBaseFood::CBaseFood;

  bool Copy(const CBaseFoodInterface& source) override { return CBaseFood::Copy(source); }
  int GetObjectType() const override { return ObjMenuPlan; }
  void ScaleToAmount(const CQuantityMeasure&) override {}
  void Scale(double) override {}
  void Dump(QTextStream&) const override {}
  bool IsNutrientListValid() const override { return true; }
  bool IsFoodlist() const override { return false; }
  // The menu foodlist, which the menu plan does not own; null.
  CFoodlist* AsFoodlist() override { return MenuFoodlist; }
  bool HasNestedFoodlists() const override { return false; }
  bool HasCost() const override { return false; }
  double GetYieldCostValue(int) const override { return 0.0; }
  double GetCostValue() const override { return GetYieldCostValue(GetYieldKey()); }
  bool GetUseStaticIngrStmt() const override { return true; }
  void SetUseStaticIngrStmt(bool) override {}

 private:
  CFoodlist* MenuFoodlist = nullptr;
};
