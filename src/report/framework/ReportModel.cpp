/*
 * Holds a report grid's columns and its tree of records, and works out which rows are shown and in
 * what order. Each record keeps its owned children in insertion order and, apart from them, a list
 * of row pointers that Populate rebuilds and sorts. Structural changes run between BeginReset and
 * EndReset, which tell the observers. Setting the sort order or changing the selection sends
 * nothing, so a caller follows these with Populate or NotifyStateChanged when views must catch up.
 */
#include "report/framework/ReportModel.h"

#include <QStringList>
#include <algorithm>

namespace reportframework {

ReportModel::ReportModel() = default;

ReportModel::~ReportModel() = default;

// Calls may nest: only the step from depth 0 to 1 notifies, and EndReset only on the way back to
// 0. Each BeginReset therefore needs its EndReset on every path out.
void ReportModel::BeginReset() {
  if (m_resetDepth++ == 0)
    for (IReportModelObserver* observer : m_observers) observer->ReportModelAboutToReset();
}

void ReportModel::EndReset() {
  if (--m_resetDepth == 0)
    for (IReportModelObserver* observer : m_observers) observer->ReportModelReset();
}

int ReportModel::AddColumn(std::unique_ptr<ReportColumn> column) {
  if (!column) return -1;
  BeginReset();
  m_columns.push_back(std::move(column));
  // A stored sort entry for this column's item index may have been idle until now.
  UpdateEffectiveOrder();
  EndReset();
  return GetColumnCount() - 1;
}

ReportColumn* ReportModel::GetColumn(int index) const {
  if (index < 0 || index >= GetColumnCount()) return nullptr;
  return m_columns[static_cast<size_t>(index)].get();
}

ReportColumn* ReportModel::FindColumn(int itemIndex) const {
  for (const auto& column : m_columns)
    if (column->GetItemIndex() == itemIndex) return column.get();
  return nullptr;
}

void ReportModel::MoveColumn(int from, int to) {
  const int count = GetColumnCount();
  if (from == to || from < 0 || to < 0 || from >= count || to >= count) return;
  BeginReset();
  auto column = std::move(m_columns[static_cast<size_t>(from)]);
  m_columns.erase(m_columns.begin() + from);
  m_columns.insert(m_columns.begin() + to, std::move(column));
  // The tree column must stay the same column after the move. With it at 1, moving column 3 to 0
  // pushes it to 2, while moving column 0 to 2 pulls it back to 0.
  if (m_treeColumn == from)
    m_treeColumn = to;
  else if (from < m_treeColumn && m_treeColumn <= to)
    --m_treeColumn;
  else if (to <= m_treeColumn && m_treeColumn < from)
    ++m_treeColumn;
  UpdateEffectiveOrder();
  EndReset();
}

void ReportModel::ClearColumns() {
  BeginReset();
  m_columns.clear();
  m_treeColumn = -1;
  UpdateEffectiveOrder();
  EndReset();
}

QString ReportModel::FormatColumnWidths() const {
  QStringList widths;
  for (const auto& column : m_columns) widths << QString::number(column->GetWidth());
  return widths.join(QLatin1Char(' '));
}

// Widths are matched by position, in the order FormatColumnWidths writes them. Surplus widths are
// ignored, and columns beyond the list keep their width.
void ReportModel::ApplyColumnWidths(const QList<uint16_t>& widths) {
  BeginReset();
  for (int i = 0; i < GetColumnCount() && i < widths.size(); ++i)
    m_columns[static_cast<size_t>(i)]->SetWidth(widths.at(i));
  EndReset();
}

ReportRecord* ReportModel::AddRecord(std::unique_ptr<ReportRecord> record) {
  return m_root.AddChild(std::move(record));
}

void ReportModel::RemoveAllRecords() {
  BeginReset();
  // The focus and the row list are plain pointers into the records, so they are dropped before the
  // children that own those records.
  m_focused = nullptr;
  m_root.m_rows.clear();
  m_root.m_children.clear();
  EndReset();
}

// Works on top-level records only and checks them all before changing anything. The moved records
// keep their present relative order, not that of the argument: moving {D, B} above A in A B C D
// gives B D A C.
bool ReportModel::MoveRecords(const std::vector<ReportRecord*>& records, const ReportRecord* target, bool above) {
  auto& children = m_root.m_children;
  const auto isMoved = [&records](const ReportRecord* record) {
    return std::find(records.begin(), records.end(), record) != records.end();
  };
  const auto isTopLevel = [this](const ReportRecord* record) { return record && record->m_parent == &m_root; };
  if (records.empty() || !isTopLevel(target) || isMoved(target)) return false;
  for (const ReportRecord* record : records)
    if (!isTopLevel(record)) return false;

  BeginReset();
  std::vector<std::unique_ptr<ReportRecord>> moved, kept;
  for (auto& child : children) (isMoved(child.get()) ? moved : kept).push_back(std::move(child));
  auto at = std::find_if(kept.begin(), kept.end(), [target](const auto& child) { return child.get() == target; });
  if (!above) ++at;
  kept.insert(at, std::make_move_iterator(moved.begin()), std::make_move_iterator(moved.end()));
  // Ownership moves but the records stay at their addresses, so the row pointers remain valid.
  // They keep the old row order until the next Populate.
  children = std::move(kept);
  for (size_t i = 0; i < children.size(); ++i) children[i]->m_index = static_cast<int>(i);
  EndReset();
  return true;
}

void ReportModel::SetSortOrder(std::vector<ReportSortColumn> order) {
  m_sortOrder = std::move(order);
  UpdateEffectiveOrder();
}

// Entries without a matching column are left out here but stay in m_sortOrder, so they take effect
// again once such a column is added.
void ReportModel::UpdateEffectiveOrder() {
  m_effectiveOrder.clear();
  for (const ReportSortColumn& entry : m_sortOrder)
    if (FindColumn(entry.itemIndex)) m_effectiveOrder.push_back(entry);
}

int ReportModel::DefaultCompare(const ReportRecord& a, const ReportRecord& b) const {
  if (&a == &b) return 0;
  for (const ReportSortColumn& entry : m_effectiveOrder) {
    const ReportRecordItem* itemA = a.GetItem(entry.itemIndex);
    const ReportRecordItem* itemB = b.GetItem(entry.itemIndex);
    // A record lacking an item for this entry is not ranked by it; the next entry decides.
    if (!itemA || !itemB) continue;
    const int r = itemA->Compare(*itemB);
    if (r != 0) return entry.increasing ? r : -r;
  }
  // Ties fall back to insertion order, in descending sorts as well, so two different records never
  // compare equal.
  return a.GetIndex() > b.GetIndex() ? 1 : -1;
}

int ReportModel::CompareRows(const ReportRecord& a, const ReportRecord& b) const {
  return m_compare ? m_compare(*this, a, b) : DefaultCompare(a, b);
}

// Rebuilds the rows from the children, then does the same for each row's own children. Without an
// effective sort order the rows keep insertion order, and a custom comparison is not called.
void ReportModel::SortLevel(ReportRecord& parent) {
  auto& rows = parent.m_rows;
  rows.clear();
  rows.reserve(parent.m_children.size());
  for (const auto& child : parent.m_children) rows.push_back(child.get());
  if (!m_effectiveOrder.empty())
    std::stable_sort(rows.begin(), rows.end(),
                     [this](const ReportRecord* a, const ReportRecord* b) { return CompareRows(*a, *b) < 0; });
  for (size_t i = 0; i < rows.size(); ++i) {
    rows[i]->m_rowIndex = static_cast<int>(i);
    SortLevel(*rows[i]);
  }
}

void ReportModel::Populate() {
  BeginReset();
  SortLevel(m_root);
  // A single sort column is recorded as the one in force; with none or several, -1 says there is
  // no such column.
  if (m_effectiveOrder.size() == 1) {
    m_sortItemIndex = m_effectiveOrder.front().itemIndex;
    m_sortIncreasing = m_effectiveOrder.front().increasing;
  } else {
    m_sortItemIndex = -1;
  }
  EndReset();
}

namespace {

// Lists each parent before its children and skips what lies under a collapsed row. Top-level rows
// have depth 0.
void CollectVisible(const ReportRecord& parent, int depth, std::vector<ReportVisibleRow>& out) {
  for (ReportRecord* row : parent.GetChildRows()) {
    out.push_back({row, depth});
    if (row->IsExpanded()) CollectVisible(*row, depth + 1, out);
  }
}

// Expansion is not looked at, so selected rows under a collapsed parent are included.
void CollectSelected(const ReportRecord& parent, std::vector<ReportRecord*>& out) {
  for (ReportRecord* row : parent.GetChildRows()) {
    if (row->IsSelected()) out.push_back(row);
    CollectSelected(*row, out);
  }
}

// Walks the owned children instead of the rows, so records added since the last Populate are
// cleared too.
void ClearSelected(ReportRecord& parent) {
  for (int i = 0; i < parent.GetChildCount(); ++i) {
    ReportRecord* child = parent.GetChild(i);
    child->SetSelected(false);
    ClearSelected(*child);
  }
}

void ExpandEvery(ReportRecord& parent, bool expand) {
  for (int i = 0; i < parent.GetChildCount(); ++i) {
    ReportRecord* child = parent.GetChild(i);
    if (child->HasChildren()) child->SetExpanded(expand);
    ExpandEvery(*child, expand);
  }
}

// With levels at 1 only the top-level records open; deeper ones keep their state, and nothing is
// collapsed.
void ExpandDepth(ReportRecord& parent, int levels) {
  if (levels <= 0) return;
  for (int i = 0; i < parent.GetChildCount(); ++i) {
    ReportRecord* child = parent.GetChild(i);
    if (child->HasChildren()) child->SetExpanded(true);
    ExpandDepth(*child, levels - 1);
  }
}

}  // namespace

std::vector<ReportVisibleRow> ReportModel::GetVisibleRows() const {
  std::vector<ReportVisibleRow> rows;
  CollectVisible(m_root, 0, rows);
  return rows;
}

void ReportModel::ExpandAll(bool expand) {
  BeginReset();
  ExpandEvery(m_root, expand);
  EndReset();
}

// An empty reset makes observers read everything again after state was changed directly on
// records.
void ReportModel::NotifyStateChanged() {
  BeginReset();
  EndReset();
}

void ReportModel::ExpandLevels(int levels) {
  BeginReset();
  ExpandDepth(m_root, levels);
  EndReset();
}

void ReportModel::SetSelectionEnabled(bool enabled) {
  m_selectionEnabled = enabled;
  if (!enabled) ClearSelection();
}

std::vector<ReportRecord*> ReportModel::GetSelectedRecords() const {
  std::vector<ReportRecord*> selected;
  CollectSelected(m_root, selected);
  return selected;
}

void ReportModel::ClearSelection() { ClearSelected(m_root); }

void ReportModel::SelectRecord(ReportRecord* record, bool only) {
  if (!m_selectionEnabled || !record) return;
  // In single selection the old choice goes even when the caller did not ask for it.
  if (only || !m_multipleSelection) ClearSelection();
  record->SetSelected(true);
}

// The record can veto the edit and the item must exist; after that, permission from either the
// column or the item is enough.
bool ReportModel::IsCellEditable(const ReportRecord& record, int column) const {
  const ReportColumn* col = GetColumn(column);
  if (!col || !record.IsEditable()) return false;
  const ReportRecordItem* item = record.GetItem(col->GetItemIndex());
  if (!item) return false;
  return col->IsEditable() || item->IsEditable();
}

void ReportModel::ItemEdited(ReportRecordItem& item, int column) {
  if (m_itemEdited) m_itemEdited(item, column);
}

QString ReportModel::FormatRowText(const ReportRecord& record, QChar separator) const {
  QString text;
  for (int i = 0; i < GetColumnCount(); ++i) {
    // The separator is written even where an item is missing, so fields stay aligned: "A", no item
    // and "C" with ';' give "A;;C". Hidden columns are included.
    if (i > 0) text += separator;
    if (const ReportRecordItem* item = record.GetItem(m_columns[static_cast<size_t>(i)]->GetItemIndex()))
      text += item->GetCaption();
  }
  return text;
}

void ReportModel::AddObserver(IReportModelObserver* observer) {
  // A repeated registration is ignored, so an observer hears each change once and a single removal
  // is enough.
  if (observer && std::find(m_observers.begin(), m_observers.end(), observer) == m_observers.end())
    m_observers.push_back(observer);
}

void ReportModel::RemoveObserver(IReportModelObserver* observer) {
  m_observers.erase(std::remove(m_observers.begin(), m_observers.end(), observer), m_observers.end());
}

// For changed cell contents with the same rows and columns. The list is walked directly, so
// observers must not register or unregister during the call.
void ReportModel::NotifyItemsChanged() {
  for (IReportModelObserver* observer : m_observers) observer->ReportItemsChanged();
}

}  // namespace reportframework
