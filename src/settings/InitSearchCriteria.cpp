/*
 * Prepares search criteria from the caller's kind and type mask, and takes limits, excluded
 * groups, frequency settings and the timeout from the preferences given or, for null, from the
 * installed ones.
 */
#include "settings/InitSearchCriteria.h"

#include "settings/Preferences.h"
#include "settings/Product.h"
#include "util/ObjectKey.h"
#include "util/SearchCriteria.h"

void InitSearchCriteria(SearchCriteria& criteria, int searchKind, int typeMask, const CPreferences* preferences) {
  const CPreferences& p = preferences ? *preferences : util::Preferences();
  criteria.SetSearchKind(searchKind);
  // Types left from an earlier use would otherwise widen the search. A mask with none of the bits
  // below leaves the list empty.
  criteria.ClearItemTypes();
  const struct {
    int bit;
    int type;
  } kTypes[] = {{SearchMaskPerson, ObjPerson},
                {SearchMaskRecipe, ObjRecipe},
                {SearchMaskIngredient, ObjIngredient},
                {SearchMaskLabel, ObjLabel},
                {SearchMaskActivity, ObjActivity}};
  for (const auto& t : kTypes)
    if (typeMask & t.bit) criteria.AddItemType(t.type);
  criteria.SetResultLimit(p.GetSearchLimit());
  criteria.SetExcludedGroups(p.GetExcludeGroups());
  criteria.PriorityCeiling = p.PriorityCeiling;
  criteria.FrequencyFloor = p.FrequencyFloor;
  criteria.FrequencyLimit = p.FrequencyLimit;
  // Only the value 1 switches this on; other non-zero values count as off.
  criteria.PerformFrequencySearch = p.PerformFrequencySearch == 1;
  criteria.SetCommandTimeout(p.GetCommandTimeout());
}
