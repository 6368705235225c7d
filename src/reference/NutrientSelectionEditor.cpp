/*
 * Turns edits made on displayed rows into changes of the selection behind them. A move or drop
 * takes the rows and their selection indexes as they stand, changes the keys, adjusts the limit
 * count if the nutrient crossed the end of the top group, and only then looks up the new row,
 * because the limit decides where the headings stand. Rows are computed afresh on each request, so
 * those fetched before an edit are out of date after it. Inside the top group row and index are
 * equal, which lets the code compare rows with the limit directly.
 */
#include "reference/NutrientSelectionEditor.h"

#include <algorithm>

CNutrientSelectionEditor::CNutrientSelectionEditor(const CNutrientSelection& selection, bool showCategories,
                                                   bool sortAscending, bool reorderAllowed)
    : m_selection(selection),
      m_showCategories(showCategories),
      m_sortAscending(sortAscending),
      m_reorderAllowed(reorderAllowed) {
  // Later code takes the limit itself as the length of the top group, so it must not exceed the
  // keys: 5 with 3 keys becomes 3.
  if (m_selection.GetMaxCount() > m_selection.GetCount()) m_selection.SetMaxCount(m_selection.GetCount());
}

CLongVector CNutrientSelectionEditor::GetAvailableRows() const {
  const NutrientListSource source{&m_selection, nullptr};
  return GetAvailableNutrientKeys({.GroupByCategory = m_showCategories, .Ascending = m_sortAscending}, &source,
                                  nullptr);
}

CLongVector CNutrientSelectionEditor::GetSelectedRows() const {
  return m_selection.GetNutrientsToView(m_showCategories, nullptr);
}

int CNutrientSelectionEditor::CategoryOf(int key) const { return m_selection.GetNutrientInfo(key).GetPrimaryGroup(); }

int CNutrientSelectionEditor::NextOfCategory(int index, int category) const {
  for (int i = index + 1; i < m_selection.GetCount(); ++i)
    if (CategoryOf(m_selection.GetAt(i)) == category) return i;
  return -1;
}

int CNutrientSelectionEditor::RowOfIndex(int index) const {
  const std::vector<int> indexes = m_selection.GetIndexesToView(m_showCategories);
  const auto at = std::find(indexes.begin(), indexes.end(), index);
  return at == indexes.end() ? -1 : static_cast<int>(at - indexes.begin());
}

int CNutrientSelectionEditor::Reinsert(int index, int target) {
  const int key = m_selection.GetAt(index);
  m_selection.RemoveAt(index);
  // The target counts positions after the removal: with a, b, c, d, index 0 and target 2 give b,
  // c, a, d.
  target = std::clamp(target, 0, m_selection.GetCount());
  m_selection.InsertNutrient(target, key);
  return target;
}

int CNutrientSelectionEditor::Add(const CLongVector& keys) {
  int last = -1;
  for (int key : keys) {
    if (IsNutrientCategoryKey(key) || !m_selection.GetAvailableNutrients().Contains(key) ||
        m_selection.GetSelectedKeys().Contains(key))
      continue;
    m_selection.AddNutrient(key);
    // AddNutrient ignores a key that is not loaded, so success is read from the selection.
    if (m_selection.GetSelectedKeys().Contains(key)) last = key;
  }
  return last;
}

bool CNutrientSelectionEditor::RemoveRow(int row) {
  const std::vector<int> indexes = m_selection.GetIndexesToView(m_showCategories);
  if (row < 0 || row >= static_cast<int>(indexes.size()) || indexes[static_cast<size_t>(row)] < 0) return false;
  const int top = m_selection.GetMaxCount();
  m_selection.RemoveAt(indexes[static_cast<size_t>(row)]);
  // With the old limit, the nutrient behind the group would slide into it.
  if (top > 0 && row < top) m_selection.SetMaxCount(top - 1);
  return true;
}

void CNutrientSelectionEditor::Clear() { m_selection.Clear(); }

CNutrientSelectionEditor::MoveButtons CNutrientSelectionEditor::GetMoveButtons(int row) const {
  const CLongVector rows = GetSelectedRows();
  const int n = rows.GetCount();
  if (!m_reorderAllowed || row < 0 || row >= n || IsNutrientCategoryKey(rows.GetAt(row))) return {};
  const bool headingBelow = row + 1 < n && IsNutrientCategoryKey(rows.GetAt(row + 1));
  if (HasTopGroup()) {
    const int top = m_selection.GetMaxCount();
    if (row < n - 1) {
      if (row == 0) return {false, true};
      // The last of the group can step down past a heading, the last of a category cannot. With a
      // group of 2 and rows a, b, heading, c, d, heading, e, row 1 gets both moves and row 4 only
      // up.
      if (headingBelow) return {true, row < top};
      return {true, true};
    }
    if (row == top - 1) return {row != 0, true};
    return {n >= 2, false};
  }
  // Without a top group nothing goes above its heading.
  const bool headingAbove = row > 0 && IsNutrientCategoryKey(rows.GetAt(row - 1));
  if (row == n - 1) return {n > 1 && !headingAbove, false};
  if (row == 0) return {false, true};
  return {!headingAbove, !headingBelow};
}

