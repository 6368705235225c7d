#pragma once
// CMessageDialog: the small busy window shown while the program waits on something it cannot
// show progress for ("Connecting to database..."): a message, the busy indicator and an
// optional Cancel. The parent is disabled while it shows.
#include "windowbase/TARQDialog.h"

class BusyIndicator;
class QLabel;
class QPushButton;

class CMessageDialog : public CTARQDialog {
  Q_OBJECT
 public:
  explicit CMessageDialog(QWidget* parent = nullptr);

  // Disables the parent, sets the title and shows the window; Cancel only when asked.
  bool Show(QWidget* parent, const QString& title, bool showCancel);
  void SetMessage(const QString& text);
  QString GetMessage() const;
  bool IsCancelled() const { return m_cancelled; }
  // Hides the window and enables the parent again.
  void DestroyWindow();

 public Q_SLOTS:
  void reject() override;

 private:
  QLabel* m_message;
  BusyIndicator* m_indicator;
  QPushButton* m_cancel;
  QWidget* m_disabledParent = nullptr;
  bool m_cancelled = false;
};
