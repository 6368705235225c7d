#pragma once
// The Nutrients page of a recipe: one serving's values computed from its items, read-only.
#include "dialogs/editing/BaseFoodNutrientsPage.h"

class CRecipeNutrientsPage : public CBaseFoodNutrientsPage {
 public:
  static constexpr int kBitmapId = 263;
  CRecipeNutrientsPage(CBaseFoodInterface* item, bool readOnly, bool wizard)
      : CBaseFoodNutrientsPage(item, kBitmapId, readOnly, wizard, false) {}
};
