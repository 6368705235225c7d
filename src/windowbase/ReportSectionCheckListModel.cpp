/*
 * Holds the ticks of report sections between two visits to the preferences: Fill copies a type's
 * choices into rows, the view or the caller changes the ticks, and SaveChecked writes them back.
 * Fill or Clear has to come first, because the item type they store decides which choice
 * SaveChecked changes. The tick of an existing row changes through SetChecked alone, which tells
 * the views. CheckProfileSections works on the rows only, so what it unticks reaches the
 * preferences with a later SaveChecked.
 */
#include "windowbase/ReportSectionCheckListModel.h"

#include "settings/Preferences.h"
#include "settings/ReportSectionInfo.h"

namespace windowbase {

namespace {

constexpr int kBarGraphSection = 51;
constexpr int kMyPlateSection = 56;

}  // namespace

void CReportSectionCheckListModel::Fill(int itemType, const CPreferences& preferences,
                                        const std::function<bool(const CReportSectionChoice&)>& leaveOut) {
  beginResetModel();
  m_itemType = itemType;
  m_rows.clear();
  CReportSectionChoiceList choices(itemType);
  preferences.GetReportInfoList(true, choices);
  for (const CReportSectionChoice& choice : choices.Choices())
    if (!leaveOut || !leaveOut(choice)) m_rows.push_back(Row{choice.id, choice.name, choice.selected});
  endResetModel();
}

void CReportSectionCheckListModel::Clear(int itemType) {
  beginResetModel();
  m_itemType = itemType;
  m_rows.clear();
  endResetModel();
}

int CReportSectionCheckListModel::AddRow(const QString& name, int sectionId, bool checked) {
  const int row = static_cast<int>(m_rows.size());
  // The views have to hear of the new row before the list grows; first and last are the same index
  // because one row is added.
  beginInsertRows(QModelIndex(), row, row);
  m_rows.push_back(Row{sectionId, name, checked});
  endInsertRows();
  return row;
}

int CReportSectionCheckListModel::rowCount(const QModelIndex& parent) const {
  // A valid parent is a row, and rows of a flat list have no children.
  return parent.isValid() ? 0 : static_cast<int>(m_rows.size());
}

QVariant CReportSectionCheckListModel::data(const QModelIndex& index, int role) const {
  // An index outside the rows, of another model or with a parent gives an empty value instead of
  // reaching into the list.
  if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid)) return {};
  const Row& row = m_rows[index.row()];
  switch (role) {
    case Qt::DisplayRole:
      return row.name;
    case Qt::CheckStateRole:
      return row.checked ? Qt::Checked : Qt::Unchecked;
    case kSectionIdRole:
      return row.id;
    default:
      return {};
  }
}

bool CReportSectionCheckListModel::setData(const QModelIndex& index, const QVariant& value, int role) {
  if (role != Qt::CheckStateRole ||
      !checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
    return false;
  // Only Qt::Checked ticks the row; a partial check or a value that is no number unticks it.
  SetChecked(index.row(), value.toInt() == Qt::Checked);
  return true;
}

Qt::ItemFlags CReportSectionCheckListModel::flags(const QModelIndex& index) const {
  if (!index.isValid()) return Qt::NoItemFlags;
  return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable | Qt::ItemNeverHasChildren;
}

int CReportSectionCheckListModel::GetSectionId(int row) const {
  // A row outside the list gives -1, the same id a Row has before one is set.
  return row >= 0 && row < m_rows.size() ? m_rows[row].id : -1;
}

void CReportSectionCheckListModel::SetSectionId(int row, int sectionId) {
  if (row >= 0 && row < m_rows.size()) m_rows[row].id = sectionId;
}

bool CReportSectionCheckListModel::IsChecked(int row) const {
  return row >= 0 && row < m_rows.size() && m_rows[row].checked;
}

void CReportSectionCheckListModel::SetChecked(int row, bool checked) {
  // Leaving out rows that already have the state spares the views needless signals, for instance
  // when SetAllChecked runs over a list that is mostly ticked.
  if (row < 0 || row >= m_rows.size() || m_rows[row].checked == checked) return;
  m_rows[row].checked = checked;
  const QModelIndex changed = index(row);
  Q_EMIT dataChanged(changed, changed, {Qt::CheckStateRole});
}

void CReportSectionCheckListModel::SetAllChecked(bool checked) {
  for (int row = 0; row < m_rows.size(); ++row) SetChecked(row, checked);
}

bool CReportSectionCheckListModel::IsAnyChecked() const {
  for (const Row& row : m_rows)
    if (row.checked) return true;
  return false;
}

void CReportSectionCheckListModel::SaveChecked(CPreferences& preferences) const {
  // Starts from the stored choices and not from the rows, so a section that Fill left out keeps
  // its tick when the list is written back.
  CReportSectionChoiceList choices(m_itemType);
  preferences.GetReportInfoList(true, choices);
  for (const Row& row : m_rows) {
    CReportSectionChoice choice;
    // The stored choice is copied out, changed in its tick alone and put back, so its other values
    // survive.
    if (!choices.FindReportSectionChoice(row.id, choice)) continue;
    choice.selected = row.checked;
    choices.SetReportSectionChoice(row.id, choice);
  }
  preferences.SetReportInfoList(m_itemType, true, choices);
}

void CReportSectionCheckListModel::CheckProfileSections(const RecipeProfileCheck& check) {
  for (int row = 0; row < m_rows.size(); ++row) {
    const int id = m_rows[row].id;
    if ((id != kBarGraphSection && id != kMyPlateSection) || !m_rows[row].checked) continue;
    // Asked again for each row, since an answer may have changed it: with 51 and 56 both ticked
    // and no profile, choosing one at 51 lets 56 pass without a second question. A missing
    // function counts as no profile, and below as none chosen.
    if (check.hasProfile && check.hasProfile()) continue;
    const bool chosen =
        check.askSelectProfile && check.askSelectProfile(QStringLiteral(
                                      "You must select a profile to view the Bar Graph and/or the MyPlate report."));
    if (!chosen) {
      SetChecked(row, false);
      return;
    }
  }
}

}  // namespace windowbase
