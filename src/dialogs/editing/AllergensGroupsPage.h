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

  CAllergensPageController m_controller;
  bool m_readOnly;
  CSelectAllergensTreeCtrl* m_tree;
  QPushButton* m_clearAll;
};
