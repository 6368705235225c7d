/*
 * Asks for a first and a last name, starting from the given ones, and closes as accepted only when
 * the name check does not refuse them.
 */
#include "dialogs/editing/PersonSaveAsDialog.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "dialogs/editing/SaveAsChecks.h"

CPersonSaveAsDialog::CPersonSaveAsDialog(const QString& firstName, const QString& lastName, QWidget* parent,
                                         editing::PersonNameCheck check)
    : CTARQDialog(317, parent), m_first(firstName), m_last(lastName), m_check(std::move(check)) {
  setWindowTitle(QStringLiteral("Save Person"));
  auto* layout = new QVBoxLayout(this);
  auto* form = new QFormLayout;
  m_firstEdit = new QLineEdit(firstName, this);
  m_lastEdit = new QLineEdit(lastName, this);
  form->addRow(QStringLiteral("First Name:"), m_firstEdit);
  form->addRow(QStringLiteral("Last Name:"), m_lastEdit);
  layout->addLayout(form);
  auto* buttons = new QDialogButtonBox(this);
  buttons->addButton(QStringLiteral("&Save"), QDialogButtonBox::AcceptRole)->setDefault(true);
  buttons->addButton(QStringLiteral("&Cancel"), QDialogButtonBox::RejectRole);
  layout->addWidget(buttons);
  connect(buttons, &QDialogButtonBox::accepted, this, &CPersonSaveAsDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &CPersonSaveAsDialog::reject);
  // The proposed first name is selected, so typing replaces it.
  m_firstEdit->selectAll();
  m_firstEdit->setFocus();
}

// The members are set before the check, so after a refusal the getters already return the refused
// names. A refusal returns before the base class's accept, which leaves the dialog open for
// another try.
void CPersonSaveAsDialog::accept() {
  m_first = m_firstEdit->text();
  m_last = m_lastEdit->text();
  if (editing::IsPersonNameRefused(m_first, m_last, m_check)) return;
  CTARQDialog::accept();
}
