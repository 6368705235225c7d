#pragma once
// One line of a recipe: an amount of an ingredient or of another recipe. As every list line it
// weighs what it holds as used, a sub-recipe at its own cooked yield and yield adjustments,
// whatever format bits the caller chose (CFoodlistItem::GetWeight); an unloaded item weighs
// nothing in the sum.
#include "food/FoodlistItem.h"
#include "food/ItemFactory.h"

class CRecipeItem : public CFoodlistItem {
 public:
  CRecipeItem(int key, int yieldKey, int type, std::unique_ptr<CBaseFoodInterface> food = nullptr)
      : CFoodlistItem(key, yieldKey, type, std::move(food)) {}

  // 0.0 unloaded; otherwise the food's weight for the request's amount as used.
  double GetWeight(CNutrientFormatOption& option) const override;
  int GetObjectType() const override { return ObjRecipeItem; }
  // The weight of the item's own amount, as used.
  double GetItemWeight(CNutrientFormatOption& option) const override;
  std::unique_ptr<CFoodlistItem> CloneWithNewKeys(const daxLayer::ConnectionPtr& conn) const override;

 private:
  CRecipeItemFactory Factory;
};
