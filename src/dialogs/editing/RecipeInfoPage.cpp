/*
 * Shows and edits a recipe's name, serving, codes, product and supplier. LoadPage fills the
 * widgets from the controller's fields, ReadFields collects them again, and ValidateData hands
 * them to the controller's Store, which both checks them and writes them into the recipe. Product
 * and supplier take a shorter way: a pick goes straight into the recipe. In the wizard, edits are
 * validated as they are made, so that the Finish button follows the state of the page.
 */
#include "dialogs/editing/RecipeInfoPage.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "dialogs/editing/BaseFoodPropertySheet.h"
#include "dialogs/editing/ReferencePickers.h"
#include "food/Recipe.h"
#include "windowbase/TARQPropertySheet.h"

using namespace editing;

CRecipeInfoPage::CRecipeInfoPage(CRecipe& recipe, bool readOnly, bool wizard, int templateId, int bitmap,
                                 ItemNameCheck nameCheck)
    : CTARQPropertyPage(templateId, bitmap, wizard, QStringLiteral("Recipe")),
      m_recipe(recipe),
      m_readOnly(readOnly),
      m_controller(recipe, readOnly, std::move(nameCheck)) {
  auto* layout = new QVBoxLayout(this);
  if (wizard) {
    auto* note = new QLabel(QStringLiteral("From this screen, you enter or modify basic recipe information and "
                                           "associate search filters to your recipe.\n\n* Required Fields"),
                            this);
    note->setWordWrap(true);
    layout->addWidget(note);
  }
  auto* form = new QFormLayout;
  m_name = new QLineEdit(this);
  m_name->setMaxLength(60);
  form->addRow(QStringLiteral("*Name:"), m_name);
  m_makes = new QRadioButton(QStringLiteral("&Recipe makes:"), this);
  m_servings = new QLineEdit(this);
  m_servings->setMaxLength(15);
  auto* makesRow = new QHBoxLayout;
  makesRow->addWidget(m_servings);
  makesRow->addWidget(new QLabel(QStringLiteral("servings."), this));
  form->addRow(m_makes, makesRow);
  m_weighs = new QRadioButton(QStringLiteral("&Serving weighs:"), this);
  m_weight = new QLineEdit(this);
  m_weight->setMaxLength(15);
  m_measure = new QComboBox(this);
  auto* weighsRow = new QHBoxLayout;
  weighsRow->addWidget(m_weight);
  weighsRow->addWidget(m_measure);
  form->addRow(m_weighs, weighsRow);
  // The group makes the two serving buttons exclude each other, and its ids 0 and 1 match the
  // values of servingChoice.
  auto* group = new QButtonGroup(this);
  group->addButton(m_makes, 0);
  group->addButton(m_weighs, 1);
  m_userCode = new QLineEdit(this);
  form->addRow(QStringLiteral("User Code:"), m_userCode);
  m_commonName = new QLineEdit(this);
  form->addRow(QStringLiteral("Common Name:"), m_commonName);
  m_product = new QLineEdit(this);
  m_product->setReadOnly(true);
  m_selectProduct = new QPushButton(QStringLiteral("Select..."), this);
  auto* productRow = new QHBoxLayout;
  productRow->addWidget(m_product);
  productRow->addWidget(m_selectProduct);
  form->addRow(QStringLiteral("Product:"), productRow);
  m_supplier = new QLineEdit(this);
  m_supplier->setReadOnly(true);
  m_selectSupplier = new QPushButton(QStringLiteral("Select..."), this);
  auto* supplierRow = new QHBoxLayout;
  supplierRow->addWidget(m_supplier);
  supplierRow->addWidget(m_selectSupplier);
  form->addRow(QStringLiteral("Supplier:"), supplierRow);
  m_createdCaption = new QLabel(QStringLiteral("Created:"), this);
  m_created = new QLabel(this);
  form->addRow(m_createdCaption, m_created);
  m_modifiedCaption = new QLabel(QStringLiteral("Modified:"), this);
  m_modified = new QLabel(this);
  form->addRow(m_modifiedCaption, m_modified);
  layout->addLayout(form);
  layout->addStretch(1);

  connect(m_name, &QLineEdit::textEdited, this, [this] { OnEdited(); });
  // idClicked comes from user clicks only, so the setChecked calls in LoadPage do not run this
  // handler.
  connect(group, &QButtonGroup::idClicked, this, [this] {
    ApplyServingChoice();
    if (IsWizardMode()) Validate(false);
  });
  // textEdited, unlike textChanged, is not sent for setText, so filling the page does not count as
  // an edit.
  for (QLineEdit* edit : {m_servings, m_weight, m_userCode, m_commonName})
    connect(edit, &QLineEdit::textEdited, this, [this] { OnEdited(); });
  // activated is sent only when the user picks an entry, so filling the list in LoadPage does not
  // report a change.
  connect(m_measure, &QComboBox::activated, this, [this] { OnEdited(); });
  connect(m_selectProduct, &QPushButton::clicked, this, [this] { OnSelectProduct(); });
  connect(m_selectSupplier, &QPushButton::clicked, this, [this] { OnSelectSupplier(); });
}

CRecipeInfoPage::~CRecipeInfoPage() = default;

void CRecipeInfoPage::OnInitDialog() {
  CTARQPropertyPage::OnInitDialog();
  LoadPage();
  // This follows LoadPage so that the fields are filled first. Later loads leave the controls
  // disabled, because ApplyServingChoice does nothing on a read-only page.
  if (m_readOnly) {
    for (QWidget* control :
         std::initializer_list<QWidget*>{m_name, m_makes, m_weighs, m_servings, m_weight, m_measure, m_userCode,
                                         m_commonName, m_selectProduct, m_selectSupplier})
      control->setEnabled(false);
  }
}

