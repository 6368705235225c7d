#pragma once
// CLabelInterfaceServingInfoPage ("Label Serving Information"): the household measure and
// servings-per-container texts a label prints, in the label's primary language, and "Hide Gram
// Weight" (LabelServingInfoController.h).
#include <memory>

#include "dialogs/editing/ControlledPage.h"
#include "dialogs/editing/LabelServingInfoController.h"

class CLabelInterface;
class QCheckBox;
class QLineEdit;

class CLabelInterfaceServingInfoPage : public CControlledPage {
  Q_OBJECT
 public:
  static constexpr int kTreeTemplate = 1576, kWizardTemplate = 13091;

  CLabelInterfaceServingInfoPage(int templateId, int bitmapId, CLabelInterface* label, bool readOnly, bool wizard);

  void OnInitDialog() override;
  bool ValidateData(PageValidationInfo&) override { return true; }
  void OnOK() override;

  QLineEdit* HouseholdMeasureEdit() const { return m_household; }
  QLineEdit* ServingsEdit() const { return m_servings; }
  QCheckBox* HideGramWeightBox() const { return m_hideGramWeight; }

 private:
  LabelServingInfo Read() const;

  CLabelInterface* m_label;
  bool m_readOnly;
  std::unique_ptr<CLabelServingInfoController> m_controller;
  QLineEdit* m_household;
  QLineEdit* m_servings;
  QCheckBox* m_hideGramWeight;
};
