/*
 * Defines the person report's analysis sections, numbered 8 and 13 to 20, as thin layers over
 * analysis classes shared through their base types. Each constructor passes the person report kind
 * and its section's constants, mostly as a spec from PersonSectionSpec, and the base classes do
 * the rest. The overrides here cover what differs: keeping column groups, the source of the plain
 * text, and the pie chart's handler. The specs are dereferenced without a test, so each section
 * constant used here must have one.
 */
#include "report/documents/PersonAnalysisReportSections.h"

#include "report/documents/PersonReportSections.h"

using reportdocuments::kPersonReportKind;
using reportdocuments::PersonSectionSpec;

// ---- 8 Recommendations ----

CPersonRecommendationsReportSection::CPersonRecommendationsReportSection(CDocumentReportHandler* owner)
    : CAnalysisReportSection(owner, kPersonReportKind, *PersonSectionSpec(reportdocuments::kRecommendationsSection)) {}

void CPersonRecommendationsReportSection::BuildColumns() {
  CAnalysisReportSection::BuildColumns();
  // The grouping works on the section's columns, so it has to follow the base call that builds
  // them, and be applied again at each rebuild.
  reportdocuments::KeepColumnGroups(*this, GetHandler());
}

void CPersonRecommendationsReportSection::GetExportText(QString& text, int flag) {
  // The flag is the character code of the separator: 9, for instance, becomes a tab.
  text = GetHandler().GetExportText(QChar(flag));
}

// ---- 13 Spreadsheet ----

CPersonSpreadsheetReportSection::CPersonSpreadsheetReportSection(CDocumentReportHandler* owner)
    : CSpreadsheetReportSection(owner, kPersonReportKind,
                                *PersonSectionSpec(reportdocuments::kPersonSpreadsheetSection)) {}

// ---- 14 Multi-Column ----

CPersonMultiColumnReportSection::CPersonMultiColumnReportSection(CDocumentReportHandler* owner)
    : CAnalysisReportSection(owner, kPersonReportKind, *PersonSectionSpec(reportdocuments::kPersonMultiColumnSection),
                             CMultiColumnReportHandler::kPreferenceColumns) {}

void CPersonMultiColumnReportSection::BuildColumns() {
  CAnalysisReportSection::BuildColumns();
  // As in Recommendations, the groups are set only after the base has built the columns; the other
  // order would leave the new columns without them.
  reportdocuments::KeepColumnGroups(*this, GetHandler());
}

void CPersonMultiColumnReportSection::GetExportText(QString& text, int flag) {
  // The handler writes the text itself, with the flag turned into the separator character.
  text = GetHandler().GetExportText(QChar(flag));
}

// ---- 15 Single Nutrient ----

CPersonSingleNutrientReportSection::CPersonSingleNutrientReportSection(CDocumentReportHandler* owner)
    : CSingleNutrientReportSection(owner, kPersonReportKind,
                                   *PersonSectionSpec(reportdocuments::kPersonSingleNutrientSection)) {}

// ---- 16 Bar Graph ----

CPersonBarGraphReportSection::CPersonBarGraphReportSection(CDocumentReportHandler* owner)
    : CAnalysisReportSection(owner, kPersonReportKind, *PersonSectionSpec(reportdocuments::kPersonBarGraphSection)) {
  // This is set once in the constructor, unlike the column groups of sections 8 and 14, which are
  // set again whenever the columns are built.
  reportdocuments::KeepColumnsOnOnePage(*this);
}

void CPersonBarGraphReportSection::GetExportText(QString& text, int flag) {
  // The graph's text comes from the handler's GetReportText, not from GetExportText as in the
  // Recommendations and Multi-Column sections.
  text = GetHandler().GetReportText(QChar(flag));
}

// ---- 17 Calories and Fats Pie Chart ----

CPersonCaloriesAndFatsPieChartReportSection::CPersonCaloriesAndFatsPieChartReportSection(CDocumentReportHandler* owner)
    : CCaloriesAndFatsPieChartReportSection(
          owner, kPersonReportKind, reportdocuments::kPersonPieChartSection,
          reportdocuments::PersonSectionTitle(reportdocuments::kPersonPieChartSection)) {}

// Supplies the person version of the handler through the base type, so the shared pie chart
// section can work with it without knowing the report kind. The caller owns the result.
std::unique_ptr<CCaloriesAndFatsPieChartReportHandler> CPersonCaloriesAndFatsPieChartReportSection::MakeHandler() {
  return std::make_unique<CPersonCaloriesAndFatsPieChartReportHandler>();
}

// ---- 18 Calories and Fats Bar Graph ----

CPersonCaloriesAndFatsBarGraphReportSection::CPersonCaloriesAndFatsBarGraphReportSection(CDocumentReportHandler* owner)
    : CAnalysisReportSection(owner, kPersonReportKind,
                             *PersonSectionSpec(reportdocuments::kPersonCaloriesAndFatsBarGraphSection)) {}

void CPersonCaloriesAndFatsBarGraphReportSection::GetExportText(QString& text, int flag) {
  // Takes the same route as the Bar Graph section: the flag becomes the separator and
  // GetReportText writes the text.
  text = GetHandler().GetReportText(QChar(flag));
}

// ---- 19, 20 the sources of calories ----

CPersonSourceOfTotalCaloriesBarGraphReportSection::CPersonSourceOfTotalCaloriesBarGraphReportSection(
    CDocumentReportHandler* owner)
    : CSourceOfCaloriesReportSection(owner, kPersonReportKind,
                                     *PersonSectionSpec(reportdocuments::kPersonSourceOfTotalCaloriesSection)) {}

// The constructor differs from that of section 19 only in the spec it passes; both rely on the
// same base class for the source of calories.
CPersonSourceOfCaloriesFromFatBarGraphReportSection::CPersonSourceOfCaloriesFromFatBarGraphReportSection(
    CDocumentReportHandler* owner)
    : CSourceOfCaloriesReportSection(owner, kPersonReportKind,
                                     *PersonSectionSpec(reportdocuments::kPersonSourceOfCaloriesFromFatSection)) {}
