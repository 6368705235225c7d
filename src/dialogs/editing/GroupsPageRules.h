#pragma once
// The rules of an item's Groups page without its widgets: which group types its tree loads,
// which entries under the folder of the users' groups a user's item may use, and the store of
// the checked set into the item.
#include "util/LongVector.h"

class CBaseFoodInterface;
class CCheckBoxTreeModel;

namespace editing {

enum class ItemSheetKind;

// The item-type mask of the kind's group tree: 1 persons, 2 recipes, 4 ingredients.
int GroupTypeMask(ItemSheetKind kind);

// Under the folder of key 200000 a user's item may not be put into (nor taken out of) the
// maker's reserved groups: those entries are disabled, as are all of them on a read-only page.
// The maker's items leave the tree as it is.
void ApplyReservedGroups(CCheckBoxTreeModel& model, bool makersItem, bool readOnly);

// Replaces the item's groups by the checked set when the two differ as sets (a toggle undone
// stores nothing). True when the item changed.
bool StoreCheckedGroups(CBaseFoodInterface& item, const CLongVector& checked);

}  // namespace editing
