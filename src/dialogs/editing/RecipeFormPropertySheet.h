#pragma once
// The recipe editor: the recipe pages of the sheet options, built at once. The Label Serving
// Information page needs the label proxy; without one the sheet goes without that page.
#include "dialogs/editing/RecipePropertySheet.h"

class CLabelInterface;

class CRecipeFormPropertySheet : public CRecipePropertySheet {
  Q_OBJECT
 public:
  CRecipeFormPropertySheet(CBaseFoodInterface* recipe, CLabelInterface* labelProxy, SheetMode mode,
                           QWidget* parent = nullptr, int firstPage = 0);
};
