#pragma once
// The item sheets' shared steps: the page list of the application's switches, the pages built
// into a sheet, and the installation of this library's pages and slots.
#include "dialogs/editing/ItemSheetPages.h"

class CTARQPropertySheet;
class ObjectKey;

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

// The person choice of the item editors (the application's, CTARQApp::SetPersonChooser): "Open
// Person" over the stored persons, with New unless only existing ones may be chosen.
bool ChoosePerson(bool existingOnly, ObjectKey& key);
// The recipe choice of the foodlist reports (CTARQApp::SetRecipeChooser): "Open Recipe" over
// the stored recipes.
bool ChooseRecipe(ObjectKey& key);

// Registers the pages of the item sheets (information, notes, groups, audits) and fills the
// item editor slots of windowbase/ItemDialogs.h (EditItem, EmbeddedIngredientSheet).
void InstallItemSheets();

}  // namespace editing
