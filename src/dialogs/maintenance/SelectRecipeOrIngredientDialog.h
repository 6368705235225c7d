#pragma once
// Picks a recipe or an ingredient for use inside another item: the caller's criteria say which
// of the two kinds it lists, and its first search runs with them, unless it starts with More or
// with Nutrient Search.
#include "dialogs/maintenance/SelectBaseFoodDialog.h"

class CSelectRecipeOrIngredientDialog : public CSelectBaseFoodDialog {
 public:
  CSelectRecipeOrIngredientDialog(const QString& caption, const QString& searchText, const SearchCriteria& criteria,
                                  QWidget* parent = nullptr, bool startWithMore = false,
                                  bool startWithNutrientSearch = false)
      : CSelectBaseFoodDialog(caption, CSelectItemPresenter::Kind::RecipeOrIngredient, 0, searchText, criteria,
                              parent) {
    SetStartWithMore(startWithMore);
    SetStartWithNutrientSearch(startWithNutrientSearch);
  }
};
