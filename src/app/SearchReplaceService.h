#pragma once
// Search and replace on the application's database: counts and rewrites the uses of one item
// by another in recipes, person meals or both. Only lists that the user may change are
// touched: those of user items (keys from 2,000,000) and, with security on, of items the user
// has full access to; lists whose item another session holds locked are skipped and counted.
// One replacement is one transaction, whatever the number of list kinds.
#include <QString>
#include <QStringList>
#include <vector>

#include "database/PersistBaseFood.h"

class ObjectKey;

namespace searchreplace {

// One item taking part: its name, maker's code, object type, yield key and key.
using ReplaceItem = CPersist::SearchReplaceItem;

// The "Replace In" choices of the dialog, by list index; kReplaceInNone when none is chosen.
enum ReplaceIn { kReplaceInNone = -1, kReplaceInRecipes = 0, kReplaceInPersons = 1, kReplaceInBoth = 2 };

// The list kinds of a choice in the order they are run: {2}, {7}, {7, 2}; none for another.
std::vector<int> ListKindsOf(int replaceIn);

struct ReplaceAnswer {
  bool Ok = false;
  int Count = 0;            // rows counted (or rewritten)
  int SkippedLocked = 0;    // lists left alone because another session holds their item's lock
  int SkippedOpenHere = 0;  // ... because a window of this program has their item open
  int SkippedAccess = 0;    // lists left alone because the user may not change their item
  // The items whose lists were left alone, by name, for each reason above: those in use with
  // their holder ("Apple Pie (alice (session 4 on box))").
  QStringList SkippedLockedNames, SkippedOpenHereNames, SkippedAccessNames;
  QString ErrorText;
};

// The number of rows a replacement would rewrite in the lists of the kinds.
ReplaceAnswer CountReplacements(const CPersist::SearchReplaceItem& oldItem, const CPersist::SearchReplaceItem& newItem,
                                const std::vector<int>& listKinds);
// Rewrites them, all kinds in one transaction: any failure (a circular reference included)
// changes nothing.
ReplaceAnswer ReplaceItems(const CPersist::SearchReplaceItem& oldItem, const CPersist::SearchReplaceItem& newItem,
                           const std::vector<int>& listKinds);

// The stored item of the key as search and replace takes it: its name, maker's code, object
// type, yield key and key. False (the item untouched) when it cannot be read.
bool DescribeItem(const ObjectKey& key, CPersist::SearchReplaceItem& item, QString& errorText);

}  // namespace searchreplace
