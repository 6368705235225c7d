#pragma once
// The sections of the recipe report (ids 31 to 56) and their factory. The recipe report's
// handler makes each section through CreateRecipeReportSection when its section list first
// asks for the id; the list owns it from then on.
//
// Each id has one row in the section table (RecipeSectionSpec): the title, what its printer
// gets and its grid look. The sections' classes, by family:
//   RecipeTextReportSections.h      31 Recipe Info, 35 Yields and Measures, 36 Groups,
//                                   38 Preparation Method Instructions, 39 Notes, 40 HACCP,
//                                   41 Audit, 42 Ingredient Statement, 43 Allergen Statement,
//                                   44 Nutrient Content Claims
//   RecipeItemReportSections.h      32 Recipe (the item grid), 33 Recipe Items,
//                                   37 Preparation Method, 45 Ingredients by Percent Weight
//   RecipeAnalysisReportSections.h  34 Nutrients, 47 and 48 Spreadsheet, 49 Multi-Column,
//                                   50 Single Nutrient, 51 Bar Graph, 53 Calories and Fats Bar
//                                   Graph, 54 and 55 its two sources of calories
//   RecipeLabelDisplayReportSection.h       46 Label Display (drawn)
//   CaloriesAndFatsPieChartReportSection.h  52 Calories and Fats Pie Chart (drawn)
//   report/analysis/MyPyramidReportSection.h  56 MyPlate, the MyPlate report's own section
#include <memory>

#include "report/documents/DocumentGridSection.h"

class CDocumentReportHandler;
class CReportSection;

namespace reportdocuments {

// The report kind of the recipe report, whose chosen sections the recipe sections follow.
constexpr int kRecipeReportKind = 2;

// The section table's row of a recipe id from 31 to 55 (46 and 52 draw themselves: only their
// titles count); null for any other id.
const SectionSpec* RecipeSectionSpec(int id);

// A new section of the recipe id, owned by the caller, made for the recipe report's handler
// (not owned). For an id outside 31 to 56, or a section that cannot be made, null and the
// message above, shown.
std::unique_ptr<CReportSection> CreateRecipeReportSection(CDocumentReportHandler* owner, int id);

}  // namespace reportdocuments
