/*
 * Carries a page's edit outward: the page is marked, then the nearest document view around its
 * sheet.
 */
#include "dialogs/editing/FoodPageNotice.h"

#include "app/TARQDocument.h"
#include "windowbase/DocPropertySheetView.h"
#include "windowbase/TARQPropertyPage.h"
#include "windowbase/TARQPropertySheet.h"

namespace editing {

void NotifyFoodPageChanged(CTARQPropertyPage& page) {
  page.SetModified();
  if (page.IsWizardMode()) return;
  QWidget* sheet = page.GetSheet();
  // Without a sheet, or without such a view above it, only the page itself ends up marked.
  for (QWidget* parent = sheet ? sheet->parentWidget() : nullptr; parent; parent = parent->parentWidget()) {
    auto* view = dynamic_cast<CDocPropertySheetView*>(parent);
    if (!view) continue;
    if (CTARQDocument* document = view->GetSheetDocument()) document->SetModifiedFlag(true);
    view->EnableButtons(true);
    return;
  }
}

}  // namespace editing
