#pragma once
// The editing of a nutrient selection as the nutrient selection dialog offers it, without
// widgets. It keeps its own copy of the selection and shows it as two lists of rows, each row a
// key: the nutrients still available (under their category headings, or by name) and the
// selected ones (GetNutrientsToView: the leading group, then each category's heading and
// nutrients; or the selection's order). Headings are rows, never part of the selection, and
// nothing is done to them.
//
// A selection with a limit shown by category keeps its leading group (the "top group") pinned
// ahead of the categories: moving up the first nutrient of a category appends it to the group,
// moving down the group's last nutrient returns it to the head of its category, removing one
// of the group shrinks it, and a nutrient dragged into or out of the group joins or leaves it.
#include <vector>

#include "reference/NutrientSelection.h"

class CNutrientSelectionEditor {
 public:
  // A limit count past the keys is cut to their number: the group cannot be longer.
  explicit CNutrientSelectionEditor(const CNutrientSelection& selection, bool showCategories = true,
                                    bool sortAscending = true, bool reorderAllowed = true);

  const CNutrientSelection& GetSelection() const { return m_selection; }
  bool GetShowCategories() const { return m_showCategories; }
  void SetShowCategories(bool show) { m_showCategories = show; }
  // The available nutrients by name: A to Z when set (without categories only).
  bool GetSortAscending() const { return m_sortAscending; }
  void SetSortAscending(bool ascending) { m_sortAscending = ascending; }
  bool IsReorderAllowed() const { return m_reorderAllowed; }

  CLongVector GetAvailableRows() const;
  CLongVector GetSelectedRows() const;

  // Appends the nutrients of the keys that are available and not chosen yet (headings and
  // other keys are passed over); the last key appended, or -1 when none was.
  int Add(const CLongVector& keys);
  // Removes the nutrient of a selected row; false for a heading or no row.
  bool RemoveRow(int row);
  // Empties the selection and its group.
  void Clear();

  struct MoveButtons {
    bool up = false;
    bool down = false;
  };
  // Which moves the selected row allows.
  MoveButtons GetMoveButtons(int row) const;
  // Each answers the nutrient's new row, or -1 when nothing moved.
  int MoveUp(int row);
  int MoveDown(int row);
  // The row `from` dragged to directly after the row `to` (the row count: the end); the
  // nutrient goes before the nutrient it now stands above, or, above a heading or at the end of
  // the categories, after the last nutrient of its own category.
  int Drop(int from, int to);

  // The row to make current once a list's rows changed under a current row: a row past the
  // end gives the last row, a heading the row after it; -1 for none.
  static int RowToKeep(const CLongVector& rows, int row);

 private:
  // Whether the leading group is pinned ahead of the categories.
  bool HasTopGroup() const { return m_showCategories && m_selection.HasMaxCount(); }
  int CategoryOf(int key) const;
  // The first index after `index` holding a nutrient of the category; -1 when none.
  int NextOfCategory(int index, int category) const;
  // The row showing the selection index; -1 when none does.
  int RowOfIndex(int index) const;
  // Takes the nutrient at the index out and puts it in at the target (limited to the keys left).
  int Reinsert(int index, int target);

  CNutrientSelection m_selection;
  bool m_showCategories;
  bool m_sortAscending;
  bool m_reorderAllowed;
};
