/*
 * Builds the sheet on the person base class, then adds the pages that the current options choose
 * for a person sheet in this mode.
 */
#include "dialogs/editing/PersonFormPropertySheet.h"

#include "dialogs/editing/ItemSheets.h"

CPersonFormPropertySheet::CPersonFormPropertySheet(CBaseFoodInterface* person, SheetMode mode, QWidget* parent,
                                                   int firstPage)
    : CPersonPropertySheet(person, QStringLiteral("Person Information"), mode, parent, firstPage) {
  editing::AddItemPages(*this, editing::CurrentSheetOptions(editing::ItemSheetKind::Person, mode), nullptr);
}
