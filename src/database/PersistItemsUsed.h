#pragma once
// Items-used searches: which stored items use an item, items named by a text, or a nutrient,
// asked before the item or nutrient is deleted. They only read; a failure gives 1 and keeps
// no text. The name lists are appended to, never emptied.
#include <QString>
#include <QStringList>
#include <vector>

#include "database/DaxConnectionFwd.h"

namespace CPersist {

// The items that use the item of this key: count and names.
int GetItemsUsingItem(const daxLayer::ConnectionPtr& conn, int& count, QStringList& names, int itemKey);
// A line that uses an item: what holds it (a recipe, a person's day, a menu plan, a label), at
// which yield and by which measure.
struct ItemLineUse {
  int HolderKey = -1;
  QString HolderName;
  int YieldKey = 1;
  int MeasureKey = 0;
};
// Every line of a recipe, a person's meal, a menu plan or a label that uses the item of this key,
// each (holder, yield, measure) once. 1 on a failure, whose text goes to errorText.
int GetLinesUsingItem(const daxLayer::ConnectionPtr& conn, int itemKey, std::vector<ItemLineUse>& uses,
                      QString& errorText);
// The number of items that use an item named by the criteria (words, empty ones ignored).
int GetItemsUsingText(const daxLayer::ConnectionPtr& conn, int& count, const QString& criterion1,
                      const QString& criterion2, const QString& criterion3, const QString& criterion4);
// The items whose supplement label has a line for the nutrient: count and names.
int GetItemsUsingNutrient(const daxLayer::ConnectionPtr& conn, int& count, QStringList& names, int nutrientKey);
// The items that name the product (or the supplier) of this key: count and names.
int GetItemsNamingProduct(const daxLayer::ConnectionPtr& conn, int& count, QStringList& names, int productKey);
int GetItemsNamingSupplier(const daxLayer::ConnectionPtr& conn, int& count, QStringList& names, int supplierKey);

// Rows that items share and whose removal takes rows of each item with it: a group (its
// members' memberships), a HACCP point (the items' points), a user's nutrient (the items'
// values of it), an ingredient statement (the text of every item that points to it).
enum class SharedRows { Group, HACCPPoint, Nutrient, IngredientStatement };
struct ItemOfRows {
  int Key = -1;
  int Type = 0;  // its object type
  QString Name;
};
// The items whose rows the shared rows of the key are, in key order, appended. 1 on a failure,
// whose text goes to errorText.
int GetItemsOfSharedRows(const daxLayer::ConnectionPtr& conn, SharedRows rows, int key, std::vector<ItemOfRows>& items,
                         QString& errorText);

}  // namespace CPersist
