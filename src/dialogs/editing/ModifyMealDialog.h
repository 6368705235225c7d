#pragma once
// CModifyMealDialog (1616 "Modify Meal"): the diet-log day a meal belongs to
// (app/ModifyMealPresenter.h).
#include "app/ModifyMealPresenter.h"
#include "windowbase/TARQDialog.h"

class QComboBox;

class CModifyMealDialog : public CTARQDialog {
  Q_OBJECT
 public:
  static constexpr int kDialogId = 1616, kBannerId = 1251;

  CModifyMealDialog(CFoodlistItem& meal, const CFoodlist* dietLog, QWidget* parent = nullptr);

  QComboBox* DayCombo() const { return m_day; }

 public Q_SLOTS:
  void accept() override;

 private:
  CModifyMealPresenter m_presenter;
  QComboBox* m_day;
};
