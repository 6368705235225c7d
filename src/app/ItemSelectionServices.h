#pragma once
// What the item selection dialogs and the foodlist grids ask of the application: the item
// searches, the user's access to an item, the item a preview shows, the recipe whose items
// are appended and the line made for an item dropped on a foodlist, each on a connection of the
// application. The windows never see a connection.
#include <QString>
#include <memory>

#include "database/DaxConnectionFwd.h"

class CBaseFoodInterface;
class CFoodlistItem;
class CFoodlistItemFactory;
class CNutrientSearchCriteria;
class CQuantityMeasure;
class ObjectKey;
class CProxyBaseFoodList;
class CRecipe;
class SearchCriteria;

namespace itemselection {

// The application's item search: criteria of the kind over the item types of the mask (the
// search preferences filled in), run on the connection. 1 with the rows found appended to the
// results, 0 with the search's error text.
int SearchItems(int kind, const QString& text, int typeMask, const daxLayer::ConnectionPtr& conn,
                CProxyBaseFoodList& results, QString& errorText);

// A selection dialog's search with its own criteria (and nutrient conditions for the nutrient
// search) on a new application connection. The results are emptied first; more tells whether
// the result limit cut the search short. False with the reason in errorText (no connection
// included).
bool SearchWithCriteria(const QString& text, const SearchCriteria& criteria, const CNutrientSearchCriteria* nutrients,
                        CProxyBaseFoodList& results, bool& more, QString& errorText);

// The user's access to an item, read on a new application connection.
struct ItemAccess {
  bool Connected = false;  // false: no connection could be had (the reason is in the error handler)
  bool SecurityOn = false;
  int Level = -1;  // the highest level of the user and its groups; -1 when none was found
};
ItemAccess GetItemAccess(int itemKey);

// Whether a pasted or dropped line's key and type name one stored food, read on a new application
// connection (food/LineLoading.h): false with the line that refuses it, or why it could not be read.
bool JudgePastedFood(const ObjectKey& key, QString& refusal);

// The key of the food recorded as the substitute of a retired one, read on a new application
// connection; 0 when none is recorded or the database cannot be read.
int FindSubstituteKey(int retiredKey);

// The ingredient, recipe or person of the key, loaded for a read-only preview on a new
// application connection; null with the reason in errorText when there is no connection or the
// load failed (its failure is shown as loads show theirs).
std::unique_ptr<CBaseFoodInterface> LoadItemForPreview(const ObjectKey& key, QString& errorText);

// The stored recipe of the key (at its yield), loaded on the application's connection for its
// items to be appended to a foodlist; null without a connection or after the failed load was
// shown.
std::unique_ptr<CRecipe> LoadRecipeToAppend(const ObjectKey& key);

// A foodlist line of the factory for the key in the amount, its item loaded by the application;
// null after the failure was shown.
std::unique_ptr<CFoodlistItem> CreateFoodlistLine(const ObjectKey& key, const CQuantityMeasure& amount,
                                                  CFoodlistItemFactory& factory);

}  // namespace itemselection
