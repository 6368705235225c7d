#pragma once
// The label page's text object of type 4: the notes (memos).
#include "report/labelview/LabelViewBaseReportHandler.h"
#include "report/labelview/TextLabelObject.h"

class CLabelNotes : public CTextLabelObject {
 public:
  explicit CLabelNotes(CLabelViewBaseReportHandler* handler) : CTextLabelObject(handler, 4) {}
  QString GetText() override { return GetPageHandler() ? GetPageHandler()->GetNotesText() : QString(); }
};
