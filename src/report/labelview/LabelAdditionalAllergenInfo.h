#pragma once
// The label page's text object of type 11: the additional allergen statement.
#include "report/labelview/LabelViewBaseReportHandler.h"
#include "report/labelview/TextLabelObject.h"

class CLabelAdditionalAllergenInfo : public CTextLabelObject {
 public:
  explicit CLabelAdditionalAllergenInfo(CLabelViewBaseReportHandler* handler) : CTextLabelObject(handler, 11) {}
  QString GetText() override { return GetPageHandler() ? GetPageHandler()->GetAdditionalAllergenText() : QString(); }
};
