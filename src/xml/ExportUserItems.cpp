/*
 * Keeps the search criteria of a user item export in step with its dialog fields. StartExport
 * fills the criteria, group changes go to them first and UpdateGroups then derives the fields, and
 * OkExport writes the final choices back.
 */
#include "xml/ExportUserItems.h"

#include "reference/GroupInfo.h"
#include "reference/ReferenceLookups.h"
#include "settings/InitSearchCriteria.h"
#include "util/DisplayTexts.h"
#include "util/LongVector.h"

namespace {

// No value for a key outside the tree, which differs from a group with an empty name.
std::optional<QString> TreeGroupName(int key) {
  const CBaseFoodGroupInfo* group = LookupGroupInTree(GetBaseFoodGroupTree(), key);
  if (!group) return std::nullopt;
  return group->GetName();
}

}  // namespace

void CExportUserItems::StartExport(const CPreferences* preferences) {
  Start();
  InitSearchCriteria(Criteria, SearchKindDeletables, GetTypeFlags(), preferences);  // the user's own items
  Criteria.SetResultLimit(1000000);
  UpdateGroups();
}

void CExportUserItems::SetGroups(const CLongVector& groups) {
  Criteria.SetIncludedGroups(groups);
  UpdateGroups();
}

void CExportUserItems::ClearGroups() {
  Criteria.ClearIncludedGroups();
  UpdateGroups();
}

void CExportUserItems::UpdateGroups() {
  AnyGroup = Criteria.IsOrSearch() == 1 ? 1 : 0;
  // A GroupName function, when set, replaces the tree lookup.
  GroupsText = GetGroupNamesText(Criteria.GetIncludedGroups(), GroupName ? GroupName : TreeGroupName);
}

void CExportUserItems::OkExport() {
  Ok();
  const int flags = GetTypeFlags();
  // Cleared first, so types no longer chosen drop out. Flags 0x5 give types 1 and 3.
  Criteria.ClearItemTypes();
  if (flags & 0x2) Criteria.AddItemType(2);
  if (flags & 0x4) Criteria.AddItemType(1);
  if (flags & 0x1) Criteria.AddItemType(3);
  if (flags & 0x8) Criteria.AddItemType(18);
  Criteria.SetOrSearch(AnyGroup == 1 ? 1 : 0);
}
