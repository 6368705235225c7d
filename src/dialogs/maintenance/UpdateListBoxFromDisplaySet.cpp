/*
 * Asks the selection for its keys to view, with or without categories, and hands them to the
 * shared row filler.
 */
#include "dialogs/maintenance/UpdateListBoxFromDisplaySet.h"

#include "dialogs/maintenance/NutrientListRows.h"
#include "reference/NutrientSelection.h"

void CUpdateListBoxFromDisplaySet::operator()(CTARQColorListBox& list, const CNutrientSelection& selection,
                                              bool showCategories) const {
  maintenance::FillNutrientRows(list, selection.GetNutrientsToView(showCategories, nullptr));
}
