#pragma once
// The label page's text object of type 9: the nutrient content claims.
#include "report/labelview/LabelViewBaseReportHandler.h"
#include "report/labelview/TextLabelObject.h"

class CLabelNutrientClaimInfo : public CTextLabelObject {
 public:
  explicit CLabelNutrientClaimInfo(CLabelViewBaseReportHandler* handler) : CTextLabelObject(handler, 9) {}
  QString GetText() override { return GetPageHandler() ? GetPageHandler()->GetNutrientClaimsText() : QString(); }
};
