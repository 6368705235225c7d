/*
 * Brings up an analysis window: it settles the frame, has the section's grid made and joins it to
 * the window's own handler, then runs the base view's first update and sets the caption.
 */
#include "report/analysis/AnalysisReportView.h"

#include "report/framework/DocumentReportHandler.h"
#include "report/framework/ReportControl.h"

CAnalysisReportView::CAnalysisReportView(const QString& captionFormat, QWidget* parent)
    : CReportsReportControlView(0, parent) {
  SetCaptionFormat(captionFormat);
}

CAnalysisReportView::~CAnalysisReportView() = default;

CDocumentReportHandler* CAnalysisReportView::GetReportHandler() {
  return dynamic_cast<CDocumentReportHandler*>(GetDocumentReportHandler());
}

void CAnalysisReportView::OnInitialUpdate() {
  if (GetFrameWnd() == nullptr) SetFrameWnd(parentWidget());
  CReportControlHandler& handler = GetAnalysisHandler();
  handler.SetPrintView(this);
  // When no grid is made, attaching is skipped but the base update and the caption still follow.
  if (CReportControl* grid = CreateSectionReportControl(GetSectionId()))
    handler.AttachReportControl(grid, GetViewDocument());
  CReportsReportControlView::OnInitialUpdate();
  UpdateCaption();
}
