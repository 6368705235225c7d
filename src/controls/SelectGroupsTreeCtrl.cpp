#include "controls/SelectGroupsTreeCtrl.h"

CSelectGroupsTreeCtrl::CSelectGroupsTreeCtrl(bool readOnly, int typeMask, QWidget* parent)
    : CCheckBoxTreeCtrl(std::make_unique<CSelectGroupsTreeModel>(typeMask, readOnly), parent) {}
