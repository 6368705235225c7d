#include "dialogs/maintenance/ModifyDatabaseAllergensPage.h"

#include "app/MaintenancePageServices.h"
#include "controls/ModifyDatabaseAllergenTreeCtrl.h"
#include "dialogs/maintenance/ModifyDatabaseAllergensDialog.h"
#include "reference/GroupInfo.h"
#include "reference/ReferenceLookups.h"
#include "util/GroupKeys.h"

CModifyDatabaseAllergensPage::CModifyDatabaseAllergensPage()
    : CModifyDatabaseTreePage({kAllergensPageId, kTreeId, kNewId, kEditId, kRemoveId},
                              QStringLiteral("Allergens can be added to the database for future association with a "
                                             "recipe or ingredient.  User-added allergens appear in blue."),
                              new CModifyDatabaseAllergenTreeCtrl) {}

void CModifyDatabaseAllergensPage::ReloadTree() { maintenance::ReloadAllergenTree(); }

CMaintenanceButtons CModifyDatabaseAllergensPage::ButtonsFor(int key) const {
  return maintenance::AllergenButtons(key);
}

void CModifyDatabaseAllergensPage::OnNew() {
  const int parent = SelectedKey();
  if (!ButtonsFor(parent).New) return;
  // Below a major allergen named by its source the new allergen is a source: no folder to choose.
  CModifyDatabaseAllergensDialog dialog(parent != 0 && !IsAllergenNamedBySource(parent), nullptr, this);
  if (dialog.exec() != QDialog::Accepted) return;
  const CModifyEntryPresenter& entry = dialog.Presenter();
  CBaseFoodGroupInfo group;
  entry.CopyTo(group);
  // The new allergen takes the group type of its folder.
  maintenance::SetUpNewAllergen(group, entry.GetName(), entry.GetKind() == CModifyEntryPresenter::Folder, parent);
  group.SetKey(-1);
  // Shown again either way: a refused save reloaded the tree.
  ShowTree(maintenance::SaveAllergenEntry(group) ? group.GetKey() : parent);
}

void CModifyDatabaseAllergensPage::OnEdit() {
  const int key = SelectedKey();
  CBaseFoodGroupInfo* stored = nullptr;
  if (!ButtonsFor(key).Edit || !FindGroupInTree(key, GetAllergenGroupTree(), stored)) return;
  CModifyDatabaseAllergensDialog dialog(true, stored, this);
  if (dialog.exec() != QDialog::Accepted) return;
  // The save of an existing allergen stores its name and its descriptions.
  CBaseFoodGroupInfo group;
  dialog.Presenter().CopyTo(group);
  group.SetKey(key);
  group.SetIsHeading(stored->IsHeading());
  group.SetGroupType(stored->GetGroupType());
  group.SetParentKey(stored->GetParentKey());
  maintenance::SaveAllergenEntry(group);
  ShowTree(key);
}

bool CModifyDatabaseAllergensPage::RemoveEntry(int key) { return maintenance::RemoveAllergenEntry(key); }
