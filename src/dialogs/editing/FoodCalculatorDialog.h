#pragma once
// "Check Components": the modeless window of the food calculator. It shows the figures and
// grades of CFoodCalculator; a change of the tolerance or of a check box tells the owning page
// (InputsChanged), which recalculates and repaints its stoplight.
#include <QMap>

#include "dialogs/editing/FoodCalculator.h"
#include "windowbase/TARQDialog.h"

class QCheckBox;
class QLabel;
class QLineEdit;

class CFoodCalculatorDialog : public CTARQDialog {
  Q_OBJECT
 public:
  static constexpr int kDialogId = 545;

  CFoodCalculatorDialog(const CBaseFoodInterface* food, QWidget* parent);

  editing::CFoodCalculator& Calculator() { return m_calculator; }
  // Reads the controls, stores the preferences, runs the tests and shows the figures.
  void Recalculate();
  QLabel* Figure(int controlId) const { return m_figures.value(controlId); }
  QLineEdit* ToleranceEdit() const { return m_tolerance; }

 Q_SIGNALS:
  void InputsChanged();

 private:
  void ReadControls();

  editing::CFoodCalculator m_calculator;
  QLineEdit* m_tolerance = nullptr;
  QCheckBox* m_missingCalories = nullptr;
  QCheckBox* m_missingFat = nullptr;
  QCheckBox* m_missingWeight = nullptr;
  QMap<int, QLabel*> m_figures;
};
