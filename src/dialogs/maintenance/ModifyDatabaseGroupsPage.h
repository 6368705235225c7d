#pragma once
// CModifyDatabaseGroupsPage: the Groups page (1573) of the Modify Database sheet: the base-food
// group tree below one folder "Groups"; users add folders and groups inside any folder, rename
// and remove their own. With the database's security on, the login's permissions decide what a
// group of a secured type offers: they are read once each time the page becomes active, with
// the tree, not on every selection.
#include "app/GroupSecurity.h"
#include "dialogs/maintenance/ModifyDatabaseTreePage.h"

class CModifyDatabaseGroupsPage : public CModifyDatabaseTreePage {
  Q_OBJECT
 public:
  static constexpr int kTreeId = 1251, kNewId = 1514, kEditId = 1197, kRemoveId = 1196;
  CModifyDatabaseGroupsPage();

  void OnNew() override;
  void OnEdit() override;
  const CGroupSecurity& Security() const { return m_security; }

 protected:
  void ReloadTree() override;
  bool RemoveEntry(int key) override;
  CMaintenanceButtons ButtonsFor(int key) const override;
  void OnActivated() override;

 private:
  CGroupSecurity m_security;
  bool m_permissionsRead = true;
};
