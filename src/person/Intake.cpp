/*
 * Keeps a day's meals and routes additions: a meal is added and sorted in, while a food goes into
 * the meal of its type, which is built first when the day has none. Both kinds enter through
 * CPersonIntake::AddItem, which calls itself for the meal it builds. Items hold copies of the keys
 * that tie intake, meals and foods together, so UpdateChildKeys has to run after the intake's or a
 * meal's key changes. The remaining methods map the intake and its meals to database rows.
 */
#include "person/Intake.h"

#include "database/DaxLayer.h"
#include "database/RandomKey.h"
#include "person/IntakeItem.h"
#include "person/Meal.h"
#include "platform/SystemTime.h"

using daxLayer::FieldOr;

namespace {
CMeal* MealOf(const CFoodlistItem* item) { return item ? dynamic_cast<CMeal*>(item->GetFoodlist()) : nullptr; }
}  // namespace

int CIntake::UpdateChildKeys() {
  for (int i = 0; i < GetItemCount(); ++i) {
    CFoodlistItem* mealItem = GetItem(i);
    if (mealItem->GetFoodlistKey() != GetKey()) mealItem->SetFoodlistKey(GetKey());
    mealItem->SetIntakeKey(GetKey());
    if (CMeal* meal = MealOf(mealItem)) meal->UpdateChildKeys(GetKey());
  }
  return GetItemCount();
}

void CIntake::AssignNewKeys() {
  for (int i = 0; i < GetItemCount(); ++i) {
    CFoodlistItem* mealItem = GetItem(i);
    mealItem->SetItemKey(tarq::CRandomKey::GetKey());
    mealItem->SetKey(tarq::CRandomKey::GetKey());
    if (CFoodlist* meal = mealItem->GetFoodlist()) meal->AssignNewItemKeys();
  }
}

CFoodlistItem* CIntake::FindMealByItemKey(int itemKey) const {
  for (int i = 0; i < GetItemCount(); ++i) {
    CFoodlistItem* mealItem = GetItem(i);
    if (mealItem->GetItemKey() == itemKey) return mealItem;
    int index = -1;
    if (const CFoodlist* meal = mealItem->GetFoodlist(); meal && meal->FindItemByItemKey(itemKey, index, true))
      return mealItem;
  }
  return nullptr;
}

bool CIntake::DetachExistingItem(const CFoodlistItem& item) {
  int index = -1;
  const CFoodlistItem* found = FindItemByItemKey(item.GetItemKey(), index, true);
  if (!found || found == &item) return false;
  // With equal intake keys, an item held under meal key 7 and offered with 9 is removed, while one
  // offered with 7 is kept. The very same object is kept too.
  if (found->GetIntakeKey() == item.GetIntakeKey() && found->GetMealKey() == item.GetMealKey()) return false;
  return RemoveItemByItemKey(item.GetItemKey(), true) >= 0;
}

bool CPersonIntake::AddItem(std::unique_ptr<CFoodlistItem>& item, int mode, int index) {
  if (!item) return false;
  if (item->GetObjectType() == ObjPersonIntakeItem) {
    item->SetIntakeKey(GetKey());
    const bool added = CIntake::AddItem(item, mode, index);
    // The meal comparator only answers "below"; sorted descending it gives ascending types.
    SortByMealType(false);
    return added;
  }
  if (item->GetObjectType() != ObjPersonMealItem) return false;

  int found = -1;
  CFoodlistItem* mealItem = FindItemByMealKeyType(item->GetMealKeyType(), found, false);
  if (!mealItem) {
    std::unique_ptr<CFoodlistItem> made = CreateMealItem(item->GetMealKeyType(), item->GetIntakeKey());
    if (!made) return false;
    CFoodlistItem* madeMeal = made.get();
    // An emptied pointer shows that the list took the meal over. The raw pointer may be used only
    // then, since otherwise made still owns the item and deletes it on return.
    if (!AddItem(made, 0, -1) || made) return false;
    mealItem = madeMeal;
    mode = 0;
    index = -1;
  }
  // An item held elsewhere has to go before the add, or its item key would stand twice in the day.
  // The caller's index may no longer fit afterwards, so the food is added with the default mode
  // and index.
  if (DetachExistingItem(*item)) {
    mode = 0;
    index = -1;
  }
  CMeal* meal = MealOf(mealItem);
  return meal && meal->AddItem(item, mode, index);
}

std::unique_ptr<CFoodlistItem> CPersonIntake::CreateMealItem(int mealKeyType, int intakeKey) {
  std::unique_ptr<CBaseFoodInterface> made = ItemFactory.CreateNew(ObjPersonMeal);
  auto* meal = dynamic_cast<CMeal*>(made.get());
  if (!meal) return nullptr;
  meal->SetMealKeyType(mealKeyType);
  std::unique_ptr<CFoodlistItem> item = AsItem(ItemFactory.AllocItem(meal->GetObjectKey()));
  if (!item) return nullptr;
  item->SetAmount(CQuantityMeasure(1.0, 99));
  item->SetName(QStringLiteral("meal"));
  item->SetFood(std::move(made));
  // Set after the meal is handed over, so the setter writes the type to the item and the held meal
  // alike.
  item->SetMealKeyType(mealKeyType);
  item->SetIntakeKey(intakeKey);
  return item;
}

QString CPersonIntake::GetItemSelectSQL() const {
  return QStringLiteral("SELECT * FROM IntakeItem WHERE IntakeKey = ? ORDER BY MealKeyType");
}

void CPersonIntake::ReadHeaderFields(const daxLayer::RecordsetPtr& rs) {
  SYSTEMTIME created{};
  SYSTEMTIME modified{};
  daxLayer::GetField(rs, QStringLiteral("CreateDate"), created);
  daxLayer::GetField(rs, QStringLiteral("ModifyDate"), modified);
  SetCreateDate(created);
  SetModifyDate(modified);
  SetName(FieldOr<QString>(rs, "IntakeName", QString()));
}

void CPersonIntake::WriteHeaderFields(const daxLayer::RecordsetPtr& rs) const {
  SYSTEMTIME created{};
  GetCreateDate(created, false);
  daxLayer::SetField(rs, QStringLiteral("IntakeName"), GetName(NameKindName));
  daxLayer::SetField(rs, QStringLiteral("ModifyDate"), platform::NowUtc());
  daxLayer::SetField(rs, QStringLiteral("CreateDate"), created);
}

void CPersonIntake::ReadItemFields(const daxLayer::RecordsetPtr& rs, CFoodlistItem& item) {
  item.SetItemKey(FieldOr<int>(rs, "IntakeItemKey", -1));
  item.SetKey(FieldOr<int>(rs, "MealKey", -1));
  item.SetMealKeyType(FieldOr<int>(rs, "MealKeyType", -1));
  // The row gives no amount for a meal, so it gets the same fixed one as in CreateMealItem.
  item.SetAmount(CQuantityMeasure(1.0, 99));
}

void CPersonIntake::WriteItemFields(const daxLayer::RecordsetPtr& rs, const CFoodlistItem& item) const {
  rs->SetValue(QStringLiteral("IntakeItemKey"), item.GetItemKey());
  // The parent key comes from the intake itself, so an outdated copy in the item does not reach
  // the row.
  rs->SetValue(QStringLiteral("IntakeKey"), GetKey());
  rs->SetValue(QStringLiteral("MealKey"), item.GetKey());
  rs->SetValue(QStringLiteral("MealKeyType"), item.GetMealKeyType());
}
