/*
 * Finds the person behind a page through its sheet, and turns the measure preference into a
 * profile unit.
 */
#include "dialogs/editing/PersonPageSupport.h"

#include "dialogs/editing/BaseFoodPropertySheet.h"
#include "person/Person.h"
#include "settings/Preferences.h"
#include "settings/Product.h"
#include "windowbase/TARQPropertyPage.h"

namespace editing {

// Null has two causes: the page has no such sheet, or the sheet's item is not a CPerson.
CPerson* PersonOfPage(const CTARQPropertyPage& page) {
  CBaseFoodPropertySheet* sheet = CBaseFoodPropertySheet::Of(page);
  return sheet ? dynamic_cast<CPerson*>(sheet->GetItem()) : nullptr;
}

int PreferredProfileUnit() {
  return util::Preferences().GetStandardOfMeasure() == 1 ? profileunit::kKilogramsCentimetres
                                                         : profileunit::kPoundsInches;
}

}  // namespace editing
