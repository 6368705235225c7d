/*
 * Holds the program's preference keys as constant tables, one per kind of value, and hands each
 * out as a read-only span. An entry ties a preference's text name to the CPreferences member for
 * it; the number, colour and text tables add a default. A caller can walk a table and treat its
 * entries alike through the member pointer, without naming each preference in code. Keys that are
 * loaded but not saved have tables of their own. Nothing here reads or writes a preference, and
 * the tables stay constant, so the functions can be called in any order.
 */
#include "settings/PreferenceCatalogue.h"

#include "settings/Preferences.h"

namespace settings {

namespace {

using P = CPreferences;

// Flags and whole numbers read and written as they are.
const IntKey kIntKeys[] = {
    // Document views, windows and look.
    {"ShowNotes", &P::ShowNotes, 1},
    {"ShowPersonDays", &P::ShowPersonDays, 1},
    {"ShowPersonMeals", &P::ShowPersonMeals, 1},
    {"ToolBarIsVisible", &P::ToolBarIsVisible, 1},
    {"DocumentBarIsVisible", &P::DocumentBarIsVisible, 1},
    {"StatusBarIsVisible", &P::StatusBarIsVisible, 1},
    {"IconBarIsVisible", &P::IconBarIsVisible, 1},
    {"IconBarPosIsLeft", &P::IconBarPosIsLeft, 1},
    {"ApplyMetrics", &P::ApplyMetrics, 1},
    {"ApplyFrame", &P::ApplyFrame, 1},
    {"ApplyColors", &P::ApplyColors, 1},
    {"ShowCost", &P::ShowCost, 0},
    {"ShowFunctionKeysLegend", &P::ShowFunctionKeysLegend, 0},
    {"IconBarIsMinimized", &P::IconBarIsMinimized, 0},
    {"ZoomedState", &P::ZoomedState, 0},
    {"Theme", &P::Theme, -1},
    {"LunaTheme", &P::LunaTheme, 6},
    // Report printing, header and footer.
    {"PrintPageNumbers", &P::PrintPageNumbers, 1},
    {"PrintTitle", &P::PrintTitle, 1},
    {"WordWrapText", &P::WordWrapText, 1},
    {"PrintOrExportEmptySections", &P::PrintOrExportEmptySections, 0},
    {"PrintDate", &P::PrintDate, 0},
    {"VerticalLines", &P::VerticalLines, 0},
    {"HorizontalLines", &P::HorizontalLines, 0},
    {"OverrideHeaderBitmapSize", &P::OverrideHeaderBitmapSize, 0},
    {"PrintSpreadsheetColumnCount", &P::PrintSpreadsheetColumnCount, 6},
    {"PrintFoodlistColumnCount", &P::PrintFoodlistColumnCount, 6},
    {"PrintScale", &P::PrintScale, 3},
    {"PrintDirection", &P::PrintDirection, 0},
    {"BitmapPosCode", &P::BitmapPosCode, 0},
    {"HeaderTextPos", &P::HeaderTextPos, 1},
    {"FooterTextPos", &P::FooterTextPos, 1},
    // Header and footer of the additional reports.
    {"AdditionalRptsHdrShowBitmap", &P::AdditionalRptsHdrShowBitmap, 1},
    {"AdditionalRptsFooterShowDate", &P::AdditionalRptsFooterShowDate, 1},
    {"AdditionalRptsFooterShowTime", &P::AdditionalRptsFooterShowTime, 1},
    {"AdditionalRptsFooterShowPageNum", &P::AdditionalRptsFooterShowPageNum, 1},
    {"AdditionalRptsOverrideHeaderBitmapSize", &P::AdditionalRptsOverrideHeaderBitmapSize, 0},
    {"AdditionalRptsHdrShowText", &P::AdditionalRptsHdrShowText, 0},
    // Analysis grids, nutrient display and recommendations.
    {"ShowAnalysisOverrideCol", &P::ShowAnalysisOverrideCol, 1},
    {"ShowValueCol", &P::ShowValueCol, 1},
    {"ShowRcmdCol", &P::ShowRcmdCol, 1},
    {"ShowPercentRcmdCol", &P::ShowPercentRcmdCol, 1},
    {"RoundWhenResizing", &P::RoundWhenResizing, 1},
    {"ShowPerServingCol", &P::ShowPerServingCol, 1},
    {"ShowPer100gCol", &P::ShowPer100gCol, 1},
    {"ShowLabelNutrientsOnly", &P::ShowLabelNutrientsOnly, 1},
    {"SortIntakesAscending", &P::SortIntakesAscending, 1},
    {"CalcProteinByWeight", &P::CalcProteinByWeight, 1},
    {"ShowNutrientCategories", &P::ShowNutrientCategories, 1},
    {"AdjustFoodlistNumericColsToUniformWidth", &P::AdjustFoodlistNumericColsToUniformWidth, 1},
    {"ShowPercentRDICol", &P::ShowPercentRDICol, 0},
    {"ShowAllNutrients", &P::ShowAllNutrients, 0},
    {"ShowDietAdequacy", &P::ShowDietAdequacy, 0},
    {"DisableColor", &P::DisableColor, 0},
    {"ShowRecommendationCol", &P::ShowRecommendationCol, 0},
    {"ShowPercentRecommendationCol", &P::ShowPercentRecommendationCol, 0},
    {"ShowTotalRow", &P::ShowTotalRow, 0},
    {"ShowPercentRecommendationRow", &P::ShowPercentRecommendationRow, 0},
    {"AdjustSpreadsheetNumericColsToUniformWidth", &P::AdjustSpreadsheetNumericColsToUniformWidth, 0},
    {"FlagMissingValues", &P::FlagMissingValues, 0},
    {"HACCPHeadingLevel", &P::HACCPHeadingLevel, 1},
    {"NutrientsToViewSortOrder", &P::NutrientsToViewSortOrder, 1},
    {"ReportColCount", &P::ReportColCount, 2},
    {"NumberOfDecimals", &P::NumberOfDecimals, 2},
    {"NutrientDecimals", &P::NutrientDecimals, 2},
    {"StandardOfMeasure", &P::StandardOfMeasure, 0},
    {"DisplayMeasure", &P::DisplayMeasure, 8},
    // Ingredient and allergen statements.
    {"IncludeIngredientStmtRecipeItems", &P::IncludeIngredientStmtRecipeItems, 1},
    {"IncludeIngredientStmtIngredientsByWgt", &P::IncludeIngredientStmtIngredientsByWgt, 1},
    {"IncludeIngredientStmtIngredientStmt", &P::IncludeIngredientStmtIngredientStmt, 1},
    {"IncludeAllergenStmtRecipeItems", &P::IncludeAllergenStmtRecipeItems, 1},
    {"IncludeAllergenStmtAllergenStmt", &P::IncludeAllergenStmtAllergenStmt, 1},
    {"IngredientStmtForceUpperCase", &P::IngredientStmtForceUpperCase, 0},
    {"IngredientStmtLessThan2Pct", &P::IngredientStmtLessThan2Pct, 0},
    {"AllergenStmtForceUpperCase", &P::AllergenStmtForceUpperCase, 0},
    {"AdditionalAllergenStmtForceUpperCase", &P::AdditionalAllergenStmtForceUpperCase, 0},
    {"IngredientStmtExportMethod", &P::IngredientStmtExportMethod, 0},
    // Groups, searches, data checks and items.
    {"SearchLimit", &P::SearchLimit, 400},
    {"CheckDataTolerence", &P::CheckDataTolerence, 5},
    {"MissingDataIsZeroFat", &P::MissingDataIsZeroFat, 1},
    {"MissingDataIsZeroCalories", &P::MissingDataIsZeroCalories, 1},
    {"MissingDataIsZeroWeight", &P::MissingDataIsZeroWeight, 1},
    {"PerformFrequencySearch", &P::PerformFrequencySearch, 1},
    {"ShowUserCodeChecked", &P::ShowUserCodeChecked, 1},
    {"ShowTARQCodeChecked", &P::ShowTARQCodeChecked, 1},
    {"ShowUSDACodeChecked", &P::ShowUSDACodeChecked, 1},
    {"ShowProductChecked", &P::ShowProductChecked, 1},
    {"ShowSupplierChecked", &P::ShowSupplierChecked, 1},
    {"CheckRecipeData", &P::CheckRecipeData, 0},
    {"UseCommonName", &P::UseCommonName, 0},
    {"FatFormulatorMeatOrDairy", &P::FatFormulatorMeatOrDairy, 0},
    {"XMLImportOverwrite", &P::XMLImportOverwrite, 0},
    {"XMLImportAllItems", &P::XMLImportAllItems, 0},
    {"PriorityCeiling", &P::PriorityCeiling, 20},
    {"FrequencyFloor", &P::FrequencyFloor, 1},
    {"FrequencyLimit", &P::FrequencyLimit, 8},
    // Labels.
    {"LabelRule", &P::LabelRule, 1},
    {"LabelFootnotePosition", &P::LabelFootnotePosition, 1},
    {"LabelProgramCalculatesSize", &P::LabelProgramCalculatesSize, 1},
    {"ShowFrench", &P::ShowFrench, 1},
    {"ShowSpanish", &P::ShowSpanish, 1},
    {"ShowAdvancedLabel", &P::ShowAdvancedLabel, 0},
    {"NutritionFactsFontSize", &P::NutritionFactsFontSize, 18},
    {"InsetFromLabelObjectFrame", &P::InsetFromLabelObjectFrame, 20},
    {"HorizontalExportResolution", &P::HorizontalExportResolution, 600},
    {"VerticalExportResolution", &P::VerticalExportResolution, 600},
};

// Label keys that the load reads and the save never writes.
const IntKey kReadOnlyIntKeys[] = {
    {"WrapTextPercentStartRange", &P::WrapTextPercentStartRange, 10},
    {"NutrFactsAreaPercentOfTotalWidthStartRange", &P::NutrFactsAreaPercentOfTotalWidthStartRange, 10},
    {"MainColPercentOfNutrFactsAreaWidthStartRange", &P::MainColPercentOfNutrFactsAreaWidthStartRange, 10},
    {"WrapTextPercentEndRange", &P::WrapTextPercentEndRange, 100},
    {"NutrFactsAreaPercentOfTotalWidthEndRange", &P::NutrFactsAreaPercentOfTotalWidthEndRange, 100},
    {"MainColPercentOfNutrFactsAreaWidthEndRange", &P::MainColPercentOfNutrFactsAreaWidthEndRange, 100},
};
// The real-valued counterpart of kReadOnlyIntKeys, kept out of kRealKeys so that code walking
// RealKeys() for a save does not meet these keys. A key belongs in one of the two tables, not in
// both: moving an entry to kRealKeys puts it among the saved ones. The default 0.125 is an exact
// binary fraction, so repeated sums of it gather no rounding error: eight of them make exactly
// 1.0, which ten times 0.1 in a double does not.
const RealKey kReadOnlyRealKeys[] = {
    {"DefaultSpacingWidthStartRange", &P::DefaultSpacingWidthStartRange, -1.0},
    {"DefaultSpacingWidthEndRange", &P::DefaultSpacingWidthEndRange, -1.0},
    {"SpacingWidthTickSize", &P::SpacingWidthTickSize, 0.125},
};

// Name, member and default are paired by hand. The compiler checks that the member's type fits the
// table, not that it is the member the name speaks of, so two swapped members of one type compile
// and each value lands in the other's place. Names count as text: "WrapTextPecent" is spelled this
// way in the member too, and a corrected spelling would be a different key that finds no row
// stored under the old one. The defaults have at most two decimals, so six-decimal text holds them
// whole: 0.05 becomes "0.050000" and parses back to 0.05.
const RealKey kRealKeys[] = {
    {"PrintLeftMargin", &P::PrintLeftMargin, 0.5},
    {"PrintRightMargin", &P::PrintRightMargin, 0.25},
    {"PrintTopMargin", &P::PrintTopMargin, 0.75},
    {"PrintBottomMargin", &P::PrintBottomMargin, 0.75},
    {"OverrideHeaderBitmapInchWidth", &P::OverrideHeaderBitmapInchWidth, 1.0},
    {"OverrideHeaderBitmapInchHeight", &P::OverrideHeaderBitmapInchHeight, 1.0},
    {"AdditionalRptsHdrBitmapInchTop", &P::AdditionalRptsHdrBitmapInchTop, 0.0},
    {"AdditionalRptsHdrBitmapInchLeft", &P::AdditionalRptsHdrBitmapInchLeft, 0.0},
    {"AdditionalRptsHdrTextInchTop", &P::AdditionalRptsHdrTextInchTop, 0.0},
    {"AdditionalRptsOverrideHeaderBitmapInchWidth", &P::AdditionalRptsOverrideHeaderBitmapInchWidth, 1.0},
    {"AdditionalRptsOverrideHeaderBitmapInchHeight", &P::AdditionalRptsOverrideHeaderBitmapInchHeight, 1.0},
    {"AdditionalRptsHdrTextInchHeight", &P::AdditionalRptsHdrTextInchHeight, 1.0},
    {"AdditionalRptsHdrTextInchLeft", &P::AdditionalRptsHdrTextInchLeft, 2.0},
    {"AdditionalRptsHdrTextInchWidth", &P::AdditionalRptsHdrTextInchWidth, 3.0},
    {"PercentOverrideTolerance", &P::PercentOverrideTolerance, 0.05},
    {"LabelLogicalWidth", &P::LabelLogicalWidth, 2.0},
    {"WrapTextPecent", &P::WrapTextPecent, 1.0},
    {"MainColumnPercent", &P::MainColumnPercent, 1.0},
    {"NutritionFactsPercent", &P::NutritionFactsPercent, 1.0},
    {"LabelZoomSetting", &P::LabelZoomSetting, 1.0},
};

// Channels run from 0 to 255 in the order red, green, blue. The Windows RGB macro puts red in the
// lowest byte, so RGB(255, 0, 0) is 255 and RGB(190, 220, 255) is 190 + 220 * 256 + 255 * 65536 =
// 16768190. Qt's QRgb has blue in the lowest byte instead, so passing one for the other without
// conversion swaps red and blue. The top byte stays zero: the largest default, white, is 16777215,
// which is positive as a signed 32-bit number too and so has the same decimal text in signed and
// unsigned form.
const ColourKey kColourKeys[] = {
    {"LastColor", &P::LastColor, RGB(255, 255, 255)},
    {"HeaderColor", &P::HeaderColor, RGB(0, 0, 0)},
    {"FooterColor", &P::FooterColor, RGB(0, 0, 0)},
    {"TitleColor", &P::TitleColor, RGB(0, 0, 0)},
    {"UserRecipeTextColor", &P::UserRecipeTextColor, RGB(0, 0, 0)},
    {"TARQRecipeTextColor", &P::TARQRecipeTextColor, RGB(0, 0, 0)},
    {"UserIngredientTextColor", &P::UserIngredientTextColor, RGB(0, 0, 0)},
    {"TARQIngredientTextColor", &P::TARQIngredientTextColor, RGB(0, 0, 0)},
    {"IntakeTextColor", &P::IntakeTextColor, RGB(0, 0, 0)},
    {"MealTextColor", &P::MealTextColor, RGB(0, 0, 0)},
    {"ActivityTextColor", &P::ActivityTextColor, RGB(0, 0, 0)},
    {"ExerciseDayTextColor", &P::ExerciseDayTextColor, RGB(0, 0, 0)},
    {"MultiColCategoryHeadingTextColor", &P::MultiColCategoryHeadingTextColor, RGB(0, 0, 0)},
    {"MultiColNutrientTextColor", &P::MultiColNutrientTextColor, RGB(0, 0, 0)},
    {"MultiColPerSvgTextColor", &P::MultiColPerSvgTextColor, RGB(0, 0, 0)},
    {"MultiColPer100gTextColor", &P::MultiColPer100gTextColor, RGB(0, 0, 0)},
    {"MultiColRecommdValuesTextColor", &P::MultiColRecommdValuesTextColor, RGB(0, 0, 0)},
    {"MultiColRecommdPercentTextColor", &P::MultiColRecommdPercentTextColor, RGB(0, 0, 0)},
    {"UserRecipeBackgroundColor", &P::UserRecipeBackgroundColor, RGB(190, 140, 190)},
    {"TARQRecipeBackgroundColor", &P::TARQRecipeBackgroundColor, RGB(220, 190, 220)},
    {"YieldAdjustmentTextColor", &P::YieldAdjustmentTextColor, RGB(255, 0, 0)},
    {"YieldAdjustmentBackgroundColor", &P::YieldAdjustmentBackgroundColor, RGB(255, 255, 255)},
    {"MultiColNutrientBkgrndColor", &P::MultiColNutrientBkgrndColor, RGB(255, 255, 255)},
    {"UserIngredientBackgroundColor", &P::UserIngredientBackgroundColor, RGB(140, 190, 140)},
    {"TARQIngredientBackgroundColor", &P::TARQIngredientBackgroundColor, RGB(190, 255, 190)},
    {"IntakeBackgroundColor", &P::IntakeBackgroundColor, RGB(190, 220, 255)},
    {"ExerciseDayBackgroundColor", &P::ExerciseDayBackgroundColor, RGB(190, 220, 255)},
    {"MultiColCategoryHeadingBkgrndColor", &P::MultiColCategoryHeadingBkgrndColor, RGB(190, 220, 255)},
    {"MealBackgroundColor", &P::MealBackgroundColor, RGB(139, 171, 224)},
    {"ActivityBackgroundColor", &P::ActivityBackgroundColor, RGB(139, 171, 224)},
    {"ProteinColor", &P::ProteinColor, RGB(136, 199, 232)},
    {"CarbohydratesColor", &P::CarbohydratesColor, RGB(71, 167, 218)},
    {"FatTotalColor", &P::FatTotalColor, RGB(35, 128, 177)},
    {"AlcoholColor", &P::AlcoholColor, RGB(23, 84, 117)},
    {"SatFatColor", &P::SatFatColor, RGB(249, 6, 24)},
    {"MonoFatColor", &P::MonoFatColor, RGB(255, 128, 0)},
    {"PolyFatColor", &P::PolyFatColor, RGB(247, 203, 72)},
    {"TransFattyAcidsColor", &P::TransFattyAcidsColor, RGB(179, 4, 17)},
    {"OtherColor", &P::OtherColor, RGB(126, 3, 13)},
    {"MultiColPerSvgBkgrndColor", &P::MultiColPerSvgBkgrndColor, RGB(222, 235, 254)},
    {"MultiColPer100gBkgrndColor", &P::MultiColPer100gBkgrndColor, RGB(180, 209, 252)},
    {"MultiColRecommdValuesBkgrndColor", &P::MultiColRecommdValuesBkgrndColor, RGB(135, 183, 255)},
    {"MultiColRecommdPercentBkgrndColor", &P::MultiColRecommdPercentBkgrndColor, RGB(87, 154, 255)},
};

// The defaults are literal texts, and a change of spelling, case or spacing makes a different
// value from the one that stored rows may hold. "Bottom Right" and "Bottom Left" are such values:
// these two positions are words, while HeaderTextPos and FooterTextPos are whole numbers in
// kIntKeys. The DateFormat default uses strftime codes: month and day with two digits, year with
// four, with slashes between. Qt's own date formatting uses other letters (MM/dd/yyyy), so this
// text cannot be passed to it unchanged.
const TextDefault kTextKeys[] = {
    {"SkinResourcePath", &P::SkinResourcePath, ""},
    {"SkinIniFilePath", &P::SkinIniFilePath, ""},
    {"BitmaPath1", &P::BitmaPath1, ""},
    {"BitmaPath2", &P::BitmaPath2, ""},
    {"HeaderText", &P::HeaderText, ""},
    {"FooterText", &P::FooterText, ""},
    {"BitmapFilepath", &P::BitmapFilepath, ""},
    {"PageNumbersPos", &P::PageNumbersPos, "Bottom Right"},
    {"DatePos", &P::DatePos, "Bottom Left"},
    {"AdditionalRptsHdrText", &P::AdditionalRptsHdrText, ""},
    {"ShowRecipeReportsOriginalListString", &P::ShowRecipeReportsOriginalListString, ""},
    {"ShowRecipeReportsQornListString", &P::ShowRecipeReportsQornListString, ""},
    {"ShowPersonReportsOriginalListString", &P::ShowPersonReportsOriginalListString, ""},
    {"ShowPersonReportsQornListString", &P::ShowPersonReportsQornListString, ""},
    {"ShowLabelReportsListString", &P::ShowLabelReportsListString, ""},
    {"NoDataString", &P::NoDataString, "--"},
    {"DateFormat", &P::DateFormat, "%m/%d/%Y"},
    {"DefaultRecipeAllergenListString", &P::DefaultRecipeAllergenListString, ""},
    {"DefaultUPCABarcodeDataString", &P::DefaultUPCABarcodeDataString, ""},
};

// Unlike the tables above, these entries name no default, so the table alone does not tell what a
// font is when no row is stored. A new entry needs only the name and a CPreferences member of the
// same type as the other three.
const FontKey kFontKeys[] = {
    {"ReportFont", &P::ReportFont},
    {"FooterFont", &P::FooterFont},
    {"HeaderFont", &P::HeaderFont},
    {"TitleFont", &P::TitleFont},
};

// The third value does not follow the order of the rows: adults have 0, toddlers 2 and infants 1.
// It belongs to its entry, not to its position, so sort or insert rows with their numbers attached
// and do not renumber them from top to bottom.
const HeadingKey kHeadingKeys[] = {
    {"SupplementDualRecommendationsAdultsHeading", &P::SupplementDualRecommendationsAdultsHeading, 0},
    {"SupplementDualRecommendationsToddlersHeading", &P::SupplementDualRecommendationsToddlersHeading, 2},
    {"SupplementDualRecommendationsInfantsHeading", &P::SupplementDualRecommendationsInfantsHeading, 1},
};

// Only name and member, as with the fonts: an entry here states no default list of groups. The
// three members share one type, so a mix-up between ingredient, recipe and person groups would
// compile without a warning.
const NewGroupsKey kNewGroupKeys[] = {
    {"DefaultNewIngredientGroups", &P::DefaultNewIngredientGroups},
    {"DefaultNewRecipeGroups", &P::DefaultNewRecipeGroups},
    {"DefaultNewPersonGroups", &P::DefaultNewPersonGroups},
};

}  // namespace

// Each span takes its length from its array, so an entry added to a table reaches the callers with
// no count to update. The arrays live as long as the program, which lets a caller keep a span; the
// elements are const and cannot be changed through it.
std::span<const IntKey> IntKeys() { return kIntKeys; }
// A load has to walk this span as well as IntKeys(); a save takes IntKeys() alone, or it would
// start writing rows for keys that are meant to be read only.
std::span<const IntKey> ReadOnlyIntKeys() { return kReadOnlyIntKeys; }
std::span<const RealKey> RealKeys() { return kRealKeys; }
// Goes with RealKeys() in the same way: both for a load, only the other one for a save.
std::span<const RealKey> ReadOnlyRealKeys() { return kReadOnlyRealKeys; }
std::span<const ColourKey> ColourKeys() { return kColourKeys; }
std::span<const TextDefault> TextKeys() { return kTextKeys; }
std::span<const FontKey> FontKeys() { return kFontKeys; }
std::span<const HeadingKey> HeadingKeys() { return kHeadingKeys; }
// The tables have internal linkage, so these functions are the only way to them from other source
// files; a table for a further kind of value needs a function of its own here.
std::span<const NewGroupsKey> NewGroupKeys() { return kNewGroupKeys; }

}  // namespace settings
