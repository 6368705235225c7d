/*
 * Builds the tree on a CHACCPTreeModel in Select mode, passing readOnly through.
 */
#include "controls/SelectHACCPTreeCtrl.h"

CSelectHACCPTreeCtrl::CSelectHACCPTreeCtrl(bool readOnly, QWidget* parent)
    : CCheckBoxTreeCtrl(std::make_unique<CHACCPTreeModel>(CHACCPTreeModel::Select, readOnly), parent) {}
