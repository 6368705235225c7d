#pragma once
// The label page's text object of type 3: the ingredient statement.
#include "report/labelview/LabelViewBaseReportHandler.h"
#include "report/labelview/TextLabelObject.h"

class CLabelIngredientStmt : public CTextLabelObject {
 public:
  explicit CLabelIngredientStmt(CLabelViewBaseReportHandler* handler) : CTextLabelObject(handler, 3) {}
  QString GetText() override { return GetPageHandler() ? GetPageHandler()->GetIngredientStatementText() : QString(); }
};
