/*
 * Supplies the texts and colours of the nutrient-list cells. Columns make one cell per nutrient
 * key, and FillRecordItem passes it on to the record item. The name cell works from its key and an
 * optional own name; the value and recommendation cells query the report at each call, whereas the
 * per-100g cell carries a value computed when its column made it. Colours are looked up in the
 * preferences at each call, with category rows taking the heading pair whatever the column. A
 * value of -1.0 stands for no data throughout.
 */
#include "report/framework/NutrientListColumnProperties.h"

#include "food/Foodlist.h"
#include "food/NutrientFormatOption.h"
#include "food/Recipe.h"
#include "reference/NutrientSelection.h"
#include "report/framework/INutrientListRecommendationReport.h"
#include "report/framework/IReportDocumentFoodlist.h"
#include "report/framework/ReportPreferences.h"
#include "settings/Preferences.h"
#include "util/DisplayTexts.h"

using reportframework::Prefs;

namespace {

// COLORREF holds red in its lowest byte, so this is red 0xC6, green 0x0C, blue 0x21: a strong red.
constexpr COLORREF kOverrideColor = 0x210CC6;
constexpr int kGramMeasure = 8;

// The mark needs all three conditions: the preference, a real value and a missing part. Testing
// for -1.0 keeps the no-data text from being marked as partial.
QString WithMissingFlag(double value, bool missing) {
  return MarkPartialValue(FormatNumberOrNoData(value, -1, false),
                          Prefs().FlagMissingValues && value != -1.0 && missing);
}

}  // namespace

bool CNutrientListColumnItemProperties::IsCategoryRow() const { return IsNutrientCategoryKey(m_nutrientKey); }

void CNutrientListColumnProperties::FillRecordItem(int nutrientKey, reportframework::ReportRecordItem& item,
                                                   bool keepCaption) {
  FillFromItemProperties(CreateItemProperties(nutrientKey), item, keepCaption);
}

// ---- Name ------------------------------------------------------------------------------------------

QString CNutrientListNameColumnItemProperties::GetText() const {
  // An own name wins over the key, so it shows even on a row whose key is -1.
  if (!m_name.isEmpty()) return m_name;
  return GetNutrientKey() == -1 ? QString() : GetNutrientDisplayName(GetNutrientKey(), m_withUnit);
}

COLORREF CNutrientListNameColumnItemProperties::GetTextColor() const {
  return IsCategoryRow() ? Prefs().MultiColCategoryHeadingTextColor : Prefs().MultiColNutrientTextColor;
}

COLORREF CNutrientListNameColumnItemProperties::GetBackgroundColor() const {
  return IsCategoryRow() ? Prefs().MultiColCategoryHeadingBkgrndColor : Prefs().MultiColNutrientBkgrndColor;
}

const QString CNutrientListSourceOfCalsFromFatNameColumnProperties::kRemainderName = QStringLiteral("Other");

std::unique_ptr<IColumnItemProperties> CNutrientListSourceOfCalsFromFatNameColumnProperties::CreateItemProperties(
    int nutrientKey) const {
  // Only the row with kRemainderKey gets an own name. The others pass an empty one, which makes
  // the cell fall back to the nutrient's display name.
  return std::make_unique<CNutrientListNameColumnItemProperties>(
      nutrientKey, WithUnit(), nutrientKey == kRemainderKey ? kRemainderName : QString());
}

// ---- Cells that ask the report -------------------------------------------------------------------

bool CNutrientListReportColumnItemProperties::HasOverride() const {
  // GetAnalysisValue reports the override through its second argument; the value itself is not
  // needed here. Nothing is cached, so each call asks the report again.
  bool override = false;
  m_report.GetAnalysisValue(GetNutrientKey(), override);
  return override;
}

QString CNutrientListValueColumnItemProperties::GetText() const {
  bool stored = false, missing = false;
  const double value = GetReport().GetNutrientValue(GetNutrientKey(), stored, missing);
  // A stored value is shown unmarked even if the report also calls it missing; only an unstored
  // one can be flagged as partial.
  return WithMissingFlag(value, missing && !stored);
}

