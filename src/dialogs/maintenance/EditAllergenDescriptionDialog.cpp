/*
 * Builds a one-field dialog whose OK button goes through accept(), where the presenter's check can
 * keep the dialog open. The caller reads the text with GetDescription() after an accepted exec().
 * Storing the text is left to that caller.
 */
#include "dialogs/maintenance/EditAllergenDescriptionDialog.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/ModifyEntryPresenter.h"
#include "dialogs/maintenance/DialogControls.h"
#include "platform/Prompt.h"

using maintenance::Named;

CEditAllergenDescriptionDialog::CEditAllergenDescriptionDialog(const QString& languageName, const QString& description,
                                                               QWidget* parent)
    : CTARQDialog(kDialogId, parent) {
  setWindowTitle(QStringLiteral("Edit Description"));
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(Named(new QLabel(CModifyEntryPresenter::DescriptionPrompt(languageName)), kPromptId));
  m_description = Named(new QLineEdit(description), kDescriptionId);
  m_description->setMinimumWidth(280);
  layout->addWidget(m_description);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
  Named(buttons->button(QDialogButtonBox::Ok), 1);
  Named(buttons->button(QDialogButtonBox::Cancel), 2);
  connect(buttons, &QDialogButtonBox::accepted, this, &CEditAllergenDescriptionDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &CEditAllergenDescriptionDialog::reject);
  layout->addWidget(buttons);
}

QString CEditAllergenDescriptionDialog::GetDescription() const { return m_description->text(); }

void CEditAllergenDescriptionDialog::OnInitDialog() {
  CTARQDialog::OnInitDialog();
  // The focus is set after the base class has initialised, so this choice is the one that remains.
  m_description->setFocus();
}

void CEditAllergenDescriptionDialog::accept() {
  // An empty refusal means that the description is acceptable. Otherwise the refusal is shown and
  // the base accept() is not reached, so the dialog stays open with the typed text.
  const QString refusal = CModifyEntryPresenter::CheckDescription(GetDescription());
  if (!refusal.isEmpty()) {
    platform::ShowMessage(refusal, platform::PromptIcon::None);
    return;
  }
  CTARQDialog::accept();
}
