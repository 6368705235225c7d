/*
 * Implements a meal as a list of foods: CMeal handles the type, copying and load order,
 * CPersonMeal the acceptance of foods and the mapping to rows. The name is derived from the type,
 * so the header row stores the type and no name. Foods carry copies of their parents' keys:
 * AddItem sets the meal key, and UpdateChildKeys writes the foodlist, meal and intake keys again
 * after a change.
 */
#include "person/Meal.h"

#include "database/DaxLayer.h"
#include "food/FoodItemColumns.h"
#include "person/MealItem.h"

using daxLayer::FieldOr;

QString GetMealName(int mealKeyType) {
  switch (mealKeyType) {
    case 0:
      return QStringLiteral("No Meal");
    case 1:
      return QStringLiteral("Breakfast");
    case 2:
      return QStringLiteral("Morning Snack");
    case 3:
      return QStringLiteral("Lunch");
    case 4:
      return QStringLiteral("Afternoon Snack");
    case 5:
      return QStringLiteral("Dinner");
    case 6:
      return QStringLiteral("Evening Snack");
    default:
      return QStringLiteral("Undefined");
  }
}

bool CMeal::Copy(const CBaseFoodInterface& source) {
  if (!CDietFoodlist::Copy(source)) return false;
  if (const auto* other = dynamic_cast<const CMeal*>(&source)) MealKeyType = other->MealKeyType;
  return true;
}

int CMeal::LoadFromDB(const CQuantityMeasure& amount, const daxLayer::ConnectionPtr& conn, QString& errorText,
                      CIProgressDisplay* progress) {
  const int result = CDietFoodlist::LoadFromDB(amount, conn, errorText, progress);
  // Sorting follows a successful load only; a failed one passes its code on with the foods left as
  // the base load left them.
  if (result == 0) SortByDisplayOrder(true);
  return result;
}

int CMeal::UpdateChildKeys(int intakeKey) {
  for (int i = 0; i < GetItemCount(); ++i) {
    CFoodlistItem* food = GetItem(i);
    if (food->GetFoodlistKey() != GetKey()) food->SetFoodlistKey(GetKey());
    food->SetIntakeKey(intakeKey);
    food->SetMealKey(GetKey());
  }
  return GetItemCount();
}

bool CPersonMeal::AddItem(std::unique_ptr<CFoodlistItem>& item, int mode, int index) {
  // A refused item is not changed and stays with the caller.
  if (!item || item->GetObjectType() != ObjPersonMealItem) return false;
  item->SetMealKey(GetKey());
  return CDietFoodlist::AddItem(item, mode, index);
}

QString CPersonMeal::GetItemSelectSQL() const {
  return QStringLiteral("SELECT * FROM MealItem WHERE MealKey = ? ORDER BY MealKeyType, DisplayOrder");
}

void CPersonMeal::ReadHeaderFields(const daxLayer::RecordsetPtr& rs) {
  // A type that falls back to -1 makes GetMealName answer "Undefined".
  SetMealKeyType(FieldOr<int>(rs, "MealKeyType", -1));
}

void CPersonMeal::WriteHeaderFields(const daxLayer::RecordsetPtr& rs) const {
  rs->SetValue(QStringLiteral("MealKeyType"), GetMealKeyType());
}

void CPersonMeal::ReadItemFields(const daxLayer::RecordsetPtr& rs, CFoodlistItem& item) {
  ReadFoodItemColumns(rs, item);
  item.SetItemKey(FieldOr<int>(rs, "MealItemKey", -1));
  item.SetMealKeyType(FieldOr<int>(rs, "MealKeyType", -1));
}

void CPersonMeal::WriteItemFields(const daxLayer::RecordsetPtr& rs, const CFoodlistItem& item) const {
  rs->SetValue(QStringLiteral("MealItemKey"), item.GetItemKey());
  // The parent key is the meal's own, whatever meal key the food carries.
  rs->SetValue(QStringLiteral("MealKey"), GetKey());
  rs->SetValue(QStringLiteral("MealKeyType"), item.GetMealKeyType());
  WriteFoodItemColumns(rs, item);
}
