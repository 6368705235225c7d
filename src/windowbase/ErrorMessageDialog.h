#pragma once
// CErrorMessageDialog: shows one failed user action: "Failed to ..." with an optional reason
// and optional technical details behind the Details button. CWindowErrorHandler shows the
// application's errors through it.
#include <QDialog>

#include "app/ErrorHandler.h"

class QLabel;
class QPlainTextEdit;
class QPushButton;

class CErrorMessageDialog : public QDialog {
  Q_OBJECT
 public:
  CErrorMessageDialog(const QString& message, const QString& reason, const QString& details, QWidget* parent = nullptr);

  bool IsDetailsShown() const { return m_detailsShown; }
  QPushButton* DetailsButton() const { return m_detailsButton; }
  QString GetMessage() const;

 public Q_SLOTS:
  void OnDetails();

 private:
  void ResizeToDetails();

  QPlainTextEdit* m_message;
  QLabel* m_reasonLabel;
  QPlainTextEdit* m_reason;
  QLabel* m_detailsLabel;
  QPlainTextEdit* m_details;
  QPushButton* m_detailsButton;
  bool m_detailsShown = false;
};

// The error handler of the window program: each error is a modal CErrorMessageDialog.
class CWindowErrorHandler : public CErrorHandler {
 protected:
  void Display(const QString& message, const QString& reason, const QString& details) override;
};
