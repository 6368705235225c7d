/*
 * Builds the name dialog and keeps m_name as the trimmed text of the edit, with Save enabled to
 * match. Accepting tests the name again and then asks IsNameTaken, which derived dialogs can
 * override.
 */
#include "dialogs/editing/SaveAsDialog.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "dialogs/editing/SaveAsChecks.h"

CSaveAsDialog::CSaveAsDialog(const QString& name, QWidget* parent) : CTARQDialog(199, parent), m_name(name.trimmed()) {
  setWindowTitle(QStringLiteral("Save As"));
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(new QLabel(QStringLiteral("Name:"), this));
  m_edit = new QLineEdit(this);
  m_edit->setMaxLength(60);
  m_edit->setText(name);
  m_edit->selectAll();
  layout->addWidget(m_edit);
  auto* buttons = new QDialogButtonBox(this);
  m_save = buttons->addButton(QStringLiteral("&Save"), QDialogButtonBox::AcceptRole);
  m_save->setDefault(true);
  buttons->addButton(QStringLiteral("&Cancel"), QDialogButtonBox::RejectRole);
  layout->addWidget(buttons);
  connect(buttons, &QDialogButtonBox::accepted, this, &CSaveAsDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &CSaveAsDialog::reject);
  connect(m_edit, &QLineEdit::textChanged, this, [this](const QString& text) {
    m_name = text.trimmed();
    m_save->setEnabled(editing::CanSaveAs(text));
  });
  // The textChanged handler is connected after the first setText, so the starting state has to be
  // set here.
  m_save->setEnabled(editing::CanSaveAs(name));
  m_edit->setFocus();
}

void CSaveAsDialog::accept() {
  // The edit cuts a starting name to 60 characters, so the constructor's m_name may be longer than
  // the text shown.
  m_name = m_edit->text().trimmed();
  if (!editing::CanSaveAs(m_name) || IsNameTaken()) return;
  CTARQDialog::accept();
}
