/*
 * Serves one page of the SelectFieldsModel to a list view without a copy of the rows. After that
 * page changes, Refresh has to be called before the view reads again.
 */
#include "dialogs/settings/SelectFieldsPageModel.h"

#include "dialogs/settings/SelectFieldsModel.h"

SelectFieldsPageModel::SelectFieldsPageModel(const SelectFieldsModel& fields, int pageIndex, QObject* parent)
    : QAbstractListModel(parent), m_fields(fields), m_pageIndex(pageIndex) {}

int SelectFieldsPageModel::rowCount(const QModelIndex& parent) const {
  // The rows of a flat list have no children, so a valid parent has none.
  return parent.isValid() ? 0 : static_cast<int>(m_fields.AvailableRows(m_pageIndex).size());
}

QVariant SelectFieldsPageModel::data(const QModelIndex& index, int role) const {
  if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid)) return {};
  const FieldRow& row = m_fields.AvailableRows(m_pageIndex)[static_cast<size_t>(index.row())];
  if (role == Qt::DisplayRole) return row.Text;
  if (role == Qt::UserRole) return row.Key;
  return {};
}

// The reset makes views forget their highlight and current row, so a caller that wants one sets it
// afterwards.
void SelectFieldsPageModel::Refresh() {
  beginResetModel();
  endResetModel();
}
