#pragma once
// The Cost page and the Edit Cost dialog without widgets. An ingredient has a price per yield;
// a recipe's cost is calculated per serving from its items unless the user overrides it for its
// first yield, and then the page shows the override and the calculated figure beside it.
#include <QString>
#include <vector>

#include "food/BaseFoodMeasure.h"
#include "util/MeasureInfo.h"

class CBaseFoodInterface;
class CBaseFoodProperty;

namespace editing {

class CCostPageController {
 public:
  struct Row {
    QString name;  // the yield's name, or the status of a recipe's row
    QString cost;
    QString amount;
    QString measure;
  };

  CCostPageController(CBaseFoodInterface* item, bool recipe, bool readOnly);

  bool IsReadOnly() const { return m_readOnly; }
  // "Status" on a recipe's page, "Name" on an ingredient's.
  QString GetFirstColumnCaption() const;
  // Rebuilds the rows from the item.
  const std::vector<Row>& Refresh();
  const std::vector<Row>& GetRows() const { return m_rows; }
  int GetSelectedRow() const { return m_selected; }
  void SelectRow(int row) { m_selected = row; }

  bool IsEditEnabled() const;
  bool IsRemoveEnabled() const;
  // The yield Edit and Remove act on: the selected row's for an ingredient, the first yield for
  // a recipe; null when none.
  CBaseFoodProperty* GetSelectedProperty() const;
  // The cost shown and edited for a yield; true when it was calculated.
  bool GetPageCost(const CBaseFoodProperty& yield, CCost& cost) const;
  // Whether a recipe's cost is calculated (no price of its own for its first yield).
  bool IsCostCalculated() const;

  // Stores the edited cost into the selected yield (a recipe's calculated cost so becomes an
  // override); then the rows are rebuilt.
  bool StoreCost(const CCost& cost);
  // Empties the selected yield's cost (a recipe returns to its calculated cost).
  bool RemoveCost();

 private:
  Row RowOf(const QString& name, const CCost& cost) const;

  CBaseFoodInterface* m_item;
  bool m_recipe;
  bool m_readOnly;
  std::vector<Row> m_rows;
  int m_selected = 0;
};

// The Edit Cost dialog: a price per amount of a measure, edited on a copy of the cost.
class CEditCostPresenter {
 public:
  CEditCostPresenter(const CCost& cost, std::vector<CMeasureInfo> measures, bool recipe);

  const std::vector<CMeasureInfo>& GetMeasures() const { return m_measures; }
  bool IsRecipe() const { return m_recipe; }
  QString costText;
  QString amountText;
  int measureKey = 0;  // 0: none selected (the cost's own when it is offered)

  // Reads the entry into the cost; true when it is complete (OK is enabled).
  bool ReadCost();
  const CCost& GetCost() const { return m_cost; }
  // Empty when OK may close, else "Error in cost data".
  QString CheckOK();

 private:
  CCost m_cost;
  std::vector<CMeasureInfo> m_measures;
  bool m_recipe;
};

}  // namespace editing
