#pragma once
// What the analysis sections of the document reports share: each embeds the handler of an
// analysis window (spreadsheet, multi-column, single nutrient, bar graphs) and, at every build,
// hands it the section's grid and the document again (the handler's attach) before the section
// is prepared; the handler then builds the grid as it builds its window's.
#include "report/analysis/MultiColumnReportHandler.h"
#include "report/documents/DocumentGridSection.h"
#include "report/framework/IReportGridPrinter.h"

template <class Handler>
class CAnalysisReportSection : public CHandlerGridSection<Handler> {
 public:
  using CHandlerGridSection<Handler>::CHandlerGridSection;

  void Prepare(CTARQDocument* document, int pageWidth) override {
    this->GetHandler().AttachReportControl(this->GetReportControl(), document);
    CHandlerGridSection<Handler>::Prepare(document, pageWidth);
  }
};

// The narrow tables of the sources of calories that print in place of the calories-and-fats
// bar graph: always with content, six rows kept with the title, and no text of their own (the
// bar graph's text holds theirs).
template <class Handler>
class CSourceOfCaloriesReportSection : public CAnalysisReportSection<Handler> {
 public:
  static constexpr int kRowsWithTitle = 6;

  using CAnalysisReportSection<Handler>::CAnalysisReportSection;
  bool IsSelected(int) override { return true; }
  int GetMinRowsOnFirstPage() override { return kRowsWithTitle; }
};

namespace reportdocuments {

// The printer of a multi-column list keeps its column groups whole on a page.
inline void KeepColumnGroups(CReportControlSection& section, const CMultiColumnReportHandler& handler) {
  if (reportframework::IReportGridPrinter* printer = section.GetPrinter())
    printer->SetColumnGroupSize(handler.GetFirstGroupWidth());
}

// A grid too narrow to split: every column stays on the page, the last one cut at its edge.
inline void KeepColumnsOnOnePage(CReportControlSection& section) {
  if (reportframework::IReportGridPrinter* printer = section.GetPrinter()) printer->SetBreakColumns(false);
}

}  // namespace reportdocuments
