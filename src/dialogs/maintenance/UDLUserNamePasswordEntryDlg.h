#pragma once
// CUDLUserNamePasswordEntryDlg: "Enter username and password": the login and password for the
// database server when it asks for a password that nothing else gives. The password is masked
// as it is typed; the dialog promises that it is kept for this session only, and the program
// keeps that promise (the data-access layer holds it in memory, never in a file). The caller
// fills both texts, runs the dialog and reads them back after OK.
#include <QDialog>
#include <QString>

class QLineEdit;

class CUDLUserNamePasswordEntryDlg : public QDialog {
  Q_OBJECT
 public:
  static constexpr int kDialogId = 425, kUserNameId = 1240, kPasswordId = 1239, kOkId = 1, kCancelId = 2;

  explicit CUDLUserNamePasswordEntryDlg(QWidget* parent = nullptr);

  QString UserName, Password;

  // Runs the dialog with the two texts in their fields; after OK (true) they hold what was
  // typed.
  bool Run();
  // The start-up's question through the dialog: the login shown, the password empty.
  static bool Ask(QString& userName, QString& password);

 protected:
  // Puts the two texts into their fields.
  void showEvent(QShowEvent* event) override;

 private:
  QLineEdit* m_userName;
  QLineEdit* m_password;
};
