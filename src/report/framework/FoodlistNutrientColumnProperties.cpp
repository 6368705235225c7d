#include "report/framework/FoodlistNutrientColumnProperties.h"

#include "food/FoodlistItem.h"
#include "food/NutrientFormatOption.h"
#include "food/SingleNutrientRows.h"
#include "labeloptions/LabelOption.h"
#include "reference/NutrientInfo.h"
#include "report/framework/ReportPreferences.h"
#include "settings/Preferences.h"
#include "util/DisplayTexts.h"

using reportframework::Prefs;

namespace {

// The colour of values that the user must look at twice: no data, or a stored value.
constexpr COLORREF kMarkedValueColor = 0x210CC6;
constexpr int kYieldFormat = CNutrientFormatOption::kApplyBoth;

}  // namespace

COLORREF CFoodlistNutrientColumnItemProperties::GetTextColor() const {
  if (GetText().compare(GetNoDataString(), Qt::CaseInsensitive) == 0) return kMarkedValueColor;
  CNutrientFormatOption request(GetRow().GetAmount(), kYieldFormat, CNutrientFormatOption::kStoredElseComputed);
  GetRow().GetNutrientValue(m_nutrientKey, request);
  if (request.IsStoredValue()) return kMarkedValueColor;
  return CFoodlistColumnItemProperties::GetTextColor();
}

QString CFoodlistNutrientAmtColumnItemProperties::GetText() const {
  const CFoodlistItem& row = GetRow();
  CNutrientFormatOption request(row.GetAmount(), kYieldFormat, CNutrientFormatOption::kStoredElseComputed);
  const double value = row.GetNutrientValue(GetNutrientKey(), request);
  QString text = FormatNumberOrNoData(value, -1, false);
  if (m_labelRounded && row.GetFood()) {
    CLabelOption* option = row.GetLabelOption();
    if (!option && m_labelOptionSource) option = m_labelOptionSource->GetLabelOption();
    if (option) {
      // As the panel declares it: calories from fat are 0 beside a fat declared 0 g.
      const int fatKey = option->CaloriesFatKey(GetNutrientKey());
      CNutrientFormatOption fatRequest(row.GetAmount(), kYieldFormat, CNutrientFormatOption::kStoredElseComputed);
      const double declared =
          fatKey < 0 ? value
                     : option->DeclaredAmount(GetNutrientKey(), value, row.GetNutrientValue(fatKey, fatRequest));
      text = option->GetListedAmountText(GetNutrientKey(), declared, util::DisplayServices().GetNumberOfDecimals(),
                                         GetNoDataString());
    }
  }
  return MarkPartialValue(text, Prefs().FlagMissingValues && request.HasMissingValues());
}

QString CFoodlistNutrientAmtColumnProperties::GetCaption() const {
  QString caption = GetNutrientColumnTitle(GetNutrientKey(), true);
  if (m_labelRounded && !m_onLabel && !Prefs().ShowLabelNutrientsOnly) caption += QLatin1Char('*');
  return caption;
}

QString CFoodlistNutrientPercentColumnItemProperties::GetText() const {
  const double value = singlenutrient::RowValue(GetRow(), GetNutrientKey());
  return FormatPercentText(value, m_reference, m_decimals ? -1 : 0, false, true);
}

double CFoodlistNutrientPercentBarGraphColumnItemProperties::GetBarPercent() const {
  return m_reference > 0.0 && m_value >= 0.0 ? m_value / m_reference * 100.0 : 0.0;
}

std::unique_ptr<CFoodlistNutrientPercentBarGraphColumnItemProperties>
CFoodlistNutrientPercentBarGraphColumnProperties::CreateBarItemProperties(const CFoodlistItem& row) const {
  const double value = singlenutrient::RowValue(row, GetNutrientKey());
  return std::make_unique<CFoodlistNutrientPercentBarGraphColumnItemProperties>(GetNutrientKey(), value, m_reference);
}

void CFoodlistNutrientPercentBarGraphColumnProperties::FillRecordItem(const CFoodlistItem& row,
                                                                      reportframework::ReportRecordItem& item,
                                                                      bool keepCaption) {
  if (keepCaption) return;
  FillBarRecordItem(*this, CreateBarItemProperties(row), item, true);
}
