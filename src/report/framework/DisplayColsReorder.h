#pragma once
// The orders the displayed-columns lists take after a drop, apart from any window. Rows are
// given by their item data (a column index, a nutrient key).
#include <vector>

namespace displaycols {

// The columns list: the dragged row leaves its place and goes directly before the target row (a
// target equal to the row count: the end). Unchanged when the target is the dragged row, is -1
// or lies outside 0 .. count, or the dragged row is no row.
std::vector<int> MoveRowBefore(const std::vector<int>& rows, int dragged, int target);

// The nutrient columns list: the selected rows and the dragged one move together, in their
// order, to directly before the target row (the target stays last of them when it is one of
// them; a target equal to the row count: the end). Unchanged for a dragged row outside the
// rows, or a target that is the dragged row, -1 or past the count.
std::vector<int> MoveSelectedRows(const std::vector<int>& rows, const std::vector<bool>& selected, int dragged,
                                  int target);

}  // namespace displaycols
