/*
 * Holds the person report's section table and turns a section id into its table row, its title or
 * a new section object. The table and the factory switch are separate lists tied only by the id,
 * so a new section needs a case in the switch and, if it has a title or a grid look here, a row in
 * the table. Id 21 has a case but no row. The outside world reaches the switch through
 * CreatePersonReportSection, which adds the refusal for ids that yield nothing.
 */
#include "report/documents/PersonReportSections.h"

#include "report/analysis/MyPyramidReportSection.h"
#include "report/documents/PersonAnalysisReportSections.h"
#include "report/documents/PersonGridReportSections.h"
#include "report/documents/PersonTextReportSections.h"

namespace reportdocuments {
namespace {

using enum GridLook;

// id, title, repeated leading columns, header row on each column block, frame, grid look.
// The person's own lines (2, 3, 4) print like the recipe's info lines, without a frame; the
// Diet grid repeats its check box and name columns on its column blocks, the other tab grids
// their first column.
constexpr SectionSpec kPersonSections[] = {
    {2, "", 0, 0, 0, FitHeaderHidden},
    {3, "", 0, 0, 0, FitHeaderHidden},
    {4, " ", 0, 0, 0, FitHeaderHidden},
    {5, "Diet", 2, 1, 1, HeaderShown},
    {6, "Exercises", 1, 1, 1, HeaderShown},
    {7, "Clinical", 1, 1, 1, HeaderShown},
    {8, "Recommendations", 0, 1, 1, FitHeaderShown},
    {9, "Weight Gain/Loss", 0, 0, 1, FitHeaderHidden},
    {10, "Groups", 0, 0, 1, FitHeaderHidden},
    {11, "Notes", 0, 0, 1, FitHeaderHidden},
    {12, "Audit", 0, 1, 1, FitHeaderShown},
    {13, "Spreadsheet", 1, 1, 1, FitHeaderShown},
    {14, "Multi-Column", 0, 1, 1, FitHeaderShown},
    {15, "Single Nutrient", 0, 1, 1, FitHeaderShown},
    {16, "Bar Graph", 0, 1, 1, FitHeaderShown},
    {17, "Caloires and Fats Pie Chart", 0, 0, 0, Base},  // drawn
    {18, "Calories and Fats Bar Graph", 0, 1, 1, FitHeaderShown},
    {19, "Source of Total Calories", 0, 1, 1, FitHeaderShown},
    {20, "Source of Calories from Fat", 0, 1, 1, FitHeaderShown},
};

// One case for each id from 2 to 21. The owner is passed on as a plain pointer and not owned, so
// it must outlive the section. An id without a case gives null here, without a message; the
// message is the business of the caller.
std::unique_ptr<CReportSection> MakePersonSection(CDocumentReportHandler* owner, int id) {
  switch (id) {
    case kClientSection:
      return std::make_unique<CPersonClientReportSection>(owner);
    case kMedicalSection:
      return std::make_unique<CPersonMedicalReportSection>(owner);
    case kPersonalSection:
      return std::make_unique<CPersonalReportSection>(owner);
    case kDietSection:
      return std::make_unique<CPersonDietReportSection>(owner);
    case kExercisesSection:
      return std::make_unique<CPersonExercisesReportSection>(owner);
    case kClinicalSection:
      return std::make_unique<CPersonClinicalReportSection>(owner);
    case kRecommendationsSection:
      return std::make_unique<CPersonRecommendationsReportSection>(owner);
    case kWeightGainLossSection:
      return std::make_unique<CPersonWeightGainLossReportSection>(owner);
    case kPersonGroupsSection:
      return std::make_unique<CPersonGroupsReportSection>(owner);
    case kPersonNotesSection:
      return std::make_unique<CPersonNotesReportSection>(owner);
    case kPersonAuditSection:
      return std::make_unique<CPersonAuditReportSection>(owner);
    case kPersonSpreadsheetSection:
      return std::make_unique<CPersonSpreadsheetReportSection>(owner);
    case kPersonMultiColumnSection:
      return std::make_unique<CPersonMultiColumnReportSection>(owner);
    case kPersonSingleNutrientSection:
      return std::make_unique<CPersonSingleNutrientReportSection>(owner);
    case kPersonBarGraphSection:
      return std::make_unique<CPersonBarGraphReportSection>(owner);
    case kPersonPieChartSection:
      return std::make_unique<CPersonCaloriesAndFatsPieChartReportSection>(owner);
    case kPersonCaloriesAndFatsBarGraphSection:
      return std::make_unique<CPersonCaloriesAndFatsBarGraphReportSection>(owner);
    case kPersonSourceOfTotalCaloriesSection:
      return std::make_unique<CPersonSourceOfTotalCaloriesBarGraphReportSection>(owner);
    case kPersonSourceOfCaloriesFromFatSection:
      return std::make_unique<CPersonSourceOfCaloriesFromFatBarGraphReportSection>(owner);
    case kPersonMyPyramidSection:  // the MyPlate report's own section
      return std::make_unique<CPersonMyPyramidReportSection>(owner);
    default:
      return nullptr;
  }
}

}  // namespace

// Searches the table by id and not by position, so the rows' order carries no meaning. The pointer
// leads into a constant table that lasts as long as the program: it may be kept and must not be
// deleted.
const SectionSpec* PersonSectionSpec(int id) {
  for (const SectionSpec& spec : kPersonSections)
    if (spec.id == id) return &spec;
  return nullptr;
}

// Id 13 gives "Spreadsheet", while 21 has no row and gives an empty text. Ids 2 and 3 have rows
// whose title is empty, so an empty result does not prove the id unknown; PersonSectionSpec tells
// the two apart. Id 4 has a single blank as its title, which is not empty.
QString PersonSectionTitle(int id) {
  const SectionSpec* spec = PersonSectionSpec(id);
  return spec ? QString::fromUtf8(spec->title) : QString();
}

// Hands the switch over as a function, so that the shared helper makes the call and deals with a
// null result in one place.
std::unique_ptr<CReportSection> CreatePersonReportSection(CDocumentReportHandler* owner, int id) {
  return CreateSectionOrRefuse(MakePersonSection, owner, id);
}

}  // namespace reportdocuments
