#pragma once
// CRecipeItemsPage (1594 "Items"): what a previewed recipe is made of, read-only: its name,
// servings, weight and cost lines, and its items for one serving in a tree grid of name,
// quantity and measure (RecipeItemsController.h). Items left out of the analysis are not
// listed; three levels of sub-recipes are open.
#include <memory>

#include "report/framework/ColumnHandler.h"
#include "report/framework/IReportControlHandlerEx.h"
#include "windowbase/TARQPropertyPage.h"

class CFoodlistItem;
class CPreferences;
class CRecipe;
class CReportControl;
class QLabel;

class CRecipeItemsPage : public CTARQPropertyPage, public IReportControlHandlerEx {
  Q_OBJECT
 public:
  static constexpr int kTemplate = 1594, kBitmap = 1171;

  // Always read-only; prefs null: the application's.
  CRecipeItemsPage(const CRecipe& recipe, bool wizard, const CPreferences* prefs = nullptr);
  ~CRecipeItemsPage() override;

  void OnInitDialog() override;
  bool ValidateData(PageValidationInfo&) override { return true; }

  QLabel* NameLabel() const { return m_name; }
  QLabel* ServingsLabel() const { return m_servings; }
  QLabel* WeightLabel() const { return m_weight; }
  QLabel* CostLabel() const { return m_cost; }
  CReportControl* Grid() const { return m_grid; }

  // The grid's handler: its columns, and only the items in the analysis.
  int GetColumnCount() override { return m_columns.GetColumnCount(); }
  IColumnProperties* GetColumnProperties(int index) override { return m_columns.GetColumnProperties(index); }
  int GetTopLevelCellFlag() override { return 0; }
  int IsItemFilterOn(IReportControlHandlerEx*, CFoodlistItem*) override { return 1; }
  bool IsRowIncluded(CFoodlistItem* item) override;
  int IsPrinting() override { return 0; }

 private:
  bool BuildColumns();
  void FillItems();

  const CRecipe& m_recipe;
  const CPreferences* m_prefs;
  CColumnHandler m_columns;
  // The one-serving copy the rows stand for, kept while the grid shows them.
  std::unique_ptr<CFoodlistItem> m_serving;
  QLabel* m_name;
  QLabel* m_servings;
  QLabel* m_weight;
  QLabel* m_cost;
  CReportControl* m_grid;
};
