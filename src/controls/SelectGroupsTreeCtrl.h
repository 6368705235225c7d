#pragma once
// CSelectGroupsTreeCtrl: the check-box tree of the base-food groups offered for an item-type
// mask (0x1 persons, 0x2 recipes, 0x4 ingredients), and with the permission filter (on unless
// told) only those the login may use. A press checks or unchecks a group, never a folder.
#include "app/SelectGroupsTreeModel.h"
#include "controls/CheckBoxTreeCtrl.h"

class CSelectGroupsTreeCtrl : public CCheckBoxTreeCtrl {
  Q_OBJECT
 public:
  CSelectGroupsTreeCtrl(bool readOnly, int typeMask, bool permissionFilter = true, QWidget* parent = nullptr);

  CSelectGroupsTreeModel& GroupsModel() { return static_cast<CSelectGroupsTreeModel&>(Model()); }
};
