#pragma once
// CAllergensGroupsPage (522 / 523 "Allergens"): the allergen tree with a box on every allergen;
// each click changes the item's membership at once (AllergensPageController.h).
#include "dialogs/editing/AllergensPageController.h"
#include "dialogs/editing/ControlledPage.h"

class CSelectAllergensTreeCtrl;
class QPushButton;

class CAllergensGroupsPage : public CControlledPage {
  Q_OBJECT
 public:
  static constexpr int kTreeTemplate = 522, kWizardTemplate = 523, kBitmap = 450;

  CAllergensGroupsPage(CBaseFoodInterface& item, bool readOnly, bool wizard,
                       CAllergensPageController::ReloadAllergens reload = {});

  void OnInitDialog() override;
  // Shown again, the page reads the allergen groups afresh: one made since (in Modify Database or
  // by another program) is there to tick.
  bool OnSetActive() override;
  // The allergen groups read afresh and the item's memberships ticked again (after Modify
  // Database, the window's document refreshes its pages).
  int RefreshFromData() override;
  bool ValidateData(PageValidationInfo&) override { return true; }

  void OnAllergenToggled();
  void OnClearAllAllergens();

  CSelectAllergensTreeCtrl* Tree() const { return m_tree; }
  QPushButton* ClearAllButton() const { return m_clearAll; }

 Q_SIGNALS:
  // The item's allergens changed (an embedded sheet marks its document modified).
  void AllergensChanged();

 private:
  void Changed();
  // The tree filled from the allergens the controller collected and the item's memberships.
  void FillTree();

  CAllergensPageController m_controller;
  bool m_readOnly;
  CSelectAllergensTreeCtrl* m_tree;
  QPushButton* m_clearAll;
  bool m_shownBefore = false;
};
