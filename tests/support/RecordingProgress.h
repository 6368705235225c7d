#pragma once
// A progress display for tests that keeps every text it is given, in order, and never cancels.
#include <QString>
#include <QStringList>

#include "util/ProgressDisplay.h"

class RecordingProgress : public CIProgressDisplay {
 public:
  QStringList texts;
  void SetProgressText(QString text) override { texts << text; }
  bool IsCancelled() override { return false; }
  bool CheckCancel(QString text) override {
    texts << text;
    return false;
  }
  void SetRange(int, int, int) override {}
  void StepIt() override {}
  void PushTitle(QString) override {}
  void PopTitle(QString) override {}
};
