#pragma once
// The interface through which long operations report progress (the progress dialog and the
// start-up splash implement it). Passed as a pointer that may be null.
#include <QString>

class CIProgressDisplay {
 public:
  virtual ~CIProgressDisplay() = default;
  // Shows the text as the current progress line.
  virtual void SetProgressText(QString text) = 0;
  // True when the user has asked to cancel.
  virtual bool IsCancelled() = 0;
  // Shows the text, then asks whether the user cancels (with confirmation); true to stop.
  virtual bool CheckCancel(QString text) = 0;
  // Sets the bar's range the first time it is called in a run; later calls are ignored.
  virtual void SetRange(int lower, int upper, int step) = 0;
  virtual void StepIt() = 0;
  // Opens and closes a nested level shown as a path of titles.
  virtual void PushTitle(QString title) = 0;
  virtual void PopTitle(QString title) = 0;
};
