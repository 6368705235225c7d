/*
 * Fills in the hooks of the tree page for base-food groups and hands the button rules, saves and
 * removals to the maintenance functions. The base class calls OnActivated before it reloads the
 * tree or updates the buttons, so ButtonsFor judges a group by the permissions read for that
 * activation. New and Edit ask ButtonsFor again, run the dialog, save and rebuild the tree through
 * ShowTree.
 */
#include "dialogs/maintenance/ModifyDatabaseGroupsPage.h"

#include "app/MaintenancePageServices.h"
#include "controls/ModifyDatabaseGroupsTreeCtrl.h"
#include "dialogs/maintenance/ModifyGroupDialog.h"
#include "reference/GroupInfo.h"
#include "reference/ReferenceLookups.h"

CModifyDatabaseGroupsPage::CModifyDatabaseGroupsPage()
    : CModifyDatabaseTreePage({kGroupsPageId, kTreeId, kNewId, kEditId, kRemoveId},
                              QStringLiteral("Groups can be added to items in the database to simplify searches or "
                                             "for organizational purposes. User added groups appear in blue."),
                              new CModifyDatabaseGroupsTreeCtrl) {}

void CModifyDatabaseGroupsPage::OnActivated() { m_permissionsRead = m_security.LoadForCurrentUser(); }

void CModifyDatabaseGroupsPage::ReloadTree() { maintenance::ReloadGroupTree(); }

CMaintenanceButtons CModifyDatabaseGroupsPage::ButtonsFor(int key) const {
  return maintenance::GroupButtons(key, m_security, m_permissionsRead);
}

void CModifyDatabaseGroupsPage::OnNew() {
  const int parent = SelectedKey();
  if (!ButtonsFor(parent).New) return;
  // SelectedKey answers 0 when no item is current, so the dialog is told of a selection for any
  // other key.
  CModifyGroupDialog dialog(parent != 0, nullptr, this);
  if (dialog.exec() != QDialog::Accepted) return;
  const CModifyEntryPresenter& entry = dialog.Presenter();
  // The new group takes the group type of its folder.
  CBaseFoodGroupInfo group;
  maintenance::SetUpNewGroup(group, entry.GetName(), entry.GetKind() == CModifyEntryPresenter::Folder, parent);
  // -1 stands for a group without a key; ShowTree below relies on a successful save putting the
  // new key into the record.
  group.SetKey(-1);
  // Shown again either way: a refused save reloaded the tree.
  ShowTree(maintenance::SaveGroupEntry(group) ? group.GetKey() : parent);
}

void CModifyDatabaseGroupsPage::OnEdit() {
  const int key = SelectedKey();
  CBaseFoodGroupInfo* stored = nullptr;
  if (!ButtonsFor(key).Edit || !FindGroupInTree(key, GetBaseFoodGroupTree(), stored)) return;
  CModifyGroupDialog dialog(true, stored, this);
  if (dialog.exec() != QDialog::Accepted) return;
  // The save of an existing group stores its name; the name check uses the stored group's type.
  CBaseFoodGroupInfo group(key, dialog.Presenter().GetName(), stored->IsHeading(), stored->GetGroupType());
  // The lookup gave out a pointer, so the stored fields are read before the save, which can reload
  // the tree.
  group.SetParentKey(stored->GetParentKey());
  maintenance::SaveGroupEntry(group);
  ShowTree(key);
}

bool CModifyDatabaseGroupsPage::RemoveEntry(int key) { return maintenance::RemoveGroupEntry(key); }
