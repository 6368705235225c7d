/*
 * Lists the costs that CCostPageController supplies and passes the user's edits and removals back
 * to it. The grid's current row and the controller's selected row are kept in step, because the
 * controller decides from its row whether Edit and Remove are allowed. After a change is stored,
 * the list is filled again from the controller and the sheet is notified, in that order.
 */
#include "dialogs/editing/BaseFoodCostPage.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "app/MeasureListBuilder.h"
#include "dialogs/editing/EditCostDialog.h"
#include "dialogs/editing/FoodPageNotice.h"
#include "dialogs/editing/GridColumns.h"
#include "dialogs/editing/YieldsTreeModel.h"
#include "food/BaseFoodInterface.h"
#include "food/BaseFoodProperty.h"

CBaseFoodCostPage::CBaseFoodCostPage(CBaseFoodInterface* item, int bitmapId, bool readOnly, bool wizard, bool recipe)
    : CTARQPropertyPage(wizard ? kWizardTemplate : kTreeTemplate, bitmapId, wizard, QStringLiteral("Cost")),
      m_item(item),
      m_recipe(recipe),
      m_controller(item, recipe, readOnly) {
  auto* layout = new QVBoxLayout(this);
  auto* description = new QLabel(
      recipe ? QStringLiteral("Enter costs as units per measure. The cost will appear at the top of the food list. "
                              "(Checking the Cost box overrides costs calculated from the ingredients.)")
             : QStringLiteral("Enter costs as units per measure."));
  description->setWordWrap(true);
  layout->addWidget(description);
  // A recipe shows the name of its first yield above the grid; without an item or a property at
  // index 0 the line is left out.
  if (recipe && item && item->GetPropertyAt(0))
    layout->addWidget(new QLabel(editing::CYieldsTreeModel::YieldName(*item, item->GetPropertyAt(0)->GetYieldKey())));
  m_grid = new QTreeWidget;
  m_grid->setObjectName(QStringLiteral("costGrid"));
  m_grid->setRootIsDecorated(false);
  m_grid->setHeaderLabels({m_controller.GetFirstColumnCaption(), QStringLiteral("Cost"), QStringLiteral("Amount"),
                           QStringLiteral("Measure")});
  editing::ShowColumnsWhole(*m_grid);
  layout->addWidget(m_grid, 1);
  auto* buttons = new QHBoxLayout;
  m_edit = new QPushButton(QStringLiteral("&Edit"));
  m_remove = new QPushButton(recipe ? QStringLiteral("&Remove") : QStringLiteral("Clear"));
  buttons->addStretch();
  buttons->addWidget(m_edit);
  buttons->addWidget(m_remove);
  layout->addLayout(buttons);
  m_edit->setVisible(!readOnly);
  m_remove->setVisible(!readOnly);
  connect(m_edit, &QPushButton::clicked, this, &CBaseFoodCostPage::OnEdit);
  connect(m_remove, &QPushButton::clicked, this, &CBaseFoodCostPage::OnRemove);
  connect(m_grid, &QTreeWidget::itemDoubleClicked, this, [this] {
    if (!m_controller.IsReadOnly()) OnEdit();
  });
  // Also runs when FillCostList clears the grid or sets the current item, not just on a click.
  // With no current item the index is -1, and that is passed on as the selected row.
  connect(m_grid, &QTreeWidget::currentItemChanged, this, [this] {
    m_controller.SelectRow(m_grid->indexOfTopLevelItem(m_grid->currentItem()));
    UpdateButtons();
  });
}

void CBaseFoodCostPage::OnInitDialog() {
  CTARQPropertyPage::OnInitDialog();
  FillCostList();
  SetInitialized(true);
  m_grid->setFocus();
}

int CBaseFoodCostPage::RefreshFromData() {
  if (IsInitialized()) FillCostList();
  return 1;
}

void CBaseFoodCostPage::FillCostList() {
  // Read before the clear, because clearing can change the current item and so overwrite the
  // controller's row through the handler above.
  const int selected = m_controller.GetSelectedRow();
  m_grid->clear();
  for (const auto& row : m_controller.Refresh()) {
    auto* item = new QTreeWidgetItem(m_grid, {row.name, row.cost, row.amount, row.measure});
    item->setTextAlignment(1, Qt::AlignRight | Qt::AlignVCenter);
    item->setTextAlignment(2, Qt::AlignRight | Qt::AlignVCenter);
  }
  // An ingredient keeps its row while it still exists: row 2 stays selected among 3 rows, but
  // falls back to row 0 when only 2 are left. A recipe goes to row 0 in either case.
  const int row = selected >= 0 && selected < m_grid->topLevelItemCount() ? selected : 0;
  if (m_grid->topLevelItemCount() > 0) m_grid->setCurrentItem(m_grid->topLevelItem(m_recipe ? 0 : row));
  m_controller.SelectRow(m_grid->indexOfTopLevelItem(m_grid->currentItem()));
  UpdateButtons();
}

void CBaseFoodCostPage::UpdateButtons() {
  m_edit->setEnabled(m_controller.IsEditEnabled());
  m_remove->setEnabled(m_controller.IsRemoveEnabled());
}

bool CBaseFoodCostPage::EditCost(CCost& cost, const CBaseFoodProperty& yield) {
  CEditCostDialog dialog(BuildMeasureList(&yield), cost, this, m_recipe,
                         editing::CYieldsTreeModel::DialogYieldName(yield.GetYieldKey()));
  // The caller's cost is overwritten only after OK, so a cancelled dialog leaves it as it was.
  if (dialog.exec() != QDialog::Accepted) return false;
  cost = dialog.GetCost();
  return true;
}

void CBaseFoodCostPage::OnEdit() {
  // Tested again here because a double click on the grid arrives without passing the button and
  // its enabled state.
  const CBaseFoodProperty* yield = m_controller.IsEditEnabled() ? m_controller.GetSelectedProperty() : nullptr;
  if (!yield) return;
  CCost cost;
  m_controller.GetPageCost(*yield, cost);
  if (!EditCost(cost, *yield)) return;
  m_controller.StoreCost(cost);
  FillCostList();
  editing::NotifyFoodPageChanged(*this);
}

void CBaseFoodCostPage::OnRemove() {
  // When the controller removes nothing, the list is not refilled and the sheet hears of no
  // change.
  if (!m_controller.IsRemoveEnabled() || !m_controller.RemoveCost()) return;
  FillCostList();
  editing::NotifyFoodPageChanged(*this);
}
