/*
 * Moves one food line between a database row and a CFoodlistItem, over the same ten columns in
 * both directions. Reading fetches the columns first and then fills the item through its setters.
 * Writing asks the item's getters and sets the row's values, leaving AddNew and Update to the
 * caller.
 */
#include "food/FoodItemColumns.h"

#include "database/DaxFields.h"
#include "food/FoodlistItem.h"

using daxLayer::FieldOr;

void ReadFoodItemColumns(const daxLayer::RecordsetPtr& rs, CFoodlistItem& item) {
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

  CQuantityMeasure amount;
  if (quantityText.isEmpty()) {
    amount.Set(quantity, measureKey);
  } else {
    amount.SetText(quantityText, measureKey);
    if (!amount.IsValid()) amount.Set(quantity, measureKey);
  }
  // SetObjectKey and SetName also reach a food the item already holds; on an item without one they
  // fill only the line's own fields.
  item.SetObjectKey(ObjectKey(foodKey, yieldKey, dataType));
  item.SetNote(note);
  item.SetAmount(amount);
  item.SetName(name);
  item.SetTarqCode(tarqCode);
  item.SetDisplayOrder(displayOrder);
}

void WriteFoodItemColumns(const daxLayer::RecordsetPtr& rs, const CFoodlistItem& item) {
  // With a food loaded, the key, name and code written are the food's current ones, since those
  // getters ask the food first.
  const ObjectKey food = item.GetObjectKey();
  const CQuantityMeasure amount = item.GetAmount();
  const CQuantity& quantity = amount.GetQuantityValue();
  rs->SetValue(QStringLiteral("ItemName"), item.GetName(NameKindName));
  rs->SetValue(QStringLiteral("ItemTarqCode"), item.GetTarqCode());
  rs->SetValue(QStringLiteral("ItemDataType"), food.GetType());
  rs->SetValue(QStringLiteral("ItemYieldKey"), food.GetYieldKey());
  rs->SetValue(QStringLiteral("ItemKey"), food.GetKey());
  rs->SetValue(QStringLiteral("ItemNote"), item.GetNote());
  rs->SetValue(QStringLiteral("Quantity"), amount.GetQuantity());
  // A null QString reads back as empty text, which sends the reader to the Quantity column.
  rs->SetValue(QStringLiteral("QuantityText"), quantity.HasText() ? QString(quantity.GetText()) : QString());
  rs->SetValue(QStringLiteral("MeasureKey"), amount.GetMeasureKey());
  rs->SetValue(QStringLiteral("DisplayOrder"), item.GetDisplayOrder());
}
