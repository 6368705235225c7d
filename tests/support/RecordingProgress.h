#pragma once
// A progress display for tests that keeps every text it is given, in order, and cancels only
// when told to: at the cancelAt-th CheckCancel (counted from 1), or from then on once
// cancelPending is set.
#include <QString>
#include <QStringList>

#include "util/ProgressDisplay.h"

class RecordingProgress : public CIProgressDisplay {
 public:
  QStringList texts;
  int cancelAt = -1;
  bool cancelPending = false;
  void SetProgressText(QString text) override { texts << text; }
  bool IsCancelled() override { return cancelPending; }
  bool CheckCancel(QString text) override {
    texts << text;
    if (++checks == cancelAt) cancelPending = true;
    return cancelPending;
  }
  void SetRange(int, int, int) override {}
  void StepIt() override {}
  void PushTitle(QString) override {}
  void PopTitle(QString) override {}

 private:
  int checks = 0;
};
