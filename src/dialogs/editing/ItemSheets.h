#pragma once
// The item sheets' shared steps: the page list of the application's switches, the pages built
// into a sheet, and the installation of this library's pages, slots and choices.
#include "dialogs/editing/ItemSheetPages.h"

class CTARQPropertySheet;

namespace editing {

// The sheet options of the kind and mode with the application's audit trail and
// ingredient-statement switch (both off without an application).
ItemSheetOptions CurrentSheetOptions(ItemSheetKind kind, SheetMode mode);

// Adds the pages of the list from index first on (those without a factory are skipped) and
// answers how many were added.
int AddItemPages(CBaseFoodPropertySheet& sheet, const ItemSheetOptions& options, CLabelInterface* labelProxy,
                 int first = 0);

// The index of the page built on the tree template among the sheet's pages; -1 when none.
int PageIndexOfTemplate(const CTARQPropertySheet& sheet, int templateId);

// Hides the sheet's Apply button (the person and recipe editors have none).
void HideApplyButton(CTARQPropertySheet& sheet);
// Hides the sheet's buttons (a sheet inside a document view).
void HideSheetButtons(CTARQPropertySheet& sheet);

// Registers the pages of the item sheets (information, notes, groups, audits), fills the item
// editor slots of windowbase/ItemDialogs.h and installs the windowed document choices.
void InstallItemSheets();

}  // namespace editing
