/*
 * Turns a row's nutrient value into the text, text colour and bar of its grid cell. Amount and
 * colour prefer the value a report supplied for the row and otherwise ask the row itself with the
 * same yield format and source mode, so both describe one value. Percent and bar cells rely on the
 * reported share alone, where -1 stands for none.
 */
#include "report/framework/FoodlistNutrientColumnProperties.h"

#include "food/FoodlistItem.h"
#include "food/NutrientFormatOption.h"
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
  // GetText is virtual, so the comparison is with whatever text the concrete cell shows.
  if (GetText().compare(GetNoDataString(), Qt::CaseInsensitive) == 0) return kMarkedValueColor;
  bool stored = false;
  if (m_reported) {
    stored = m_reported->stored;
  } else {
    CNutrientFormatOption request(GetRow().GetAmount(), kYieldFormat, CNutrientFormatOption::kStoredElseComputed);
    GetRow().GetNutrientValue(m_nutrientKey, request);
    // The request carries the answer's flags back, so this is read only after GetNutrientValue has
    // run on it.
    stored = request.IsStoredValue();
  }
  if (stored) return kMarkedValueColor;
  return CFoodlistColumnItemProperties::GetTextColor();
}

QString CFoodlistNutrientAmtColumnItemProperties::GetText() const {
  const CFoodlistItem& row = GetRow();
  double value = -1.0;
  bool partial = false;
  if (Reported()) {
    value = Reported()->amount;
    partial = Reported()->partial;
  } else {
    CNutrientFormatOption request(row.GetAmount(), kYieldFormat, CNutrientFormatOption::kStoredElseComputed);
    value = row.GetNutrientValue(GetNutrientKey(), request);
    partial = request.HasMissingValues();
  }
  QString text = FormatNumberOrNoData(value, -1, false);
  // Rounding needs a food in the row; its own label option wins over the source's, and with
  // neither the plain text stays.
  if (m_labelRounded && row.GetFood()) {
    CLabelOption* option = row.GetLabelOption();
    if (!option && m_labelOptionSource) option = m_labelOptionSource->GetLabelOption();
    if (option) {
      // As the panel declares it: calories from fat are 0 beside a fat declared 0 g.
      const double declared = option->DeclaredAmount(GetNutrientKey(), value, [&row](int fatKey) {
        // The fat amount is asked from the row even when the value itself was reported.
        CNutrientFormatOption fatRequest(row.GetAmount(), kYieldFormat, CNutrientFormatOption::kStoredElseComputed);
        return row.GetNutrientValue(fatKey, fatRequest);
      });
      text = option->GetListedAmountText(GetNutrientKey(), declared, util::DisplayServices().GetNumberOfDecimals(),
                                         GetNoDataString());
    }
  }
  // The mark goes on last because the label text above replaces the whole string.
  return MarkPartialValue(text, Prefs().FlagMissingValues && partial);
}

QString CFoodlistNutrientAmtColumnProperties::GetCaption() const {
  QString caption = GetNutrientColumnTitle(GetNutrientKey(), true);
  if (m_labelRounded && !m_onLabel && !Prefs().ShowLabelNutrientsOnly) caption += QLatin1Char('*');
  return caption;
}

QString CFoodlistNutrientPercentColumnItemProperties::GetText() const {
  // A share of 0 still gets its percent sign; -1 gives an empty cell.
  const double share = Reported() ? Reported()->share : -1.0;
  // A sign without a number would read as a value.
  return share >= 0.0 ? FormatNumberText(share, m_decimals ? -1 : 0, false) + QLatin1Char('%') : QString();
}

double CFoodlistNutrientPercentBarGraphColumnItemProperties::GetBarPercent() const {
  // A missing share (-1) becomes 0, so it draws like a true share of 0.
  return m_share > 0.0 ? m_share : 0.0;
}

std::unique_ptr<CFoodlistNutrientPercentBarGraphColumnItemProperties>
CFoodlistNutrientPercentBarGraphColumnProperties::CreateBarItemProperties(const CFoodlistItem& row) const {
  // No source and a row unknown to the source both end as share -1.
  const std::optional<ReportedRowValue> reported = m_reported ? m_reported(row) : std::nullopt;
  return std::make_unique<CFoodlistNutrientPercentBarGraphColumnItemProperties>(GetNutrientKey(),
                                                                                reported ? reported->share : -1.0);
}

void CFoodlistNutrientPercentBarGraphColumnProperties::FillRecordItem(const CFoodlistItem& row,
                                                                      reportframework::ReportRecordItem& item,
                                                                      bool keepCaption) {
  // Returns before a bar cell is made, leaving the item untouched.
  if (keepCaption) return;
  FillBarRecordItem(*this, CreateBarItemProperties(row), item, true);
}
