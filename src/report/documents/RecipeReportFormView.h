#pragma once
// The form at the top of a recipe window: the search field with Edit Recipe, Search and More
// below it, and the "Recipe Info" box with the recipe's servings, weight, cost and yield
// adjustment lines. What it shows comes from the window's controller (RecipeWindowController),
// the search field, the keys and the default button from the form base (CDocumentFormView);
// the commands go to the report view beside it. In a narrow window (a small screen's) the search
// field narrows first, as far as its buttons below it need, then the box, whose lines wrap: every
// text stays whole in sight.
#include <QPointer>

#include "report/documents/DocumentFormView.h"
#include "report/documents/RecipeWindowController.h"

class QGroupBox;
class QHBoxLayout;

namespace reportdocuments {

class CRecipeReportView;

class CRecipeReportFormView : public CDocumentFormView {
  Q_OBJECT
 public:
  // The form's template: its help topic too (F1 in the window).
  static constexpr int kFormId = 13124;
  static constexpr const char* kInfoTitle = "Recipe Info";
  // The least width of the box, however narrow the window.
  static constexpr int kLeastInfoBoxWidth = 160;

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

  // The buttons' actions.
  void OnSearch() override;
  void OnEditRecipe();

  QPushButton* EditRecipeButton() const { return m_edit; }
  QGroupBox* InfoBox() const { return m_info; }
  QLabel* ServingsLabel() const { return m_servings; }
  QLabel* WeightLabel() const { return m_weight; }
  QLabel* CostLabel() const { return m_cost; }
  QLabel* YieldLabel() const { return m_yields; }

 protected:
  // The form as wide as its search field and its box ask, however narrow it is now: the window
  // opens showing both whole where there is room.
  QSize sizeHint() const override;
  // The least the form can be narrowed to: its buttons beside the box at its least.
  QSize minimumSizeHint() const override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void OnEdit() override { OnEditRecipe(); }
  // The search field's least width and the box's width for the form's width now (above).
  void FitSearchField();
  // The controller's texts, sizes and default button onto the widgets.
  void ShowState() override;
  void RunCommand(int id) override;

  QPointer<CRecipeReportView> m_view;
  RecipeWindowController m_controller;
  QGroupBox* m_info;
  QLabel* m_servings;
  QLabel* m_weight;
  QLabel* m_cost;
  QLabel* m_yields;
  QHBoxLayout* m_buttons = nullptr;
  QHBoxLayout* m_layout = nullptr;
};

}  // namespace reportdocuments
