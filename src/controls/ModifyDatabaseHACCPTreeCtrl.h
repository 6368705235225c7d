#pragma once
// CModifyDatabaseHACCPTreeCtrl: the HACCP tree of the maintenance page below one folder "HACCP": no
// boxes, nothing toggles.
#include "app/HACCPTreeModel.h"
#include "controls/CheckBoxTreeCtrl.h"

class CModifyDatabaseHACCPTreeCtrl : public CCheckBoxTreeCtrl {
  Q_OBJECT
 public:
  explicit CModifyDatabaseHACCPTreeCtrl(QWidget* parent = nullptr);
};
