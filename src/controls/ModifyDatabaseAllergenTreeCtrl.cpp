/*
 * Hands the shared tree control an allergen model in its Maintain mode.
 */
#include "controls/ModifyDatabaseAllergenTreeCtrl.h"

CModifyDatabaseAllergenTreeCtrl::CModifyDatabaseAllergenTreeCtrl(QWidget* parent)
    : CCheckBoxTreeCtrl(std::make_unique<CAllergenTreeModel>(CAllergenTreeModel::Maintain), parent) {}
