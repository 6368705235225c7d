/*
 * Builds each row by passing its key to the shared maintenance::NutrientRowItem.
 */
#include "dialogs/editing/SelectedNutrientsToViewListBox.h"

#include "dialogs/maintenance/NutrientListRows.h"

COwnerDrawListItem CSelectedNutrientsToViewListBox::GetRowItem(int key) const {
  return maintenance::NutrientRowItem(key);
}
