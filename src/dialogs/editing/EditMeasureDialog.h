#pragma once
// "Edit Measure": a quantity of a measure equal to a weight in a weight unit. The logic is
// CEditMeasurePresenter's; OK stays disabled while the entry cannot be read.
#include "dialogs/editing/MeasuresAndYieldsPresenter.h"
#include "windowbase/TARQDialog.h"

class QComboBox;
class QLineEdit;
class QPushButton;

class CEditMeasureDialog : public CTARQDialog {
  Q_OBJECT
 public:
  static constexpr int kDialogId = 223;

  CEditMeasureDialog(const CBaseFoodMeasure& measure, const CBaseFoodProperty* yield, bool recipe, QWidget* parent);

  CBaseFoodMeasure GetMeasure() const { return m_presenter.GetMeasure(); }
  editing::CEditMeasurePresenter& Presenter() { return m_presenter; }
  QLineEdit* QuantityEdit() const { return m_quantity; }
  QLineEdit* WeightEdit() const { return m_weight; }
  QComboBox* MeasureCombo() const { return m_measure; }
  QComboBox* UnitCombo() const { return m_unit; }
  QPushButton* OkButton() const { return m_ok; }

  void accept() override;

 private:
  void ReadControls();
  void UpdateOKButton();

  editing::CEditMeasurePresenter m_presenter;
  QLineEdit* m_quantity = nullptr;
  QLineEdit* m_weight = nullptr;
  QComboBox* m_measure = nullptr;
  QComboBox* m_unit = nullptr;
  QPushButton* m_ok = nullptr;
};
