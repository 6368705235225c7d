#pragma once
// CProgressDisplayBase: what every progress display does whatever shows it. Nested operations
// share one display: their titles stack up, and a text reads as the path of the titles, each
// followed by '\', then the text ("Export\Loading Recipe\Apple pie"); at four titles or more
// texts are no longer shown. Only the first SetRange of a run counts and only the outermost
// two levels move the bar, so the bar follows the outermost operation.
//
// A cancel request is confirmed once ("Are you sure you want to cancel?"); once confirmed, every
// later CheckCancel of any display answers true without asking, until a display starts anew.
//
// The window program's progress dialog derives from it and fills the hooks; a headless run
// uses CHeadlessProgressDisplay, which shows nothing.
#include <QString>
#include <QStringList>

#include "util/ProgressDisplay.h"

class CProgressDisplayBase : public CIProgressDisplay {
 public:
  static constexpr int kMaxTitleDepth = 4;

  CProgressDisplayBase();
  ~CProgressDisplayBase() override = default;

  void SetProgressText(QString text) override;
  bool IsCancelled() override;
  bool CheckCancel(QString text) override;
  void SetRange(int lower, int upper, int step) override;
  void StepIt() override;
  void PushTitle(QString title) override;
  void PopTitle(QString title) override;

  // The user asked to cancel (the Cancel button or Esc of a window).
  void RequestCancel() { m_cancelRequested = true; }
  int GetDepth() const { return static_cast<int>(m_titles.size()); }
  const QString& GetShownText() const { return m_shownText; }

  // Whether a cancel was confirmed since the last display started.
  static bool IsCancelConfirmed();
  // Records a confirmed cancel (the splash confirms its own).
  static void ConfirmCancel();

 protected:
  // Hooks of a window: the line of text, the bar and its range, handling of one pending window
  // message, and the end of the window after a confirmed cancel.
  virtual void ShowText(const QString& text) {}
  virtual void ShowRange(int lower, int upper, int step) {}
  virtual void StepBar() {}
  virtual void ProcessPendingMessage() {}
  virtual void EndAfterCancel() {}

 private:
  QStringList m_titles;
  QString m_shownText;
  bool m_cancelRequested = false;
  bool m_rangePending = true;
};

// A progress display that shows nothing: a command-line run prints only its messages.
class CHeadlessProgressDisplay : public CProgressDisplayBase {};
