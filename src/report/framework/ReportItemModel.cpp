/*
 * Serves the report grid's record tree to Qt views. An index carries its record in the internal
 * pointer, and its row is the record's place among its parent's populated rows, so indexes hold
 * good only until the next reset. Reads go from index to record, then through the column to the
 * item; edits go back the same way and end in the grid model's edit callback. Structural changes
 * arrive as observer calls and become Qt model resets.
 */
#include "report/framework/ReportItemModel.h"

#include "report/framework/ReportFonts.h"

namespace reportframework {

// Only a reference to the grid model is kept, so that model must outlive this object; the
// destructor still uses it to unregister.
ReportItemModel::ReportItemModel(ReportModel& model, QObject* parent) : QAbstractItemModel(parent), m_model(model) {
  m_model.AddObserver(this);
}

ReportItemModel::~ReportItemModel() { m_model.RemoveObserver(this); }

void ReportItemModel::ReportModelAboutToReset() { beginResetModel(); }

void ReportItemModel::ReportModelReset() { endResetModel(); }

void ReportItemModel::ReportItemsChanged() {
  const int rows = rowCount();
  const int columns = columnCount();
  // The range spans top-level rows only, as both corners have no parent. An empty grid is skipped
  // because it has no corner indexes.
  if (rows > 0 && columns > 0) Q_EMIT dataChanged(index(0, 0), index(rows - 1, columns - 1));
  // Rows below the top level change too; views repaint them on the layout signal.
  Q_EMIT layoutAboutToBeChanged();
  Q_EMIT layoutChanged();
}

// The invalid index stands for the root record, which is itself never shown as a row.
const ReportRecord& ReportItemModel::ParentRecord(const QModelIndex& parent) const {
  if (!parent.isValid()) return m_model.GetRoot();
  return *static_cast<const ReportRecord*>(parent.internalPointer());
}

ReportRecord* ReportItemModel::RecordOf(const QModelIndex& index) const {
  // An index of another model, a proxy's for instance, holds a foreign internal pointer, so it
  // must be turned away before the cast.
  if (!index.isValid() || index.model() != this) return nullptr;
  return static_cast<ReportRecord*>(index.internalPointer());
}

ReportRecordItem* ReportItemModel::ItemOf(const QModelIndex& index) const {
  const ReportRecord* record = RecordOf(index);
  // The index counts shown columns while a record stores items by item index. Going through the
  // column keeps a cell's item the same after columns are moved.
  const ReportColumn* column = m_model.GetColumn(index.column());
  if (!record || !column) return nullptr;
  return record->GetItem(column->GetItemIndex());
}

QModelIndex ReportItemModel::IndexOf(const ReportRecord* record, int column) const {
  // A negative row index marks a record that has not been given a row.
  if (!record || record->GetRowIndex() < 0 || column < 0 || column >= columnCount()) return {};
  return createIndex(record->GetRowIndex(), column, const_cast<ReportRecord*>(record));
}

QModelIndex ReportItemModel::index(int row, int column, const QModelIndex& parent) const {
  if (column < 0 || column >= columnCount() || row < 0) return {};
  // Only column 0 carries child rows, which rowCount and parent follow too; the three must agree
  // or tree views lose their way.
  if (parent.isValid() && parent.column() != 0) return {};
  const auto& rows = ParentRecord(parent).GetChildRows();
  if (row >= static_cast<int>(rows.size())) return {};
  return createIndex(row, column, rows[static_cast<size_t>(row)]);
}

QModelIndex ReportItemModel::parent(const QModelIndex& child) const {
  const ReportRecord* record = RecordOf(child);
  if (!record) return {};
  const ReportRecord* up = record->GetParent();
  // For a top-level record the parent is the root, which SortLevel never numbers as a row, so the
  // result is the invalid index.
  if (!up || up->GetRowIndex() < 0) return {};
  return createIndex(up->GetRowIndex(), 0, const_cast<ReportRecord*>(up));
}

int ReportItemModel::rowCount(const QModelIndex& parent) const {
  if (parent.isValid() && parent.column() != 0) return 0;
  return static_cast<int>(ParentRecord(parent).GetChildRows().size());
}

int ReportItemModel::columnCount(const QModelIndex&) const { return m_model.GetColumnCount(); }

bool ReportItemModel::hasChildren(const QModelIndex& parent) const { return rowCount(parent) > 0; }

// Alignment comes from the column and is given even where the record has no item; the other roles
// need an item. An empty result leaves the choice to the view, so a default colour or missing font
// falls back to the view's own.
QVariant ReportItemModel::data(const QModelIndex& index, int role) const {
  const ReportRecordItem* item = ItemOf(index);
  const ReportColumn* column = m_model.GetColumn(index.column());
  if (!column) return {};
  switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
    case Qt::ToolTipRole:
      return item ? QVariant(item->GetCaption()) : QVariant();
    case Qt::ForegroundRole:
      if (item && item->GetTextColor() != ReportRecordItem::kDefaultColor)
        return platform::ColorFromColorRef(item->GetTextColor());
      return {};
    case Qt::BackgroundRole:
      if (item && item->GetBackgroundColor() != ReportRecordItem::kDefaultColor)
        return platform::ColorFromColorRef(item->GetBackgroundColor());
      return {};
    case Qt::FontRole:
      if (item && item->GetFont()) return FontFromLogFont(*item->GetFont());
      return {};
    case Qt::CheckStateRole:
      // An empty value, unlike Unchecked, tells the view that the cell has no check box at all.
      if (item && item->HasCheckBox()) return item->IsChecked() ? Qt::Checked : Qt::Unchecked;
      return {};
    case Qt::TextAlignmentRole:
      return QtAlignmentOf(column->GetAlignment()).toInt();
    case AlignmentCodeRole:
      return column->GetAlignment();
    case ItemDataRole:
      return item ? QVariant(item->GetItemData()) : QVariant();
    default:
      return {};
  }
}

