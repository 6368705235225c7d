/*
 * Adapts the general food sheet to recipes by hiding the Apply button, remembering whether it was
 * opened as a wizard and giving a fixed default amount.
 */
#include "dialogs/editing/RecipePropertySheet.h"

#include "dialogs/editing/ItemSheets.h"
#include "food/QuantityMeasure.h"

CRecipePropertySheet::CRecipePropertySheet(CBaseFoodInterface* recipe, const QString& caption, SheetMode mode,
                                           QWidget* parent, int firstPage)
    : CBaseFoodPropertySheet(recipe, caption, mode, parent, firstPage), m_newItem(mode == SheetMode::Wizard) {
  editing::HideApplyButton(*this);
}

void CRecipePropertySheet::GetDefaultAmount(CQuantityMeasure& amount) const { amount.Set(1.0, 31); }
