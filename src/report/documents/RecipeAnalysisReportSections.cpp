/*
 * Ties the recipe report's analysis sections to their entries in the recipe section table and to
 * the handlers that do the layout. The constructors look an entry up by section number and pass it
 * to a shared base, which carries most of the behaviour. The overrides add what differs from
 * section to section: column groups for the printer, the choice test of the spreadsheets, a guard
 * on rebuilding, and the source of the export text. Export flags arrive as an int and are passed
 * on as a QChar.
 */
#include "report/documents/RecipeAnalysisReportSections.h"

#include "report/documents/RecipeReportSections.h"

using reportdocuments::kRecipeReportKind;
using reportdocuments::RecipeSectionSpec;

namespace {
// These numbers are the keys for RecipeSectionSpec. The constructors dereference its result
// directly, so each number here needs an entry in that table.
constexpr int kNutrients = 34;
constexpr int kSpreadsheet = 47;
constexpr int kLabelRoundedSpreadsheet = 48;
constexpr int kMultiColumn = 49;
constexpr int kSingleNutrient = 50;
constexpr int kBarGraph = 51;
constexpr int kCaloriesAndFatsBarGraph = 53;
constexpr int kSourceOfTotalCalories = 54;
constexpr int kSourceOfCaloriesFromFat = 55;

}  // namespace

// ---- 34 Nutrients ----

CRecipeNutrientsReportSection::CRecipeNutrientsReportSection(CDocumentReportHandler* owner)
    : CAnalysisReportSection(owner, kRecipeReportKind, *RecipeSectionSpec(kNutrients)), m_export(owner) {}

// The grouping runs after the base build so that it works on the columns just built, and it is
// repeated with every build.
void CRecipeNutrientsReportSection::BuildColumns() {
  CAnalysisReportSection::BuildColumns();
  reportdocuments::KeepColumnGroups(*this, GetHandler());
}

// The text comes from the section's own exporter, not from the handler as in the multi-column and
// bar graph sections. The old content of text is replaced.
void CRecipeNutrientsReportSection::GetExportText(QString& text, int flag) {
  text = m_export.ExportNutrients(QChar(flag));
}

// ---- 47, 48 Spreadsheet ----

CRecipeSpreadsheetReportSection::CRecipeSpreadsheetReportSection(CDocumentReportHandler* owner, bool labelRounded)
    : CSpreadsheetReportSection(owner, kRecipeReportKind,
                                *RecipeSectionSpec(labelRounded ? kLabelRoundedSpreadsheet : kSpreadsheet),
                                labelRounded) {}

// One class serves two sections, so the handler's label-rounded state decides which number is
// tested: 48 when it is set, 47 otherwise. The constructor picks the table entry by the same rule,
// and the two must stay in step.
bool CRecipeSpreadsheetReportSection::IsSelected(int) {
  return IsChosen(GetHandler().IsLabelRounded() ? kLabelRoundedSpreadsheet : kSpreadsheet);
}

// ---- 49 Multi-Column ----

CRecipeMultiColumnReportSection::CRecipeMultiColumnReportSection(CDocumentReportHandler* owner)
    : CAnalysisReportSection(owner, kRecipeReportKind, *RecipeSectionSpec(kMultiColumn),
                             CMultiColumnReportHandler::kPreferenceColumns) {}

// Same order as for the nutrients: columns first, then their groups.
void CRecipeMultiColumnReportSection::BuildColumns() {
  CAnalysisReportSection::BuildColumns();
  reportdocuments::KeepColumnGroups(*this, GetHandler());
}

void CRecipeMultiColumnReportSection::GetExportText(QString& text, int flag) {
  text = GetHandler().GetExportText(QChar(flag));
}

// ---- 50 Single Nutrient ----

CRecipeSingleNutrientReportSection::CRecipeSingleNutrientReportSection(CDocumentReportHandler* owner)
    : CSingleNutrientReportSection(owner, kRecipeReportKind, *RecipeSectionSpec(kSingleNutrient)) {}

// ---- 51 Bar Graph ----

CRecipeBarGraphReportSection::CRecipeBarGraphReportSection(CDocumentReportHandler* owner)
    : CAnalysisReportSection(owner, kRecipeReportKind, *RecipeSectionSpec(kBarGraph)) {
  // Set once at construction, unlike the column groups, which are renewed with every column build.
  reportdocuments::KeepColumnsOnOnePage(*this);
}

void CRecipeBarGraphReportSection::GetExportText(QString& text, int flag) {
  text = GetHandler().GetReportText(QChar(flag));
}

// ---- 53 Calories and Fats Bar Graph ----

CRecipeCaloriesAndFatsBarGraphReportSection::CRecipeCaloriesAndFatsBarGraphReportSection(CDocumentReportHandler* owner)
    : CAnalysisReportSection(owner, kRecipeReportKind, *RecipeSectionSpec(kCaloriesAndFatsBarGraph)) {}

// Without a document the base rebuild is skipped altogether, so the section keeps whatever it held
// before.
void CRecipeCaloriesAndFatsBarGraphReportSection::Rebuild(int flags) {
  if (GetHandler().GetDocumentHandler().HasDocument()) CAnalysisReportSection::Rebuild(flags);
}

void CRecipeCaloriesAndFatsBarGraphReportSection::GetExportText(QString& text, int flag) {
  text = GetHandler().GetReportText(QChar(flag));
}

// ---- 54, 55 the sources of calories ----

CRecipeSourceOfTotalCaloriesBarGraphReportSection::CRecipeSourceOfTotalCaloriesBarGraphReportSection(
    CDocumentReportHandler* owner)
    : CSourceOfCaloriesReportSection(owner, kRecipeReportKind, *RecipeSectionSpec(kSourceOfTotalCalories)) {}

CRecipeSourceOfCaloriesFromFatBarGraphReportSection::CRecipeSourceOfCaloriesFromFatBarGraphReportSection(
    CDocumentReportHandler* owner)
    : CSourceOfCaloriesReportSection(owner, kRecipeReportKind, *RecipeSectionSpec(kSourceOfCaloriesFromFat)) {}
