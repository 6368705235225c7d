/*
 * Looks through a document's open views for the one that shows a given section and hands back its
 * grid.
 */
#include "report/analysis/AnalysisWindowGrids.h"

#include "app/TARQDocument.h"
#include "report/framework/ReportControl.h"
#include "report/framework/ReportsReportControlView.h"

namespace analysiswindow {

reportframework::IReportGrid* FindOpenAnalysisGrid(CTARQDocument* document, int sectionId) {
  if (!document) return nullptr;
  // Views of other kinds fail the cast and are passed over; a matching view without a grid does
  // not end the search.
  for (IDocumentView* view : document->GetViews())
    if (auto* analysis = dynamic_cast<CReportsReportControlView*>(view); analysis && analysis->GetSectionId() == sectionId)
      if (CReportControl* grid = analysis->GetReportControl()) return grid;
  return nullptr;
}

}  // namespace analysiswindow
