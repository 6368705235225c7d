#pragma once
// The label page's text object of type 1: the item's name.
#include "report/labelview/LabelViewBaseReportHandler.h"
#include "report/labelview/TextLabelObject.h"

class CLabelTitle : public CTextLabelObject {
 public:
  explicit CLabelTitle(CLabelViewBaseReportHandler* handler) : CTextLabelObject(handler, 1) {}
  QString GetText() override { return GetPageHandler() ? GetPageHandler()->GetTitleText() : QString(); }
  double GetMinHeight() const override { return 0.25; }
};
