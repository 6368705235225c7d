#pragma once
// The recipe report's analysis sections, each around the handler of an analysis window: the
// Nutrients list (34), the spreadsheets (47, and 48 label-rounded), the multi-column list (49),
// the single nutrient report (50), the bar graph against recommendations (51), the calories-and-
// fats bar graph (53) and the two narrow tables of its sources of calories (54, 55), which print
// in its place.
//
// Every build hands the embedded handler the section's grid and the document again (its attach),
// then prepares the section; the plain text is the handler's own.
#include "report/analysis/RecipeBarGraphReportHandler.h"
#include "report/analysis/RecipeCaloriesAndFatsBarGraphReportHandler.h"
#include "report/analysis/RecipeMultiColumnReportHandler.h"
#include "report/analysis/RecipeNutrientsReportHandler.h"
#include "report/analysis/RecipeSingleNutrientReportHandler.h"
#include "report/analysis/RecipeSpreadsheetReportHandler.h"
#include "report/documents/DocumentGridSection.h"
#include "report/framework/ITreeViewReportsReportControlSection.h"
#include "report/output/ExportRecipeReport.h"

// A section around an analysis handler: the handler attaches the grid and the document at each
// build.
template <class Handler>
class CRecipeAnalysisReportSection : public CHandlerGridSection<Handler> {
 public:
  using CHandlerGridSection<Handler>::CHandlerGridSection;

  void Prepare(CTARQDocument* document, int pageWidth) override {
    this->GetHandler().AttachReportControl(this->GetReportControl(), document);
    CHandlerGridSection<Handler>::Prepare(document, pageWidth);
  }
};

// Nutrients (34): the recipe's nutrients per serving in column groups side by side, which the
// printer keeps whole on a page.
class CRecipeNutrientsReportSection : public CRecipeAnalysisReportSection<CRecipeNutrientsReportHandler> {
 public:
  explicit CRecipeNutrientsReportSection(CDocumentReportHandler* owner);
  // The columns, and their groups for the printer.
  void BuildColumns() override;
  void GetExportText(QString& text, int flag) override;

 private:
  CExportRecipeReport m_export;
};

// Spreadsheet (47) and Spreadsheet (Label Rounded) (48): their rows copy the expanded rows of
// the open spreadsheet window of the recipe, if any.
class CRecipeSpreadsheetReportSection : public CRecipeAnalysisReportSection<CRecipeSpreadsheetReportHandler>,
                                        public ITreeViewReportsReportControlSection {
 public:
  CRecipeSpreadsheetReportSection(CDocumentReportHandler* owner, bool labelRounded);
  // 48 chosen for the label-rounded spreadsheet, 47 for the other.
  bool IsSelected(int) override;
  // The spreadsheet's own refresh.
  void Rebuild(int flags) override;
  void GetExportText(QString& text, int flag) override;
  ITreeViewReportsReportControlHandler* GetTreeViewHandler() override { return &GetHandler(); }
};

// Multi-Column (49): the value columns of the preferences, in groups the printer keeps whole.
class CRecipeMultiColumnReportSection : public CRecipeAnalysisReportSection<CRecipeMultiColumnReportHandler> {
 public:
  explicit CRecipeMultiColumnReportSection(CDocumentReportHandler* owner);
  void BuildColumns() override;
  void GetExportText(QString& text, int flag) override;
};

// Single Nutrient (50): the nutrient of the document reports' single nutrient sections; all its
// columns on one page.
class CRecipeSingleNutrientReportSection : public CRecipeAnalysisReportSection<CRecipeSingleNutrientReportHandler>,
                                           public ITreeViewReportsReportControlSection {
 public:
  explicit CRecipeSingleNutrientReportSection(CDocumentReportHandler* owner);
  void Prepare(CTARQDocument* document, int pageWidth) override;
  void GetExportText(QString& text, int flag) override;
  ITreeViewReportsReportControlHandler* GetTreeViewHandler() override { return &GetHandler(); }
};

// Bar Graph (51): all its columns on one page.
class CRecipeBarGraphReportSection : public CRecipeAnalysisReportSection<CRecipeBarGraphReportHandler> {
 public:
  explicit CRecipeBarGraphReportSection(CDocumentReportHandler* owner);
  void GetExportText(QString& text, int flag) override;
};

// Calories and Fats Bar Graph (53): the text export keeps it, the print shows 54 and 55 instead.
class CRecipeCaloriesAndFatsBarGraphReportSection
    : public CRecipeAnalysisReportSection<CRecipeCaloriesAndFatsBarGraphReportHandler> {
 public:
  explicit CRecipeCaloriesAndFatsBarGraphReportSection(CDocumentReportHandler* owner);
  // Only once the handler has a document.
  void Rebuild(int flags) override;
  void GetExportText(QString& text, int flag) override;
};

// Source of Total Calories (54) and Source of Calories from Fat (55): always with content, six
// rows kept with the title; no text of their own (53's text holds theirs).
template <class Handler>
class CRecipeSourceOfCaloriesReportSection : public CRecipeAnalysisReportSection<Handler> {
 public:
  static constexpr int kRowsWithTitle = 6;

  using CRecipeAnalysisReportSection<Handler>::CRecipeAnalysisReportSection;
  bool IsSelected(int) override { return true; }
  int GetMinRowsOnFirstPage() override { return kRowsWithTitle; }
};

class CRecipeSourceOfTotalCaloriesBarGraphReportSection
    : public CRecipeSourceOfCaloriesReportSection<CRecipeSourceOfTotalCaloriesBarGraphReportHandler> {
 public:
  explicit CRecipeSourceOfTotalCaloriesBarGraphReportSection(CDocumentReportHandler* owner);
};

class CRecipeSourceOfCaloriesFromFatBarGraphReportSection
    : public CRecipeSourceOfCaloriesReportSection<CRecipeSourceOfCaloriesFromFatBarGraphReportHandler> {
 public:
  explicit CRecipeSourceOfCaloriesFromFatBarGraphReportSection(CDocumentReportHandler* owner);
};
