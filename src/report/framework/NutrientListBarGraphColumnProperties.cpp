/*
 * Turns a report's numbers into percent texts and coloured bars for nutrient rows. Text cells keep
 * the report and ask it again at each GetText, while bar cells read percent and colour once, in
 * their constructors. The share bars take both from the report; the adequacy bar works them out
 * here, with BarColorOf comparing BarPercentOf against AdequacyLevelOf, both in percent of the
 * same recommendation.
 */
#include "report/framework/NutrientListBarGraphColumnProperties.h"

#include <algorithm>

#include "reference/NutrientSelection.h"
#include "report/framework/IBarGraphReport.h"
#include "report/framework/ICaloriesAndFatsReport.h"
#include "settings/Preferences.h"
#include "settings/Product.h"
#include "util/DisplayTexts.h"

namespace {

constexpr BarColor kNoBar{0xFFFFFF, -1};

QString SharePercentText(int nutrientKey, double share) {
  // The share is already a percentage, hence the whole of 100 below. A share of 0 still gets a
  // text; only negative ones stay empty.
  if (nutrientKey == -1 || share < 0.0) return {};
  return FormatPercentText(share, 100.0, -1, false, true);
}

}  // namespace

QString CNutrientListSourceOfTotalCalsPercentColumnItemProperties::GetText() const {
  // Tested before the call so that the report is not asked about key -1.
  if (GetNutrientKey() == -1) return {};
  return SharePercentText(GetNutrientKey(), m_report.GetPercentOfTotalCalories(GetNutrientKey()));
}

QString CNutrientListSourceOfCalsFromFatPercentColumnItemProperties::GetText() const {
  if (GetNutrientKey() == -1) return {};
  return SharePercentText(GetNutrientKey(), m_report.GetPercentOfCaloriesFromFat(GetNutrientKey()));
}

void CNutrientListBarGraphColumnProperties::FillRecordItem(int nutrientKey, reportframework::ReportRecordItem& item,
                                                           bool keepCaption) {
  // Uses CreateBarItemProperties rather than CreateItemProperties, whose return type would hide
  // the cell's bar interface from the filling.
  FillBarRecordItem(*this, CreateBarItemProperties(nutrientKey), item, keepCaption);
}

CSourceOfTotalCalsPercentBarGraphColumnItemProperties::CSourceOfTotalCalsPercentBarGraphColumnItemProperties(
    int nutrientKey, const ICaloriesAndFatsReport& report)
    : CNutrientListBarGraphColumnItemProperties(
          nutrientKey, nutrientKey == -1 ? -1.0 : report.GetPercentOfTotalCalories(nutrientKey),
          nutrientKey == -1 ? kNoBar : report.GetTotalCaloriesBarColor(nutrientKey)) {}

CSourceOfCalsFromFatPercentBarGraphColumnItemProperties::CSourceOfCalsFromFatPercentBarGraphColumnItemProperties(
    int nutrientKey, const ICaloriesAndFatsReport& report)
    : CNutrientListBarGraphColumnItemProperties(
          nutrientKey, nutrientKey == -1 ? -1.0 : report.GetPercentOfCaloriesFromFat(nutrientKey),
          nutrientKey == -1 ? kNoBar : report.GetCaloriesFromFatBarColor(nutrientKey)) {}

CBarGraphReportBarGraphColumnItemProperties::CBarGraphReportBarGraphColumnItemProperties(int nutrientKey,
                                                                                         const IBarGraphReport& report)
    : CNutrientListBarGraphColumnItemProperties(nutrientKey, BarPercentOf(nutrientKey, report),
                                                BarColorOf(nutrientKey, report)) {}

bool CBarGraphReportBarGraphColumnItemProperties::IsAssessing(const IBarGraphReport& report) {
  return report.IsShowingDietAdequacy() && util::Preferences().ShowDietAdequacy == 1;
}

double CBarGraphReportBarGraphColumnItemProperties::BarPercentOf(int nutrientKey, const IBarGraphReport& report) {
  // Category keys head a group and have no amount of their own to compare, so the report is not
  // asked.
  if (IsNutrientCategoryKey(nutrientKey)) return 0.0;
  bool override = false;
  const double value = report.GetAnalysisValue(nutrientKey, override);
  const double recommendation = report.GetRecommendation(nutrientKey);
  // Testing the recommendation first also keeps the division from a zero divisor. A value of 45
  // against 60 gives 75; nothing caps the result, so 90 against 60 gives 150.
  return recommendation > 0.0 && value > 0.0 ? value / recommendation * 100.0 : 0.0;
}

double CBarGraphReportBarGraphColumnItemProperties::AdequacyLevelOf(int nutrientKey, const IBarGraphReport& report) {
  if (!IsAssessing(report)) return -1.0;
  const double ear = report.GetEARValue(nutrientKey);
  const double recommendation = report.GetRecommendation(nutrientKey);
  // Without an EAR or a positive recommendation the row has no level at all (not a level of 0),
  // so that the colours of rows without a level apply.
  if (ear < 0.0 || recommendation <= 0.0) return -1.0;
  // An EAR of 60 with a recommendation of 75 gives a level of 80.
  return ear * 100.0 / recommendation;
}

BarColor CBarGraphReportBarGraphColumnItemProperties::BarColorOf(int nutrientKey, const IBarGraphReport& report) {
  // These rows keep the plain colour whatever their bar.
  static constexpr int kPlainKeys[] = {0, 1004, 1005, 2, 129};
  if (!IsAssessing(report) || std::ranges::find(kPlainKeys, nutrientKey) != std::end(kPlainKeys)) return kNoAssessment;
  const double bar = BarPercentOf(nutrientKey, report);
  if (bar < 0.0) return kNoAssessment;
  const double level = AdequacyLevelOf(nutrientKey, report);
  // With a level of 80, a bar of 72 needs improvement, 88 probably does, and 100 or more is likely
  // adequate. Rows with a level return here, so the upper-limit keys below matter only for rows
  // without one.
  if (level >= 0.0) {
    if (bar < level) return kNeedsImprovement;
    return bar < 100.0 ? kProbablyNeedsImprovement : kLikelyAdequate;
  }
  // Nutrients with an upper limit (fats, cholesterol, sodium) are good up to 100 %.
  static constexpr int kUpperLimitKeys[] = {17, 18, 19, 20, 22, 60};
  if (std::ranges::find(kUpperLimitKeys, nutrientKey) != std::end(kUpperLimitKeys))
    return bar <= 100.0 ? kLikelyAdequate : kNeedsImprovement;
  // For the remaining rows a shortfall is not judged, because there is no EAR to measure it by: 99
  // stays plain and 100 turns green.
  return bar >= 100.0 ? kLikelyAdequate : kNoAssessment;
}
