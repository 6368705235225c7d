#pragma once
// CProgressDlg: the progress window of long operations: a line of text (the titles of nested
// operations as a path, "Export\Loading Recipe\Apple pie"), a bar and Cancel. It owns no timer:
// it stays responsive while the operation asks whether the user cancelled.
#include <QDialog>

#include "app/ProgressDialogHolder.h"
#include "app/ProgressDisplayBase.h"

class QLabel;
class QProgressBar;
class QPushButton;

class CProgressDlg : public QDialog, public CProgressDisplayBase {
  Q_OBJECT
 public:
  explicit CProgressDlg(const QString& title, QWidget* parent = nullptr);

  void ShowCancelButton(bool show);
  QString GetText() const;
  QProgressBar* Bar() const { return m_bar; }
  QPushButton* CancelButton() const { return m_cancel; }

  // The window of an outermost operation: the factory that the window program gives the
  // application's progress holder (CProgressDialogHolder::SetFactory).
  static std::unique_ptr<CIProgressDisplay> Create(const QString& title);

 public Q_SLOTS:
  // Cancel and Esc only ask; the operation sees it at its next check.
  void reject() override { RequestCancel(); }
  // Enter never closes the window.
  void accept() override {}

 protected:
  void ShowText(const QString& text) override;
  void ShowRange(int lower, int upper, int step) override;
  void StepBar() override;
  void ProcessPendingMessage() override;
  void EndAfterCancel() override { hide(); }
  void closeEvent(QCloseEvent* event) override;

 private:
  QLabel* m_text;
  QProgressBar* m_bar;
  QPushButton* m_cancel;
  int m_step = 1;
};
