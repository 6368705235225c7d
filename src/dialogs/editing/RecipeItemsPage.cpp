/*
 * Shows a recipe's text lines above a tree grid of what makes up one serving. The constructor lays
 * out empty widgets; OnInitDialog fills the labels, builds the columns and then adds the rows. The
 * page is itself the handler passed to the report code, supplying the columns and the row filter.
 * The grid's rows depend on the copy held in m_serving, so records are removed before that copy is
 * replaced or destroyed.
 */
#include "dialogs/editing/RecipeItemsPage.h"

#include <QGridLayout>
#include <QLabel>

#include "dialogs/editing/RecipeItemsController.h"
#include "food/FoodlistItem.h"
#include "food/Recipe.h"
#include "platform/Prompt.h"
#include "report/framework/FoodlistItemColumnProperties.h"
#include "report/framework/FoodlistReport.h"
#include "report/framework/ReportControl.h"
#include "settings/Product.h"

CRecipeItemsPage::CRecipeItemsPage(const CRecipe& recipe, bool wizard, const CPreferences* prefs)
    : CTARQPropertyPage(kTemplate, kBitmap, wizard, QStringLiteral("Items")), m_recipe(recipe), m_prefs(prefs) {
  // From here on m_prefs is not null, so the texts follow the application's settings rather than
  // the defaults used without preferences.
  if (!m_prefs) m_prefs = &util::Preferences();
  auto* layout = new QGridLayout(this);
  layout->addWidget(new QLabel(QStringLiteral("Name:"), this), 0, 0);
  m_name = new QLabel(this);
  m_servings = new QLabel(this);
  m_weight = new QLabel(this);
  m_cost = new QLabel(this);
  layout->addWidget(m_name, 0, 1);
  layout->addWidget(m_servings, 1, 0, 1, 2);
  layout->addWidget(m_weight, 2, 0, 1, 2);
  layout->addWidget(m_cost, 3, 0, 1, 2);
  m_grid = new CReportControl(nullptr, this);
  m_grid->SetMultipleSelection(false);
  layout->addWidget(m_grid, 4, 0, 1, 2);
  layout->setRowStretch(4, 1);
  layout->setColumnStretch(1, 1);
}

// m_serving is destroyed with the members, while the grid is a child widget that lives until the
// QWidget base destructor runs. Without the explicit removal the records would outlast the items
// they refer to.
CRecipeItemsPage::~CRecipeItemsPage() {
  // The rows point into the copy: they go first.
  m_grid->GetModel().RemoveAllRecords();
}

bool CRecipeItemsPage::IsRowIncluded(CFoodlistItem* item) { return item && item->GetIncludeInAnalysis(); }

void CRecipeItemsPage::OnInitDialog() {
  CTARQPropertyPage::OnInitDialog();
  const RecipeItemsTexts texts = RecipeItemsTexts::From(m_recipe, m_prefs);
  m_name->setText(texts.name);
  m_servings->setText(texts.servings);
  m_weight->setText(texts.weight);
  m_cost->setText(texts.cost);
  // Rows need the full set of columns. If a column fails, the labels stay filled, the grid gets no
  // rows and the page still counts as initialized.
  if (BuildColumns()) FillItems();
  SetInitialized(true);
}

bool CRecipeItemsPage::BuildColumns() {
  reportframework::ReportModel& model = m_grid->GetModel();
  // The handler's list and the model's columns are cleared together so that their indexes keep
  // matching.
  m_columns.ClearColumns();
  model.ClearColumns();
  std::unique_ptr<IColumnProperties> columns[] = {std::make_unique<CFoodlistItemNameColumnProperties>(),
                                                  std::make_unique<CFoodlistItemQuantityColumnProperties>(),
                                                  std::make_unique<CFoodlistItemMeasureColumnProperties>()};
  // This has to come before the loop, which moves the column objects away.
  columns[0]->SetTreeColumn(true);
  for (int i = 0; i < 3; ++i) {
    const bool first = i == 0;
    if (m_columns.AddColumn(model, std::move(columns[i]), first, !first, false, false) == -1) {
      platform::ShowMessage(QStringLiteral("Failed to update report columns because memory allocation failed."),
                            platform::PromptIcon::Error);
      return false;
    }
  }
  return true;
}

void CRecipeItemsPage::FillItems() {
  reportframework::ReportModel& model = m_grid->GetModel();
  // The old records go first, because assigning m_serving destroys the copy they were built from.
  model.RemoveAllRecords();
  m_serving = OneServingRecipeItem(m_recipe);
  // Without a copy the grid is populated empty.
  if (m_serving)
    CFoodlistReport::AddFoodlistItemReportRecords(*this, model, m_serving.get(), false, false, -1, nullptr);
  m_grid->Populate();
  model.ExpandLevels(3);
  m_grid->Populate();
}
