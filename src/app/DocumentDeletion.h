#pragma once
// The deletion of stored documents (persons, recipes, ingredients, labels) that the delete
// dialog runs: each chosen item is checked (access, lock, uses) and deleted in a transaction of
// its own while this session holds its lock. Every refusal and failure is shown through the
// prompt service or the application's error report; the run goes on with the next item.
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

#include "database/DaxConnectionFwd.h"
#include "util/ObjectKey.h"

class CIProgressDisplay;
struct LockAnswer;

namespace documentdeletion {

// Keys below this belong to the maker's data and are never deleted.
constexpr int kFirstUserKey = 2000000;

// One item chosen for deletion.
struct DeletionItem {
  ObjectKey Key;
  QString Name;
};

// Deletes the item by its object type (1 ingredient, 2 recipe, 3 person, 18 label) in one
// transaction on the connection: committed on success; rolled back on any failure, an
// exception included, and reported ("Failed to Delete document"). A key below kFirstUserKey or
// another object type is a reported failure that deletes nothing. True when the item is gone.
bool DeleteDocument(const daxLayer::ConnectionPtr& conn, const ObjectKey& key);

// The texts the run shows.
QString UsedByMessage(const QString& itemName, int count, const QStringList& names);
// The refusal of a locked item: another window of this session, or another session (named).
QString LockedMessage(const LockAnswer& answer);
// Whether an access level lets the user delete: only full access (2 or above). No level found
// (-1) refuses as blocked and read-only do.
bool AllowsDelete(int level);

// Deletes the items in order on new application connections, the progress display showing
// "Deleting record i of n" (from 1) and the item's name; a cancel of the display stops before
// the next item. Items the user may not delete (when security is on), items locked by another
// session or window, items used by other records, and items whose checks cannot run are skipped
// with their message. The number of items deleted.
int DeleteDocuments(const std::vector<DeletionItem>& items, CIProgressDisplay* progress);

// Tests: runs instead of the item's delete inside its transaction (a failure when false).
void SetDeleteHookForTesting(std::function<bool(const daxLayer::ConnectionPtr&, const ObjectKey&)> hook);

}  // namespace documentdeletion
