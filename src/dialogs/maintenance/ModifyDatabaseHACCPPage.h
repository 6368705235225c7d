#pragma once
// CModifyDatabaseHACCPPage: the HACCP page (1703) of the Modify Database sheet: the HACCP tree
// below one folder "HACCP"; users add folders and points inside any folder, rename and remove
// their own. The tree is loaded when the page is first shown and after each change.
#include "dialogs/maintenance/ModifyDatabaseTreePage.h"

class CModifyDatabaseHACCPPage : public CModifyDatabaseTreePage {
  Q_OBJECT
 public:
  static constexpr int kTreeId = 1811, kNewId = 1514, kEditId = 1197, kRemoveId = 1196;
  CModifyDatabaseHACCPPage();

  void OnNew() override;
  void OnEdit() override;

 protected:
  void ReloadTree() override;
  bool RemoveEntry(int key) override;
  CMaintenanceButtons ButtonsFor(int key) const override;
  bool ReloadsOnReturn() const override { return false; }
};
