/*
 * Fills the service struct with lambdas that forward to the application's item selection
 * functions. They capture nothing, so the struct can be copied and kept freely.
 */
#include "report/framework/FoodlistEditServices.h"

#include "app/ItemSelectionServices.h"
#include "food/BaseFoodInterface.h"
#include "food/FoodlistItem.h"
#include "food/ItemFactory.h"
#include "food/QuantityMeasure.h"
#include "food/Recipe.h"
#include "util/ObjectKey.h"

namespace reportframework {

FoodlistEditServices AppFoodlistEditServices() {
  FoodlistEditServices services;
  services.CreateItem = [](const ObjectKey& key, const CQuantityMeasure& amount, CFoodlistItemFactory& factory) {
    return itemselection::CreateFoodlistLine(key, amount, factory);
  };
  services.MayReadItem = [](const ObjectKey& key) {
    const itemselection::ItemAccess access = itemselection::GetItemAccess(key.GetKey());
    // No connection means no, whatever the level. With security off the level is not looked at;
    // with it on, level 0 is refused and 1 is enough.
    return access.Connected && (!access.SecurityOn || access.Level >= 1);
  };
  services.JudgeFood = [](const ObjectKey& key, QString& refusal) { return itemselection::JudgePastedFood(key, refusal); };
  services.LoadRecipe = [](const ObjectKey& key) { return itemselection::LoadRecipeToAppend(key); };
  services.FindSubstitute = [](int missingKey) { return itemselection::FindSubstituteKey(missingKey); };
  return services;
}

}  // namespace reportframework
