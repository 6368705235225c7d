#include "dialogs/settings/SelectionCriteriaRules.h"

namespace SelectionCriteriaRules {

SelectionCriteriaEnabling EnablingFor(int selectionMethod) {
  SelectionCriteriaEnabling enabling;
  enabling.Browse = selectionMethod == 1;
  enabling.Criteria = selectionMethod == 2;
  enabling.IncludeEmptyRows = selectionMethod != 1;
  return enabling;
}

SelectionCriteriaCheck Check(const SelectionCriteriaValues& values) {
  SelectionCriteriaCheck check;
  if (values.SelectionMethod == 1 && values.KeyFile.isEmpty())
    return {1009, QStringLiteral("Select by key file name is empty."), false};
  if (values.SelectionMethod != 2) return check;
  if (!values.UseName && !values.UseCreationDates && !values.UseModifiedDates && !values.UseGroups)
    return {1033, QStringLiteral("Selection criteria not selected."), true};
  // Missing groups keep the user on the page, so they are told first.
  if (values.UseGroups && values.GroupNames.isEmpty()) return {1008, QStringLiteral("Groups not selected."), false};
  if (values.UseName) {
    const QString name = values.Name.trimmed();
    if (name.isEmpty()) return {1006, QStringLiteral("Name is empty."), true};
    if (name.size() > kMaxNameLength)
      return {1006, QStringLiteral("Name is longer than %1 characters.").arg(kMaxNameLength), true};
  }
  return check;
}

int GroupTypeFor(int exportOperation) {
  if (exportOperation == 0) return 4;
  if (exportOperation >= 1 && exportOperation <= 3) return 2;
  return 0;
}

}  // namespace SelectionCriteriaRules
