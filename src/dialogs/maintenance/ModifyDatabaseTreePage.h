#pragma once
// CModifyDatabaseTreePage: the base of the tree pages of the Modify Database sheet (HACCP 1703,
// Groups 1573, Allergens 529): the description, the maintenance tree and New, Edit and Remove.
// The page loads the process-wide tree when first shown; each change is stored at once through
// the application's maintenance services, which reload the tree after a commit, and the page
// then shows it again with the changed entry (or the removed one's parent) selected. Which
// buttons a selection offers is the subclass's headless answer.
#include <QString>

#include "app/MaintenanceButtons.h"
#include "windowbase/TARQPropertyPage.h"

class CCheckBoxTreeCtrl;
class QPushButton;

class CModifyDatabaseTreePage : public CTARQPropertyPage {
  Q_OBJECT
 public:
  static constexpr int kHACCPPageId = 1703, kGroupsPageId = 1573, kAllergensPageId = 529;
  struct Ids {
    int page, tree, newButton, editButton, removeButton;
  };

  // The page takes the tree.
  CModifyDatabaseTreePage(const Ids& ids, const QString& description, CCheckBoxTreeCtrl* tree);

  bool ValidateData(PageValidationInfo&) override { return true; }
  void OnInitDialog() override;
  bool OnSetActive() override;

  CCheckBoxTreeCtrl* Tree() const { return m_tree; }
  QPushButton* NewButton() const { return m_new; }
  QPushButton* EditButton() const { return m_edit; }
  QPushButton* RemoveButton() const { return m_remove; }
  // The key of the selected item: 0 for the top folder or when nothing is selected.
  int SelectedKey() const;
  bool HasSelection() const;
  // Selects the item of the key, its folders expanded; false when the tree does not show it.
  bool SelectKey(int key);

  virtual void OnNew() = 0;
  virtual void OnEdit() = 0;
  // Removes the selected entry with everything below it once the user confirms; its parent is
  // selected after.
  void OnRemove();
  void UpdateButtons();

 protected:
  // Loads the process-wide tree again.
  virtual void ReloadTree() = 0;
  // Removes the entry of the key with everything below it; true when committed.
  virtual bool RemoveEntry(int key) = 0;
  // The buttons the selected key offers.
  virtual CMaintenanceButtons ButtonsFor(int key) const = 0;
  // Whether coming back to the page reloads the tree (the Groups and Allergens pages).
  virtual bool ReloadsOnReturn() const { return true; }
  // Runs each time the page becomes active, before the tree is shown.
  virtual void OnActivated() {}
  // Shows the reloaded tree with the key's entry selected (the top folder when it is gone).
  void ShowTree(int selectKey);
  // The parent's key of the selected item (0 at the top).
  int SelectedParentKey() const;

 private:
  CCheckBoxTreeCtrl* m_tree;
  QPushButton* m_new;
  QPushButton* m_edit;
  QPushButton* m_remove;
  bool m_firstActivation = true;
};
