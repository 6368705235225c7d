#pragma once
// CSplashDialog: the start-up window: the splash picture, a status line and the busy
// indicator. A click, Esc or the display time closes it. CAppSplashDialog makes it the
// start-up progress display: its texts go to the status line, and closing it is the request
// to cancel.
#include <QDialog>
#include <QImage>
#include <QTimer>

#include "util/ProgressDisplay.h"

class BusyIndicator;
class QLabel;

class CSplashDialog : public QDialog {
  Q_OBJECT
 public:
  explicit CSplashDialog(QWidget* parent = nullptr);

  // Milliseconds after which the splash closes itself; 0 keeps it open.
  void SetDisplayTime(int milliseconds) { m_displayTime = milliseconds; }
  // The picture: from the file when it can be read, else the program's own.
  void LoadPicture(const QString& fileName);
  // Shows the splash (again) and paints it at once.
  bool Create();
  void SetText(const QString& text);
  QString GetText() const;
  // Handles pending window events; Esc closes the splash.
  void PumpMessages();
  bool IsClosed() const { return m_closed; }
  // Closes the splash (once) and enables the main window again.
  void CloseSplash();
  // Whether the indicator is turning (tests).
  const BusyIndicator* Indicator() const { return m_indicator; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void SetClosed(bool closed) { m_closed = closed; }

 private:
  QImage m_picture;
  QLabel* m_status;
  QLabel* m_version;
  BusyIndicator* m_indicator;
  QTimer m_displayTimer;
  int m_displayTime = 0;
  bool m_closed = false;
};

class CAppSplashDialog : public CSplashDialog, public CIProgressDisplay {
  Q_OBJECT
 public:
  using CSplashDialog::CSplashDialog;

  void SetProgressText(QString text) override { SetText(text); }
  bool IsCancelled() override;
  bool CheckCancel(QString text) override;
  // The splash shows no bar and no titles.
  void SetRange(int, int, int) override {}
  void StepIt() override {}
  void PushTitle(QString) override {}
  void PopTitle(QString) override {}
};
