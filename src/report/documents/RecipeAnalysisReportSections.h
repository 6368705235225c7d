#pragma once
// The recipe report's analysis sections, each around the handler of an analysis window: the
// Nutrients list (34), the spreadsheets (47, and 48 label-rounded), the multi-column list (49),
// the single nutrient report (50), the bar graph against recommendations (51), the calories-and-
// fats bar graph (53) and the two narrow tables of its sources of calories (54, 55), which print
// in its place.
// The plain text is the handler's own.
#include "report/analysis/RecipeBarGraphReportHandler.h"
#include "report/analysis/RecipeCaloriesAndFatsBarGraphReportHandler.h"
#include "report/analysis/RecipeMultiColumnReportHandler.h"
#include "report/analysis/RecipeNutrientsReportHandler.h"
#include "report/analysis/RecipeSingleNutrientReportHandler.h"
#include "report/analysis/RecipeSpreadsheetReportHandler.h"
#include "report/documents/AnalysisReportSection.h"
#include "report/output/ExportRecipeReport.h"

// Nutrients (34): the recipe's nutrients per serving in column groups side by side, which the
// printer keeps whole on a page.
class CRecipeNutrientsReportSection : public CAnalysisReportSection<CRecipeNutrientsReportHandler> {
 public:
  explicit CRecipeNutrientsReportSection(CDocumentReportHandler* owner);
  // The columns, and their groups for the printer.
  void BuildColumns() override;
  void GetExportText(QString& text, int flag) override;

 private:
  CExportRecipeReport m_export;
};

// Spreadsheet (47) and Spreadsheet (Label Rounded) (48).
class CRecipeSpreadsheetReportSection : public CSpreadsheetReportSection<CRecipeSpreadsheetReportHandler> {
 public:
  CRecipeSpreadsheetReportSection(CDocumentReportHandler* owner, bool labelRounded);
  // 48 chosen for the label-rounded spreadsheet, 47 for the other.
  bool IsSelected(int) override;
};

// Multi-Column (49): the value columns of the preferences, in groups the printer keeps whole.
class CRecipeMultiColumnReportSection : public CAnalysisReportSection<CRecipeMultiColumnReportHandler> {
 public:
  explicit CRecipeMultiColumnReportSection(CDocumentReportHandler* owner);
  void BuildColumns() override;
  void GetExportText(QString& text, int flag) override;
};

// Single Nutrient (50).
class CRecipeSingleNutrientReportSection : public CSingleNutrientReportSection<CRecipeSingleNutrientReportHandler> {
 public:
  explicit CRecipeSingleNutrientReportSection(CDocumentReportHandler* owner);
};

// Bar Graph (51): all its columns on one page.
class CRecipeBarGraphReportSection : public CAnalysisReportSection<CRecipeBarGraphReportHandler> {
 public:
  explicit CRecipeBarGraphReportSection(CDocumentReportHandler* owner);
  void GetExportText(QString& text, int flag) override;
};

// Calories and Fats Bar Graph (53): the text export keeps it, the print shows 54 and 55 instead.
class CRecipeCaloriesAndFatsBarGraphReportSection
    : public CAnalysisReportSection<CRecipeCaloriesAndFatsBarGraphReportHandler> {
 public:
  explicit CRecipeCaloriesAndFatsBarGraphReportSection(CDocumentReportHandler* owner);
  // Only once the handler has a document.
  void Rebuild(int flags) override;
  void GetExportText(QString& text, int flag) override;
};

// Source of Total Calories (54) and Source of Calories from Fat (55): the narrow tables that print
// in place of 53.
class CRecipeSourceOfTotalCaloriesBarGraphReportSection
    : public CSourceOfCaloriesReportSection<CRecipeSourceOfTotalCaloriesBarGraphReportHandler> {
 public:
  explicit CRecipeSourceOfTotalCaloriesBarGraphReportSection(CDocumentReportHandler* owner);
};

class CRecipeSourceOfCaloriesFromFatBarGraphReportSection
    : public CSourceOfCaloriesReportSection<CRecipeSourceOfCaloriesFromFatBarGraphReportHandler> {
 public:
  explicit CRecipeSourceOfCaloriesFromFatBarGraphReportSection(CDocumentReportHandler* owner);
};