void CRecipeInfoPage::LoadPage() {
  // While this is set, OnEdited ignores whatever the filling sets off, so a half-filled page is
  // neither reported as changed nor validated.
  m_loading = true;
  // The fields are kept because ReadFields starts from them, and the same Load renews the serving
  // values that Store compares with.
  m_shown = m_controller.Load();
  m_name->setText(m_shown.name);
  m_makes->setChecked(m_shown.servingChoice == 0);
  m_weighs->setChecked(m_shown.servingChoice == 1);
  m_servings->setText(m_shown.servings);
  m_weight->setText(m_shown.servingWeight);
  FillWeightMeasures(*m_measure, m_shown.measureKey);
  m_userCode->setText(m_shown.userCode);
  m_commonName->setText(m_shown.commonName);
  m_product->setText(m_shown.productName);
  m_supplier->setText(m_shown.supplierName);
  // The captions are hidden along with the dates, so no label is left standing beside an empty
  // place.
  for (QWidget* date : std::initializer_list<QWidget*>{m_createdCaption, m_created, m_modifiedCaption, m_modified})
    date->setVisible(m_shown.showDates);
  m_created->setText(m_shown.created);
  m_modified->setText(m_shown.modified);
  ApplyServingChoice();
  m_loading = false;
  // Validation waits until the widgets are filled and loading is over, so Finish is already right
  // when the page first appears.
  if (IsWizardMode()) Validate(false);
}

bool CRecipeInfoPage::OnSetActive() {
  // Returning to the page reloads it from the recipe, which picks up changes made elsewhere and
  // replaces any text that was not stored. Before initialization this is left to OnInitDialog.
  if (IsInitialized()) LoadPage();
  return CTARQPropertyPage::OnSetActive();
}

void CRecipeInfoPage::ApplyServingChoice() {
  // Without this return, a read-only page would have its serving edits enabled again on each load.
  if (m_readOnly) return;
  const bool weighs = m_weighs->isChecked();
  m_weight->setEnabled(weighs);
  m_measure->setEnabled(weighs);
  // Only the edit of the checked choice is enabled. If neither button is checked, the servings,
  // the weight and the measure are all disabled.
  m_servings->setEnabled(m_makes->isChecked());
}

void CRecipeInfoPage::OnEdited() {
  if (m_loading) return;
  // The sheet is told of the change in either mode, before the wizard validates.
  CBaseFoodPropertySheet::PageChanged(*this);
  // A new recipe's Finish follows the page as it is typed (ValidateData).
  if (IsWizardMode()) Validate(false);
}

void CRecipeInfoPage::OnSelectProduct() {
  int key = -1;
  QString name;
  // Cancelling the picker leaves both the recipe and the page unchanged.
  if (!PickProduct(this, key, name)) return;
  m_recipe.SetProductKey(key);
  // The name is read back from the recipe and not taken from the picker, so the page shows what
  // the recipe now holds. The new key also counts in Store's next name lookup, which asks by
  // supplier and product.
  m_product->setText(m_recipe.GetProductName());
  CBaseFoodPropertySheet::PageChanged(*this);
}

void CRecipeInfoPage::OnSelectSupplier() {
  int key = -1;
  QString name;
  if (!PickSupplier(this, key, name)) return;
  // As with the product, the key is written at once and does not wait for ValidateData.
  m_recipe.SetSupplierKey(key);
  m_supplier->setText(m_recipe.GetSupplierName());
  CBaseFoodPropertySheet::PageChanged(*this);
}

RecipeInfoFields CRecipeInfoPage::ReadFields() const {
  // Starting from the loaded fields carries over those the user cannot type, such as the dates and
  // the maker's code.
  RecipeInfoFields fields = m_shown;
  fields.name = m_name->text();
  // The result is -1 when neither button is checked, which Store rejects as an invalid serving
  // size on an editable page.
  fields.servingChoice = m_makes->isChecked() ? 0 : m_weighs->isChecked() ? 1 : -1;
  fields.servings = m_servings->text();
  fields.servingWeight = m_weight->text();
  fields.measureKey = SelectedMeasureKey(*m_measure);
  fields.userCode = m_userCode->text();
  fields.commonName = m_commonName->text();
  return fields;
}

// Translates the control id of a verdict into the widget to point at; 0, used when no field is to
// blame, gives null.
QWidget* CRecipeInfoPage::ControlOf(int id) const {
  switch (id) {
    case recipeinfo::kName:
      return m_name;
    case recipeinfo::kServings:
      return m_servings;
    case recipeinfo::kServingWeight:
      return m_weight;
    case recipeinfo::kUserCode:
      return m_userCode;
    case recipeinfo::kCommonName:
      return m_commonName;
    default:
      return nullptr;
  }
}

bool CRecipeInfoPage::ValidateData(PageValidationInfo& info) {
  // This is more than a test, because Store writes the fields that pass into the recipe. On a
  // read-only page it returns valid at once and writes nothing.
  const PageProblem problem = m_controller.Store(ReadFields());
  // A new recipe can be finished once its page holds: a name alone is not yet a recipe.
  if (CTARQPropertySheet* sheet = IsWizardMode() ? GetSheet() : nullptr) sheet->SetFinishEnabled(problem.valid);
  if (problem.valid) return true;
  // The message can be empty, for instance after a failed name lookup, whose reason the controller
  // has already reported.
  info.Set(ControlOf(problem.controlId), problem.message, platform::PromptIcon::Warning);
  return false;
}
