#pragma once
// CModifyDatabaseTreePage: a tree page of the Modify Database sheet (HACCP 1703, Groups 1573,
// Allergens 529): the description and the maintenance tree of the page's records. The tree is
// filled when the page is first shown and again each time it becomes active, so changes made
// elsewhere show.
#include <QString>

#include "windowbase/TARQPropertyPage.h"

class CCheckBoxTreeCtrl;

class CModifyDatabaseTreePage : public CTARQPropertyPage {
  Q_OBJECT
 public:
  static constexpr int kHACCPPageId = 1703, kGroupsPageId = 1573, kAllergensPageId = 529;
  static constexpr int kTreeId = 1246;

  // The page takes the tree.
  CModifyDatabaseTreePage(int templateId, const QString& description, CCheckBoxTreeCtrl* tree);

  bool ValidateData(PageValidationInfo&) override { return true; }
  void OnInitDialog() override;
  bool OnSetActive() override;
  CCheckBoxTreeCtrl* Tree() const { return m_tree; }

 private:
  CCheckBoxTreeCtrl* m_tree;
};
