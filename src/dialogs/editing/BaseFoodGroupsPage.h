#pragma once
// The Groups page of the three item sheets: a check-box tree of the groups the item may be put
// into. Every toggle stores the tree's checked set into the item when it differs from the
// item's groups. Without a database connection the page stays empty and uninitialized.
#include "windowbase/TARQPropertyPage.h"

class CBaseFoodInterface;
class CSelectGroupsTreeCtrl;

namespace editing {
enum class ItemSheetKind;
}

class CBaseFoodGroupsPage : public CTARQPropertyPage {
  Q_OBJECT
 public:
  CBaseFoodGroupsPage(CBaseFoodInterface& item, editing::ItemSheetKind kind, bool readOnly, bool wizard, int templateId,
                      int bitmap);

  void OnInitDialog() override;
  // The groups read afresh and the item's groups ticked again; also each time the page is shown
  // again.
  int RefreshFromData() override;
  bool OnSetActive() override;
  bool ValidateData(PageValidationInfo&) override { return true; }

  CSelectGroupsTreeCtrl* Tree() const { return m_tree; }

 private:
  void FillTree();
  void OnToggled();

  CBaseFoodInterface& m_item;
  bool m_readOnly;
  int m_typeMask;
  CSelectGroupsTreeCtrl* m_tree;
  bool m_shownBefore = false;
};
