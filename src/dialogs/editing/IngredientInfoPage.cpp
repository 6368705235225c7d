#include "dialogs/editing/IngredientInfoPage.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "controls/NumericEdit.h"
#include "dialogs/editing/BaseFoodPropertySheet.h"
#include "dialogs/editing/ReferencePickers.h"
#include "food/BaseFoodInterface.h"
#include "windowbase/TARQPropertySheet.h"

using namespace editing;

namespace {

QHBoxLayout* Row(QWidget* first, QWidget* second) {
  auto* row = new QHBoxLayout;
  row->addWidget(first, 1);
  row->addWidget(second);
  return row;
}

// Shows the text in the field. A field whose text was selected whole (where the keyboard starts)
// keeps it selected: the window reloads the page after it opened, and a number typed at once
// must still replace the one shown rather than join it.
void ShowText(QLineEdit& edit, const QString& text) {
  const bool whole = edit.hasSelectedText() && edit.selectedText() == edit.text();
  edit.setText(text);
  if (whole) edit.selectAll();
}

QLineEdit* ReadOnlyEdit(QWidget* parent) {
  auto* edit = new QLineEdit(parent);
  edit->setReadOnly(true);
  return edit;
}

}  // namespace

CIngredientInfoPage::CIngredientInfoPage(CBaseFoodInterface& ingredient, bool readOnly, bool wizard, int templateId,
                                         int bitmap, ItemNameCheck nameCheck)
    : CTARQPropertyPage(templateId, bitmap, wizard, QStringLiteral("Ingredient")),
      m_ingredient(ingredient),
      m_readOnly(readOnly),
      m_controller(ingredient, readOnly, std::move(nameCheck)) {
  auto* layout = new QVBoxLayout(this);
  if (wizard) {
    auto* note = new QLabel(QStringLiteral("From this screen, you enter or modify basic Ingredient information and "
                                           "associate search filters to your Ingredient if desired.\n\n"
                                           " * Required fields"),
                            this);
    note->setWordWrap(true);
    layout->addWidget(note);
  }
  auto* form = new QFormLayout;
  m_name = new QLineEdit(this);
  m_name->setMaxLength(60);
  form->addRow(QStringLiteral("*Name:"), m_name);
  // A number: a typed letter is refused there and then, not found at Next.
  m_quantity = new CNumericEdit(this);
  form->addRow(QStringLiteral("*Quantity:"), m_quantity);
  m_measure = new QComboBox(this);
  form->addRow(QStringLiteral("*Measure:"), m_measure);
  m_commonName = new QLineEdit(this);
  m_commonName->setMaxLength(60);
  form->addRow(QStringLiteral("Common Name:"), m_commonName);
  m_userCode = new QLineEdit(this);
  m_userCode->setMaxLength(40);
  form->addRow(QStringLiteral("User Code:"), m_userCode);
  m_product = ReadOnlyEdit(this);
  m_selectProduct = new QPushButton(QStringLiteral("Select..."), this);
  form->addRow(QStringLiteral("Product:"), Row(m_product, m_selectProduct));
  m_supplier = ReadOnlyEdit(this);
  m_selectSupplier = new QPushButton(QStringLiteral("Select..."), this);
  form->addRow(QStringLiteral("Supplier:"), Row(m_supplier, m_selectSupplier));
  m_makersCode = ReadOnlyEdit(this);
  form->addRow(QStringLiteral("TARQ Code:"), m_makersCode);
  m_usdaCode = ReadOnlyEdit(this);
  form->addRow(QStringLiteral("USDA Code:"), m_usdaCode);
  m_createdCaption = new QLabel(QStringLiteral("Created:"), this);
  m_created = new QLabel(this);
  form->addRow(m_createdCaption, m_created);
  m_modifiedCaption = new QLabel(QStringLiteral("Modified:"), this);
  m_modified = new QLabel(this);
  form->addRow(m_modifiedCaption, m_modified);
  layout->addLayout(form);
  layout->addStretch(1);

  // The name counts when the user leaves it (a rename asks the database); the others at once.
  // Typing it already tells the document that there is something to save, so that Save is
  // offered: the save takes the name as leaving the field would, and checks it.
  connect(m_name, &QLineEdit::textEdited, this, [this] {
    if (m_loading) return;
    CBaseFoodPropertySheet::PageChanged(*this);
    // A new ingredient's Finish follows the name as it is typed.
    if (IsWizardMode()) Validate(false);
  });
  connect(m_name, &QLineEdit::editingFinished, this, [this] {
    if (m_name->text().compare(m_ingredient.GetName(), Qt::CaseInsensitive) != 0) OnEdited();
  });
  for (QLineEdit* edit : {m_quantity, m_userCode, m_commonName})
    connect(edit, &QLineEdit::textEdited, this, [this] { OnEdited(); });
  connect(m_measure, &QComboBox::activated, this, [this] { OnEdited(); });
  connect(m_selectProduct, &QPushButton::clicked, this, [this] {
    int key = -1;
    QString name;
    if (!PickProduct(this, key, name)) return;
    m_ingredient.SetProductKey(key);
    m_product->setText(name);
    OnEdited();
  });
  connect(m_selectSupplier, &QPushButton::clicked, this, [this] {
    int key = -1;
    QString name;
    if (!PickSupplier(this, key, name)) return;
    m_ingredient.SetSupplierKey(key);
    m_supplier->setText(name);
    OnEdited();
  });
}

