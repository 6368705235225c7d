/*
 * Shows the rows and columns of the model in a tree view and translates between model indexes and
 * positions among the rows shown. Flags, criteria and rows stay in the model, while widths and
 * selection belong to the view. The owner and the flags go in before BuildColumns, and Fill comes
 * after it because it measures the texts against the built columns. Positions are counted by
 * stepping down from the first item, so a yield row counts only while its item is expanded.
 */
#include "shell/BaseFoodTreeReportControl.h"

#include <QHeaderView>
#include <algorithm>

#include "windowbase/ElidingHeaderView.h"
#include "windowbase/HeaderCaptions.h"

CBaseFoodTreeReportControl::CBaseFoodTreeReportControl(QWidget* parent)
    : QTreeView(parent), m_model(new BaseFoodTreeModel(this)) {
  // Captions that do not fit keep their start: "User Co...", never "ser Code".
  setHeader(new windowbase::ElidingHeaderView(Qt::Horizontal, this));
  setModel(m_model);
  setSelectionMode(QAbstractItemView::SingleSelection);
  setSelectionBehavior(QAbstractItemView::SelectRows);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setUniformRowHeights(true);
  setSortingEnabled(false);
  header()->setSectionsMovable(false);
  header()->setStretchLastSection(false);
}

void CBaseFoodTreeReportControl::Initialize(const IBaseFoodListDialog* owner) { m_model->SetListDialog(owner); }

void CBaseFoodTreeReportControl::SetColumnFlags(bool tarqCode, bool usdaCode, bool product, bool supplier,
                                                bool userCode) {
  m_model->SetColumnFlags(tarqCode, usdaCode, product, supplier, userCode);
}

void CBaseFoodTreeReportControl::GetColumnFlags(bool& tarqCode, bool& usdaCode, bool& product, bool& supplier,
                                                bool& userCode) const {
  m_model->GetColumnFlags(tarqCode, usdaCode, product, supplier, userCode);
}

void CBaseFoodTreeReportControl::BuildColumns() {
  m_model->BuildColumns();
  const auto& columns = m_model->Columns();
  // Every width starts again from the model's value, so a width the user dragged is lost on a
  // rebuild.
  for (int i = 0; i < static_cast<int>(columns.size()); ++i) setColumnWidth(i, columns[static_cast<size_t>(i)].width);
  windowbase::WidenSectionsToCaptions(*header());
}

int CBaseFoodTreeReportControl::Fill(const CProxyBaseFoodList& list, bool withYields) {
  const int count = m_model->Fill(list, withYields);
  setRootIsDecorated(withYields);
  // Expanding comes before fitting because a size hint takes in only rows that are laid out; the
  // texts of collapsed yields would not widen their columns.
  expandAll();
  FitColumnsToTexts();
  return count;
}

void CBaseFoodTreeReportControl::FitColumnsToTexts() {
  // The columns' widths are made for a small dialog font: a wider text or caption widens its
  // column (never narrower than the user made it).
  const auto& columns = m_model->Columns();
  for (int i = 1; i < static_cast<int>(columns.size()) && i < header()->count(); ++i) {
    // For a column of width 75, a size hint of 40 gives 75, one of 130 gives 130 and one of 260 is
    // cut to 200.
    const int wanted = qBound(columns[static_cast<size_t>(i)].width, sizeHintForColumn(i), 200);
    if (wanted > columnWidth(i)) setColumnWidth(i, wanted);
  }
  windowbase::WidenSectionsToCaptions(*header());
  // The name goes last, as it takes only the room the other columns leave after widening.
  FitNameColumn();
  viewport()->update();
}

void CBaseFoodTreeReportControl::FitNameColumn() {
  if (header()->count() == 0 || header()->isSectionHidden(0)) return;
  int others = 0;
  for (int i = 1; i < header()->count(); ++i)
    if (!header()->isSectionHidden(i)) others += header()->sectionSize(i);
  // A long name shows whole while columns beside it have room to spare, never narrower than it is.
  const int wanted = std::min(sizeHintForColumn(0), viewport()->width() - others);
  // With a view 600 wide, other columns of 350 and a longest name of 300, the name gets 250. When
  // the others already fill the view, the result is zero or less and the width stays.
  if (wanted > columnWidth(0)) setColumnWidth(0, wanted);
}

void CBaseFoodTreeReportControl::resizeEvent(QResizeEvent* event) {
  QTreeView::resizeEvent(event);
  FitNameColumn();
}

// Steps down from the first item; with one yield expanded under it, position 2 is the second item.
// A position past the end runs into an invalid index, which is returned.
QModelIndex CBaseFoodTreeReportControl::ShownRow(int position) const {
  if (position < 0) return {};
  QModelIndex row = m_model->index(0, 0);
  for (int i = 0; row.isValid() && i < position; ++i) row = indexBelow(row);
  return row;
}

// The walk visits cells of column 0, so the index is moved to that column before comparing. A row
// under a collapsed item is not met and gives -1.
int CBaseFoodTreeReportControl::PositionOf(const QModelIndex& index) const {
  int position = 0;
  for (QModelIndex row = m_model->index(0, 0); row.isValid(); row = indexBelow(row), ++position)
    if (row == index.siblingAtColumn(0)) return position;
  return -1;
}

int CBaseFoodTreeReportControl::GetRowCount() const {
  int count = 0;
  for (QModelIndex row = m_model->index(0, 0); row.isValid(); row = indexBelow(row)) ++count;
  return count;
}

void CBaseFoodTreeReportControl::SelectRow(int index) {
  const QModelIndex row = ShownRow(index);
  if (!row.isValid()) return;
  setCurrentIndex(row);
  selectionModel()->select(row, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
  scrollTo(row);
}

int CBaseFoodTreeReportControl::GetSelectedCount() const {
  return selectionModel() ? static_cast<int>(selectionModel()->selectedRows().size()) : 0;
}

// The pointer leads to the model's own copy of the row, so use it before the next Fill or
// RemoveAllRecords.
const CProxyBaseFood* CBaseFoodTreeReportControl::GetSelectedRowData(int index) const {
  const QModelIndexList rows = selectionModel()->selectedRows();
  if (index < 0 || index >= rows.size()) return nullptr;
  return m_model->RowData(rows.at(index));
}

int CBaseFoodTreeReportControl::GetSelectedRowIndex(int index) const {
  const QModelIndexList rows = selectionModel()->selectedRows();
  if (index < 0 || index >= rows.size()) return -1;
  return PositionOf(rows.at(index));
}
