#pragma once
// "Recommendations": the person's calculated recommendations and own values in a grid, with
// the nutrients to show, Delete Overrides, the source of calories and the legend of colours.
#include <memory>

#include "dialogs/editing/PersonRecommendationsController.h"
#include "dialogs/editing/RecommendationsList.h"
#include "windowbase/TARQPropertyPage.h"

class CReportControl;
class QCheckBox;
class QPushButton;

class CPersonRecommendationsPage : public CTARQPropertyPage {
  Q_OBJECT
 public:
  CPersonRecommendationsPage(bool readOnly, int templateId, int bitmap, bool wizardMode, const QString& caption);
  ~CPersonRecommendationsPage() override;

  CReportControl* Grid() const { return m_grid; }
  QCheckBox* ShowAllBox() const { return m_showAll; }
  QPushButton* DeleteOverridesButton() const { return m_delete; }
  QPushButton* SourceOfCaloriesButton() const { return m_sources; }
  // The dialog of the source of calories; tests answer it. Answers whether it was accepted and
  // what it holds then.
  std::function<bool(CPerson& person, bool readOnly, CSourceOfCalories& sources, bool& proteinByWeight)>
      AskSourceOfCalories;

  void OnInitDialog() override;
  bool OnSetActive() override;
  bool ValidateData(PageValidationInfo& info) override;
  // Fills the grid again; with moveOn the focus goes to the next editable row.
  void RefreshList(bool moveOn);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void BuildNutrientKeys();
  void FillRows();
  void OnOverrideEdited(int nutrientKey, const QString& text);

  bool m_readOnly;
  std::unique_ptr<CRecommendationsList> m_list;
  std::unique_ptr<CPersonRecommendationsController> m_controller;
  CLongVector m_keys;
  CReportControl* m_grid = nullptr;
  QCheckBox* m_showAll = nullptr;
  QPushButton* m_delete = nullptr;
  QPushButton* m_sources = nullptr;
  QWidget* m_fatSquare = nullptr;
  QWidget* m_caloriesSquare = nullptr;
};
