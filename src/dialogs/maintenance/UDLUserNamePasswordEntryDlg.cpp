/*
 * Asks for a user name and password in a modal dialog. The UserName and Password members carry the
 * values both ways: showEvent copies them into the fields, and Run copies the fields back after
 * OK. Ask wraps this for callers that hold only two strings.
 */
#include "dialogs/maintenance/UDLUserNamePasswordEntryDlg.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "dialogs/maintenance/DialogControls.h"
#include "windowbase/InitialFocus.h"

using maintenance::Named;

CUDLUserNamePasswordEntryDlg::CUDLUserNamePasswordEntryDlg(QWidget* parent) : QDialog(parent) {
  windowbase::FocusFirstFieldWhenShown(*this);
  setWindowTitle(QStringLiteral("Enter username and password"));
  auto* layout = new QVBoxLayout(this);
  auto* explanation = new QLabel(QStringLiteral(
      "Enter your username and password for the server.  This will be stored for the current session only, and "
      "will not be written to disk."));
  explanation->setWordWrap(true);
  explanation->setMinimumWidth(300);
  layout->addWidget(explanation);
  auto* fields = new QFormLayout;
  m_userName = Named(new QLineEdit, kUserNameId);
  m_password = Named(new QLineEdit, kPasswordId);
  // Masked; a password field lets nothing be copied or dragged out of it.
  m_password->setEchoMode(QLineEdit::Password);
  // These hints ask an input method, such as an on-screen keyboard, to hide the text, not to store
  // it and not to offer predictions.
  m_password->setInputMethodHints(Qt::ImhHiddenText | Qt::ImhSensitiveData | Qt::ImhNoPredictiveText);
  fields->addRow(QStringLiteral("Username:"), m_userName);
  fields->addRow(QStringLiteral("Password:"), m_password);
  layout->addLayout(fields);
  auto* row = new QHBoxLayout;
  row->addStretch(1);
  auto* ok = Named(new QPushButton(QStringLiteral("OK")), kOkId);
  auto* cancel = Named(new QPushButton(QStringLiteral("Cancel")), kCancelId);
  ok->setDefault(true);
  row->addWidget(ok);
  row->addWidget(cancel);
  layout->addLayout(row);
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void CUDLUserNamePasswordEntryDlg::showEvent(QShowEvent* event) {
  // The members must be set before the dialog is shown, because each show event overwrites both
  // fields with them.
  m_userName->setText(UserName);
  m_password->setText(Password);
  // The password field when a login is there already.
  (UserName.isEmpty() ? m_userName : m_password)->setFocus();
  QDialog::showEvent(event);
}

bool CUDLUserNamePasswordEntryDlg::Run() {
  // Cancel leaves before the copy below, so the members still hold what they had before the dialog
  // ran.
  if (exec() != QDialog::Accepted) return false;
  UserName = m_userName->text();
  Password = m_password->text();
  return true;
}

// Both strings are input and output: their values prefill the fields, and they change only when
// the result is true. An empty user name puts the focus on the first field, any other on the
// password.
bool CUDLUserNamePasswordEntryDlg::Ask(QString& userName, QString& password) {
  CUDLUserNamePasswordEntryDlg dialog;
  dialog.UserName = userName;
  dialog.Password = password;
  if (!dialog.Run()) return false;
  userName = dialog.UserName;
  password = dialog.Password;
  return true;
}
