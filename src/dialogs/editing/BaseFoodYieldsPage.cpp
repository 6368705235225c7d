/*
 * Shows an item's yields in a tree view and turns button clicks into controller calls. The
 * controller keeps the tree and its selection, and ReportItemModel adapts that tree for the view.
 * An edit goes from a button through a modal dialog to the controller; when that succeeds, the
 * view is expanded, its selection is set from the controller and the change is reported.
 */
#include "dialogs/editing/BaseFoodYieldsPage.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTreeView>
#include <QVBoxLayout>

#include "dialogs/editing/EditMeasuresAndYieldsDialog.h"
#include "dialogs/editing/FoodPageNotice.h"
#include "dialogs/editing/GridColumns.h"
#include "dialogs/maintenance/SelectYieldsDialog.h"
#include "food/BaseFoodInterface.h"
#include "report/framework/ReportItemModel.h"

CBaseFoodYieldsPage::CBaseFoodYieldsPage(CBaseFoodInterface* item, int bitmapId, const QString& caption, bool readOnly,
                                         bool wizard, bool recipe)
    : CTARQPropertyPage(wizard ? kWizardTemplate : kTreeTemplate, bitmapId, wizard, caption),
      m_item(item),
      m_readOnly(readOnly),
      m_recipe(recipe),
      m_controller(item, recipe, readOnly) {
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(new QLabel(QStringLiteral("Optional")));
  m_items = std::make_unique<reportframework::ReportItemModel>(m_controller.Tree().Model());
  m_view = new QTreeView;
  m_view->setObjectName(QStringLiteral("yieldTree"));
  m_view->setModel(m_items.get());
  m_view->setEditTriggers(QAbstractItemView::NoEditTriggers);
  editing::ShowColumnsWhole(*m_view);
  layout->addWidget(m_view, 1);
  auto* buttons = new QHBoxLayout;
  m_add = new QPushButton(QStringLiteral("&Add Yield..."));
  m_remove = new QPushButton(QStringLiteral("&Remove Yield"));
  m_edit = new QPushButton(QStringLiteral("&Edit Measures..."));
  buttons->addStretch();
  buttons->addWidget(m_add);
  buttons->addWidget(m_remove);
  buttons->addWidget(m_edit);
  buttons->addStretch();
  layout->addLayout(buttons);
  connect(m_add, &QPushButton::clicked, this, &CBaseFoodYieldsPage::OnAddYield);
  connect(m_remove, &QPushButton::clicked, this, &CBaseFoodYieldsPage::OnRemoveYield);
  connect(m_edit, &QPushButton::clicked, this, &CBaseFoodYieldsPage::OnEditMeasures);
  // A double click does not pass through the Edit button, so hiding that button would not stop it
  // and read-only is tested here.
  connect(m_view, &QTreeView::doubleClicked, this, [this] {
    if (!m_readOnly) OnEditMeasures();
  });
  // setModel creates the view's selection model, so this connection has to come after it.
  connect(m_view->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
    const QModelIndex current = m_view->currentIndex();
    reportframework::ReportRecord* record = m_items->RecordOf(current);
    if (record)
      m_controller.Tree().Model().SelectRecord(record, true);
    else
      m_controller.Tree().Model().ClearSelection();
    m_remove->setEnabled(m_controller.IsRemoveEnabled());
  });
}

CBaseFoodYieldsPage::~CBaseFoodYieldsPage() {
  // Members, m_items among them, are destroyed before the base class deletes the child view, so
  // the view lets go of its model first.
  if (m_view) m_view->setModel(nullptr);
}

void CBaseFoodYieldsPage::OnInitDialog() {
  CTARQPropertyPage::OnInitDialog();
  m_controller.Initialize();
  m_view->expandAll();
  m_add->setVisible(m_controller.CanAddOrRemoveYields());
  m_remove->setVisible(m_controller.CanAddOrRemoveYields());
  m_edit->setVisible(m_controller.CanEditMeasures());
  SyncSelection();
  SetInitialized(true);
  m_view->setFocus();
}

void CBaseFoodYieldsPage::Refill() {
  m_view->expandAll();
  SyncSelection();
}

// The view shows the controller's selection.
void CBaseFoodYieldsPage::SyncSelection() {
  const auto selected = m_controller.Tree().Model().GetSelectedRecords();
  if (!selected.empty()) {
    const QModelIndex index = m_items->IndexOf(selected.front());
    // This can fire the selectionChanged handler, which writes the same record back to the
    // controller.
    m_view->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
  }
  // The handler runs only when the view's selection changes, so the button is also refreshed here.
  m_remove->setEnabled(m_controller.IsRemoveEnabled());
}

bool CBaseFoodYieldsPage::EditMeasuresAndYields(CBaseFoodProperty& yield) {
  CEditMeasuresAndYieldsDialog dialog(yield, m_recipe, this);
  return dialog.exec() == QDialog::Accepted;
}

void CBaseFoodYieldsPage::OnAddYield() {
  CSelectYieldsDialog select(this);
  select.SetFood(m_item);
  // Key 0 counts as no choice, even when the dialog was accepted.
  if (select.exec() != QDialog::Accepted || select.GetSelectedKey() == 0) return;
  // The callback lets the controller have the new yield edited without knowing the dialog. On
  // false there is neither a refill nor a change notice.
  if (!m_controller.AddYield(select.GetSelectedKey(),
                             [this](CBaseFoodProperty& yield) { return EditMeasuresAndYields(yield); }))
    return;
  Refill();
  editing::NotifyFoodPageChanged(*this);
}

void CBaseFoodYieldsPage::OnRemoveYield() {
  if (!m_controller.RemoveSelectedYield()) return;
  Refill();
  // Refill may have disabled the Remove button just clicked, so the focus goes to the tree.
  m_view->setFocus();
  editing::NotifyFoodPageChanged(*this);
}

void CBaseFoodYieldsPage::OnEditMeasures() {
  if (!m_controller.EditSelectedYield([this](CBaseFoodProperty& yield) { return EditMeasuresAndYields(yield); }))
    return;
  Refill();
  editing::NotifyFoodPageChanged(*this);
}

bool CBaseFoodYieldsPage::ValidateData(PageValidationInfo& info) {
  // A page whose OnInitDialog has not run passes unchecked.
  if (!IsInitialized()) return true;
  return ReportPageProblem(m_controller.Validate(), m_view, info);
}
