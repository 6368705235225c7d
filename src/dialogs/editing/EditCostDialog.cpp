/*
 * Shows a cost, an amount and a measure for editing and leaves all judgement of them to
 * m_presenter. UpdateOKButton runs on each change of the three controls and sets OK from ReadCost;
 * accept reads the controls once more and closes only when CheckOK returns no message. The caller
 * takes the result from GetCost, which reads the presenter and not the widgets.
 */
#include "dialogs/editing/EditCostDialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "controls/NumericEdit.h"
#include "platform/Prompt.h"

CEditCostDialog::CEditCostDialog(const std::vector<CMeasureInfo>& measures, const CCost& cost, QWidget* parent,
                                 bool recipe, const QString& yieldName)
    : CTARQDialog(kDialogId, recipe ? 262 : 1224, parent), m_presenter(cost, measures, recipe) {
  setWindowTitle(QStringLiteral("Edit Cost"));
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(new QLabel(yieldName));
  auto* form = new QFormLayout;
  m_cost = new CNumericEdit;
  m_cost->setObjectName(QStringLiteral("cost"));
  m_cost->setText(m_presenter.costText);
  form->addRow(QStringLiteral("Cost:"), m_cost);
  m_amount = new CNumericEdit;
  m_amount->setObjectName(QStringLiteral("amount"));
  m_amount->setText(m_presenter.amountText);
  form->addRow(QStringLiteral("per"), m_amount);
  m_measure = new QComboBox;
  // Each entry carries its measure key as item data, so ReadControls gets the key back without
  // going through the name. The entry just added is the last one, hence count() - 1.
  for (const CMeasureInfo& measure : m_presenter.GetMeasures()) {
    m_measure->addItem(measure.GetName(), measure.GetMeasureKey());
    if (measure.GetMeasureKey() == m_presenter.measureKey) m_measure->setCurrentIndex(m_measure->count() - 1);
  }
  // A combo box makes its first item current by itself, so without this a cost that has no measure
  // would open showing one.
  if (m_presenter.measureKey <= 0) m_measure->setCurrentIndex(-1);
  form->addRow(QStringLiteral("Measure:"), m_measure);
  layout->addLayout(form);
  // The dialog is as tall as its banner: the room left goes above the buttons.
  layout->addStretch(1);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
  m_ok = buttons->button(QDialogButtonBox::Ok);
  connect(buttons, &QDialogButtonBox::accepted, this, &CEditCostDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &CEditCostDialog::reject);
  layout->addWidget(buttons);
  // Connected only once the controls are filled, since UpdateOKButton reads all three; the direct
  // call below then sets the first state of OK.
  connect(m_cost, &QLineEdit::textChanged, this, &CEditCostDialog::UpdateOKButton);
  connect(m_amount, &QLineEdit::textChanged, this, &CEditCostDialog::UpdateOKButton);
  connect(m_measure, qOverload<int>(&QComboBox::currentIndexChanged), this, &CEditCostDialog::UpdateOKButton);
  UpdateOKButton();
  m_cost->setFocus();
}

// Defined here because the header only forward-declares CNumericEdit, and the conversion to
// QLineEdit needs the full type.
QLineEdit* CEditCostDialog::CostEdit() const { return m_cost; }
QLineEdit* CEditCostDialog::AmountEdit() const { return m_amount; }

void CEditCostDialog::ReadControls() {
  m_presenter.costText = m_cost->text();
  m_presenter.amountText = m_amount->text();
  // A key of 0 stands for no measure chosen.
  m_presenter.measureKey = m_measure->currentIndex() >= 0 ? m_measure->currentData().toInt() : 0;
}

void CEditCostDialog::UpdateOKButton() {
  ReadControls();
  m_ok->setEnabled(m_presenter.ReadCost());
}

void CEditCostDialog::accept() {
  ReadControls();
  const QString message = m_presenter.CheckOK();
  // Returning without the base accept keeps the dialog open with the entry as typed.
  if (!message.isEmpty()) {
    platform::ShowMessage(message);
    return;
  }
  CTARQDialog::accept();
}
