#pragma once
// "Edit Measures and Yields" (ingredients) and "Edit Measures" (recipes): the measures of one
// yield and its cooked yield and refuse, on the yield the caller hands over (a copy or a new
// one). The logic is CMeasuresAndYieldsPresenter's.
#include "dialogs/editing/MeasuresAndYieldsPresenter.h"
#include "windowbase/TARQDialog.h"

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

class CEditMeasuresAndYieldsDialog : public CTARQDialog {
  Q_OBJECT
 public:
  static constexpr int kDialogId = 222;

  CEditMeasuresAndYieldsDialog(CBaseFoodProperty& yield, bool recipe, QWidget* parent);

  editing::CMeasuresAndYieldsPresenter& Presenter() { return m_presenter; }
  QLineEdit* CookedYieldEdit() const { return m_cooked; }
  QLineEdit* RefuseEdit() const { return m_refuse; }
  QLineEdit* TotalEdit() const { return m_total; }
  QListWidget* MeasureList() const { return m_list; }
  QPushButton* OkButton() const { return m_ok; }

  void accept() override;

 private:
  void FillMeasureList(int select);
  void UpdateButtons();
  void EditMeasure(const CBaseFoodMeasure& measure, int reselect);

  CBaseFoodProperty& m_yield;
  bool m_recipe;
  editing::CMeasuresAndYieldsPresenter m_presenter;
  QLineEdit* m_cooked = nullptr;
  QLineEdit* m_refuse = nullptr;
  QLineEdit* m_total = nullptr;
  QListWidget* m_list = nullptr;
  QPushButton* m_edit = nullptr;
  QPushButton* m_remove = nullptr;
  QPushButton* m_ok = nullptr;
};
