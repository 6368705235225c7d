#pragma once
// The label page's text object of type 5: today's date in the DateFormat preference. The
// local date, so that a label printed in the evening carries the day it is printed on.
#include <QDateTime>

#include "report/labelview/TextLabelObject.h"

class CLabelDate : public CTextLabelObject {
 public:
  explicit CLabelDate(CLabelViewBaseReportHandler* handler) : CTextLabelObject(handler, 5) {}
  QString GetText() override;
  // The date of the moment as its own clock shows it, in the DateFormat preference.
  static QString DateText(const QDateTime& now);
  double GetMinHeight() const override { return 0.25; }
};
