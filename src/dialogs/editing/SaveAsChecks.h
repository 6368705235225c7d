#pragma once
// What the save-as dialogs decide, without widgets: when Save may be pressed and whether the
// name given is taken. A taken name is said with the dialog's message; a check that fails is
// shown as the database failure it is and refuses the name too.
#include <QString>

#include "dialogs/editing/ItemNameChecks.h"

namespace editing {

// Save is enabled while the trimmed name is not empty.
bool CanSaveAs(const QString& name);
// True when OK must be refused (the user has been told why).
bool IsItemNameTaken(const QString& name, int supplierKey, int productKey,
                     const ItemNameCheck& check = DatabaseItemNameCheck());
// True when OK must be refused: both names empty, or a person of the same names exists.
bool IsPersonNameRefused(const QString& firstName, const QString& lastName,
                         const PersonNameCheck& check = DatabasePersonNameCheck());

}  // namespace editing
