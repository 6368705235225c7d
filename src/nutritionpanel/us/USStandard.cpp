/*
 * Lays out the vertical adult panel: Build starts the build and adds margin, body and margin, and
 * the body is then filled row by row through AddBodyRows. Both adult panels share
 * AddStandardBodyRows and differ in the footnote flags they hand it and in the list of
 * insignificant nutrients. The full panel clears that list before its rows, while the simplified
 * one collects it before the columns are added, so it is ready when the footnote is made.
 */
#include "nutritionpanel/us/USStandard.h"

#include "label/LabelInterface.h"
#include "labeloptions/LabelOption.h"

namespace nutritionpanel {

void CUSStandard::AddSaturatedFatCaloriesRow(CElement* body) {
  if (!IsNutrientShown(1005)) return;
  AddNutrientLine(GetDC(), body, 1005, GetFirstColumnTextWidth(), m_label->GetBilingual(), GetMetrics());
}

void CUSStandard::BuildColumns() { AddBodyBetweenMargins(GetFirstColumnTextWidth()); }

void CUSStandard::AddStandardBodyRows(CElement* body, int footnoteFlags) {
  CLabelOption* option = Option();
  if (!option) return;
  platform::Canvas& dc = GetDC();
  const platform::PrintPageMetrics& metrics = GetMetrics();
  const int wrap = GetWrapWidth();
  const bool abbreviated = UseAbbreviations();
  AddTitle(dc, body, option->GetTitleMode(), option->GetIntegerOption(3036));
  AddServingSizeRow(dc, body, wrap);
  if (!option->GetHideServingsPerContainer()) AddServingsPerContainerRow(body, wrap, 0, 8, 400);
  AddRuleWithGaps(dc, body, metrics, 8, 20);
  AddAmountPerServingRow(dc, body, wrap, abbreviated);
  AddRuleWithGaps(dc, body, metrics, 0.5, 20);
  AddCaloriesRow(dc, body, true);
  AddSaturatedFatCaloriesRow(body);
  AddRuleWithGaps(dc, body, metrics, 4, 20);
  const QString marker = GetFirstFootnoteMarker();
  AddPercentDailyValueHeaderRow(dc, body, GetFactsAreaWidth(), abbreviated, true, &marker);
  AddRuleWithGaps(dc, body, metrics, 0.5, 20);
  AddNutrientBlockRows(dc, body, metrics, wrap);
  AddRuleWithGaps(dc, body, metrics, 8, 20);
  // Stays false both when the option hides these rows and when AddVitaminMineralRows answers no
  // row, so the footnote section hears of rows actually added, not of the setting.
  bool vitaminsDrawn = false;
  if (!option->GetHideVitsACCalciumIron())
    vitaminsDrawn = AddVitaminMineralRows(dc, body, GetSecondFootnoteMarker(), metrics, nullptr) != nullptr;
  AddFootnoteSection(body, footnoteFlags, marker, vitaminsDrawn);
}

void CUSStandardAdultFull::Build(platform::Canvas& dc, const platform::PrintPageMetrics& metrics) {
  BeginBuild(dc, metrics);
  BuildColumns();
}

void CUSStandardAdultFull::GetDefaultSize(double& spacingWidth, double& wrapTextPercent, double& firstColPercent,
                                          double& nutrFactsAreaPercent) const {
  CCompositeLabel::GetDefaultSize(spacingWidth, wrapTextPercent, firstColPercent, nutrFactsAreaPercent);
  const CLabelOption* option = Option();
  const bool bilingual = option && option->GetBilingual();
  const bool sideBox = option && option->GetShowStandardFootnote() && option->IsFootnoteInSideBox();
  spacingWidth = bilingual ? 3.5 : 2.0;
  nutrFactsAreaPercent = 1.0;
  if (sideBox) {
    const double side = bilingual ? 3.3 : 2.0;
    // The share is worked out before the side box widens the panel. In one language that gives 2.0
    // / (2.0 + 2.0) = 0.5 of a width of 4.0; in two, 3.5 / 6.8, or about 0.51, of 6.8.
    nutrFactsAreaPercent = spacingWidth / (spacingWidth + side);
    spacingWidth += side;
  }
  wrapTextPercent = 1.0;
  firstColPercent = 1.0;
}

int CUSStandardAdultFull::GetFootnoteFlags() const {
  CLabelOption* option = Option();
  if (!option) return 3;
  // The older form and style format 2 win over the standard footnote setting, which is asked only
  // when neither applies.
  if (option->GetOlderFullFormFootnote() || option->GetStyleFormat() == 2) return 1;
  return option->GetShowStandardFootnote() ? 5 : 3;
}

void CUSStandardAdultFull::AddBodyRows(CElement* body) {
  if (CLabelOption* option = Option()) option->ClearInsignificantNutrients();
  AddStandardBodyRows(body, GetFootnoteFlags());
}

void CUSStandardAdultSimplified::Build(platform::Canvas& dc, const platform::PrintPageMetrics& metrics) {
  BeginBuild(dc, metrics);
  m_label->CollectInsignificantNutrients();
  BuildColumns();
}

void CUSStandardAdultSimplified::GetDefaultSize(double& spacingWidth, double& wrapTextPercent, double& firstColPercent,
                                                double& nutrFactsAreaPercent) const {
  // The wrap and first column shares keep what this call leaves in them; the full panel sets both
  // to 1.0.
  CCompositeLabel::GetDefaultSize(spacingWidth, wrapTextPercent, firstColPercent, nutrFactsAreaPercent);
  const CLabelOption* option = Option();
  spacingWidth = option && option->GetBilingual() ? 3.0 : 2.0;
  nutrFactsAreaPercent = 1.0;
}

void CUSStandardAdultSimplified::AddBodyRows(CElement* body) { AddStandardBodyRows(body, 3); }

}  // namespace nutritionpanel