bool ReportItemModel::setData(const QModelIndex& index, const QVariant& value, int role) {
  ReportRecord* record = RecordOf(index);
  ReportRecordItem* item = ItemOf(index);
  // Editability is tested here again, so a caller that ignores flags() cannot change a locked
  // cell.
  if (!record || !item || !m_model.IsCellEditable(*record, index.column())) return false;
  if (role == Qt::EditRole) {
    item->SetCaption(value.toString());
  } else if (role == Qt::CheckStateRole && item->HasCheckBox()) {
    item->SetChecked(value.toInt() == Qt::Checked);
  } else {
    return false;
  }
  // Views are told before the edit callback runs, since the callback may change the grid and leave
  // this index stale.
  Q_EMIT dataChanged(index, index, {role});
  m_model.ItemEdited(*item, index.column());
  return true;
}

QVariant ReportItemModel::headerData(int section, Qt::Orientation orientation, int role) const {
  const ReportColumn* column = orientation == Qt::Horizontal ? m_model.GetColumn(section) : nullptr;
  if (!column) return {};
  switch (role) {
    case Qt::DisplayRole:
      return column->GetCaption();
    case Qt::TextAlignmentRole:
      return QtAlignmentOf(column->GetHeaderAlignment()).toInt();
    case AlignmentCodeRole:
      return column->GetHeaderAlignment();
    default:
      return {};
  }
}

Qt::ItemFlags ReportItemModel::flags(const QModelIndex& index) const {
  const ReportRecord* record = RecordOf(index);
  if (!record) return Qt::NoItemFlags;
  // Whether rows are dragged at all is the grid's setting.
  Qt::ItemFlags result = Qt::ItemIsEnabled | Qt::ItemIsDragEnabled;
  if (m_model.IsSelectionEnabled()) result |= Qt::ItemIsSelectable;
  if (!record->HasChildren()) result |= Qt::ItemNeverHasChildren;
  if (m_model.IsCellEditable(*record, index.column())) {
    const ReportRecordItem* item = ItemOf(index);
    // An editable cell with a check box is toggled, not opened in a text editor, so it gets one
    // flag or the other.
    result |= item && item->HasCheckBox() ? Qt::ItemIsUserCheckable : Qt::ItemIsEditable;
  }
  return result;
}

void ReportItemModel::sort(int column, Qt::SortOrder order) {
  const ReportColumn* col = m_model.GetColumn(column);
  if (!col || !col->IsSortable()) return;
  // Replaces the whole sort order with one entry. Sorting descending by a column whose item index
  // is 5 stores {5, false}; rows move only when Populate runs.
  m_model.SetSortOrder({{col->GetItemIndex(), order == Qt::AscendingOrder}});
  m_model.Populate();
}

}  // namespace reportframework
