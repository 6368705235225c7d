#pragma once
// The sections of the person report (ids 2 to 21) and their factory. The person report's handler
// makes each one through CreatePersonReportSection when its section list first asks for the id;
// the list owns it from then on.
//
// Each id from 2 to 20 has one row in the section table (PersonSectionSpec): the title, what
// its printer gets and its grid look. The sections' classes, by family:
//   PersonTextReportSections.h      2 Client, 3 Medical, 4 Personal, 9 Weight Gain/Loss,
//                                   10 Groups, 11 Notes, 12 Audit
//   PersonGridReportSections.h      5 Diet, 6 Exercises, 7 Clinical (the grids of the person
//                                   window's tabs)
//   PersonAnalysisReportSections.h  8 Recommendations, 13 Spreadsheet, 14 Multi-Column,
//                                   15 Single Nutrient, 16 Bar Graph, 17 Calories and Fats Pie
//                                   Chart (drawn), 18 Calories and Fats Bar Graph and the two
//                                   narrow tables of its sources of calories (19, 20), which
//                                   print in its place
//   21 MyPlate is the MyPlate report's own section (CPersonMyPyramidReportSection).
#include <memory>

#include "report/documents/DocumentGridSection.h"

class CDocumentReportHandler;
class CReportSection;

namespace reportdocuments {

// The report kind of the person report, whose chosen sections the person sections follow.
constexpr int kPersonReportKind = 3;

enum PersonSectionId : int {
  kClientSection = 2,
  kMedicalSection = 3,
  kPersonalSection = 4,
  kDietSection = 5,
  kExercisesSection = 6,
  kClinicalSection = 7,
  kRecommendationsSection = 8,
  kWeightGainLossSection = 9,
  kPersonGroupsSection = 10,
  kPersonNotesSection = 11,
  kPersonAuditSection = 12,
  kPersonSpreadsheetSection = 13,
  kPersonMultiColumnSection = 14,
  kPersonSingleNutrientSection = 15,
  kPersonBarGraphSection = 16,
  kPersonPieChartSection = 17,
  kPersonCaloriesAndFatsBarGraphSection = 18,
  kPersonSourceOfTotalCaloriesSection = 19,
  kPersonSourceOfCaloriesFromFatSection = 20,
  kPersonMyPyramidSection = 21,
};

// The section table's row of a person id from 2 to 20 (17 draws itself: only its title
// counts); null for any other id.
const SectionSpec* PersonSectionSpec(int id);

// The title of the section table's row; empty for an id without one.
QString PersonSectionTitle(int id);

// A new section of the person id, owned by the caller, made for the person report's handler
// (not owned). For an id outside 2 to 21, or a section that cannot be made, null and the
// message kSectionFailedText, shown.
std::unique_ptr<CReportSection> CreatePersonReportSection(CDocumentReportHandler* owner, int id);

}  // namespace reportdocuments
