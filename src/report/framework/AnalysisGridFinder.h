#pragma once
// The grid of the open analysis window that a document report section copies: the person
// spreadsheet (section 13), person single nutrient (15), recipe spreadsheet (47), recipe
// label-rounded spreadsheet (48) and recipe single nutrient (50) of a document. The analysis
// windows install the finder at start-up; without one no section has a window to copy.
#include <functional>

class CTARQDocument;

namespace reportframework {

class IReportGrid;

// The grid of the open analysis window of the document that matches the section, or null.
using AnalysisGridFinder = std::function<IReportGrid*(CTARQDocument* document, int sectionId)>;

// Installs the finder (an empty one removes it).
void SetAnalysisGridFinder(AnalysisGridFinder finder);
bool HasAnalysisGridFinder();
// Through the installed finder; null without one.
IReportGrid* FindAnalysisGrid(CTARQDocument* document, int sectionId);

}  // namespace reportframework
