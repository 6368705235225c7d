/*
 * Puts a tree view over the rows of CNutrientsGridModel and surrounds it with the display options,
 * the basis text and the food calculator. OnInitDialog reads the preferences, builds the key list
 * and the columns, creates the calculator and then fills the rows; m_ready is set at its end and
 * holds back work that would come too early. Refreshes go through the grid model, whose refreshed
 * handler then restores the focus, recolours the Check Data button and fits the columns. Committed
 * edits reach the sheet through the changed handler.
 */
#include "dialogs/editing/BaseFoodNutrientsPage.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QStyle>
#include <QTreeView>
#include <QVBoxLayout>
#include <algorithm>

#include "dialogs/editing/FoodCalculatorDialog.h"
#include "dialogs/editing/FoodPageNotice.h"
#include "dialogs/editing/StoplightButton.h"
#include "food/BaseFoodInterface.h"
#include "report/framework/ReportItemModel.h"
#include "settings/Preferences.h"
#include "settings/Product.h"

using editing::CNutrientsGridModel;

namespace {

// The rows follow the application's nutrients to view, when there is an application.
void BuildViewedNutrientKeys(CNutrientsGridModel& grid) {
  // Without a selection the grid's key list is left as it is.
  if (const CNutrientSelection* selection = util::Product().GetNutrientSelection()) grid.BuildKeyList(*selection);
}

}  // namespace

CBaseFoodNutrientsPage::CBaseFoodNutrientsPage(CBaseFoodInterface* item, int bitmapId, bool readOnly, bool wizard,
                                               bool ingredient)
    : CTARQPropertyPage(wizard ? kWizardTemplate : kTreeTemplate, bitmapId, wizard, QStringLiteral("Nutrients")),
      m_item(item),
      m_readOnly(readOnly),
      m_grid(item, ingredient, readOnly) {
  auto* layout = new QVBoxLayout(this);
  if (wizard && ingredient) {
    auto* description = new QLabel(QStringLiteral(
        "On this screen, you enter nutrient information for the Ingredient. Nutrient information may come from a "
        "Nutrition Facts Panel for example. You can enter nutrient information as either a measurement value or "
        "%DV."));
    description->setWordWrap(true);
    layout->addWidget(description);
  }
  // The adapter refers to the model inside m_grid. It is declared after m_grid and so destroyed
  // before it, an order the members must keep.
  m_items = std::make_unique<reportframework::ReportItemModel>(m_grid.Model());
  m_view = new QTreeView;
  m_view->setObjectName(QStringLiteral("nutrientGrid"));
  m_view->setRootIsDecorated(false);
  m_view->setModel(m_items.get());
  m_view->setEditTriggers(readOnly ? QAbstractItemView::NoEditTriggers
                                   : QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                                         QAbstractItemView::AnyKeyPressed | QAbstractItemView::SelectedClicked);
  m_view->setSelectionBehavior(QAbstractItemView::SelectItems);
  layout->addWidget(m_view, 1);

  auto* options = new QHBoxLayout;
  m_showAll = new QCheckBox(QStringLiteral("Show &All Nutrients"));
  options->addWidget(m_showAll);
  options->addStretch();
  options->addWidget(new QLabel(QStringLiteral("Decimal places:")));
  m_decimals = new QSpinBox;
  m_decimals->setObjectName(QStringLiteral("decimals"));
  m_decimals->setRange(0, 6);
  // The decimals change through the arrows only: the number cannot be typed over.
  if (auto* edit = m_decimals->findChild<QLineEdit*>()) edit->setReadOnly(true);
  options->addWidget(m_decimals);
  layout->addLayout(options);

  m_footnote = new QLabel;
  layout->addWidget(m_footnote);
  auto* basis = new QHBoxLayout;
  basis->addWidget(new QLabel(QStringLiteral("Nutrient values based on")));
  m_basis = new QLabel;
  m_basis->setObjectName(QStringLiteral("basis"));
  basis->addWidget(m_basis);
  basis->addStretch();
  m_checkData = new CStoplightButton(QStringLiteral("Check Data"));
  m_checkData->setObjectName(QStringLiteral("checkData"));
  m_checkData->setMinimumWidth(120);
  basis->addWidget(m_checkData);
  layout->addLayout(basis);

  m_grid.SetChangedHandler([this] { OnPageChanged(); });
  m_grid.SetRefreshedHandler([this] {
    // The focus moves once the view has closed the editor that committed.
    QMetaObject::invokeMethod(
        this, [this] { ShowFocus(); }, Qt::QueuedConnection);
    UpdateCheckDataButton();
    FitValueColumns();
  });
  connect(m_view->selectionModel(), &QItemSelectionModel::currentChanged, this, [this](const QModelIndex& current) {
    // The index is invalid when the view loses its current cell, for instance on a model reset.
    // The remembered focus is then kept, so that ShowFocus can return to it.
    if (!current.isValid()) return;
    m_grid.SetFocusColumn(current.column());
    m_grid.SetFocusedRow(current.row());
  });
  // Uses clicked, which setChecked does not fire: ticking the box in OnInitDialog neither rebuilds
  // the rows nor writes the preference.
  connect(m_showAll, &QCheckBox::clicked, this, [this](bool checked) {
    CNutrientsGridModel::Settings settings = m_grid.GetSettings();
    settings.showAll = checked;
    m_grid.SetSettings(settings);
    // The keys are built again under the new setting before the rows are refreshed from them. The
    // decimals handler below leaves the key list alone.
    BuildViewedNutrientKeys(m_grid);
    RefreshList(false);
    util::Preferences().ShowAllNutrients = checked ? 1 : 0;
  });
  connect(m_decimals, qOverload<int>(&QSpinBox::valueChanged), this, [this](int decimals) {
    // Unlike clicked, valueChanged also fires when OnInitDialog sets the number. m_ready is still
    // false then, so the preference is not written back and no rows are built before the columns
    // exist.
    if (!m_ready) return;
    CNutrientsGridModel::Settings settings = m_grid.GetSettings();
    settings.decimals = decimals;
    m_grid.SetSettings(settings);
    util::Preferences().NutrientDecimals = decimals;
    RefreshList(false);
  });
  connect(m_checkData, &QPushButton::clicked, this, &CBaseFoodNutrientsPage::OnCheckData);
}

