/*
 * Lets the user edit the serving texts of a label and its gram weight option. The constructor only
 * lays out the controls and connects them; OnInitDialog creates the controller from the label and
 * loads the values into them. OnOK collects the values with Read and stores them through the same
 * controller, so it has an effect only after OnInitDialog has run.
 */
#include "dialogs/editing/LabelInterfaceServingInfoPage.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "label/LabelInterface.h"

using ServingController = CLabelServingInfoController;

CLabelInterfaceServingInfoPage::CLabelInterfaceServingInfoPage(int templateId, int bitmapId, CLabelInterface* label,
                                                               bool readOnly, bool wizard)
    : CControlledPage(templateId, bitmapId, wizard, QStringLiteral("Label Serving Information")),
      m_label(label),
      m_readOnly(readOnly) {
  auto* outer = new QVBoxLayout(this);
  if (wizard) {
    AddExplanation(*outer, QStringLiteral("Serving size household measure and Servings per Container are set on "
                                          "this screen."));
  }
  outer->addWidget(new QLabel(QStringLiteral("Optional"), this));
  auto* group = new QGroupBox(QStringLiteral("Serving Size:"), this);
  auto* form = new QFormLayout(group);
  m_household = new QLineEdit(group);
  m_hideGramWeight = new QCheckBox(QStringLiteral("&Hide Gram Weight"), group);
  form->addRow(QStringLiteral("Household Measure:"), m_household);
  form->addRow(QString(), m_hideGramWeight);
  outer->addWidget(group);
  auto* servingsRow = new QFormLayout;
  m_servings = new QLineEdit(this);
  servingsRow->addRow(QStringLiteral("Servings per Container:"), m_servings);
  outer->addLayout(servingsRow);
  outer->addStretch(1);
  RegisterControl(ServingController::kHouseholdMeasure, m_household);
  RegisterControl(ServingController::kServingsPerContainer, m_servings);
  RegisterControl(ServingController::kHideGramWeight, m_hideGramWeight);
  // These signals come only from the user's own input, not from setText or setChecked, so loading
  // the values in OnInitDialog does not mark the page as modified through them.
  connect(m_household, &QLineEdit::textEdited, this, [this] { SetModified(); });
  connect(m_servings, &QLineEdit::textEdited, this, [this] { SetModified(); });
  connect(m_hideGramWeight, &QCheckBox::clicked, this, [this] { SetModified(); });
}

void CLabelInterfaceServingInfoPage::OnInitDialog() {
  CControlledPage::OnInitDialog();
  // Without a label the controller gets a null option pointer and language 1.
  m_controller = std::make_unique<ServingController>(m_label ? m_label->GetLabelOptionPtr() : nullptr,
                                                     m_label ? m_label->GetPrimaryLanguage() : 1);
  const LabelServingInfo info = m_controller->Load();
  m_household->setText(info.householdMeasure);
  m_servings->setText(info.servingsPerContainer);
  m_hideGramWeight->setChecked(info.hideGramWeight);
  if (m_readOnly) {
    m_household->setEnabled(false);
    m_servings->setEnabled(false);
    m_hideGramWeight->setEnabled(false);
  }
  SetInitialized(true);
}

LabelServingInfo CLabelInterfaceServingInfoPage::Read() const {
  // The values are matched to the members of LabelServingInfo by position.
  return {m_household->text(), m_servings->text(), m_hideGramWeight->isChecked()};
}

void CLabelInterfaceServingInfoPage::OnOK() {
  // A page that was never initialised still has empty controls, and storing them would replace the
  // label's texts with nothing.
  if (!IsInitialized() || m_readOnly || !m_controller) return;
  m_controller->Store(Read());
}
