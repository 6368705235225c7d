/*
 * Weighs a recipe's line, for a requested amount or for its own, and copies it under fresh keys.
 */
#include "food/RecipeItem.h"

#include "database/RandomKey.h"
#include "food/NutrientFormatOption.h"
#include "food/Recipe.h"

double CRecipeItem::GetWeight(CNutrientFormatOption& option) const {
  return GetFood() ? CFoodlistItem::GetWeight(option) : 0.0;
}

double CRecipeItem::GetItemWeight(CNutrientFormatOption& option) const {
  // Replaces the amount in the caller's option, not in a copy.
  option.SetAmount(GetAmount());
  return GetWeight(option);
}

std::unique_ptr<CFoodlistItem> CRecipeItem::CloneWithNewKeys(const daxLayer::ConnectionPtr&) const {
  std::unique_ptr<CBaseFoodInterface> clone = Clone();
  auto* item = dynamic_cast<CFoodlistItem*>(clone.get());
  // Until the release below, clone still owns the object, so a failed cast destroys it here.
  if (!item) return nullptr;
  (void)clone.release();
  std::unique_ptr<CFoodlistItem> result(item);
  result->SetItemKey(tarq::CRandomKey::GetKey());
  if (CFoodlist* inner = result->GetFoodlist()) inner->AssignNewItemKeys();
  return result;
}
