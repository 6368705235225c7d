/*
 * Collects the allergen groups' keys in Load, then answers and changes the item's memberships from
 * that list, writing each change straight into the item. Load has to succeed first: until then the
 * list is empty, so CheckedKeys returns nothing and the bulk setters touch no group.
 */
#include "dialogs/editing/AllergensPageController.h"

#include <vector>

#include "food/BaseFoodInterface.h"
#include "reference/GroupInfo.h"
#include "reference/ReferenceLoaders.h"
#include "reference/ReferenceLookups.h"

CAllergensPageController::CAllergensPageController(CBaseFoodInterface& item, ReloadAllergens reload)
    : m_item(item),
      m_reload(reload ? std::move(reload) : ReloadAllergens([] { return ReloadAllergenGroups() != 0; })) {}

bool CAllergensPageController::Load() {
  if (!m_reload()) return false;
  m_keys.Clear();
  std::vector<CBaseFoodGroupInfo*> groups;
  CollectAllergenGroups(groups, kAllergenRoot);
  for (const CBaseFoodGroupInfo* group : groups)
    if (group) m_keys.AddUnique(group->GetKey());
  return true;
}

CLongVector CAllergensPageController::CheckedKeys() const {
  CLongVector checked;
  for (int i = 0; i < m_keys.GetCount(); ++i)
    if (m_item.IsInGroup(m_keys.GetAt(i))) checked.Add(m_keys.GetAt(i));
  return checked;
}

void CAllergensPageController::SetAllergen(int groupKey, bool checked) { m_item.SetGroup(groupKey, checked); }

void CAllergensPageController::SetCheckedKeys(const CLongVector& checked) {
  for (int i = 0; i < m_keys.GetCount(); ++i) {
    const int key = m_keys.GetAt(i);
    const bool member = checked.Contains(key);
    // Writes only where the two differ: with keys 1, 2 and 3 collected, the item in 1 and 2, and 2
    // and 3 checked, 1 is cleared, 3 is set and 2 is left alone.
    if (m_item.IsInGroup(key) != member) m_item.SetGroup(key, member);
  }
}

void CAllergensPageController::ClearAll() {
  for (int i = 0; i < m_keys.GetCount(); ++i) m_item.SetGroup(m_keys.GetAt(i), false);
}
