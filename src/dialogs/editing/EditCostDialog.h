#pragma once
// "Edit Cost": a price per amount of a measure. The logic is CEditCostPresenter's; OK stays
// disabled while the entry cannot be read.
#include "dialogs/editing/CostPageController.h"
#include "windowbase/TARQDialog.h"

class QComboBox;
class QLineEdit;
class QPushButton;
class CNumericEdit;

class CEditCostDialog : public CTARQDialog {
  Q_OBJECT
 public:
  static constexpr int kDialogId = 1562;

  CEditCostDialog(const std::vector<CMeasureInfo>& measures, const CCost& cost, QWidget* parent, bool recipe,
                  const QString& yieldName);

  CCost GetCost() const { return m_presenter.GetCost(); }
  editing::CEditCostPresenter& Presenter() { return m_presenter; }
  QLineEdit* CostEdit() const;
  QLineEdit* AmountEdit() const;
  QComboBox* MeasureCombo() const { return m_measure; }
  QPushButton* OkButton() const { return m_ok; }

  void accept() override;

 private:
  void ReadControls();
  void UpdateOKButton();

  editing::CEditCostPresenter m_presenter;
  CNumericEdit* m_cost = nullptr;
  CNumericEdit* m_amount = nullptr;
  QComboBox* m_measure = nullptr;
  QPushButton* m_ok = nullptr;
};
