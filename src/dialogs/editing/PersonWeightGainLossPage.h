#pragma once
// "Weight Gain/Loss": the person's desired weight and weekly change in the preferred unit. Each
// change that leaves both values valid stores the plan at once.
#include <memory>

#include "dialogs/editing/WeightPlanController.h"
#include "windowbase/TARQPropertyPage.h"

class CNumericEdit;
class QLabel;

class CPersonWeightGainLossPage : public CTARQPropertyPage {
  Q_OBJECT
 public:
  CPersonWeightGainLossPage(bool readOnly, int templateId, int bitmap, bool wizardMode, const QString& caption);
  ~CPersonWeightGainLossPage() override;

  CNumericEdit* DesiredWeightEdit() const { return m_desired; }
  CNumericEdit* PerWeekEdit() const { return m_perWeek; }
  QLabel* DesiredUnitLabel() const { return m_units[0]; }

  void OnInitDialog() override;
  bool OnSetActive() override;
  bool ValidateData(PageValidationInfo& info) override;

 private:
  void MakeController();
  void ShowUnits();
  void ShowPlan();

  bool m_readOnly;
  std::unique_ptr<CWeightPlanController> m_controller;
  CNumericEdit* m_desired = nullptr;
  CNumericEdit* m_perWeek = nullptr;
  QLabel* m_units[2] = {};
};
