/*
 * Edits one measure as a quantity of a measure on one side and a weight in a unit on the other.
 * Each change of the four controls goes through UpdateOKButton, which copies them into m_presenter
 * and enables OK when ReadMeasure succeeds. On OK, accept copies them again, asks before an
 * existing measure is replaced, and closes only when CheckOK finds the entry valid; GetMeasure
 * then gives the result.
 */
#include "dialogs/editing/EditMeasureDialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/Prompt.h"
#include "util/DisplayTexts.h"

namespace {

// Adds one item per key, with the key as its data, and makes the one equal to select current. With
// keys 5, 7, 9 and select 7, the second pass finds count() at 2 and picks index 1. A select of 0
// or less must end with nothing chosen, which is forced at the end because a combo box makes its
// first item current by itself.
void FillMeasures(QComboBox& combo, const std::vector<int>& keys, int select) {
  for (int key : keys) {
    combo.addItem(GetMeasureName(key), key);
    if (key == select) combo.setCurrentIndex(combo.count() - 1);
  }
  if (select <= 0) combo.setCurrentIndex(-1);
}

}  // namespace

CEditMeasureDialog::CEditMeasureDialog(const CBaseFoodMeasure& measure, const CBaseFoodProperty* yield, bool recipe,
                                       QWidget* parent)
    : CTARQDialog(kDialogId, recipe ? 1238 : 1237, parent), m_presenter(measure, yield, recipe) {
  setWindowTitle(QStringLiteral("Edit Measure"));
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(new QLabel(m_presenter.GetYieldNameText()));
  auto* form = new QFormLayout;
  m_quantity = new QLineEdit(m_presenter.quantityText);
  m_quantity->setObjectName(QStringLiteral("quantity"));
  form->addRow(QStringLiteral("Quantity:"), m_quantity);
  m_measure = new QComboBox;
  FillMeasures(*m_measure, m_presenter.GetMeasureKeys(), m_presenter.measureKey);
  form->addRow(QStringLiteral("Measure:"), m_measure);
  auto* weightRow = new QHBoxLayout;
  m_weight = new QLineEdit(m_presenter.weightText);
  m_weight->setObjectName(QStringLiteral("weight"));
  weightRow->addWidget(m_weight);
  m_unit = new QComboBox;
  // The unit starts at kGramKey for each measure opened, not at a unit read from the presenter, so
  // weightText has to be a figure for that unit.
  FillMeasures(*m_unit, m_presenter.GetWeightUnitKeys(), editing::CEditMeasurePresenter::kGramKey);
  weightRow->addWidget(m_unit);
  form->addRow(QStringLiteral("= Weight:"), weightRow);
  layout->addLayout(form);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
  m_ok = buttons->button(QDialogButtonBox::Ok);
  connect(buttons, &QDialogButtonBox::accepted, this, &CEditMeasureDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &CEditMeasureDialog::reject);
  layout->addWidget(buttons);
  connect(m_quantity, &QLineEdit::textChanged, this, &CEditMeasureDialog::UpdateOKButton);
  connect(m_weight, &QLineEdit::textChanged, this, &CEditMeasureDialog::UpdateOKButton);
  connect(m_measure, qOverload<int>(&QComboBox::currentIndexChanged), this, &CEditMeasureDialog::UpdateOKButton);
  connect(m_unit, qOverload<int>(&QComboBox::currentIndexChanged), this, &CEditMeasureDialog::UpdateOKButton);
  // The signals were connected after the controls were filled, so the first state of OK has to be
  // set by hand.
  UpdateOKButton();
  m_quantity->setFocus();
}

void CEditMeasureDialog::ReadControls() {
  m_presenter.quantityText = m_quantity->text();
  m_presenter.weightText = m_weight->text();
  // Both combo boxes give 0 when nothing is chosen, so an empty choice reaches the presenter as a
  // key of 0.
  m_presenter.measureKey = m_measure->currentIndex() >= 0 ? m_measure->currentData().toInt() : 0;
  m_presenter.unitKey = m_unit->currentIndex() >= 0 ? m_unit->currentData().toInt() : 0;
}

void CEditMeasureDialog::UpdateOKButton() {
  ReadControls();
  m_ok->setEnabled(m_presenter.ReadMeasure());
}

void CEditMeasureDialog::accept() {
  ReadControls();
  // ReadMeasure comes first so that the question is put only for an entry that can be read; an
  // unreadable one goes straight on to CheckOK. Any answer but Yes returns with the dialog still
  // open, so the user can pick another measure.
  if (m_presenter.ReadMeasure() && m_presenter.NeedsReplaceQuestion() &&
      platform::AskYesNo(QStringLiteral("A measure of this type already exists. Do you want to update the existing "
                                        "measure?"),
                         platform::PromptAnswer::No) != platform::PromptAnswer::Yes)
    return;
  const PageProblem problem = m_presenter.CheckOK();
  if (!problem.valid) {
    platform::ShowMessage(problem.message);
    return;
  }
  CTARQDialog::accept();
}
