#pragma once
// The recipe's items as a tree grid: section 32 of the recipe report ("Recipe"), whose grid is
// the recipe window's item grid, and section 33 ("Recipe Items").
//
// Section 32's columns are the user's foodlist columns and nutrients; its rows are the recipe's
// items, an item that is itself a recipe carrying its items as child rows. Every refill keeps
// the rows that were expanded (by item key) and the selected row position (not the item, when
// rows moved).
//
// Section 33 has the same rows and no columns: once a print build readies it (SetColumnIds), a
// column build removes every column and adds none, keeping the widths of before.
#include "report/framework/FoodlistDocumentReportControlHandler.h"
#include "report/framework/TreeViewReportHandler.h"

class CFoodlist;
class CLongVector;

class CRecipeFoodlistReportHandler : public CFoodlistDocumentReportControlHandler {
 public:
  explicit CRecipeFoodlistReportHandler(CDocumentReportHandler* owner);
  ~CRecipeFoodlistReportHandler() override;

  // The recipe's item rows, the expanded rows and the selected row position kept.
  void FillRows(reportframework::IReportGrid& grid) override;

  CTreeViewReportHandler& GetTreeViewHandler() { return m_treeView; }

 private:
  // The recipe as the list of the owner's document adaptor; null without one.
  CFoodlist* GetFoodlist();

  CTreeViewReportHandler m_treeView;
};

class CRecipeItemsReportHandler : public CRecipeFoodlistReportHandler {
 public:
  using CRecipeFoodlistReportHandler::CRecipeFoodlistReportHandler;

  // Nothing until the section is readied; then no columns, the widths kept.
  void BuildColumns(reportframework::IReportGrid& grid) override;
  // The column ids of the section list's recipe items choice (not owned; it holds no ids).
  void SetColumnIds(const CLongVector* ids) { m_columnIds = ids; }
  bool IsReadied() const { return m_columnIds != nullptr; }

 private:
  const CLongVector* m_columnIds = nullptr;
};
