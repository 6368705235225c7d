/*
 * Ties item-editing pages to the sheet around them: a page reports an edit through PageChanged,
 * which finds its sheet by cast and runs the notice.
 */
#include "dialogs/editing/BaseFoodPropertySheet.h"

#include "food/QuantityMeasure.h"
#include "windowbase/TARQPropertyPage.h"

CBaseFoodPropertySheet::CBaseFoodPropertySheet(CBaseFoodInterface* item, const QString& caption, SheetMode mode,
                                               QWidget* parent, int firstPage)
    : CTARQPropertySheet(caption, mode, parent, firstPage), m_item(item) {}

void CBaseFoodPropertySheet::GetDefaultAmount(CQuantityMeasure& amount) const { amount.Set(1.0, 99); }

CBaseFoodPropertySheet* CBaseFoodPropertySheet::Of(const CTARQPropertyPage& page) {
  return qobject_cast<CBaseFoodPropertySheet*>(page.GetSheet());
}

void CBaseFoodPropertySheet::PageChanged(CTARQPropertyPage& page) {
  page.SetModified();
  if (page.IsWizardMode()) return;
  CBaseFoodPropertySheet* sheet = Of(page);
  // The cast gives null outside an item sheet, and calling an empty std::function would throw.
  if (sheet && sheet->m_changedNotice) sheet->m_changedNotice();
}
