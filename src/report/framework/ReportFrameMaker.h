#pragma once
// The frame maker of a report view that lives in a report frame with panes, for the report
// windows' registry (windowbase/ReportViewMakers.h): the view in a new frame of the class,
// which adds its panes to it.
#include "report/framework/ReportChildFrame.h"
#include "report/framework/ReportControlView.h"

namespace reportframework {

template <class Frame>
CChildFrame* InReportFrame(QWidget* view) {
  auto* frame = new Frame;
  if (auto* report = dynamic_cast<CReportControlView*>(view))
    frame->SetReportView(report);
  else
    frame->SetView(view);
  return frame;
}

}  // namespace reportframework
