/*
 * Computes the row order after a drop without touching the input: each function walks the old rows
 * once and emits the moved ones when it reaches the target. A drop that is out of range gives back
 * the rows as they were.
 */
#include "report/framework/DisplayColsReorder.h"

#include <cstddef>

namespace displaycols {

std::vector<int> MoveRowBefore(const std::vector<int>& rows, int dragged, int target) {
  const int count = static_cast<int>(rows.size());
  if (dragged < 0 || dragged >= count || target < 0 || target > count || target == dragged) return rows;
  std::vector<int> order;
  order.reserve(rows.size());
  for (int i = 0; i < count; ++i) {
    if (i == target) order.push_back(rows[static_cast<std::size_t>(dragged)]);
    if (i != dragged) order.push_back(rows[static_cast<std::size_t>(i)]);
  }
  // The loop stops at count - 1, so a target equal to count is handled here.
  if (target == count) order.push_back(rows[static_cast<std::size_t>(dragged)]);
  return order;
}

std::vector<int> MoveSelectedRows(const std::vector<int>& rows, const std::vector<bool>& selected, int dragged,
                                  int target) {
  const int count = static_cast<int>(rows.size());
  if (dragged < 0 || dragged >= count || target < 0 || target > count || target == dragged) return rows;
  // The dragged row moves with the selection even when it was not selected itself.
  auto moves = [&](int i) { return i == dragged || (i < static_cast<int>(selected.size()) && selected[i]); };
  std::vector<int> moving;
  // A selected target is left out because the loop below emits it itself; otherwise it would
  // appear twice. With rows {1, 2, 3, 4}, rows 0 and 2 selected and row 0 dropped on row 3, moving
  // is {1, 3} and the result {2, 1, 3, 4}.
  for (int i = 0; i < count; ++i)
    if (moves(i) && i != target) moving.push_back(rows[static_cast<std::size_t>(i)]);
  std::vector<int> order;
  order.reserve(rows.size());
  for (int i = 0; i < count; ++i) {
    if (i == target) {
      order.insert(order.end(), moving.begin(), moving.end());
      order.push_back(rows[static_cast<std::size_t>(i)]);
    } else if (!moves(i)) {
      order.push_back(rows[static_cast<std::size_t>(i)]);
    }
  }
  if (target == count) order.insert(order.end(), moving.begin(), moving.end());
  return order;
}

}  // namespace displaycols