COLORREF CNutrientListValueColumnItemProperties::GetTextColor() const {
  // Category rows are settled first, so a heading never takes the override colour and the report
  // is not queried for it.
  if (IsCategoryRow()) return Prefs().MultiColCategoryHeadingTextColor;
  return HasOverride() ? kOverrideColor : Prefs().MultiColPerSvgTextColor;
}

COLORREF CNutrientListValueColumnItemProperties::GetBackgroundColor() const {
  return IsCategoryRow() ? Prefs().MultiColCategoryHeadingBkgrndColor : Prefs().MultiColPerSvgBkgrndColor;
}

QString CNutrientListRecommendationColumnItemProperties::GetText() const {
  return FormatNumberText(GetReport().GetRecommendation(GetNutrientKey()), -1, false);
}

COLORREF CNutrientListRecommendationColumnItemProperties::GetTextColor() const {
  return IsCategoryRow() ? Prefs().MultiColCategoryHeadingTextColor : Prefs().MultiColRecommdValuesTextColor;
}

COLORREF CNutrientListRecommendationColumnItemProperties::GetBackgroundColor() const {
  return IsCategoryRow() ? Prefs().MultiColCategoryHeadingBkgrndColor : Prefs().MultiColRecommdValuesBkgrndColor;
}

QString CNutrientListPercentRecommendationColumnItemProperties::GetText() const {
  const double recommendation = GetReport().GetRecommendation(GetNutrientKey());
  bool override = false;
  const double value = GetReport().GetAnalysisValue(GetNutrientKey(), override);
  // Only exactly -1.0 means no value, so a value of 0 still prints as a percentage. The
  // recommendation must be positive because it is the divisor: 30 against 60 is 50 %, while
  // anything against 0 has no meaning.
  if (value == -1.0 || recommendation <= 0.0) return {};
  return FormatPercentText(value, recommendation, -1, false, true);
}

COLORREF CNutrientListPercentRecommendationColumnItemProperties::GetTextColor() const {
  return IsCategoryRow() ? Prefs().MultiColCategoryHeadingTextColor : Prefs().MultiColRecommdPercentTextColor;
}

COLORREF CNutrientListPercentRecommendationColumnItemProperties::GetBackgroundColor() const {
  return IsCategoryRow() ? Prefs().MultiColCategoryHeadingBkgrndColor : Prefs().MultiColRecommdPercentBkgrndColor;
}

// ---- Per 100g --------------------------------------------------------------------------------------

QString CNutrientListPer100gColumnItemProperties::GetText() const { return WithMissingFlag(m_value, m_missing); }

// Unlike the value cell, this one does not consult HasOverride, so an override leaves the per-100g
// text in its usual colour.
COLORREF CNutrientListPer100gColumnItemProperties::GetTextColor() const {
  return IsCategoryRow() ? Prefs().MultiColCategoryHeadingTextColor : Prefs().MultiColPer100gTextColor;
}

COLORREF CNutrientListPer100gColumnItemProperties::GetBackgroundColor() const {
  return IsCategoryRow() ? Prefs().MultiColCategoryHeadingBkgrndColor : Prefs().MultiColPer100gBkgrndColor;
}

std::unique_ptr<IColumnItemProperties> CNutrientListPer100gColumnProperties::CreateItemProperties(
    int nutrientKey) const {
  // These defaults stand when the document has no foodlist: the cell is still made, and shows the
  // no-data text without a mark.
  double value = -1.0;
  bool missing = false;
  if (const CFoodlist* foodlist = m_foodlist.GetFoodlist()) {
    CNutrientFormatOption request(100.0, kGramMeasure, CNutrientFormatOption::kApplyBoth,
                                  CNutrientFormatOption::kStoredElseComputed);
    // A recipe's 100 g are of the recipe as served, as its Per Serving column's serving is.
    if (const auto* recipe = dynamic_cast<const CRecipe*>(foodlist))
      value = recipe->GetNutrientValuePer100g(nutrientKey, request);
    else
      value = foodlist->GetNutrientValue(nutrientKey, request);
    // Read after the lookup, since the request object carries the missing flag back from whichever
    // branch ran. Both branches must therefore be given this same request.
    missing = request.HasMissingValues();
  }
  return std::make_unique<CNutrientListPer100gColumnItemProperties>(nutrientKey, m_report, value, missing);
}
