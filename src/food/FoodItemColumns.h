#pragma once
// The columns that every row of a food in a list shares (a recipe's items, a meal's foods): the
// food it stands for (ItemKey, ItemYieldKey, ItemDataType), its name and maker's code, the amount
// (Quantity and MeasureKey, with QuantityText when the user typed the quantity), the note and the
// display order. The list writes its own key columns beside them.
#include "database/DaxRecordsetFwd.h"

class CFoodlistItem;

// NULL integers read as -1, texts as empty, the quantity as -1.0. A typed quantity text that no
// longer reads as an amount falls back to the stored number.
void ReadFoodItemColumns(const daxLayer::RecordsetPtr& rs, CFoodlistItem& item);
void WriteFoodItemColumns(const daxLayer::RecordsetPtr& rs, const CFoodlistItem& item);
