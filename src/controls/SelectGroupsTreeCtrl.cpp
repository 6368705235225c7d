/*
 * Takes readOnly before typeMask, while the model it creates takes typeMask first.
 */
#include "controls/SelectGroupsTreeCtrl.h"

CSelectGroupsTreeCtrl::CSelectGroupsTreeCtrl(bool readOnly, int typeMask, bool permissionFilter, QWidget* parent)
    : CCheckBoxTreeCtrl(std::make_unique<CSelectGroupsTreeModel>(typeMask, readOnly, permissionFilter), parent) {}
