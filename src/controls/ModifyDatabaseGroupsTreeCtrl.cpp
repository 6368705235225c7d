/*
 * Hands the shared tree control a groups model to own.
 */
#include "controls/ModifyDatabaseGroupsTreeCtrl.h"

CModifyDatabaseGroupsTreeCtrl::CModifyDatabaseGroupsTreeCtrl(QWidget* parent)
    : CCheckBoxTreeCtrl(std::make_unique<CModifyGroupsTreeModel>(), parent) {}
