#pragma once
// "Welcome to Vardolin SQL": the modeless dialog that offers the first action while no
// document is open. Each button closes it before its action runs.
#include "windowbase/TARQDialog.h"

class QPushButton;

class CWelcomeDialog : public CTARQDialog {
  Q_OBJECT
 public:
  explicit CWelcomeDialog(QWidget* parent = nullptr);

  QPushButton* NewExportButton() const { return m_newExport; }
  QPushButton* NewImportButton() const { return m_newImport; }
  QPushButton* OpenButton() const { return m_open; }
  QPushButton* ExitButton() const { return m_exit; }

 Q_SIGNALS:
  void newExport();
  void newImport();
  void openDocument();
  void exitProgram();
  // The window was closed without a choice.
  void closed();

 protected:
  void closeEvent(QCloseEvent* event) override;
  void reject() override;

 private:
  QPushButton *m_newExport, *m_newImport, *m_open, *m_exit;
};
