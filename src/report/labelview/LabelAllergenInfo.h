#pragma once
// The label page's text object of type 8: the allergen statement.
#include "report/labelview/LabelViewBaseReportHandler.h"
#include "report/labelview/TextLabelObject.h"

class CLabelAllergenInfo : public CTextLabelObject {
 public:
  explicit CLabelAllergenInfo(CLabelViewBaseReportHandler* handler) : CTextLabelObject(handler, 8) {}
  QString GetText() override { return GetPageHandler() ? GetPageHandler()->GetAllergenText() : QString(); }
};
