#pragma once
// CModifyDatabaseAllergensPage: the Allergens page (529) of the Modify Database sheet: the
// allergen tree by English names; users add folders and allergens inside any folder, rename
// their own (with their French and Spanish descriptions) and remove their own. A saved allergen
// joins the user's selected allergens. No security applies here.
#include "dialogs/maintenance/ModifyDatabaseTreePage.h"

class CModifyDatabaseAllergensPage : public CModifyDatabaseTreePage {
  Q_OBJECT
 public:
  static constexpr int kTreeId = 1289, kNewId = 2079, kEditId = 1347, kRemoveId = 1394;
  CModifyDatabaseAllergensPage();

  void OnNew() override;
  void OnEdit() override;

 protected:
  void ReloadTree() override;
  bool RemoveEntry(int key) override;
  CMaintenanceButtons ButtonsFor(int key) const override;
};
