#pragma once
// CModifyDatabaseGroupsTreeCtrl: the base-food group tree of the maintenance page below one folder
// "Groups": no boxes, nothing toggles.
#include "app/ModifyGroupsTreeModel.h"
#include "controls/CheckBoxTreeCtrl.h"

class CModifyDatabaseGroupsTreeCtrl : public CCheckBoxTreeCtrl {
  Q_OBJECT
 public:
  explicit CModifyDatabaseGroupsTreeCtrl(QWidget* parent = nullptr);
};
