/*
 * Fills in the hooks of the tree page for HACCP entries and hands the button rules, saves and
 * removals to the maintenance functions. New builds a fresh record from the dialog, while Edit
 * changes the name in a copy of the stored one. Both end in ShowTree, which rebuilds the control
 * and selects the entry again.
 */
#include "dialogs/maintenance/ModifyDatabaseHACCPPage.h"

#include "app/MaintenancePageServices.h"
#include "controls/ModifyDatabaseHACCPTreeCtrl.h"
#include "dialogs/maintenance/ModifyHACCPDialog.h"
#include "reference/ReferenceLookups.h"

CModifyDatabaseHACCPPage::CModifyDatabaseHACCPPage()
    : CModifyDatabaseTreePage({kHACCPPageId, kTreeId, kNewId, kEditId, kRemoveId},
                              QStringLiteral("HACCPs can be added to the database for future association with a "
                                             "recipe."),
                              new CModifyDatabaseHACCPTreeCtrl) {}

void CModifyDatabaseHACCPPage::ReloadTree() { maintenance::ReloadHACCPTree(); }

CMaintenanceButtons CModifyDatabaseHACCPPage::ButtonsFor(int key) const { return maintenance::HACCPButtons(key); }

void CModifyDatabaseHACCPPage::OnNew() {
  const int parent = SelectedKey();
  if (!ButtonsFor(parent).New) return;
  // Nothing is current in the tree when the key is 0, or the entry itself has key 0; either way
  // the dialog gets no selection.
  CModifyHACCPDialog dialog(parent != 0, nullptr, this);
  if (dialog.exec() != QDialog::Accepted) return;
  const CModifyEntryPresenter& entry = dialog.Presenter();
  // The new entry takes the HACCP type of its folder.
  CHACCPInfo record =
      maintenance::NewHACCPRecord(entry.GetName(), entry.GetKind() == CModifyEntryPresenter::Folder, parent);
  // Shown again either way: a refused save reloaded the tree.
  ShowTree(maintenance::SaveHACCPEntry(record) ? record.GetKey() : parent);
}

void CModifyDatabaseHACCPPage::OnEdit() {
  const int key = SelectedKey();
  CHACCPInfo record;
  // The lookup fills a local record, so a name typed in the dialog leaves the loaded tree alone
  // until the save.
  if (!ButtonsFor(key).Edit || !FindHACCPInTree(key, GetHACCPTree(), record)) return;
  CModifyHACCPDialog dialog(true, &record, this);
  if (dialog.exec() != QDialog::Accepted) return;
  // An existing entry keeps its kind and type: the save stores only its name.
  record.SetName(dialog.Presenter().GetName());
  maintenance::SaveHACCPEntry(record);
  ShowTree(key);
}

bool CModifyDatabaseHACCPPage::RemoveEntry(int key) { return maintenance::RemoveHACCPEntry(key); }
