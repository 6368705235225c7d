/*
 * Builds the rows of the cost table and changes the price behind the selected one. Refresh refills
 * m_rows, taking each cost from GetPageCost and its texts from RowOf; StoreCost and RemoveCost
 * write to the yield that GetSelectedProperty finds and then refresh. The enable tests read the
 * rows last built, so Refresh has to run before them. CEditCostPresenter holds the dialog's entry
 * as text beside a copy of the cost and parses it on demand.
 */
#include "dialogs/editing/CostPageController.h"

#include "dialogs/editing/YieldsTreeModel.h"
#include "food/BaseFoodInterface.h"
#include "food/BaseFoodProperty.h"
#include "food/Recipe.h"
#include "util/DisplayTexts.h"
#include "util/NumberText.h"

namespace editing {

CCostPageController::CCostPageController(CBaseFoodInterface* item, bool recipe, bool readOnly)
    : m_item(item), m_recipe(recipe), m_readOnly(readOnly) {}

QString CCostPageController::GetFirstColumnCaption() const {
  return m_recipe ? QStringLiteral("Status") : QStringLiteral("Name");
}

CCostPageController::Row CCostPageController::RowOf(const QString& name, const CCost& cost) const {
  Row row{name, {}, {}, {}};
  // The price is what the cost returns as its gram weight. Without one the three texts stay empty
  // and the row shows only its name.
  if (cost.HasGramWeight()) {
    row.cost = FormatNumberText(cost.GetGramWeight(), -1, false);
    row.amount = FormatNumberText(cost.GetQuantity(), -1, false);
    row.measure = GetMeasureName(cost.GetMeasureKey());
  }
  return row;
}

bool CCostPageController::IsCostCalculated() const {
  const auto* recipe = dynamic_cast<const CRecipe*>(m_item);
  // The cast gives null for a null item as well as for one that is no recipe; the count guards the
  // access to the first yield below.
  if (!recipe || recipe->GetPropertyCount() == 0) return false;
  const CCost cost = recipe->GetCostOfKind(1, recipe->GetPropertyAt(0)->GetYieldKey());
  return cost.IsValid() && cost.LacksGramWeight();
}

bool CCostPageController::GetPageCost(const CBaseFoodProperty& yield, CCost& cost) const {
  const auto* recipe = m_recipe ? dynamic_cast<const CRecipe*>(m_item) : nullptr;
  if (!recipe) {
    cost = m_item ? m_item->GetCost(yield.GetYieldKey()) : CCost();
    return false;
  }
  if (IsCostCalculated()) {
    cost = recipe->GetCostOfKind(4, yield.GetYieldKey());
    // Quantity and measure stay as they came, and only the price is replaced, by the recipe's cost
    // per serving.
    cost.SetUserMeasure(cost.GetQuantity(), cost.GetMeasureKey(), recipe->GetCostPerServing());
    return true;
  }
  cost = recipe->GetCostOfKind(2, yield.GetYieldKey());
  return false;
}

const std::vector<CCostPageController::Row>& CCostPageController::Refresh() {
  m_rows.clear();
  if (!m_item) return m_rows;
  if (!m_recipe) {
    for (int i = 0; i < m_item->GetPropertyCount(); ++i) {
      const CBaseFoodProperty* yield = m_item->GetPropertyAt(i);
      if (!yield) continue;
      CCost cost;
      GetPageCost(*yield, cost);
      m_rows.push_back(RowOf(CYieldsTreeModel::YieldName(*m_item, yield->GetYieldKey()), cost));
    }
    return m_rows;
  }
  CBaseFoodProperty* first = m_item->GetPropertyAt(0);
  if (!first) return m_rows;
  CCost cost;
  // A calculated cost makes one row and an override two; IsRemoveEnabled relies on that count.
  if (GetPageCost(*first, cost)) {
    m_rows.push_back(RowOf(QStringLiteral("Calculated: Active"), cost));
    return m_rows;
  }
  m_rows.push_back(RowOf(QStringLiteral("Overridden: Active"), cost));
  // The calculated figure: the yield without its price for a moment.
  const CCost stored = first->GetCost();
  first->SetCost(CCost(1.0, CQuantityMeasure::kServingKey, -1.0, true));
  CCost calculated;
  GetPageCost(*first, calculated);
  // The yield is the item's own and not a copy, so the user's price must be put back before
  // returning.
  first->SetCost(stored);
  m_rows.push_back(RowOf(QStringLiteral("Calculated: Inactive"), calculated));
  return m_rows;
}

bool CCostPageController::IsEditEnabled() const {
  // Refresh does not adjust the selection when rows go away, so the index is checked against the
  // present rows.
  if (m_readOnly || m_selected < 0 || m_selected >= static_cast<int>(m_rows.size())) return false;
  // On a recipe's page only the first row, the active cost, can be edited.
  return !m_recipe || m_selected == 0;
}

bool CCostPageController::IsRemoveEnabled() const {
  if (!IsEditEnabled()) return false;
  // A recipe with a single row already shows its calculated cost, so there is no override to
  // remove.
  return !m_recipe || m_rows.size() == 2;
}

CBaseFoodProperty* CCostPageController::GetSelectedProperty() const {
  if (!m_item) return nullptr;
  // A recipe keeps its override in the first yield, whichever row is selected.
  if (m_recipe) return m_item->GetPropertyAt(0);
  if (m_selected < 0 || m_selected >= m_item->GetPropertyCount()) return nullptr;
  return m_item->GetPropertyAt(m_selected);
}

bool CCostPageController::StoreCost(const CCost& cost) {
  CBaseFoodProperty* yield = m_readOnly ? nullptr : GetSelectedProperty();
  if (!yield) return false;
  yield->SetCost(cost);
  Refresh();
  return true;
}

bool CCostPageController::RemoveCost() {
  CBaseFoodProperty* yield = m_readOnly ? nullptr : GetSelectedProperty();
  if (!yield) return false;
  CCost empty;
  empty.Clear();
  yield->SetCost(empty);
  Refresh();
  return true;
}

CEditCostPresenter::CEditCostPresenter(const CCost& cost, std::vector<CMeasureInfo> measures, bool recipe)
    : m_cost(cost), m_measures(std::move(measures)), m_recipe(recipe) {
  costText = FormatNumberText(cost.GetGramWeight(), -1, false);
  amountText = FormatNumberText(cost.GetQuantity(), -1, false);
  // The key stays 0 when the cost's measure is not among those offered, and ReadCost then refuses
  // until one is chosen.
  for (const CMeasureInfo& measure : m_measures)
    if (measure.GetMeasureKey() == cost.GetMeasureKey()) measureKey = measure.GetMeasureKey();
}

bool CEditCostPresenter::ReadCost() {
  double price = -1.0;
  double amount = -1.0;
  // Both texts must parse and a measure must be chosen before m_cost is touched, so an incomplete
  // entry leaves it as it was.
  if (!ParseQuantity(costText, price) || !ParseQuantity(amountText, amount) || measureKey <= 0) return false;
  m_cost.SetUserMeasure(amount, measureKey, price);
  return m_cost.IsValid();
}

QString CEditCostPresenter::CheckOK() { return ReadCost() ? QString() : QStringLiteral("Error in cost data"); }

}  // namespace editing
