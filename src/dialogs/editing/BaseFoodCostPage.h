#pragma once
// The Cost page of the recipe and ingredient sheets: a price per yield (ingredients), or the
// calculated cost per serving and the user's override (recipes). The logic is
// CCostPageController's; Edit opens the Edit Cost dialog on a copy of the cost.
#include "dialogs/editing/CostPageController.h"
#include "windowbase/TARQPropertyPage.h"

class QPushButton;
class QTreeWidget;

class CBaseFoodCostPage : public CTARQPropertyPage {
  Q_OBJECT
 public:
  static constexpr int kTreeTemplate = 1540;
  static constexpr int kWizardTemplate = 13088;

  CBaseFoodCostPage(CBaseFoodInterface* item, int bitmapId, bool readOnly, bool wizard, bool recipe);

  editing::CCostPageController& Controller() { return m_controller; }
  QTreeWidget* Grid() const { return m_grid; }
  QPushButton* EditButton() const { return m_edit; }
  QPushButton* RemoveButton() const { return m_remove; }

  void OnInitDialog() override;
  bool ValidateData(PageValidationInfo&) override { return true; }
  int RefreshFromData() override;

  void OnEdit();
  void OnRemove();

 protected:
  // Runs the Edit Cost dialog on the cost; true when confirmed.
  virtual bool EditCost(CCost& cost, const CBaseFoodProperty& yield);

 private:
  void FillCostList();
  void UpdateButtons();

  CBaseFoodInterface* m_item;
  bool m_recipe;
  editing::CCostPageController m_controller;
  QTreeWidget* m_grid = nullptr;
  QPushButton* m_edit = nullptr;
  QPushButton* m_remove = nullptr;
};