// The adapter is a member and goes when this destructor ends, while the view is a child widget
// that the QWidget base deletes later.
CBaseFoodNutrientsPage::~CBaseFoodNutrientsPage() {
  // The view lets go of the model before the model goes.
  if (m_view) m_view->setModel(nullptr);
}

void CBaseFoodNutrientsPage::ReadSettings() {
  m_grid.SetSettings(CNutrientsGridModel::Settings::From(util::Preferences()));
}

void CBaseFoodNutrientsPage::OnInitDialog() {
  CTARQPropertyPage::OnInitDialog();
  ReadSettings();
  m_showAll->setChecked(m_grid.GetSettings().showAll);
  m_decimals->setValue(m_grid.GetSettings().decimals);
  BuildViewedNutrientKeys(m_grid);
  m_grid.BuildColumns();
  // The names take the width the values leave them, at least their column's own; the values'
  // columns are as wide as their widest text: every value shows whole.
  QHeaderView* header = m_view->header();
  header->setStretchLastSection(false);
  header->setSectionResizeMode(0, QHeaderView::Stretch);
  for (int column = 1; column < m_grid.Model().GetColumnCount(); ++column)
    header->setSectionResizeMode(column, QHeaderView::Interactive);
  // Created before the first RefreshList, so that the refresh it triggers can already colour the
  // Check Data button.
  m_calculator = new CFoodCalculatorDialog(m_item, this);
  connect(m_calculator, &CFoodCalculatorDialog::InputsChanged, this, [this] { UpdateCheckDataButton(); });
  RefreshList(false);
  m_checkData->setVisible(m_item && !m_item->IsTarqItem());
  m_footnote->setText(m_grid.GetDailyValueFootnote());
  m_footnote->setVisible(m_grid.IsIngredientPage());
  m_basis->setText(m_grid.GetNutrientBasisText());
  m_view->setFocus();
  m_ready = true;
  SetInitialized(true);
}

