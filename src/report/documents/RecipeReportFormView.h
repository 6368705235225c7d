#pragma once
// The form at the top of a recipe window: the search field with Edit Recipe, Search and More
// below it, and the "Recipe Info" box with the recipe's servings, weight, cost and yield
// adjustment lines. What it shows and which button Enter presses come from the window's
// controller (RecipeWindowController); the commands go to the report view beside it.
//
// Keys while the form has the focus: Enter presses the default button, Insert inserts an item,
// Ctrl+C copies, F2 previews, F12 opens the selected item, F3 to F8 and F11 search, F9 appends
// a scaled recipe.
#include <QPointer>
#include <QWidget>

#include "report/documents/RecipeWindowController.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace reportdocuments {

class CRecipeReportView;

class CRecipeReportFormView : public QWidget {
  Q_OBJECT
 public:
  // The form's template: its help topic too (F1 in the window).
  static constexpr int kFormId = 13124;
  static constexpr const char* kSearchLabel = "Search For:";
  static constexpr const char* kInfoTitle = "Recipe Info";

  explicit CRecipeReportFormView(QWidget* parent = nullptr);
  ~CRecipeReportFormView() override;

  // The report view beside the form (not owned).
  void SetReportView(CRecipeReportView* view) { m_view = view; }
  CRecipeReportView* GetReportView() const { return m_view; }
  RecipeWindowController& GetController() { return m_controller; }

  // The first refresh; the pane caption becomes "Name: " and the recipe's name.
  void OnInitialUpdate();
  // The recipe's texts from the view's document, as the controller keeps them.
  void RefreshHeader();
  // The pane caption the form shows (the pane's title).
  QString GetPaneCaption() const { return m_controller.GetPaneCaption(); }

  QString GetSearchText() const;
  // Empties the search field and gives it the focus.
  void ResetSearchField();
  void FocusSearchField();

  // The buttons' actions.
  void OnSearch();
  void OnMore();
  void OnEditRecipe();
  // Enter: the default button's action.
  void OnEnter();
  // A search of the view (F3 to F8, F11), then the search field emptied.
  void RunSearchCommand(int command);

  QLineEdit* SearchField() const { return m_search; }
  QPushButton* EditRecipeButton() const { return m_edit; }
  QPushButton* SearchButton() const { return m_searchButton; }
  QPushButton* MoreButton() const { return m_more; }
  QGroupBox* InfoBox() const { return m_info; }
  QLabel* ServingsLabel() const { return m_servings; }
  QLabel* WeightLabel() const { return m_weight; }
  QLabel* CostLabel() const { return m_cost; }
  QLabel* YieldLabel() const { return m_yields; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void AddKeys();
  // The controller's texts, sizes and default button onto the widgets.
  void ShowState();
  // Runs a command of the window (the view's, else the frame's) when it is enabled.
  void RunCommand(int id);

  QPointer<CRecipeReportView> m_view;
  RecipeWindowController m_controller;
  QLineEdit* m_search;
  QPushButton* m_edit;
  QPushButton* m_searchButton;
  QPushButton* m_more;
  QGroupBox* m_info;
  QLabel* m_servings;
  QLabel* m_weight;
  QLabel* m_cost;
  QLabel* m_yields;
};

}  // namespace reportdocuments
