/*
 * Builds the recipe editor's pages from the current recipe sheet options for the mode, after
 * noting in those options whether a label proxy was given.
 */
#include "dialogs/editing/RecipeFormPropertySheet.h"

#include "dialogs/editing/ItemSheets.h"

CRecipeFormPropertySheet::CRecipeFormPropertySheet(CBaseFoodInterface* recipe, CLabelInterface* labelProxy,
                                                   SheetMode mode, QWidget* parent, int firstPage)
    : CRecipePropertySheet(recipe, QStringLiteral("Recipe Information"), mode, parent, firstPage) {
  editing::ItemSheetOptions options = editing::CurrentSheetOptions(editing::ItemSheetKind::Recipe, mode);
  options.labelProxy = labelProxy != nullptr;
  editing::AddItemPages(*this, options, labelProxy);
}
