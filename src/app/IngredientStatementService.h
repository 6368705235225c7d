#pragma once
// What the ingredient statement page and its dialogs ask of the database: each call on a new
// connection of the application. The windows never see a connection; failures come back as
// the persistence layer's text for the window to show.
#include <QString>
#include <QStringList>
#include <vector>

#include "food/IngredientStatementInfo.h"
#include "util/LongVector.h"

namespace statements {

// Whether the application could give a connection (false without an application).
bool CanConnect();

// Reloads the statement by its key; false (statement untouched) without a connection or when
// the load fails.
bool Reload(CIngredientStatementInfo& statement);
// The stored statement of the key into out. 0, 1 with the error text, -1 without a connection.
int Load(int key, CIngredientStatementInfo& out, QString& errorText);

// Saves the statement (a new one draws its key), edited from loaded (the statement as the editor
// had it). A stored statement is rewritten only where it is still the one loaded (nobody saved
// it meanwhile) and no item that uses it is open for editing (in any program): otherwise the
// save is refused, 2 with errorText saying why and naming the items and their holders. 0, 1
// with the error text, -1 without a connection.
int Save(CIngredientStatementInfo& statement, const CIngredientStatementInfo& loaded, QString& errorText);

// The statement of an item before the item is saved: the shared and duplicate checks (the
// installed IIngredientStatementChoices answer), then the save as Save makes it (the item's own
// window holds the item: only the other items that use the statement count), after which the
// views of every open item document are updated. 1 saved; 0 refused by the user or a failed
// check (already shown); 2 refused as Save refuses (errorText); -1 the save failed (errorText)
// or no connection.
int SaveForItem(int itemKey, CIngredientStatementInfo& statement, const CIngredientStatementInfo& loaded,
                QString& errorText);

// The statements of the keys in their order (keys that do not load are skipped), or every
// stored statement in key order when keys is null. False with the error text when the full
// load fails or no connection could be had.
bool LoadList(const CLongVector* keys, std::vector<CIngredientStatementInfo>& out, QString& errorText);

enum class RemoveResult { Removed, InUse, Skipped };
// Removes a stored statement that no item uses; one in use is kept. A failed search skips it.
RemoveResult Remove(int key, QString& errorText);

// The names of the items of the keys; keys without a readable name are skipped.
QStringList ItemNames(const CLongVector& itemKeys);

}  // namespace statements