void CIngredientInfoPage::OnInitDialog() {
  CTARQPropertyPage::OnInitDialog();
  if (m_readOnly) {
    for (QWidget* control : std::initializer_list<QWidget*>{m_name, m_quantity, m_measure, m_userCode, m_commonName})
      control->setEnabled(false);
    m_selectProduct->hide();
    m_selectSupplier->hide();
  }
  FillWeightMeasures(*m_measure, 8);
  LoadPage();
  // The keyboard starts in the quantity, selected as Tab would leave it: a number typed at once
  // replaces the one shown rather than joining it.
  m_quantity->setFocus();
  m_quantity->selectAll();
}

int CIngredientInfoPage::RefreshFromData() {
  if (!IsInitialized()) return 0;
  LoadPage();
  return 1;
}

void CIngredientInfoPage::LoadPage() {
  m_loading = true;
  m_shown = m_controller.Load(ReadFields());
  ShowText(*m_name, m_shown.name);
  ShowText(*m_quantity, m_shown.quantity);
  const int index = m_measure->findData(m_shown.measureKey);
  if (index >= 0 || m_shown.measureKey < 1) m_measure->setCurrentIndex(index);
  ShowText(*m_commonName, m_shown.commonName);
  ShowText(*m_userCode, m_shown.userCode);
  m_product->setText(m_shown.productName);
  m_supplier->setText(m_shown.supplierName);
  m_makersCode->setText(m_shown.makersCode);
  m_usdaCode->setText(m_shown.usdaCode);
  m_created->setText(m_shown.created);
  m_modified->setText(m_shown.modified);
  m_createdCaption->setVisible(m_shown.showCreated);
  m_created->setVisible(m_shown.showCreated);
  m_modifiedCaption->setVisible(m_shown.showModified);
  m_modified->setVisible(m_shown.showModified);
  m_loading = false;
}

void CIngredientInfoPage::OnEdited() {
  if (m_loading) return;
  // The embedded editor tells its document only of an edit that makes a valid page.
  SetModified();
  if (Validate(false)) CBaseFoodPropertySheet::PageChanged(*this);
}

IngredientInfoFields CIngredientInfoPage::ReadFields() const {
  IngredientInfoFields fields = m_shown;
  fields.name = m_name->text();
  fields.quantity = m_quantity->text();
  fields.measureKey = SelectedMeasureKey(*m_measure);
  fields.userCode = m_userCode->text();
  fields.commonName = m_commonName->text();
  return fields;
}

QWidget* CIngredientInfoPage::ControlOf(int id) const {
  switch (id) {
    case ingredientinfo::kName:
      return m_name;
    case ingredientinfo::kQuantity:
      return m_quantity;
    case ingredientinfo::kUserCode:
      return m_userCode;
    case ingredientinfo::kCommonName:
      return m_commonName;
    default:
      return nullptr;
  }
}

bool CIngredientInfoPage::ValidateData(PageValidationInfo& info) {
  const PageProblem problem = m_controller.Store(ReadFields());
  // A new ingredient's wizard can be finished once its information holds, as a new person's,
  // and its Allergens page was shown (the sheet holds Finish back until then).
  if (CTARQPropertySheet* sheet = IsWizardMode() ? GetSheet() : nullptr) {
    sheet->SetFinishEnabled(problem.valid);
    sheet->UpdateWizardButtons();
  }
  if (problem.valid) return true;
  info.Set(ControlOf(problem.controlId), problem.message, platform::PromptIcon::Warning);
  return false;
}