int CNutrientSelectionEditor::MoveUp(int row) {
  const CLongVector rows = GetSelectedRows();
  const std::vector<int> indexes = m_selection.GetIndexesToView(m_showCategories);
  if (!m_reorderAllowed || row <= 0 || row >= rows.GetCount() || IsNutrientCategoryKey(rows.GetAt(row))) return -1;
  const int index = indexes[static_cast<size_t>(row)];
  const int top = m_selection.GetMaxCount();
  if (IsNutrientCategoryKey(rows.GetAt(row - 1))) {
    // The first of its category: it can only join the end of the top group.
    if (!HasTopGroup()) return -1;
    // The nutrient takes the first index behind the group and the raised limit then takes it in:
    // with a group of 2 it gets index 2 and the limit becomes 3.
    Reinsert(index, top);
    m_selection.SetMaxCount(top + 1);
    return RowOfIndex(top);
  }
  int target = index - 1;
  if (m_showCategories) {
    // Past the nutrients of other categories that stand between them in the selection.
    const int category = CategoryOf(rows.GetAt(row));
    // Does not run for a member of the group, which just changes places with its neighbour. For
    // categories X, Y, X and no group, moving the last nutrient gives target 0, ahead of the other
    // X.
    for (int i = index - 1; i >= top; --i) {
      if (CategoryOf(m_selection.GetAt(i)) == category) {
        target = i;
        break;
      }
    }
  }
  return RowOfIndex(Reinsert(index, target));
}

int CNutrientSelectionEditor::MoveDown(int row) {
  const CLongVector rows = GetSelectedRows();
  const std::vector<int> indexes = m_selection.GetIndexesToView(m_showCategories);
  const int n = rows.GetCount();
  if (!m_reorderAllowed || row < 0 || row >= n || IsNutrientCategoryKey(rows.GetAt(row))) return -1;
  if (!m_showCategories && row == n - 1) return -1;
  const int index = indexes[static_cast<size_t>(row)];
  const int category = CategoryOf(rows.GetAt(row));
  const int top = m_selection.GetMaxCount();
  int target = index + 1;
  if (HasTopGroup() && row < top) {
    if (row == top - 1) {
      // The last of the top group leaves it and heads its category's nutrients.
      const int next = NextOfCategory(index, category);
      // The removal shifts the next nutrient of the category forward by one, hence the - 1. With a
      // group of 1 and categories X, Y, Y, X, next is 3 and the target 2, directly before it. With
      // no next one the index stays and only the limit changes.
      target = (next >= 0 ? next : index + 1) - 1;
      m_selection.SetMaxCount(top - 1);
    }
  } else if (m_showCategories) {
    const int next = NextOfCategory(index, category);
    // After the removal, position next is directly behind that nutrient, so the two change order.
    if (next >= 0) target = next;
  }
  return RowOfIndex(Reinsert(index, target));
}

int CNutrientSelectionEditor::Drop(int from, int to) {
  const CLongVector rows = GetSelectedRows();
  const std::vector<int> indexes = m_selection.GetIndexesToView(m_showCategories);
  const int n = rows.GetCount();
  if (!m_reorderAllowed || from < 0 || from >= n || IsNutrientCategoryKey(rows.GetAt(from))) return -1;
  if (to < 0 || to > n || to == from || to == from - 1) return -1;  // the row stays where it was
  // The row that the dropped one now stands above, in the rows before the drop; n for none.
  const int below = to < from ? to + 1 : to + 1 < n ? to + 1 : n;
  const int index = indexes[static_cast<size_t>(from)];
  const int key = rows.GetAt(from);
  const int top = m_selection.GetMaxCount();
  const bool wasTop = HasTopGroup() && index < top;
  bool nowTop = false;
  m_selection.RemoveAt(index);
  int target = m_selection.GetCount();
  if (below < n && !IsNutrientCategoryKey(rows.GetAt(below))) {
    target = indexes[static_cast<size_t>(below)];
    // Taking out an earlier nutrient shifts the target: index 1 dropped above index 4 goes to 3.
    if (target > index) --target;
    nowTop = HasTopGroup() && below < top;
  } else if (m_showCategories) {
    // Dropped above a heading or below the last row: after the last nutrient of its own
    // category behind the top group.
    const int category = CategoryOf(key);
    // The removal has already shortened a group that held the nutrient, while the limit is updated
    // only below.
    const int groupEnd = wasTop ? top - 1 : top;
    for (int i = m_selection.GetCount() - 1; i >= groupEnd; --i) {
      if (CategoryOf(m_selection.GetAt(i)) == category) {
        target = i + 1;
        break;
      }
    }
  }
  m_selection.InsertNutrient(target, key);
  // The limit follows the nutrient so that the others keep their side: one dropped between the two
  // of a group of 2 makes the limit 3.
  if (wasTop && !nowTop) m_selection.SetMaxCount(top - 1);
  if (!wasTop && nowTop) m_selection.SetMaxCount(top + 1);
  // The row below may be of another category, and the nutrient still shows under its own, so its
  // row is looked up.
  return RowOfIndex(target);
}

int CNutrientSelectionEditor::RowToKeep(const CLongVector& rows, int row) {
  const int n = rows.GetCount();
  if (row < 0 || n == 0) return -1;
  // Cut first, so that the heading test applies to the row kept: with 4 rows, row 6 becomes 3, and
  // -1 results if that is a heading.
  row = std::min(row, n - 1);
  if (!IsNutrientCategoryKey(rows.GetAt(row))) return row;
  return row + 1 < n ? row + 1 : -1;
}
