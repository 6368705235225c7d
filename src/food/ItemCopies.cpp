#include "food/ItemCopies.h"

#include "food/Foodlist.h"
#include "food/FoodlistItem.h"
#include "food/ItemFactory.h"
#include "food/NutrientFormatOption.h"
#include "food/Recipe.h"
#include "reference/ReferenceLists.h"
#include "reference/ReferenceLookups.h"
#include "util/GroupKeys.h"

namespace {
constexpr int kUsersGroup = 12;
constexpr int kMakersGroup = 10;
constexpr int kGramMeasureKey = 8;

// Gives the food to the item and sets the item to the amount, scaling the food to it.
void TakeFoodForAmount(CFoodlistItem& item, std::unique_ptr<CBaseFoodInterface>& food, double quantity,
                       int measureKey) {
  item.SetFood(std::move(food));
  const CQuantityMeasure amount(quantity, measureKey);
  item.SetAmount(amount);
  item.ScaleToAmount(amount);
}

std::unique_ptr<CFoodlistItem> AsListItem(std::unique_ptr<CBaseFoodInterface> made) {
  auto* item = dynamic_cast<CFoodlistItem*>(made.get());
  if (!item) return nullptr;
  (void)made.release();
  return std::unique_ptr<CFoodlistItem>(item);
}

}  // namespace

std::unique_ptr<CFoodlistItem> CreateRecipeItemFromProxy(double quantity, int measureKey,
                                                         std::unique_ptr<CBaseFoodInterface>& food) {
  if (!food) return nullptr;
  CRecipeItemFactory factory;
  std::unique_ptr<CFoodlistItem> item = AsListItem(factory.AllocItem(food->GetObjectKey()));
  if (!item) return nullptr;
  TakeFoodForAmount(*item, food, quantity, measureKey);
  item->Recalculate();
  return item;
}

std::unique_ptr<CFoodlistItem> CreateServingRecipeItem(std::unique_ptr<CBaseFoodInterface>& copy) {
  const auto* recipe = dynamic_cast<const CRecipe*>(copy.get());
  if (!recipe) return nullptr;
  const double grams = recipe->GetWeightOfOneServing(CNutrientFormatOption::kApplyBoth);
  return CreateRecipeItemFromProxy(grams, kGramMeasureKey, copy);
}

void HoldNothing(CFoodlist& list) {
  for (int i = 0; i < list.GetItemCount(); ++i) {
    CFoodlistItem* line = list.GetItem(i);
    if (!line) continue;
    line->SetAmountQuantity(0.0);
    if (CFoodlist* inner = line->GetFoodlist()) HoldNothing(*inner);
  }
}

void MakeListHoldAmount(CFoodlist& list, const CQuantityMeasure& amount) {
  const double quantity = amount.GetQuantity();
  // An amount of nothing holds none of the list (CFoodlistItem::HoldsNoneOfItsFood); any other
  // holds its share, also where it weighs nothing (a serving of pinches).
  if (quantity == 0.0)
    HoldNothing(list);
  else if (amount.GetMeasureKey() == CQuantityMeasure::kWholeItemKey)
    list.Scale(quantity > 0.0 ? quantity : 1.0);
  else
    list.ScaleToAmount(amount);
}

void ScaleListLinesToTheirAmounts(CFoodlist& list) {
  for (int i = 0; i < list.GetItemCount(); ++i) {
    CFoodlistItem* line = list.GetItem(i);
    CBaseFoodInterface* food = line ? line->GetFood() : nullptr;
    CFoodlist* inner = food ? food->AsFoodlist() : nullptr;
    if (!inner) continue;
    if (line->IsAmountOfNothing()) {
      // An amount of nothing holds nothing of its list; one that weighs nothing but holds some
      // (a serving of pinches) holds its share, below, and a list that holds nothing keeps its
      // lines' quantities, each of none of its food.
      HoldNothing(*inner);
    } else if (line->GetAmountMeasureKey() == CQuantityMeasure::kWholeItemKey) {
      line->MakeFoodHoldTheWholes();
    } else {
      // A list that holds its amount already stays as it is (ScaleToAmount).
      food->ScaleToAmount(line->GetAmount());
    }
    // The lines under it are looked at all the same.
    ScaleListLinesToTheirAmounts(*inner);
  }
}

