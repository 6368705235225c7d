#pragma once
// What the analysis sections of the document reports share: each embeds the handler of an
// analysis window (spreadsheet, multi-column, single nutrient, bar graphs) and, at every build,
// hands it the section's grid and the document again (the handler's attach) before the section
// is prepared; the handler then builds the grid as it builds its window's. The spreadsheet and
// single nutrient sections (CSpreadsheetReportSection, CSingleNutrientReportSection) are whole
// here: a report's only adds its id.
#include <utility>

#include "report/analysis/AnalysisGrid.h"
#include "report/analysis/MultiColumnReportHandler.h"
#include "report/documents/DocumentGridSection.h"
#include "report/framework/IReportGrid.h"
#include "report/framework/IReportGridPrinter.h"
#include "report/framework/ITreeViewReportsReportControlSection.h"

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

// A spreadsheet as a section: its own refresh, its own text, and its rows copy the expanded rows
// of the document's open spreadsheet window, if any (the section list hands that grid over).
template <class Handler>
class CSpreadsheetReportSection : public CAnalysisReportSection<Handler>, public ITreeViewReportsReportControlSection {
 public:
  using CAnalysisReportSection<Handler>::CAnalysisReportSection;

  void Rebuild(int flags) override {
    if (reportframework::IReportGrid* grid = this->GetReportControl()) this->GetHandler().FillReport(*grid, flags);
  }
  void GetExportText(QString& text, int flag) override { text = this->GetHandler().GetExportText(QChar(flag)); }
  ITreeViewReportsReportControlHandler* GetTreeViewHandler() override { return &this->GetHandler(); }
};

// The single nutrient report as a section: at each build it shows the nutrient of the document
// reports' single nutrient sections; all its columns stay on one page; its expanded rows follow
// the open window's as the spreadsheet's do.
template <class Handler>
class CSingleNutrientReportSection : public CAnalysisReportSection<Handler>,
                                     public ITreeViewReportsReportControlSection {
 public:
  template <class... Args>
  explicit CSingleNutrientReportSection(Args&&... args) : CAnalysisReportSection<Handler>(std::forward<Args>(args)...) {
    reportdocuments::KeepColumnsOnOnePage(*this);
  }

  void Prepare(CTARQDocument* document, int pageWidth) override {
    this->GetHandler().AttachReportControl(this->GetReportControl(), document);
    this->GetHandler().SetNutrientKey(reportanalysis::GetSingleNutrientReportKey());
    CHandlerGridSection<Handler>::Prepare(document, pageWidth);
  }
  void GetExportText(QString& text, int flag) override { text = this->GetHandler().GetExportText(QChar(flag)); }
  ITreeViewReportsReportControlHandler* GetTreeViewHandler() override { return &this->GetHandler(); }
};
