#pragma once
// "Nutrient Search": items by their nutrient content. The user picks up to three nutrients
// ("Select..." opens the nutrient selection dialog), gives each an operator and an amount in the
// grid, may restrict the items to groups (all or any of them), types a search text and a limit.
// Search (result 1) leaves the criteria, the nutrient conditions and the text for the item
// selection; the logic is CNutrientSearchPresenter's.
#include "dialogs/maintenance/NutrientSearchPresenter.h"
#include "windowbase/TARQDialog.h"

class QButtonGroup;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class CNutrientSearchReportCtrl;

class CNutrientSearchDialog : public CTARQDialog {
  Q_OBJECT
 public:
  static constexpr int kDialogId = 533;

  CNutrientSearchDialog(const QString& text, int typeMask, QWidget* parent = nullptr);

  const SearchCriteria& GetSearchCriteria() const { return m_presenter.GetCriteria(); }
  const CNutrientSearchCriteria& GetNutrientCriteria() const { return m_presenter.GetNutrients(); }
  QString GetSearchText() const { return m_presenter.GetText(); }
  CNutrientSearchPresenter& Presenter() { return m_presenter; }
  CNutrientSearchReportCtrl* GetGrid() const { return m_grid; }
  QPushButton* GetSearchButton() const { return m_search; }

  // The buttons.
  void OnSelectNutrients();
  void OnClearNutrients();
  void OnSelectGroups();
  void OnClearGroups();

 protected:
  void accept() override;

 private:
  void FillGrid();
  void ShowGroups();
  void UpdateSearch();

  CNutrientSearchPresenter m_presenter;
  QLineEdit* m_text;
  QLineEdit* m_limit;
  QPlainTextEdit* m_groups;
  QButtonGroup* m_rule;
  CNutrientSearchReportCtrl* m_grid;
  QPushButton* m_search;
};
