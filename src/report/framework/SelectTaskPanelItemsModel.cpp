/*
 * Holds the selected rows and button states for choosing and ordering reports, while the entries
 * themselves stay in the group. Initialize must run first. An action checks its row, changes the
 * group, then moves the selection to a valid row and updates the button flags. A row of -1 means
 * that nothing is selected. Configure wraps an edit in a working copy, so that a cancelled one
 * leaves no trace in the live group.
 */
#include "report/framework/SelectTaskPanelItemsModel.h"

#include <algorithm>

namespace reportframework {

namespace {

QStringList Captions(const CMenuDataList& list) {
  QStringList captions;
  for (int i = 0; i < list.GetCount(); ++i) captions.append(list.GetCaptionAt(i));
  return captions;
}

// A null entry gives an empty tooltip.
QString Tooltip(const CMenuDataList& list, int row) {
  const CMenuData* entry = list.GetAt(row);
  return entry ? entry->GetTooltipMarkup() : QString();
}

}  // namespace

CSelectTaskPanelItemsModel::CSelectTaskPanelItemsModel(CReportsConfigurableGroup* group) : m_group(group) {}

// Selects the first row of each list that has entries; the buttons that move entries across start
// enabled only for a list that is not empty.
void CSelectTaskPanelItemsModel::Initialize() {
  m_showMoreList = true;
  m_showRow = m_group->GetShownCount() > 0 ? 0 : -1;
  m_putInMoreEnabled = m_showRow >= 0;
  m_moreRow = m_group->GetMoreCount() > 0 ? 0 : -1;
  m_putInShowEnabled = m_moreRow >= 0;
  UpdateMoveButtons();
}

QStringList CSelectTaskPanelItemsModel::GetShowCaptions() const { return Captions(m_group->GetShownList()); }

QStringList CSelectTaskPanelItemsModel::GetMoreCaptions() const { return Captions(m_group->GetMoreList()); }

void CSelectTaskPanelItemsModel::SetShowRow(int row) {
  // A row outside the list becomes -1: with three shown reports, 0 to 2 are kept and 3 is not.
  m_showRow = row >= 0 && row < m_group->GetShownCount() ? row : -1;
  UpdateMoveButtons();
}

void CSelectTaskPanelItemsModel::SetMoreRow(int row) {
  m_moreRow = row >= 0 && row < m_group->GetMoreCount() ? row : -1;
}

QString CSelectTaskPanelItemsModel::GetMoreLabel() const {
  return m_showMoreList ? QStringLiteral("More Reports List:") : QStringLiteral("Reports Tree:");
}

// Does nothing without a valid row in the more list.
void CSelectTaskPanelItemsModel::PutInShow() {
  if (m_moreRow < 0 || m_moreRow >= m_group->GetMoreCount()) return;
  m_group->ShowAt(m_moreRow);
  if (m_group->GetMoreCount() > 0) {
    // Keeping the index selects the entry that slid into the gap. If the last of three was taken,
    // row 2 is cut to 1, the new last row.
    m_moreRow = std::min(m_moreRow, m_group->GetMoreCount() - 1);
  } else {
    m_moreRow = -1;
    m_putInShowEnabled = false;
  }
  if (m_group->GetShownCount() > 0) {
    m_putInMoreEnabled = true;
    m_showRow = m_group->GetShownCount() - 1;
  }
  UpdateMoveButtons();
}

// Mirrors PutInShow: the shown row stays at its index or falls back to the new last row, and the
// last row of the more list is selected.
void CSelectTaskPanelItemsModel::PutInMore() {
  if (m_showRow < 0 || m_showRow >= m_group->GetShownCount()) return;
  m_group->HideAt(m_showRow);
  if (m_group->GetShownCount() > 0) {
    m_showRow = std::min(m_showRow, m_group->GetShownCount() - 1);
  } else {
    m_showRow = -1;
    m_putInMoreEnabled = false;
  }
  if (m_group->GetMoreCount() > 0) {
    m_putInShowEnabled = true;
    m_moreRow = m_group->GetMoreCount() - 1;
  }
  UpdateMoveButtons();
}

void CSelectTaskPanelItemsModel::MoveUp() {
  if (m_showRow <= 0 || m_showRow >= m_group->GetShownCount()) return;
  // The pointer is fetched before the removal because the same entry is put back; RemoveShownAt
  // must therefore not destroy it.
  CMenuData* entry = m_group->GetShownAt(m_showRow);
  m_group->RemoveShownAt(m_showRow);
  m_group->InsertShownAt(entry, m_showRow - 1);
  m_group->SetOrderChanged(1);
  // The selection follows the entry, so repeated clicks keep moving the same report.
  SetShowRow(m_showRow - 1);
}

void CSelectTaskPanelItemsModel::MoveDown() {
  if (m_showRow < 0 || m_showRow >= m_group->GetShownCount() - 1) return;
  CMenuData* entry = m_group->GetShownAt(m_showRow);
  m_group->RemoveShownAt(m_showRow);
  // The index counts after the removal: the entry at row 1 of four leaves three behind, and
  // inserting at 2 puts it just after its former neighbour.
  m_group->InsertShownAt(entry, m_showRow + 1);
  m_group->SetOrderChanged(1);
  SetShowRow(m_showRow + 1);
}

void CSelectTaskPanelItemsModel::Sort() {
  m_group->SortShown();
  m_group->SetOrderChanged(1);
  // Sorting can put another report at the old row, so the selection is dropped.
  SetShowRow(-1);
}

QString CSelectTaskPanelItemsModel::GetShowTooltip(int row) const { return Tooltip(m_group->GetShownList(), row); }

QString CSelectTaskPanelItemsModel::GetMoreTooltip(int row) const { return Tooltip(m_group->GetMoreList(), row); }

void CSelectTaskPanelItemsModel::UpdateMoveButtons() {
  const int count = m_group->GetShownCount();
  if (m_showRow < 0) {
    m_moveUpEnabled = true;
    m_moveDownEnabled = count > 0;
  } else {
    // The first row cannot go up and the last cannot go down; with a single report, row 0 is both
    // and the two buttons are off.
    m_moveUpEnabled = m_showRow != 0;
    m_moveDownEnabled = m_showRow != count - 1;
  }
}

bool CSelectTaskPanelItemsModel::Configure(CReportsConfigurableGroup& live,
                                           const std::function<bool(CReportsConfigurableGroup&)>& edit) {
  // The working copy must be of the live group's own class, since a CopyFrom may ignore any other,
  // as CReportsQornGroup does.
  std::unique_ptr<CReportsConfigurableGroup> working = live.CreateEmpty();
  working->CopyFrom(live);
  if (!edit(*working)) return false;
  live.CopyFrom(*working);
  // Saving comes after the copy back, because the selection text is made from the live group's own
  // entries.
  live.SaveSelection();
  return true;
}

}  // namespace reportframework
