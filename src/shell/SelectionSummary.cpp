/*
 * Copies an export's selection settings into plain values and display texts, which stay as they
 * are until the next refresh.
 */
#include "shell/SelectionSummary.h"

#include <optional>

#include "importexport/VardolinDoc.h"
#include "reference/ReferenceLookups.h"
#include "util/DateText.h"
#include "util/DisplayTexts.h"

// Overwrites every field, so one summary can be refreshed repeatedly. Values are copied even when
// their criterion is switched off.
void SelectionSummary::RefreshFrom(const CVardolinDoc& document) {
  selectionMethod = document.GetSelectionMethod();
  keyFile = document.GetKeyFile();
  useName = document.GetUseNameCriterion() != 0;
  name = document.GetNameCriterion();
  useCreationDates = document.GetUseCreationDates() != 0;
  creationFrom = FormatSystemDate(document.GetCreationFrom());
  creationTo = FormatSystemDate(document.GetCreationTo());
  useModifiedDates = document.GetUseModifiedDates() != 0;
  modifiedFrom = FormatSystemDate(document.GetModifiedFrom());
  modifiedTo = FormatSystemDate(document.GetModifiedTo());
  useGroups = document.GetUseGroups() != 0;
  // A key not found in the group tree gives nullopt, which keeps a missing group distinct from one
  // with an empty name.
  groups = GetGroupNamesText(document.GetSelectedGroups(), [](int key) -> std::optional<QString> {
    const CBaseFoodGroupInfo* group = LookupGroupInTree(GetBaseFoodGroupTree(), key);
    if (!group) return std::nullopt;
    return group->GetName();
  });
  groupsMatchAny = document.GetGroupsMatchAny() != 0;
  includeEmptyRows = document.GetIncludeEmptyRows() != 0;
}
