/*
 * Builds the drawn row for a nutrient key, coloured when it is a category heading, and fills lists
 * with such keys.
 */
#include "dialogs/maintenance/NutrientListRows.h"

#include "reference/NutrientSelection.h"
#include "shell/TARQColorListBox.h"

namespace maintenance {

QColor NutrientHeadingColour() { return QColor(190, 220, 255); }

COwnerDrawListItem NutrientRowItem(int key) {
  COwnerDrawListItem row(GetNutrientDisplayName(key, false), 0);
  if (IsNutrientCategoryKey(key)) {
    row.SetBkColor(NutrientHeadingColour());
    row.SetTextBkColor(NutrientHeadingColour());
    row.SetTextColor(Qt::black);
  }
  return row;
}

void FillNutrientRows(CTARQColorListBox& list, const CLongVector& keys) {
  list.clear();
  // Only the key is added; the row's text and colours are not passed along.
  for (int key : keys) list.AddItemData(key);
}

}  // namespace maintenance