bool CBaseFoodNutrientsPage::OnSetActive() {
  // The first activation may come before the columns are built; later ones bring the rows and the
  // basis text up to date with the item.
  if (m_ready) {
    m_basis->setText(m_grid.GetNutrientBasisText());
    RefreshList(false);
  }
  return CTARQPropertyPage::OnSetActive();
}

bool CBaseFoodNutrientsPage::OnKillActive() {
  // The calculator is placed beside the sheet, outside this page, so it is put away when the page
  // is left.
  if (m_calculator) m_calculator->hide();
  return CTARQPropertyPage::OnKillActive();
}

int CBaseFoodNutrientsPage::RefreshFromData() {
  if (!m_ready) return 0;
  RefreshList(false);
  m_footnote->setText(m_grid.GetDailyValueFootnote());
  m_basis->setText(m_grid.GetNutrientBasisText());
  return 1;
}

void CBaseFoodNutrientsPage::RefreshList(bool moveToNext) { m_grid.RefreshList(moveToNext); }

void CBaseFoodNutrientsPage::FitValueColumns() {
  if (!m_view || m_grid.Model().GetColumnCount() == 0) return;
  int values = 0;
  for (int column = 1; column < m_grid.Model().GetColumnCount(); ++column) {
    // The widest of three wins: a column set to 60 whose header needs 72 and whose longest value
    // needs 65 becomes 72 wide. Column 0 is skipped because it stretches over the remaining room.
    int width = std::max(m_grid.Model().GetColumn(column)->GetWidth(), m_view->header()->sectionSizeHint(column));
    for (int row = 0; row < m_items->rowCount(); ++row)
      width = std::max(width, m_view->sizeHintForIndex(m_items->index(row, column)).width());
    m_view->setColumnWidth(column, width);
    values += width;
  }
  // The grid never gets so narrow that the values leave it: the names keep their column's width.
  const int bar = m_view->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, m_view);
  // With a name column of 200, values of 70 and 80, a scroll bar of 17 and a frame of 1, the
  // minimum is 200 + 150 + 17 + 2 = 369.
  m_view->setMinimumWidth(m_grid.Model().GetColumn(0)->GetWidth() + values + bar + 2 * m_view->frameWidth());
}

void CBaseFoodNutrientsPage::ShowFocus() {
  const int row = m_grid.GetFocusedRow();
  if (row < 0 || !m_view) return;
  const QModelIndex index = m_items->index(row, m_grid.GetFocusColumn());
  // Nothing moves when the row no longer exists or the cell is already current. Otherwise the
  // selection handler runs and writes the same row and column back to the grid.
  if (index.isValid() && index != m_view->currentIndex())
    m_view->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
}

void CBaseFoodNutrientsPage::UpdateCheckDataButton() {
  // Refreshes that come before OnInitDialog has made the calculator end here.
  if (!m_calculator) return;
  m_calculator->Recalculate();
  m_checkData->SetColor(m_calculator->Calculator().GetStoplightColor());
}

// The calculator stands beside the sheet, on the side with more room, top aligned with it.
void CBaseFoodNutrientsPage::OnCheckData() {
  if (!m_calculator) return;
  UpdateCheckDataButton();
  // Shown before it is measured, since frameGeometry includes the window frame only once the
  // window is on screen.
  m_calculator->show();
  QWidget* sheet = window();
  const QRect frame = sheet->frameGeometry();
  QRect screen = frame;
  // The room is measured within the main window. Without a parent the sheet is compared with
  // itself, both sides come to 0 and the calculator goes to the right.
  if (QWidget* main = sheet->parentWidget() ? sheet->parentWidget()->window() : nullptr) screen = main->geometry();
  const int left = frame.left() - screen.left();
  const int right = screen.right() - frame.right();
  // A sheet from 400 to 999 in a main window from 0 to 1199 has 400 on the left and 200 on the
  // right, so a calculator 250 wide goes to x = 150. Equal room picks the right, where the 1 is
  // added because QRect::right is the last column inside the frame.
  const int x = left > right ? frame.left() - m_calculator->frameGeometry().width() : frame.right() + 1;
  m_calculator->move(x, frame.top());
}

void CBaseFoodNutrientsPage::OnPageChanged() { editing::NotifyFoodPageChanged(*this); }
