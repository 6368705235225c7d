#pragma once
// One line of a recipe: an amount of an ingredient or of another recipe. Unlike the general
// list item it passes the caller's request on to its food unchanged, so a recipe's weight
// follows the format bits its caller chose, and an unloaded item weighs nothing in the sum.
#include "food/FoodlistItem.h"
#include "food/ItemFactory.h"

class CRecipeItem : public CFoodlistItem {
 public:
  CRecipeItem(int key, int yieldKey, int type, std::unique_ptr<CBaseFoodInterface> food = nullptr)
      : CFoodlistItem(key, yieldKey, type, std::move(food)) {}

  // 0.0 unloaded; otherwise the food's weight for the caller's request.
  double GetWeight(CNutrientFormatOption& option) const override;
  // -1.0 unloaded; otherwise the food's value for the caller's request.
  double GetNutrientValue(int nutrientKey, CNutrientFormatOption& option) const override;
  using CFoodlistItem::GetNutrientValue;
  int GetObjectType() const override { return ObjRecipeItem; }
  // A nested recipe costs its own cost of the item's amount.
  double GetYieldCostValue(int yieldKey) const override;
  // The weight of the item's own amount under the request's format.
  double GetItemWeight(CNutrientFormatOption& option) const override;
  std::unique_ptr<CFoodlistItem> CloneWithNewKeys(const daxLayer::ConnectionPtr& conn) const override;

 private:
  CRecipeItemFactory Factory;
};
