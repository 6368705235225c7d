#pragma once
// The Nutrients page of an ingredient: values and % DV typed into the ingredient.
#include "dialogs/editing/BaseFoodNutrientsPage.h"

class CIngredientNutrientsPage : public CBaseFoodNutrientsPage {
 public:
  static constexpr int kBitmapId = 1221;
  CIngredientNutrientsPage(CBaseFoodInterface* item, bool readOnly, bool wizard)
      : CBaseFoodNutrientsPage(item, kBitmapId, readOnly, wizard, true) {}
};
