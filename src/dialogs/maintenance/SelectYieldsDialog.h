#pragma once
// CSelectYieldsDialog: "Add Available Yields": the yields the food has not yet, in the order of
// the yield list; the first is current.
#include "dialogs/maintenance/SelectListItemDialog.h"

class CBaseFoodInterface;

class CSelectYieldsDialog : public CSelectListItemDialog {
  Q_OBJECT
 public:
  explicit CSelectYieldsDialog(QWidget* parent = nullptr);
  // The food whose yields are left out; set before the dialog runs.
  void SetFood(const CBaseFoodInterface* food) { m_food = food; }

 protected:
  void OnInitDialog() override;

 private:
  const CBaseFoodInterface* m_food = nullptr;
};
