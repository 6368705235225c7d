#include "person/Meal.h"

#include "database/DaxLayer.h"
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
  if (!item || item->GetObjectType() != ObjPersonMealItem) return false;
  item->SetMealKey(GetKey());
  return CDietFoodlist::AddItem(item, mode, index);
}

QString CPersonMeal::GetItemSelectSQL() const {
  return QStringLiteral("SELECT * FROM MealItem WHERE MealKey = ? ORDER BY MealKeyType, DisplayOrder");
}

void CPersonMeal::ReadHeaderFields(const daxLayer::RecordsetPtr& rs) {
  SetMealKeyType(FieldOr<int>(rs, "MealKeyType", -1));
}

void CPersonMeal::WriteHeaderFields(const daxLayer::RecordsetPtr& rs) const {
  rs->SetValue(QStringLiteral("MealKeyType"), GetMealKeyType());
}

void CPersonMeal::ReadItemFields(const daxLayer::RecordsetPtr& rs, CFoodlistItem& item) {
  const int itemKey = FieldOr<int>(rs, "MealItemKey", -1);
  const int mealKeyType = FieldOr<int>(rs, "MealKeyType", -1);
  const int dataType = FieldOr<int>(rs, "ItemDataType", -1);
  const int foodKey = FieldOr<int>(rs, "ItemKey", -1);
  const QString name = FieldOr<QString>(rs, "ItemName", QString());
  const int tarqCode = FieldOr<int>(rs, "ItemTarqCode", -1);
  const int yieldKey = FieldOr<int>(rs, "ItemYieldKey", -1);
  const int measureKey = FieldOr<int>(rs, "MeasureKey", -1);
  const double quantity = FieldOr<double>(rs, "Quantity", -1.0);
  const QString quantityText = FieldOr<QString>(rs, "QuantityText", QString());
  const QString note = FieldOr<QString>(rs, "ItemNote", QString());
  const int displayOrder = FieldOr<int>(rs, "DisplayOrder", -1);

  item.SetObjectKey(ObjectKey(foodKey, yieldKey, dataType));
  CQuantityMeasure amount;
  if (quantityText.isEmpty()) {
    amount.Set(quantity, measureKey);
  } else {
    amount.SetText(quantityText, measureKey);
    // A typed text that no longer reads as an amount falls back to the stored number.
    if (!amount.IsValid()) amount.Set(quantity, measureKey);
  }
  item.SetItemKey(itemKey);
  item.SetMealKeyType(mealKeyType);
  item.SetNote(note);
  item.SetAmount(amount);
  item.SetName(name);
  item.SetTarqCode(tarqCode);
  item.SetDisplayOrder(displayOrder);
}

void CPersonMeal::WriteItemFields(const daxLayer::RecordsetPtr& rs, const CFoodlistItem& item) const {
  const ObjectKey food = item.GetObjectKey();
  const CQuantityMeasure amount = item.GetAmount();
  const CQuantity& quantity = amount.GetQuantityValue();
  rs->SetValue(QStringLiteral("MealItemKey"), item.GetItemKey());
  rs->SetValue(QStringLiteral("MealKey"), GetKey());
  rs->SetValue(QStringLiteral("MealKeyType"), item.GetMealKeyType());
  rs->SetValue(QStringLiteral("ItemName"), item.GetName(NameKindName));
  rs->SetValue(QStringLiteral("ItemTarqCode"), item.GetTarqCode());
  rs->SetValue(QStringLiteral("ItemDataType"), food.GetType());
  rs->SetValue(QStringLiteral("ItemYieldKey"), food.GetYieldKey());
  rs->SetValue(QStringLiteral("ItemKey"), food.GetKey());
  rs->SetValue(QStringLiteral("ItemNote"), item.GetNote());
  rs->SetValue(QStringLiteral("Quantity"), amount.GetQuantity());
  rs->SetValue(QStringLiteral("QuantityText"), quantity.HasText() ? QString(quantity.GetText()) : QString());
  rs->SetValue(QStringLiteral("MeasureKey"), amount.GetMeasureKey());
  rs->SetValue(QStringLiteral("DisplayOrder"), item.GetDisplayOrder());
}
