#pragma once
// CSelectHACCPTreeCtrl: the HACCP points as a check-box tree; a press on a point's box or the
// space bar toggles it. Read-only greys every box.
#include "app/HACCPTreeModel.h"
#include "controls/CheckBoxTreeCtrl.h"

class CSelectHACCPTreeCtrl : public CCheckBoxTreeCtrl {
  Q_OBJECT
 public:
  explicit CSelectHACCPTreeCtrl(bool readOnly, QWidget* parent = nullptr);
};
