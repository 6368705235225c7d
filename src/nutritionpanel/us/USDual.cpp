/*
 * Lays out a panel with one column of nutrient names and two value columns, one for each product.
 * Build opens the layout, fills the body and then arranges the tree, while AddBodyRows fixes the
 * order of rows from title to footnotes. The calorie, nutrient and vitamin loops share the label's
 * line cursor, so each resets it first and none may run inside another. Amounts beside the names
 * belong to product 0; the paragraph under the rows names that product and adds what product 1
 * contributes.
 */
#include "nutritionpanel/us/USDual.h"

#include <algorithm>

#include "label/LabelInterface.h"
#include "label/LabelItem.h"
#include "labeloptions/LabelOption.h"
#include "nutritionpanel/NutrientLines.h"
#include "nutritionpanel/PanelFont.h"
#include "nutritionpanel/TextFitting.h"
#include "util/LabelLineInfo.h"

using platform::Canvas;
using platform::PrintPageMetrics;

namespace nutritionpanel {

void CUSDualPrepared::GetDefaultSize(double& spacingWidth, double& wrapTextPercent, double& firstColPercent,
                                     double& nutrFactsAreaPercent) const {
  // The base call has to come first: wrapTextPercent is not set below, nutrFactsAreaPercent is set
  // only for a side box, and spacingWidth keeps the base value when there is no option.
  CCompositeLabel::GetDefaultSize(spacingWidth, wrapTextPercent, firstColPercent, nutrFactsAreaPercent);
  const CLabelOption* option = Option();
  firstColPercent = 0.66;
  if (!option) return;
  const bool bilingual = option->GetBilingual();
  if (bilingual) {
    spacingWidth = 4.4;
  } else {
    spacingWidth = option->GetShowStandardFootnote() ? 2.25 : 2.0625;
    // Each condition can only widen the panel, so their order does not matter. With the standard
    // footnote and both nutrients selected the width goes from 2.25 to 2.2625 to 2.6125, and the
    // check for 2.4125 leaves it there.
    if (m_label->IsNutrientSelected(1004)) spacingWidth = std::max(spacingWidth, 2.2625);
    if (m_label->IsNutrientSelected(1005)) spacingWidth = std::max(spacingWidth, 2.6125);
    if (!option->GetVitMinPercentInColumn()) spacingWidth = std::max(spacingWidth, 2.4125);
  }
  if (option->IsFootnoteInSideBox()) {
    spacingWidth += 2.25;
    // The divisor already contains the side box, so this must follow the addition: a bilingual
    // panel gets 4.4 / 6.65, about 0.66 of the width.
    nutrFactsAreaPercent = (bilingual ? 4.4 : 2.0625) / spacingWidth;
  }
}

void CUSDualPrepared::Build(Canvas& dc, const PrintPageMetrics& metrics) {
  BeginBuild(dc, metrics);
  AddBodyBetweenMargins(GetFactsAreaInnerWidth());
  m_root->Arrange(dc);
}

int CUSDualPrepared::GetFootnoteFlags() const {
  const CLabelOption* option = Option();
  return option && option->GetShowStandardFootnote() ? 5 : 3;
}

void CUSDualPrepared::AddBodyRows(CElement* body) {
  CLabelOption* option = Option();
  if (!option) return;
  Canvas& dc = GetDC();
  const PrintPageMetrics& metrics = GetMetrics();
  const int width = GetFactsAreaInnerWidth();
  AddTitle(dc, body, option->GetTitleMode(), option->GetIntegerOption(3036));
  AddServingSizeRow(dc, body, width);
  if (!option->GetHideServingsPerContainer()) AddServingsPerContainerRow(body, width, 0, 8, 400);
  AddRuleWithGaps(dc, body, metrics, 8, 20);
  AddDualHeadingRow(body, option->GetPrimaryLanguage());
  if (option->GetBilingual()) AddDualHeadingRow(body, option->GetSecondaryLanguage());
  AddRuleWithGaps(dc, body, metrics, 0.5, 20);
  AddDualCaloriesRows(body);
  AddRuleWithGaps(dc, body, metrics, 4, 20);
  // The column header and the footnote section must get the same marker, or the reader could not
  // match one to the other.
  const QString marker = GetSecondFootnoteMarker();
  AddPercentDailyValueHeaderRow(dc, body, width, UseAbbreviations(), true, &marker);
  AddRuleWithGaps(dc, body, metrics, 1, 20);
  AddDualNutrientBlockRows(body);
  AddRuleWithGaps(dc, body, metrics, 8, 20);
  // Hidden vitamins are not even built, and the closing rule needs at least one added row, so it
  // does not follow the thick rule with nothing between.
  if (!option->GetHideVitsACCalciumIron() && AddDualVitaminMineralRows(body))
    AddRuleWithGaps(dc, body, metrics, 0.5, 20);
  AddAmountInFootnote(body);
  AddFootnoteSection(body, GetFootnoteFlags(), marker, false);
}

CElement* CUSDualPrepared::AddDualHeadingRow(CElement* parent, int language) {
  return AddDualHeadings(parent, language, 700, QString());
}

void CUSDualPrepared::AddDualCaloriesRows(CElement* parent) {
  m_label->ResetNutrientLines();
  LabelLineInfo line;
  bool more = m_label->GetNextCaloriesLine(line, 1);
  while (more) {
    AddDualCaloriesRow(parent, line.GetNutrientKey());
    LabelLineInfo next;
    // Reading one line ahead tells whether another row follows: three lines get two rules, none
    // after the last, and each rule takes the indent of the row below it.
    more = m_label->GetNextCaloriesLine(next, 1);
    if (more) AddThinRule(GetDC(), parent, GetMetrics(), next.GetIndentLevel());
    line = next;
  }
}

CElement* CUSDualPrepared::AddDualCaloriesRow(CElement* parent, int nutrientKey) {
  return AddDualCaloriesLine(parent, nutrientKey, false);
}

void CUSDualPrepared::AddDualNutrientBlockRows(CElement* parent) {
  m_label->ResetNutrientLines();
  LabelLineInfo line;
  bool more = m_label->GetNextNutrientBlockLine(line, 1);
  while (more) {
    AddDualNutrientRow(parent, line, true);
    LabelLineInfo next;
    more = m_label->GetNextNutrientBlockLine(next, 1);
    if (more) AddThinRule(GetDC(), parent, GetMetrics(), next.GetIndentLevel());
    line = next;
  }
}

CElement* CUSDualPrepared::AddDualVitaminMineralRows(CElement* parent) {
  m_label->ResetNutrientLines();
  CElement* last = nullptr;
  LabelLineInfo line;
  bool more = m_label->GetNextVitaminMineralLine(line, 1);
  while (more) {
    // A row that could not be made leaves the earlier result alone, so null means that no row was
    // added at all.
    if (CElement* row = AddDualNutrientRow(parent, line, false)) last = row;
    LabelLineInfo next;
    more = m_label->GetNextVitaminMineralLine(next, 1);
    if (more) AddThinRule(GetDC(), parent, GetMetrics(), next.GetIndentLevel());
    line = next;
  }
  return last;
}

CElement* CUSDualPrepared::AddDualNutrientRow(CElement* parent, const LabelLineInfo& line, bool withAmount) {
  CElement* row = AddDualLineNameCell(parent, line, withAmount);
  // withAmount doubles as the bold switch: percentages are bold in the nutrient block and plain
  // among the vitamins.
  if (row) AddDualPercentDVValues(row, line, withAmount);
  return row;
}

CElement* CUSDualPrepared::AddDualLineNameCell(CElement* parent, const LabelLineInfo& line, bool withAmount) {
  Canvas& dc = GetDC();
  CElement* row = AddIndentedRow(dc, parent, line.GetIndentLevel(), GetMetrics());
  if (!row) return nullptr;
  AddTextChild(dc, 0, 0, row, 5, line.GetText(m_label->GetBilingual()), platform::DT_LEFT, line.GetFontWeight(), 8);
  if (withAmount) {
    QString amount, percent;
    FormatAmount(line.GetNutrientKey(), 0, amount, percent);
    // The leading blank parts the amount from the name: an amount of 8 with the measure g becomes
    // " 8g", and " 8g*" on the total fat line.
    QString text = QLatin1Char(' ') + amount + line.GetMeasureText();
    // The amount in the names is the first product's; the footnote says so.
    if (line.GetNutrientKey() == kTotalFat) text += QLatin1Char('*');
    AddTextChild(dc, 0, 0, row, 5, text, platform::DT_LEFT, 400, 8);
  }
  return row;
}

void CUSDualPrepared::AddDualPercentDVValues(CElement* row, const LabelLineInfo& line, bool bold) {
  const int key = line.GetNutrientKey();
  // The callback holds this function's locals by reference, so it must not be kept after this
  // function returns.
  AddDualPercentCells(
      row,
      [&](int product) {
        QString amount, percent;
        FormatAmount(key, product, amount, percent);
        return percent;
      },
      bold, QPoint(0, 0));
}

CElement* CUSDualPrepared::AddAmountInFootnote(CElement* parent) {
  const CLabelOption* option = Option();
  if (!option) return nullptr;
  Canvas& dc = GetDC();
  const CLabelItemInterface* item = m_label->GetLabelItem(0);
  auto inLanguage = [&](int language) {
    QString text = QLatin1Char('*') + option->GetAmountInText(language) + QLatin1Char(' ') +
                   (item ? item->GetHeadingText(language) : QString()) + QStringLiteral(". ");
    // The text before this ends in a blank, so the second product's sentence can follow directly;
    // when it is empty the first sentence stands alone.
    const QString contribution = FormatDualContributionText(language, 1);
    if (!contribution.isEmpty()) text += contribution;
    return text;
  };
  QString text = inLanguage(option->GetPrimaryLanguage());
  if (option->GetBilingual()) text += QLatin1Char('\n') + inLanguage(option->GetSecondaryLanguage());
  CElement* row = parent->AddNewElement(dc, GetFactsAreaInnerWidth(), 0, kCompositeRow, 11);
  if (!row) return nullptr;
  return row->AddChild(dc, CreateFootnoteParagraph(row, text), 5);
}

}  // namespace nutritionpanel
