#pragma once
// What the maintenance pages of the Modify Database sheet ask of the application: each change
// on a new connection of the application, its failure shown through the error handler (always,
// whatever its code), and the process-wide tree or list reloaded after a committed change only.
// The pages themselves never see a connection.
#include <QString>
#include <QVector>

#include "util/LongVector.h"

class CBaseFoodGroupInfo;
class CHACCPInfo;
class CNutrientInfo;

namespace maintenance {

// Shows "Failed to open the database connection." with the application's connection text
// under the action (none when empty).
void ReportNoConnection(const QString& action = QString());

// The group types the Groups page loads: 2, then 1, then 3 when the application has persons.
CLongVector PageGroupTypes(bool hasPersons);

// Load the process-wide tree or list again on a new connection; a failure is shown and false
// answered. Without a connection a tree is left as it was; without an application (tools and
// tests) nothing is loaded and nothing shown.
bool ReloadHACCPTree();
bool ReloadGroupTree();
bool ReloadAllergenTree();
bool ReloadNutrients();

// The changes. True when committed (the tree is reloaded by then); false after showing why.
// A save of a new entry fills its key.
bool SaveHACCPEntry(CHACCPInfo& record);
// Removes the entry of the key with everything below it, as the process-wide tree holds it.
bool RemoveHACCPEntry(int key);
bool SaveGroupEntry(CBaseFoodGroupInfo& group);
bool RemoveGroupEntry(int key);
// Also adds the allergen to the user's selected allergens.
bool SaveAllergenEntry(CBaseFoodGroupInfo& group);
bool RemoveAllergenEntry(int key);

// The user-created nutrients of the process-wide list in key order, at most `limit` of them.
QVector<int> UserNutrientKeys(int limit);
bool SaveUserNutrient(CNutrientInfo& nutrient);
// Removes the user nutrients of the keys one by one: one that supplement labels use is named
// with the items using it and kept, a maker's nutrient or a failed removal is reported, and
// the others are still tried; then the list is reloaded. The number removed.
int RemoveUserNutrients(const QVector<int>& keys);

}  // namespace maintenance
