#pragma once
// "Scale Ingredients": how much the recipe should make after scaling, as servings or as a
// weight; the result is the target weight in grams (ScaleTargetWeight).
#include "dialogs/editing/ScaleIngredients.h"
#include "windowbase/TARQDialog.h"

class QComboBox;
class QLineEdit;
class QRadioButton;

class CScaleRecipeIngredientsDialog : public CTARQDialog {
  Q_OBJECT
 public:
  static constexpr int kDialogId = 211;

  CScaleRecipeIngredientsDialog(const CBaseFoodInterface& recipe, QWidget* parent);

  // The target weight in grams after OK (above 0).
  double GetResult() const { return m_result; }
  QRadioButton* MakesButton() const { return m_makes; }
  QRadioButton* WeighsButton() const { return m_weighs; }
  QLineEdit* ServingsEdit() const { return m_servings; }
  QLineEdit* WeightEdit() const { return m_weight; }
  QComboBox* MeasureCombo() const { return m_measure; }

  void accept() override;

 private:
  editing::ScaleChoice Choice() const;
  void UpdateEnabling();

  const CBaseFoodInterface& m_recipe;
  double m_result = 0.0;
  QRadioButton* m_makes = nullptr;
  QRadioButton* m_weighs = nullptr;
  QLineEdit* m_servings = nullptr;
  QLineEdit* m_weight = nullptr;
  QComboBox* m_measure = nullptr;
};
