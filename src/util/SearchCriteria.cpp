/*
 * Puts every field back to its default; the constructor runs it too, so these values override the
 * header's initializers.
 */
#include "util/SearchCriteria.h"

void SearchCriteria::Reset() {
  ItemTypes.Clear();
  IncludedGroups.Clear();
  ExcludedGroups.Clear();
  Kind = SearchKindNames;
  ResultLimit = 500;
  FrequencyFloor = 1;
  PriorityCeiling = 20;
  FrequencyLimit = 8;
  PerformFrequencySearch = true;
  OrSearch = 0;
  UseItemSearch = false;
  CommandTimeout = -1;
  CreateStart.clear();
  CreateEnd.clear();
  ModifiedStart.clear();
  ModifiedEnd.clear();
}
