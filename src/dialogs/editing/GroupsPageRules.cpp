/*
 * Works on a tree model, an item and key lists, with no state kept between calls.
 */
#include "dialogs/editing/GroupsPageRules.h"

#include <set>

#include "app/CheckBoxTreeModel.h"
#include "dialogs/editing/ItemSheetPages.h"
#include "food/BaseFoodInterface.h"
#include "util/GroupKeys.h"

namespace editing {

namespace {

// Drops order and repeats, so 5, 3, 5 equals 3, 5.
std::set<int> AsSet(const CLongVector& keys) {
  std::set<int> set;
  for (int i = 0; i < keys.GetCount(); ++i) set.insert(keys.GetAt(i));
  return set;
}

}  // namespace

int GroupTypeMask(ItemSheetKind kind) {
  switch (kind) {
    case ItemSheetKind::Person:
      return 1;
    case ItemSheetKind::Recipe:
      return 2;
    case ItemSheetKind::Ingredient:
      return 4;
  }
  // Reached only by a value outside the enum; no mask bit is set then.
  return 0;
}

void ApplyReservedGroups(CCheckBoxTreeModel& model, bool makersItem, bool readOnly) {
  if (makersItem) return;
  const int folder = model.FindItemByKey(kItemGroupsRootKey);
  if (folder < 0) return;
  for (int i = 0; i < model.GetCount(); ++i) {
    const auto& entry = model.GetItem(i);
    // Only direct children of the folder are touched; deeper entries and other branches keep their
    // state.
    if (entry.parent != folder) continue;
    model.SetItemEnabled(i, !readOnly && !IsReservedGroupKey(entry.key));
  }
}

bool StoreCheckedGroups(CBaseFoodInterface& item, const CLongVector& checked) {
  if (AsSet(item.GetGroups()) == AsSet(checked)) return false;
  item.SetGroups(checked);
  return true;
}

}  // namespace editing
