#pragma once
// The Nutrients page of the recipe and ingredient sheets: the nutrient grid over the item
// (CNutrientsGridModel), Show All Nutrients, the decimals, the daily-value footnote, the basis
// weight and the Check Data stoplight with its food calculator.
#include <memory>

#include "dialogs/editing/NutrientsGridModel.h"
#include "windowbase/TARQPropertyPage.h"

class QCheckBox;
class QLabel;
class QSpinBox;
class QTreeView;
class CFoodCalculatorDialog;
class CStoplightButton;

namespace reportframework {
class ReportItemModel;
}

class CBaseFoodNutrientsPage : public CTARQPropertyPage {
  Q_OBJECT
 public:
  static constexpr int kTreeTemplate = 181;
  static constexpr int kWizardTemplate = 13086;

  CBaseFoodNutrientsPage(CBaseFoodInterface* item, int bitmapId, bool readOnly, bool wizard, bool ingredient);
  ~CBaseFoodNutrientsPage() override;

  editing::CNutrientsGridModel& Grid() { return m_grid; }
  QTreeView* GridView() const { return m_view; }
  CStoplightButton* CheckDataButton() const { return m_checkData; }
  CFoodCalculatorDialog* Calculator() const { return m_calculator; }
  QLabel* FootnoteLabel() const { return m_footnote; }
  QLabel* BasisLabel() const { return m_basis; }

  void OnInitDialog() override;
  bool OnSetActive() override;
  bool OnKillActive() override;
  // The page holds nothing the item does not: always valid.
  bool ValidateData(PageValidationInfo&) override { return true; }
  int RefreshFromData() override;
  // Rebuilds the rows, moving on to the next editable row after a commit.
  void RefreshList(bool moveToNext);
  void OnCheckData();

 protected:
  virtual void OnPageChanged();

 private:
  void UpdateCheckDataButton();
  void ShowFocus();
  // The value columns as wide as their widest text, the grid wide enough for them.
  void FitValueColumns();
  void ReadSettings();

  CBaseFoodInterface* m_item;
  bool m_readOnly;
  bool m_ready = false;
  editing::CNutrientsGridModel m_grid;
  std::unique_ptr<reportframework::ReportItemModel> m_items;
  QTreeView* m_view = nullptr;
  QCheckBox* m_showAll = nullptr;
  QSpinBox* m_decimals = nullptr;
  QLabel* m_footnote = nullptr;
  QLabel* m_basis = nullptr;
  CStoplightButton* m_checkData = nullptr;
  CFoodCalculatorDialog* m_calculator = nullptr;
};
