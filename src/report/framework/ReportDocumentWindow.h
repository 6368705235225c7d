#pragma once
// The maker of a report view's window on a document for the document views' registry
// (windowbase/DocumentViews.h): the view, attached to the document, in a new report frame of
// the class, which adds its panes to it.
#include "app/BaseFoodDocument.h"
#include "report/framework/ReportChildFrame.h"

namespace reportframework {

template <class View, class Frame = CReportChildFrame>
CChildFrame* MakeReportDocumentWindow(CBaseFoodDocument& document) {
  auto* view = new View;
  view->SetViewDocument(&document);
  auto* frame = new Frame;
  frame->SetReportView(view);
  return frame;
}

}  // namespace reportframework
