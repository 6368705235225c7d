#pragma once
// The base of the analysis report windows (spreadsheet, single nutrient, ...): the report of
// the view's own handler on the grid that the document's report makes for the view's section.
// The document's report handler is the view's report handler: its print range and section list
// print the window (the section of the same id), and its grid factory makes the window's grid.
#include "report/framework/ReportsReportControlView.h"

class CReportControlHandler;

class CAnalysisReportView : public CReportsReportControlView {
  Q_OBJECT
 public:
  explicit CAnalysisReportView(const QString& captionFormat, QWidget* parent = nullptr);
  ~CAnalysisReportView() override;

  // The window's own report handler.
  virtual CReportControlHandler& GetAnalysisHandler() = 0;
  CDocumentReportHandler* GetReportHandler() override;

  // The grid made for the section and attached to the handler with the document, then the
  // report view's first update and the caption.
  void OnInitialUpdate() override;
};
