/*
 * Hands the shared tree control a HACCP model in Maintain mode.
 */
#include "controls/ModifyDatabaseHACCPTreeCtrl.h"

CModifyDatabaseHACCPTreeCtrl::CModifyDatabaseHACCPTreeCtrl(QWidget* parent)
    : CCheckBoxTreeCtrl(std::make_unique<CHACCPTreeModel>(CHACCPTreeModel::Maintain), parent) {}
