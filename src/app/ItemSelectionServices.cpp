/*
 * Searches for items, judges access and pasted foods, and loads or creates the items that a
 * selection leads to. SearchItems works on the caller's connection, while the functions that need
 * one otherwise get it from the application. A missing connection is answered differently from one
 * to the next: with an error text, an access record marked as not connected, leave to go on, 0 or
 * null.
 */
#include "app/ItemSelectionServices.h"

#include "app/TARQApp.h"
#include "database/PersistBaseFood.h"
#include "food/BaseFoodInterface.h"
#include "food/FoodlistItem.h"
#include "food/ItemSearch.h"
#include "food/LineLoading.h"
#include "food/Recipe.h"
#include "settings/InitSearchCriteria.h"
#include "util/ObjectKey.h"
#include "util/SearchCriteria.h"

namespace itemselection {

// Returns 1 when the search ran and 0 when it failed, the reverse of the status codes used by the
// load and substitute calls here. The flag that Search sets in more is not passed on;
// SearchWithCriteria does hand it out.
int SearchItems(int kind, const QString& text, int typeMask, const daxLayer::ConnectionPtr& conn,
                CProxyBaseFoodList& results, QString& errorText) {
  SearchCriteria criteria;
  criteria.SetSearchKind(kind);
  InitSearchCriteria(criteria, kind, typeMask);
  CDatabase search(criteria);
  bool more = false;
  if (search.Search(conn, text, &results, &more)) return 1;
  errorText = search.GetErrorText();
  return 0;
}

bool SearchWithCriteria(const QString& text, const SearchCriteria& criteria, const CNutrientSearchCriteria* nutrients,
                        CProxyBaseFoodList& results, bool& more, QString& errorText) {
  // Cleared before the connection is tried, so a failure there does not leave the previous
  // search's results in the list.
  results.Clear();
  more = false;
  CTARQApp* app = CTARQApp::GetApp();
  const daxLayer::ConnectionPtr conn = app ? app->OpenDatabaseConnection() : nullptr;
  if (!conn) {
    errorText = QStringLiteral("Failed to open the database connection.");
    return false;
  }
  CDatabase search(criteria);
  if (search.Search(conn, text, nutrients, &results, &more)) return true;
  errorText = search.GetErrorText();
  return false;
}

ItemAccess GetItemAccess(int itemKey) {
  ItemAccess access;
  CTARQApp* app = CTARQApp::GetApp();
  const daxLayer::ConnectionPtr conn = app ? app->OpenDatabaseConnection() : nullptr;
  if (!conn) return access;
  access.Connected = true;
  access.SecurityOn = app->IsSecurityEnabled(conn);
  // Level is read only while security is on and otherwise keeps its initial value, so callers need
  // to test Connected and SecurityOn before relying on it.
  if (access.SecurityOn) access.Level = app->GetUserAccessLevel(conn, itemKey, QString());
  return access;
}

bool JudgePastedFood(const ObjectKey& key, QString& refusal) {
  CTARQApp* app = CTARQApp::GetApp();
  const daxLayer::ConnectionPtr conn = app ? app->OpenDatabaseConnection() : nullptr;
  // Without a connection the line's load says so.
  if (!conn) return true;
  return JudgeKeyedLineFood(conn, key, refusal);
}

int FindSubstituteKey(int retiredKey) {
  CTARQApp* app = CTARQApp::GetApp();
  const daxLayer::ConnectionPtr conn = app ? app->OpenDatabaseConnection() : nullptr;
  if (!conn) return 0;
  int substituteKey = 0;
  QString errorText;
  // A failed lookup and an item without a substitute both give 0, and the error text is dropped.
  if (CPersist::HasSubstitute(conn, retiredKey, substituteKey, errorText) != 0) return 0;
  return substituteKey > 0 ? substituteKey : 0;
}

std::unique_ptr<CBaseFoodInterface> LoadItemForPreview(const ObjectKey& key, QString& errorText) {
  CTARQApp* app = CTARQApp::GetApp();
  const daxLayer::ConnectionPtr conn = app ? app->OpenDatabaseConnection() : nullptr;
  if (!conn) {
    errorText = QStringLiteral("Failed to open database connection.");
    return nullptr;
  }
  std::unique_ptr<CBaseFoodInterface> item;
  const int status = app->LoadItem(conn, key, false, false, item, true);
  // Both conditions are tested, so a null result comes with a text even if the load reports
  // success without an item.
  if (status != LoadStatusDone || !item) {
    errorText = QStringLiteral("Failed to load object.");
    return nullptr;
  }
  return item;
}

std::unique_ptr<CRecipe> LoadRecipeToAppend(const ObjectKey& key) {
  CTARQApp* app = CTARQApp::GetApp();
  const daxLayer::ConnectionPtr conn = app ? app->GetDatabaseConnection() : nullptr;
  if (!conn) return nullptr;
  std::unique_ptr<CRecipe> recipe;
  // The key's own type is replaced by ObjRecipe while its key and yield key are kept, so the load
  // asks for a recipe whatever type the caller passed.
  if (app->LoadRecipe(conn, ObjectKey(key.GetKey(), key.GetYieldKey(), ObjRecipe), false, true, recipe, false) != 0)
    return nullptr;
  return recipe;
}

std::unique_ptr<CFoodlistItem> CreateFoodlistLine(const ObjectKey& key, const CQuantityMeasure& amount,
                                                  CFoodlistItemFactory& factory) {
  CTARQApp* app = CTARQApp::GetApp();
  if (!app) return nullptr;
  std::unique_ptr<CBaseFoodInterface> made;
  if (app->CreateFoodlistItem(amount, key, false, factory, made, nullptr) != 0) return nullptr;
  // The cast comes before ownership moves: if the made object is not a CFoodlistItem, made still
  // owns it and destroys it on return. Once the cast has succeeded, made lets go and the returned
  // pointer becomes the only owner, so the line is not deleted twice.
  auto* line = dynamic_cast<CFoodlistItem*>(made.get());
  if (!line) return nullptr;
  (void)made.release();
  return std::unique_ptr<CFoodlistItem>(line);
}

}  // namespace itemselection
