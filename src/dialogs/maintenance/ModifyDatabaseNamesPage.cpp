/*
 * Keeps one list of names, either products or suppliers, with the kind passed to the constructor
 * choosing the page id, the description and the list control. The control holds keys, and the
 * names and their ownership are looked up through m_names. After New, Edit or Remove has changed
 * m_names, ListNames fills the control again from it.
 */
#include "dialogs/maintenance/ModifyDatabaseNamesPage.h"

#include <QPushButton>

#include "dialogs/maintenance/ModifyNameDialog.h"
#include "dialogs/maintenance/ReferenceNamesList.h"

// The base class is constructed before the members, so List() already answers the control here.
// The cast is unchecked: MakeReferenceNamesList has to make a CTARQColorListBox.
CModifyDatabaseNamesPage::CModifyDatabaseNamesPage(CReferenceNames::Kind kind)
    : CModifyDatabasePage(kind == CReferenceNames::Products ? kProductsPageId : kSuppliersPageId,
                          CReferenceNames(kind).PageDescription(), maintenance::MakeReferenceNamesList(kind)),
      m_names(kind),
      m_listBox(static_cast<CTARQColorListBox*>(List())) {}

void CModifyDatabaseNamesPage::FillList() {
  // What the database holds now: another user or program may have changed it since the
  // program loaded its list.
  m_names.ReloadWhereConnected();
  ListNames();
  SetInitialized(true);
}

void CModifyDatabaseNamesPage::ListNames() {
  m_listBox->clear();
  for (const int key : m_names.ListKeys()) m_listBox->AddItemData(key);
}

int CModifyDatabaseNamesPage::SelectedKey() const {
  const QList<QListWidgetItem*> selected = m_listBox->selectedItems();
  return selected.size() == 1 ? m_listBox->GetItemData(m_listBox->row(selected.front())) : -1;
}

// The test for a positive key comes first, so the -1 that SelectedKey gives for no row or several
// rows is refused before any record is looked up.
bool CModifyDatabaseNamesPage::IsEditable(int key) const {
  return key > 0 && CReferenceNames::IsUserAdded(m_names.GetRecordKey(key));
}

void CModifyDatabaseNamesPage::UpdateButtons() {
  if (GetSelectedCount() != 1) return;
  const bool editable = IsEditable(SelectedKey());
  EditButton()->setEnabled(editable);
  RemoveButton()->setEnabled(editable);
}

bool CModifyDatabaseNamesPage::AskName(const QString& current, bool edit, QString& name) {
  CModifyNameDialog dialog(m_names.GetKind(), edit, current, this);
  if (dialog.exec() != QDialog::Accepted) return false;
  name = dialog.GetName();
  return true;
}

void CModifyDatabaseNamesPage::OnNew() {
  QString name;
  if (!AskName(QString(), false, name)) return;
  m_names.SaveName(-1, name);
  ListNames();
  UpdateButtons();
}

void CModifyDatabaseNamesPage::OnEdit() {
  const int key = SelectedKey();
  // A double-click gets here whatever the state of the Edit button, so the check is made again.
  if (!IsEditable(key)) return;
  QString name;
  if (!AskName(m_names.GetName(key), true, name)) return;
  m_names.SaveName(key, name);
  ListNames();
  UpdateButtons();
}

void CModifyDatabaseNamesPage::OnRemove() {
  // The keys are gathered before the removal because ListNames clears the rows that hold them.
  QVector<int> keys;
  for (int row = 0; row < m_listBox->count(); ++row)
    if (m_listBox->item(row)->isSelected()) keys << m_listBox->GetItemData(row);
  if (keys.isEmpty()) return;
  m_names.Remove(keys);
  ListNames();
  UpdateButtons();
}
