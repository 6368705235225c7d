#pragma once
// What an item names (a group, an allergen, a HACCP point, a product, a supplier, a user's
// nutrient) is a row of its own, which another user or program may remove while this program
// holds the item in memory: a removal can only see the rows items have stored, not a tick or a
// choice made since in a window. A save that would store a reference to a row that is gone
// refuses instead (kNamesRemovedRow) with the line of RemovedRowsLine, and keeps the user's work;
// a reference the item was read with is left as the save always left it (an older database's
// leftover), since the user never chose it.
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include "database/DaxConnectionFwd.h"

namespace removedrows {

// The result of an item's save that names rows no longer in the database: nothing was written.
inline constexpr int kNamesRemovedRow = 6;

// The keys among `keys` that have a row in the table (one statement; none asked, none read).
QSet<int> Existing(const daxLayer::ConnectionPtr& conn, const char* table, const char* keyColumn,
                   const QList<int>& keys);

// What a person reads for a removed row, named from this program's lists (which still hold it
// when it was removed after they were loaded), else by its key: the group "Breads", the
// allergen "Lupin", the HACCP point "Probe", the product "Acme", the supplier "Acme", the
// nutrient "Lutein".
QString GroupText(int key);
QString HACCPText(int key);
QString ProductText(int key);
QString SupplierText(int key);
QString NutrientText(int key);

// The refusal's line: "Another user or program removed from the database what the item names:
// the group "Breads", the allergen "Lupin"." Empty for none.
QString RemovedRowsLine(const QStringList& named);

}  // namespace removedrows
