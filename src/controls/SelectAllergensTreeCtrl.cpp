/*
 * Hands the shared tree control an allergen model in Select mode.
 */
#include "controls/SelectAllergensTreeCtrl.h"

CSelectAllergensTreeCtrl::CSelectAllergensTreeCtrl(QWidget* parent)
    : CCheckBoxTreeCtrl(std::make_unique<CAllergenTreeModel>(CAllergenTreeModel::Select), parent) {}
