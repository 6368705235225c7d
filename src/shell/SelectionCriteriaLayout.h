#pragma once
// The controls of an export's record selection, placed alike on the read-only summary page and on
// the page that edits them: the three methods, the key file, the four criteria with their values,
// the AND/OR choice and "Include Empty Rows". The edit page adds its buttons.
class QCheckBox;
class QRadioButton;
class QWidget;

struct SelectionCriteriaControls {
  QRadioButton *all, *byKeyFile, *byCriteria;
  QWidget* keyFile;
  QCheckBox* useName;
  QWidget* name;
  QCheckBox* useCreation;
  QWidget *creationFrom, *creationTo;
  QCheckBox* useModified;
  QWidget *modifiedFrom, *modifiedTo;
  QCheckBox* useGroups;
  QWidget* groups;
  QRadioButton *matchAll, *matchAny;
  QCheckBox* includeEmpty;
  // The edit page's buttons beside the key file and the groups and under the rest; null: none.
  QWidget* browse = nullptr;
  QWidget* selectGroups = nullptr;
  QWidget* test = nullptr;
};

// Lays the controls out on the page in a grid of its own.
void LayOutSelectionCriteria(QWidget* page, const SelectionCriteriaControls& controls);
