#pragma once
// The analysis grid finder of the window program: the grid of the document's open analysis
// window of the section (reportframework::SetAnalysisGridFinder).
class CTARQDocument;

namespace reportframework {
class IReportGrid;
}

namespace analysiswindow {

// The grid of the first window of the document whose view shows the section; null when none.
reportframework::IReportGrid* FindOpenAnalysisGrid(CTARQDocument* document, int sectionId);

}  // namespace analysiswindow
