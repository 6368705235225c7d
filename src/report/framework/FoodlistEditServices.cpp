#include "report/framework/FoodlistEditServices.h"

#include "app/ItemSelectionServices.h"
#include "app/TARQApp.h"
#include "food/BaseFoodInterface.h"
#include "food/FoodlistItem.h"
#include "food/ItemFactory.h"
#include "food/QuantityMeasure.h"
#include "food/Recipe.h"
#include "util/ObjectKey.h"

namespace reportframework {

FoodlistEditServices AppFoodlistEditServices() {
  FoodlistEditServices services;
  services.CreateItem = [](const ObjectKey& key, const CQuantityMeasure& amount,
                           CFoodlistItemFactory& factory) -> std::unique_ptr<CFoodlistItem> {
    CTARQApp* app = CTARQApp::GetApp();
    if (!app) return nullptr;
    std::unique_ptr<CBaseFoodInterface> made;
    if (app->CreateFoodlistItem(amount, key, false, factory, made, nullptr) != 0) return nullptr;
    auto* line = dynamic_cast<CFoodlistItem*>(made.get());
    if (!line) return nullptr;
    (void)made.release();
    return std::unique_ptr<CFoodlistItem>(line);
  };
  services.MayReadItem = [](const ObjectKey& key) {
    const itemselection::ItemAccess access = itemselection::GetItemAccess(key.GetKey());
    return access.Connected && (!access.SecurityOn || access.Level >= 1);
  };
  services.LoadRecipe = [](const ObjectKey& key) { return itemselection::LoadRecipeToAppend(key); };
  services.FindSubstitute = [](int missingKey) { return itemselection::FindSubstituteKey(missingKey); };
  return services;
}

}  // namespace reportframework
