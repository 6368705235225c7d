/*
 * Sets up what person sheets have in common: it remembers whether the mode was the wizard, hides
 * the Apply button and supplies a fixed default amount.
 */
#include "dialogs/editing/PersonPropertySheet.h"

#include "dialogs/editing/ItemSheets.h"
#include "food/QuantityMeasure.h"

CPersonPropertySheet::CPersonPropertySheet(CBaseFoodInterface* person, const QString& caption, SheetMode mode,
                                           QWidget* parent, int firstPage)
    : CBaseFoodPropertySheet(person, caption, mode, parent, firstPage), m_newItem(mode == SheetMode::Wizard) {
  editing::HideApplyButton(*this);
}

void CPersonPropertySheet::GetDefaultAmount(CQuantityMeasure& amount) const { amount.Set(1.0, 31); }
