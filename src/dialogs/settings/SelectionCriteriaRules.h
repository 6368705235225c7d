#pragma once
// The rules of the selection criteria page apart from its window: which controls each selection
// method enables, and what the page's values must hold before the user leaves it.
#include <QString>

// What the page's controls hold.
struct SelectionCriteriaValues {
  int SelectionMethod = 0;  // 0 all records, 1 key file, 2 criteria
  QString KeyFile;
  bool UseName = false;
  QString Name;
  bool UseCreationDates = false;
  bool UseModifiedDates = false;
  bool UseGroups = false;
  QString GroupNames;
};

// The controls a selection method enables.
struct SelectionCriteriaEnabling {
  bool Browse = false;    // the key file's Browse...
  bool Criteria = false;  // the four criteria with their edits, pickers, Select... and AND/OR
  bool IncludeEmptyRows = false;
};

// The outcome of the check: the control to focus and the message (none when Message is empty),
// and whether the user may leave the page.
struct SelectionCriteriaCheck {
  int ControlId = 0;
  QString Message;
  bool Valid = true;
};

namespace SelectionCriteriaRules {
// The longest name criterion.
constexpr int kMaxNameLength = 60;

SelectionCriteriaEnabling EnablingFor(int selectionMethod);
// A missing key file or missing groups keep the user on the page; no criterion at all, or an
// empty or overlong name, only warn.
SelectionCriteriaCheck Check(const SelectionCriteriaValues& values);
// The group type the groups dialog lists for an export operation: ingredient groups (4) for the
// ingredient export, recipe groups (2) for the recipe exports, none (0) for the person exports.
int GroupTypeFor(int exportOperation);
}  // namespace SelectionCriteriaRules
