/*
 * Builds a one-field dialog whose caption, prompt and refusal text come from CReferenceNames for
 * the given kind. Each change of the text runs IsNameValid again to switch OK, and accept repeats
 * that test before it lets the dialog close. The name is then read with GetName.
 */
#include "dialogs/maintenance/ModifyNameDialog.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "dialogs/maintenance/DialogControls.h"
#include "platform/Prompt.h"

using maintenance::Named;

CModifyNameDialog::CModifyNameDialog(CReferenceNames::Kind kind, bool edit, const QString& name, QWidget* parent)
    : CTARQDialog(kind == CReferenceNames::Products ? kProductDialogId : kSupplierDialogId, parent) {
  const CReferenceNames names(kind);
  // Kept in a member because `names` ends with the constructor, while accept needs the text later.
  m_refusal = names.DialogRefusal();
  setWindowTitle(edit ? names.EditCaption() : names.NewCaption());
  auto* layout = new QVBoxLayout(this);
  auto* prompt = new QLabel(names.DialogPrompt());
  layout->addWidget(prompt);
  auto* form = new QFormLayout;
  m_name = Named(new QLineEdit(name), kNameId);
  m_name->setMinimumWidth(280);
  form->addRow(QStringLiteral("Name:"), m_name);
  layout->addLayout(form);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
  m_ok = Named(buttons->button(QDialogButtonBox::Ok), 1);
  Named(buttons->button(QDialogButtonBox::Cancel), 2);
  connect(buttons, &QDialogButtonBox::accepted, this, &CModifyNameDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &CModifyNameDialog::reject);
  layout->addWidget(buttons);
  connect(m_name, &QLineEdit::textChanged, this, [this] { m_ok->setEnabled(IsNameValid()); });
  // The edit got its text before textChanged was connected, so the first state of OK is set by
  // hand.
  m_ok->setEnabled(IsNameValid());
}

QString CModifyNameDialog::GetName() const { return m_name->text(); }

void CModifyNameDialog::OnInitDialog() {
  CTARQDialog::OnInitDialog();
  m_ok->setEnabled(IsNameValid());
  m_name->setFocus();
}

void CModifyNameDialog::accept() {
  // accept is a public slot and can be called without the OK button, so the name is tested here
  // too.
  if (!IsNameValid()) {
    platform::ShowMessage(m_refusal, platform::PromptIcon::None);
    return;
  }
  CTARQDialog::accept();
}
