/*
 * Holds what the recipe report knows about its sections by id: a constant table with titles and
 * print settings, and a switch that makes the section objects. RecipeSectionSpec reads the table,
 * while CreateRecipeReportSection goes through MakeSection. The two are separate lists that must
 * be kept in step by hand, and they differ in one id: 56 can be made but has no row in the table.
 */
#include "report/documents/RecipeReportSections.h"

#include "report/analysis/MyPyramidReportSection.h"
#include "report/documents/CaloriesAndFatsPieChartReportSection.h"
#include "report/documents/RecipeAnalysisReportSections.h"
#include "report/documents/RecipeItemReportSections.h"
#include "report/documents/RecipeLabelDisplayReportSection.h"
#include "report/documents/RecipeTextReportSections.h"

namespace reportdocuments {
namespace {

using enum GridLook;

// id, title, repeated leading columns, header row on each column block, frame, grid look.
constexpr SectionSpec kRecipeSections[] = {
    {31, " ", 0, 0, 0, FitHeaderHidden},
    {32, "Recipe", 1, 1, 1, Base},
    {33, "Recipe Items", 1, 1, 1, Base},
    {34, "Nutrients", 0, 1, 1, FitHeaderShown},
    {35, "Yields and Measures", 0, 0, 1, FitHeaderHidden},
    {36, "Groups", 0, 0, 1, FitHeaderHidden},
    {37, "Preparation Method", 0, 1, 1, FitHeaderShown},
    {38, "Preparation Method Instructions", 0, 0, 1, FitHeaderHidden},
    {39, "Notes", 0, 0, 1, FitHeaderHidden},
    {40, "HACCP", 0, 0, 1, FitHeaderHidden},
    {41, "Audit", 0, 0, 1, FitHeaderHidden},
    {42, "Ingredient Statement", 0, 0, 1, FitHeaderHidden},
    {43, "Allergen Statement", 0, 0, 1, FitHeaderHidden},
    {44, "Nutrient Content Claims", 0, 0, 1, FitHeaderHidden},
    {45, "Ingredients by Percent Weight", 0, 1, 1, FitHeaderShown},
    {46, "Label Display", 0, 0, 0, Base},  // drawn
    {47, "Spreadsheet", 1, 1, 1, HeaderShown},
    {48, "Spreadsheet (Label Rounded)", 1, 1, 1, HeaderShown},
    {49, "Multi-Column", 0, 1, 1, FitHeaderShown},
    {50, "Single Nutrient", 0, 1, 1, FitHeaderShown},
    {51, "Bar Graph", 0, 1, 1, FitHeaderShown},
    {52, "Calories and Fats Pie Chart", 0, 0, 0, Base},  // drawn
    {53, "Calories and Fats Bar Graph", 0, 1, 1, FitHeaderShown},
    {54, "Source of Total Calories", 0, 1, 1, FitHeaderShown},
    {55, "Source of Calories from Fat", 0, 1, 1, FitHeaderShown},
};

// Makes the object and nothing more: an unknown id gives a quiet null, and telling the user is
// left to CreateSectionOrRefuse. The owner is passed on to the section as a plain pointer, so it
// has to outlive it. A new id needs a case here, and also a row in kRecipeSections if its title
// and settings are to be found.
std::unique_ptr<CReportSection> MakeSection(CDocumentReportHandler* owner, int id) {
  switch (id) {
    case 31:
      return std::make_unique<CRecipeInfoReportSection>(owner);
    case 32:
      return std::make_unique<CRecipeFoodlistReportSection>(owner);
    case 33:
      return std::make_unique<CRecipeItemsReportSection>(owner);
    case 34:
      return std::make_unique<CRecipeNutrientsReportSection>(owner);
    case 35:
      return std::make_unique<CRecipeYieldsMeasuresReportSection>(owner);
    case 36:
      return std::make_unique<CRecipeGroupsReportSection>(owner);
    case 37:
      return std::make_unique<CRecipePreparationMethodReportSection>(owner);
    case 38:
      return std::make_unique<CRecipePreparationMethodInstructionsReportSection>(owner);
    case 39:
      return std::make_unique<CRecipeNotesReportSection>(owner);
    case 40:
      return std::make_unique<CRecipeHACCPReportSection>(owner);
    case 41:
      return std::make_unique<CRecipeAuditReportSection>(owner);
    case 42:
      return std::make_unique<CRecipeIngredientStatementReportSection>(owner);
    case 43:
      return std::make_unique<CRecipeAllergenStatementReportSection>(owner);
    case 44:
      return std::make_unique<CRecipeNutrientContentClaimsReportSection>(owner);
    case 45:
      return std::make_unique<CRecipeIngredientsByPercentWeightReportSection>(owner);
    case 46:
      return std::make_unique<CRecipeLabelDisplayReportSection>(owner);
    case 47:
      // Ids 47 and 48 share one class. The flag tells them apart: true for 48, the table's label
      // rounded spreadsheet, and false for 47.
      return std::make_unique<CRecipeSpreadsheetReportSection>(owner, false);
    case 48:
      return std::make_unique<CRecipeSpreadsheetReportSection>(owner, true);
    case 49:
      return std::make_unique<CRecipeMultiColumnReportSection>(owner);
    case 50:
      return std::make_unique<CRecipeSingleNutrientReportSection>(owner);
    case 51:
      return std::make_unique<CRecipeBarGraphReportSection>(owner);
    case 52:
      return std::make_unique<CRecipeCaloriesAndFatsPieChartReportSection>(owner);
    case 53:
      return std::make_unique<CRecipeCaloriesAndFatsBarGraphReportSection>(owner);
    case 54:
      return std::make_unique<CRecipeSourceOfTotalCaloriesBarGraphReportSection>(owner);
    case 55:
      return std::make_unique<CRecipeSourceOfCaloriesFromFatBarGraphReportSection>(owner);
    // RecipeSectionSpec returns null for this id, so code that handles it cannot count on a table
    // row.
    case 56:  // the MyPlate report's own section
      return std::make_unique<CRecipeMyPyramidReportSection>(owner);
    default:
      return nullptr;
  }
}

}  // namespace

// The result points into the constant table: it stays valid for the whole run and must not be
// deleted. Callers have to test for null, which comes back for 56 as well as for ids that do not
// belong to the recipe.
const SectionSpec* RecipeSectionSpec(int id) {
  // A linear search by id, so the order of the rows does not matter. For 48 it passes 17 rows, 31
  // to 47, and returns the next, "Spreadsheet (Label Rounded)".
  for (const SectionSpec& spec : kRecipeSections)
    if (spec.id == id) return &spec;
  return nullptr;
}

std::unique_ptr<CReportSection> CreateRecipeReportSection(CDocumentReportHandler* owner, int id) {
  // MakeSection is handed over as a function, so the shared helper can try it and deal with a null
  // result in one place.
  return CreateSectionOrRefuse(MakeSection, owner, id);
}

}  // namespace reportdocuments
