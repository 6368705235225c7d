#pragma once
// CSelectGroupsTreeCtrl: the check-box tree of the base-food groups offered for an item-type
// mask (0x1 persons, 0x2 recipes, 0x4 ingredients). A press checks or unchecks a group, never
// a folder.
#include "app/SelectGroupsTreeModel.h"
#include "controls/CheckBoxTreeCtrl.h"

class CSelectGroupsTreeCtrl : public CCheckBoxTreeCtrl {
  Q_OBJECT
 public:
  CSelectGroupsTreeCtrl(bool readOnly, int typeMask, QWidget* parent = nullptr);

  CSelectGroupsTreeModel& GroupsModel() { return static_cast<CSelectGroupsTreeModel&>(Model()); }
};
