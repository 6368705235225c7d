/*
 * Builds a row's two percent columns from right to left: the second audience's heading or cell
 * goes in first, then a filler, then the first audience's. The cells come from the base method,
 * called twice with the option's nutrient table switched before each call, so that table index is
 * shared state which outlasts the row.
 */
#include "nutritionpanel/us/USSupplementDualRecommendation.h"

#include <algorithm>

#include "labeloptions/LabelOptionUS.h"
#include "nutritionpanel/PanelFont.h"
#include "nutritionpanel/TextFitting.h"
#include "util/LabelTexts.h"

namespace nutritionpanel {

namespace {
constexpr int kFirstAudience = 1020;
constexpr int kSecondAudience = 1021;

// The daily-value table of an audience choice: 1 infants, 2 children under four, else adults.
int TableOfAudience(int audience) {
  // Audience and table numbers cross over: choice 1 selects table 2 and choice 2 selects table 1,
  // so an audience value cannot serve as the index itself.
  switch (audience) {
    case 1:
      return 2;
    case 2:
      return 1;
    default:
      return 0;
  }
}
}  // namespace

QString CUSSupplementDualRecommendation::GetRecommendationHeading(int which, int language) const {
  const CLabelOption* option = Option();
  if (!option || (which != 0 && which != 1)) return QString();
  int key = 0;
  switch (language) {
    case 1:
      key = which == 0 ? 3025 : 3026;
      break;
    case 2:
      key = which == 0 ? 3029 : 3032;
      break;
    case 3:
      key = which == 0 ? 3028 : 3031;
      break;
    default:
      return QString();
  }
  const QString text = option->GetStringOption(key);
  if (!text.isEmpty()) return text;
  return GetDualRecommendationHeadingText(option->GetEnumOption(which == 0 ? kFirstAudience : kSecondAudience));
}

void CUSSupplementDualRecommendation::AddPercentDVHeading(CElement* row, int language, int widthAllowance) {
  platform::Canvas& dc = GetDC();
  QString second = GetRecommendationHeading(1, language);
  const int cellWidth = FitHeading(second, widthAllowance) + 40;
  AddTextChild(dc, cellWidth, 0, row, 14, second, platform::DT_CENTER, 700, 6);
  // Fills what the second heading leaves of the allowance plus one margin: allowance 600, margin
  // 50 and a cell of 540 give 110. A cell of 680 would give a negative width, so it is held at
  // zero.
  row->AddNewElement(dc, std::max(widthAllowance + GetMargin() - cellWidth, 0), 0, kCompositeColumn, 8);
  QString first = GetRecommendationHeading(0, language);
  FitTextToWidth(dc, widthAllowance, first, 6, 700, false, nutritionpanel::kArial);
  AddTextChild(dc, widthAllowance, 0, row, 9, first, platform::DT_CENTER, 700, 6);
}

QSize CUSSupplementDualRecommendation::AddPercentDVCell(CElement* valueRow, CSupplementElement& element,
                                                        int productIndex, int valueColumnWidth, bool inOtherSection,
                                                        int /*code*/) {
  CLabelOption* option = Option();
  auto* dual = dynamic_cast<CLabelOptionUSSupplementDualRecommendation*>(option);
  auto useTable = [&](int audienceKey) {
    if (dual) dual->SetNutrientTableIndex(TableOfAudience(option->GetEnumOption(audienceKey)));
  };
  useTable(kSecondAudience);
  const QSize second =
      CUSSupplement::AddPercentDVCell(valueRow, element, productIndex, valueColumnWidth, inOtherSection, 17);
  const int w = valueColumnWidth;
  // The width returned for the second cell is needed here, so that cell must be built first. With
  // w 600, a second cell of 200, a margin of 50 and "100%" measuring 250, the result is 900 - 200
  // - 150 - 50 = 500.
  const int spacer =
      w + w / 2 - second.width() - (GetMargin() + TextWidth(QStringLiteral("100%"), 8, 400)) / 2 - GetMargin();
  valueRow->AddNewElement(GetDC(), std::max(spacer, 0), 0, kCompositeColumn, 8);
  useTable(kFirstAudience);
  return CUSSupplement::AddPercentDVCell(valueRow, element, productIndex, valueColumnWidth, inOtherSection, 8);
}

}  // namespace nutritionpanel