std::unique_ptr<CFoodlistItem> CreateReportRootItem(std::unique_ptr<CBaseFoodInterface>& copy) {
  std::unique_ptr<CFoodlistItem> root = dynamic_cast<const CRecipe*>(copy.get())
                                            ? CreateServingRecipeItem(copy)
                                            : CreateFoodlistItemFromProxy(1.0, CQuantityMeasure::kWholeItemKey, copy);
  if (CFoodlist* list = root ? root->GetFoodlist() : nullptr) ScaleListLinesToTheirAmounts(*list);
  return root;
}

std::unique_ptr<CFoodlistItem> CreateFoodlistItemFromProxy(double quantity, int measureKey,
                                                           std::unique_ptr<CBaseFoodInterface>& food) {
  CFoodlist* list = food ? food->AsFoodlist() : nullptr;
  if (!list) return nullptr;
  ObjectKey key = food->GetObjectKey();
  // A diet log is added to another diet log as one intake day.
  if (food->GetObjectType() == ObjPersonDietLog) {
    key.SetObjectType(ObjPersonIntake);
    food->SetObjectKey(key);
  }
  std::unique_ptr<CFoodlistItem> item = list->AllocItem(key);
  if (!item) return nullptr;
  TakeFoodForAmount(*item, food, quantity, measureKey);
  item->SetItemKey(key.GetKey());
  return item;
}

std::unique_ptr<CBaseFoodInterface> CopyAsIngredient(double quantity, int measureKey, const CBaseFoodInterface* source,
                                                     bool upper, bool lessThanTwoPercent) {
  if (!source) return nullptr;
  CBaseFoodInterfaceFactory factory;
  ObjectKey key(-1, 1, ObjIngredient);
  std::unique_ptr<CBaseFoodInterface> copy = factory.Alloc(ObjIngredient, key);
  if (!copy) return nullptr;
  const ObjectKey ownKey = copy->GetObjectKey();
  // A list line is copied through the food it stands for.
  const CBaseFoodInterface* data = source;
  if (const auto* line = dynamic_cast<const CFoodlistItem*>(source); line && line->GetFood()) data = line->GetFood();
  if (!copy->Copy(*data)) return nullptr;
  copy->SetObjectKey(ownKey);
  copy->SetUserAddedDefaults();
  copy->SetName(source->GetName(NameKindName) + QStringLiteral("(Copy)"));

  if (CBasicNutrientList* values = copy->GetNutrientList()) values->Clear();
  CNutrientFormatOption request(quantity, measureKey, CNutrientFormatOption::kPlain,
                                CNutrientFormatOption::kStoredElseComputed);
  for (int i = 0; i < GetNutrientCount(); ++i) {
    const CNutrientInfo nutrient = GetNutrientInfoAt(i);
    if (nutrient.IsCalculated()) continue;
    const double value = source->GetNutrientValue(nutrient.GetNutrientKey(), request);
    if (value >= 0.0) copy->SetNutrientValue(nutrient.GetNutrientKey(), value);
  }
  // The values describe the amount copied.
  const double grams = source->GetWeight(request);
  if (grams >= 0.0) copy->SetWeight(grams);

  CIngredientStatementInfo statement = source->GetIngredientStatementInfo();
  for (int language = 1; language <= 3; ++language)
    statement.SetText(IngredientStatementTextOf(*source, language, upper, lessThanTwoPercent), language);
  copy->SetIngredientStatementInfo(statement);

  copy->SetGroup(kMakersGroup, false);
  copy->SetGroup(kUsersGroup, true);
  std::vector<CBaseFoodGroupInfo*> allergens;
  CollectAllergenGroups(allergens, kAllergenRootKey);
  for (const CBaseFoodGroupInfo* group : allergens)
    if (source->IsInGroup(group->GetKey())) copy->SetGroup(group->GetKey(), true);
  return copy;
}

void RemoveReservedGroups(CBaseFoodInterface* item) {
  if (!item) return;
  const int key = item->GetKey();
  if (key >= 1 && key < 2000000) return;
  CLongVector groups = item->GetGroups();
  CLongVector kept;
  for (int groupKey : groups)
    if (!IsReservedGroupKey(groupKey)) kept.Add(groupKey);
  if (kept.GetCount() != groups.GetCount()) item->SetGroups(kept);
}
