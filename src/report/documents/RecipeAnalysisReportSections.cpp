#include "report/documents/RecipeAnalysisReportSections.h"

#include "report/analysis/AnalysisGrid.h"
#include "report/documents/RecipeReportSections.h"
#include "report/framework/IReportGrid.h"
#include "report/framework/IReportGridPrinter.h"

using reportdocuments::kRecipeReportKind;
using reportdocuments::RecipeSectionSpec;

namespace {
constexpr int kNutrients = 34;
constexpr int kSpreadsheet = 47;
constexpr int kLabelRoundedSpreadsheet = 48;
constexpr int kMultiColumn = 49;
constexpr int kSingleNutrient = 50;
constexpr int kBarGraph = 51;
constexpr int kCaloriesAndFatsBarGraph = 53;
constexpr int kSourceOfTotalCalories = 54;
constexpr int kSourceOfCaloriesFromFat = 55;

// The printer of a multi-column list keeps its column groups whole on a page.
void KeepColumnGroups(CReportControlSection& section, const CMultiColumnReportHandler& handler) {
  if (reportframework::IReportGridPrinter* printer = section.GetPrinter())
    printer->SetColumnGroupSize(handler.GetFirstGroupWidth());
}

// A grid too narrow to split: every column stays on the page, the last one cut at its edge.
void KeepColumnsOnOnePage(CReportControlSection& section) {
  if (reportframework::IReportGridPrinter* printer = section.GetPrinter()) printer->SetBreakColumns(false);
}
}  // namespace

// ---- 34 Nutrients ----

CRecipeNutrientsReportSection::CRecipeNutrientsReportSection(CDocumentReportHandler* owner)
    : CRecipeAnalysisReportSection(owner, kRecipeReportKind, *RecipeSectionSpec(kNutrients)), m_export(owner) {}

void CRecipeNutrientsReportSection::BuildColumns() {
  CRecipeAnalysisReportSection::BuildColumns();
  KeepColumnGroups(*this, GetHandler());
}

void CRecipeNutrientsReportSection::GetExportText(QString& text, int flag) {
  text = m_export.ExportNutrients(QChar(flag));
}

// ---- 47, 48 Spreadsheet ----

CRecipeSpreadsheetReportSection::CRecipeSpreadsheetReportSection(CDocumentReportHandler* owner, bool labelRounded)
    : CRecipeAnalysisReportSection(owner, kRecipeReportKind,
                                   *RecipeSectionSpec(labelRounded ? kLabelRoundedSpreadsheet : kSpreadsheet),
                                   labelRounded) {}

bool CRecipeSpreadsheetReportSection::IsSelected(int) {
  return IsChosen(GetHandler().IsLabelRounded() ? kLabelRoundedSpreadsheet : kSpreadsheet);
}

void CRecipeSpreadsheetReportSection::Rebuild(int flags) {
  if (reportframework::IReportGrid* grid = GetReportControl()) GetHandler().FillReport(*grid, flags);
}

void CRecipeSpreadsheetReportSection::GetExportText(QString& text, int flag) {
  text = GetHandler().GetExportText(QChar(flag));
}

// ---- 49 Multi-Column ----

CRecipeMultiColumnReportSection::CRecipeMultiColumnReportSection(CDocumentReportHandler* owner)
    : CRecipeAnalysisReportSection(owner, kRecipeReportKind, *RecipeSectionSpec(kMultiColumn),
                                   CMultiColumnReportHandler::kPreferenceColumns) {}

void CRecipeMultiColumnReportSection::BuildColumns() {
  CRecipeAnalysisReportSection::BuildColumns();
  KeepColumnGroups(*this, GetHandler());
}

void CRecipeMultiColumnReportSection::GetExportText(QString& text, int flag) {
  text = GetHandler().GetExportText(QChar(flag));
}

// ---- 50 Single Nutrient ----

CRecipeSingleNutrientReportSection::CRecipeSingleNutrientReportSection(CDocumentReportHandler* owner)
    : CRecipeAnalysisReportSection(owner, kRecipeReportKind, *RecipeSectionSpec(kSingleNutrient)) {
  KeepColumnsOnOnePage(*this);
}

void CRecipeSingleNutrientReportSection::Prepare(CTARQDocument* document, int pageWidth) {
  GetHandler().AttachReportControl(GetReportControl(), document);
  GetHandler().SetNutrientKey(reportanalysis::GetSingleNutrientReportKey());
  CHandlerGridSection::Prepare(document, pageWidth);
}

void CRecipeSingleNutrientReportSection::GetExportText(QString& text, int flag) {
  text = GetHandler().GetExportText(QChar(flag));
}

// ---- 51 Bar Graph ----

CRecipeBarGraphReportSection::CRecipeBarGraphReportSection(CDocumentReportHandler* owner)
    : CRecipeAnalysisReportSection(owner, kRecipeReportKind, *RecipeSectionSpec(kBarGraph)) {
  KeepColumnsOnOnePage(*this);
}

void CRecipeBarGraphReportSection::GetExportText(QString& text, int flag) {
  text = GetHandler().GetReportText(QChar(flag));
}

// ---- 53 Calories and Fats Bar Graph ----

CRecipeCaloriesAndFatsBarGraphReportSection::CRecipeCaloriesAndFatsBarGraphReportSection(CDocumentReportHandler* owner)
    : CRecipeAnalysisReportSection(owner, kRecipeReportKind, *RecipeSectionSpec(kCaloriesAndFatsBarGraph)) {}

void CRecipeCaloriesAndFatsBarGraphReportSection::Rebuild(int flags) {
  if (GetHandler().GetDocumentHandler().HasDocument()) CRecipeAnalysisReportSection::Rebuild(flags);
}

void CRecipeCaloriesAndFatsBarGraphReportSection::GetExportText(QString& text, int flag) {
  text = GetHandler().GetReportText(QChar(flag));
}

// ---- 54, 55 the sources of calories ----

CRecipeSourceOfTotalCaloriesBarGraphReportSection::CRecipeSourceOfTotalCaloriesBarGraphReportSection(
    CDocumentReportHandler* owner)
    : CRecipeSourceOfCaloriesReportSection(owner, kRecipeReportKind, *RecipeSectionSpec(kSourceOfTotalCalories)) {}

CRecipeSourceOfCaloriesFromFatBarGraphReportSection::CRecipeSourceOfCaloriesFromFatBarGraphReportSection(
    CDocumentReportHandler* owner)
    : CRecipeSourceOfCaloriesReportSection(owner, kRecipeReportKind, *RecipeSectionSpec(kSourceOfCaloriesFromFat)) {}
