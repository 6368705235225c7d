#pragma once
// How the nutrient lists of the nutrient dialogs draw a row of a key: the nutrient's name, or a
// category heading (60001 to 60014) in black on light blue, so that headings stand apart from
// the nutrients under them. Selected rows take the system's highlight colours.
#include "shell/OwnerDrawListItem.h"

class CTARQColorListBox;
class CLongVector;

namespace maintenance {

// The heading rows' background, RGB(190, 220, 255).
QColor NutrientHeadingColour();
// The row of a key: a heading's category name, or the nutrient's name without its unit (empty
// for a key that no nutrient has).
COwnerDrawListItem NutrientRowItem(int key);
// Replaces the list's rows by one row per key, in order.
void FillNutrientRows(CTARQColorListBox& list, const CLongVector& keys);

}  // namespace maintenance
