/*
 * Lays out the dual panel as one body of rows, with product 0 as the packaged food and product 1
 * as the prepared food. Build opens the build, fills the body between its margins and arranges the
 * tree; AddBodyRows fixes the order of the rows from the title down to the two notes. Nutrient,
 * fat pair and vitamin rows share AddDualLineNameCell for the name side and AddDualPercentDVValues
 * for the percent cells. The row methods take the canvas and metrics from the build in progress,
 * so they rely on BeginBuild having run.
 */
#include "nutritionpanel/ca/CanadaDual.h"

#include <algorithm>
#include <vector>

#include "label/LabelInterface.h"
#include "label/LabelItem.h"
#include "labeloptions/LabelOption.h"
#include "nutritionpanel/NutrientLines.h"
#include "util/LabelLineInfo.h"

using platform::Canvas;
using platform::PrintPageMetrics;

namespace nutritionpanel {

namespace {
// Marks the prepared food's heading and the note of what it adds.
const QChar kDagger(0x2020);
// AddDualNutrientRow leaves out the percent cells of this key unless the option enables them.
constexpr int kCholesterol = 22;
}  // namespace

// Starts from the base sizes, sets the name column to 0.66 and picks a width in inches from the
// language mode and the selected nutrients. Without an option the base width stays.
void CCanadaDualPrepared::GetDefaultSize(double& spacingWidth, double& wrapTextPercent, double& firstColPercent,
                                         double& nutrFactsAreaPercent) const {
  CCompositeLabel::GetDefaultSize(spacingWidth, wrapTextPercent, firstColPercent, nutrFactsAreaPercent);
  firstColPercent = 0.66;
  const CLabelOption* option = Option();
  if (!option) return;
  // Only ever raises the width, so the order of the checks below does not matter. A bilingual
  // label with 1005 selected goes from 2.9 to 3.15; with 19 selected as well it ends at 3.65.
  auto atLeast = [&spacingWidth](double inches) { spacingWidth = std::max(spacingWidth, inches); };
  if (option->GetBilingual()) {
    spacingWidth = 2.9;
    if (m_label->IsNutrientSelected(1004)) atLeast(3.65);
    if (m_label->IsNutrientSelected(1005)) atLeast(3.15);
    if (m_label->IsNutrientSelected(19) || m_label->IsNutrientSelected(20)) atLeast(3.65);
  } else {
    spacingWidth = option->GetShowStandardFootnote() ? 2.25 : 2.0;
    if (m_label->IsNutrientSelected(1004)) atLeast(2.2);
    if (m_label->IsNutrientSelected(1005)) atLeast(2.55);
    if (!option->GetVitMinPercentInColumn()) atLeast(2.35);
  }
}

void CCanadaDualPrepared::Build(Canvas& dc, const PrintPageMetrics& metrics) {
  BeginBuild(dc, metrics);
  AddBodyBetweenMargins(GetFactsAreaInnerWidth());
  m_root->Arrange(dc);
}

// Appends the rows from top to bottom, so the order of the calls is the printed order. Without an
// option the body stays empty.
void CCanadaDualPrepared::AddBodyRows(CElement* body) {
  const CLabelOption* option = Option();
  if (!option) return;
  Canvas& dc = GetDC();
  const PrintPageMetrics& metrics = GetMetrics();
  const int width = GetFactsAreaInnerWidth();
  AddTitleRow(body);
  AddServingSizeRow(dc, body, width);
  if (!option->GetHideServingsPerContainer()) AddServingsPerContainerRow(dc, body, width, 0, 8, 400);
  AddRuleWithGaps(dc, body, metrics, 2, 20);
  AddDualHeadingRow(body, option->GetPrimaryLanguage());
  if (option->GetBilingual()) AddDualHeadingRow(body, option->GetSecondaryLanguage());
  AddRuleWithGaps(dc, body, metrics, 0.5, 20);
  AddDualCaloriesRows(body);
  AddRuleWithGaps(dc, body, metrics, 0.5, 20);
  AddPercentDailyValueHeaderRow(dc, body, width, false, true, nullptr);
  AddRuleWithGaps(dc, body, metrics, 1, 20);
  AddDualNutrientBlockRows(body);
  AddRuleWithGaps(dc, body, metrics, 1, 20);
  // The closing rule is drawn only when at least one vitamin or mineral row was added; otherwise
  // it would follow directly on the rule above.
  if (AddDualVitaminMineralRows(body)) AddRuleWithGaps(dc, body, metrics, 0.5, 20);
  AddAmountInFootnote(body);
  AddContributionFootnote(body);
}

CElement* CCanadaDualPrepared::AddTitleRow(CElement* parent) {
  return AddFittedTitleRow(parent, GetFactsAreaInnerWidth());
}

// The dagger goes on the heading only when product 1 has a contribution text in that language.
// AddContributionFootnote opens its note with the same sign, so the two must stay in step.
CElement* CCanadaDualPrepared::AddDualHeadingRow(CElement* parent, int language) {
  const QString suffix = FormatDualContributionText(language, 1).isEmpty() ? QString() : QString(kDagger);
  return AddDualHeadings(parent, language, 400, suffix);
}

CElement* CCanadaDualPrepared::AddDualCaloriesRows(CElement* parent) {
  CElement* last = nullptr;
  // A line that yields no row leaves the earlier result in place, so the caller gets the last row
  // really added, or null when there is none.
  for (const LabelLineInfo& line : GetShownLines(0x100))
    if (CElement* row = AddDualCaloriesRow(parent, line.GetNutrientKey())) last = row;
  return last;
}

CElement* CCanadaDualPrepared::AddDualCaloriesRow(CElement* parent, int nutrientKey) {
  return AddDualCaloriesLine(parent, nutrientKey, true);
}

CElement* CCanadaDualPrepared::AddDualNutrientBlockRows(CElement* parent) {
  // The lines are fetched as a whole list because each rule depends on the indent of the line
  // after it.
  const std::vector<LabelLineInfo> lines = GetShownLines(0x200);
  CElement* last = nullptr;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const LabelLineInfo& line = lines[i];
    const int key = line.GetNutrientKey();
    // Trans fat is drawn with saturated fat and closes the pair's rule; kilojoules are never
    // drawn here.
    const bool ruleAfter = key != kSaturatedFat && key != kKilojoules;
    if (key == kSaturatedFat)
      last = AddDualSaturatedTransRows(parent, line);
    else if (key != kTransFat && key != kKilojoules)
      last = AddDualNutrientRow(parent, line, true);
    // The rule starts at the smaller indent of its two neighbours. Between a line at level 1 and a
    // following one at level 0 it starts at level 0, so it spans the full width of the outer line.
    // The last line gets no rule, since AddBodyRows draws a heavier one there.
    if (ruleAfter && i + 1 < lines.size())
      last = AddThinRule(GetDC(), parent, GetMetrics(), std::min(line.GetIndentLevel(), lines[i + 1].GetIndentLevel()));
  }
  return last;
}

// Draws both fat lines from the option's own line data, not from the line passed in. If the trans
// line or its row cannot be had, the saturated row is the result.
CElement* CCanadaDualPrepared::AddDualSaturatedTransRows(CElement* parent, const LabelLineInfo& /*line*/) {
  const CLabelOption* option = Option();
  LabelLineInfo saturated, trans;
  if (!option || !option->GetNutrientLine(kSaturatedFat, saturated)) return nullptr;
  CElement* row = AddDualLineNameCell(parent, saturated, true);
  if (!option->GetNutrientLine(kTransFat, trans)) return row;
  AddLineBreak(parent);
  CElement* transRow = AddDualLineNameCell(parent, trans, true);
  if (!transRow) return row;
  // One combined percent per product, half a row up: between the saturated and the trans row.
  const int h = transRow->GetMeasuredHeight(GetDC());
  AddDualPercentDVValues(transRow, trans, true, QPoint(0, -(h / 2)));
  return transRow;
}

// Adds name and amount first, then the percent cells into the same row. If the row could not be
// created, null is returned and no cells are made.
CElement* CCanadaDualPrepared::AddDualNutrientRow(CElement* parent, const LabelLineInfo& line, bool bold) {
  const CLabelOption* option = Option();
  CElement* row = AddDualLineNameCell(parent, line, true);
  if (!row || !option) return row;
  if (line.GetNutrientKey() != kCholesterol || option->IsPercentDVEnabled(kCholesterol))
    AddDualPercentDVValues(row, line, bold, QPoint(0, 0));
  return row;
}

CElement* CCanadaDualPrepared::AddDualVitaminMineralRows(CElement* parent) {
  const std::vector<LabelLineInfo> lines = GetShownLines(0x400);
  CElement* last = nullptr;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    // Vitamins and minerals carry no amount beside the name, only percents. Rules are not counted
    // in the result, so a non-null answer means a real row exists.
    if (CElement* row = AddDualLineNameCell(parent, lines[i], false)) {
      AddDualPercentDVValues(row, lines[i], false, QPoint(0, 0));
      last = row;
    }
    if (i + 1 < lines.size()) AddThinRule(GetDC(), parent, GetMetrics(), lines[i + 1].GetIndentLevel());
  }
  return last;
}

// Builds the left part of a line: an indented row with the name and, on request, the packaged
// food's amount. The percent cells are added later by the caller.
CElement* CCanadaDualPrepared::AddDualLineNameCell(CElement* parent, const LabelLineInfo& line, bool withAmount) {
  Canvas& dc = GetDC();
  CElement* row = AddIndentedRow(dc, parent, line.GetIndentLevel(), GetMetrics());
  if (!row) return nullptr;
  const int key = line.GetNutrientKey();
  QString text;
  // The amount text is made before the name because the room left for a fat name depends on how
  // wide this text is.
  if (withAmount) {
    QString amount, percent;
    FormatAmount(key, 0, amount, percent);
    text = FormatAmountText(line, amount, true);
    // The amounts beside the names are the packaged food's; the note under the panel says so.
    if (key == kTotalFat) text += QLatin1Char('*');
  }
  if (key == kSaturatedFat || key == kTransFat) {
    // The longest fat names stack their two languages rather than push the percent cells of
    // the products out of the row.
    const int room = NameRoom(dc, row->GetFormatWidth() - GetDualProductCount() * GetDualColumnWidth(), text, {});
    AddLineName(dc, row, line, room, key == kTransFat ? TransFatPrefix() : QString());
  } else {
    AddTextChild(dc, 0, 0, row, 5, line.GetText(m_label->GetBilingual()), platform::DT_LEFT, line.GetFontWeight(), 8);
  }
  if (withAmount) AddTextChild(dc, 0, 0, row, 5, text, platform::DT_LEFT, 400, 8);
  return row;
}

// Fills one percent cell per product through a callback. The trans key gets the combined percent
// of the fat pair, other keys their own. The offset moves the cells without moving the name.
void CCanadaDualPrepared::AddDualPercentDVValues(CElement* row, const LabelLineInfo& line, bool bold, QPoint offset) {
  const int key = line.GetNutrientKey();
  AddDualPercentCells(
      row,
      [&](int product) {
        if (key == kTransFat) return FormatSatTransPercent(product);
        QString amount, percent;
        FormatAmount(key, product, amount, percent);
        return percent;
      },
      bold, offset);
}

// Explains the asterisk that AddDualLineNameCell puts behind the total fat amount. The note joins
// the option's text with the heading of product 0, and a missing item leaves the heading empty.
CElement* CCanadaDualPrepared::AddAmountInFootnote(CElement* parent) {
  const CLabelOption* option = Option();
  if (!option) return nullptr;
  Canvas& dc = GetDC();
  CElement* row = parent->AddNewElement(dc, 0, 0, kCompositeRow, 11);
  if (!row) return nullptr;
  const CLabelItemInterface* item = m_label->GetLabelItem(0);
  auto note = [&](int language) {
    return option->GetAmountInText(language) + QLatin1Char(' ') + (item ? item->GetHeadingText(language) : QString());
  };
  AddTextChild(dc, 0, 0, row, 5, QStringLiteral("* ") + note(option->GetPrimaryLanguage()), platform::DT_LEFT, 400, 6);
  if (option->GetBilingual())
    AddTextChild(dc, 0, 0, row, 5, QStringLiteral(" / ") + note(option->GetSecondaryLanguage()), platform::DT_LEFT, 400,
                 6);
  return row;
}

CElement* CCanadaDualPrepared::AddContributionFootnote(CElement* parent) {
  const CLabelOption* option = Option();
  if (!option) return nullptr;
  // The primary language decides whether the note exists at all; the secondary text is only
  // appended to it.
  const QString contribution = FormatDualContributionText(option->GetPrimaryLanguage(), 1);
  if (contribution.isEmpty()) return nullptr;
  QString text = kDagger + QLatin1Char(' ') + contribution;
  if (option->GetBilingual())
    text += QStringLiteral(" / ") + FormatDualContributionText(option->GetSecondaryLanguage(), 1);
  Canvas& dc = GetDC();
  CElement* row = parent->AddNewElement(dc, GetFactsAreaInnerWidth(), 0, kCompositeRow, 11);
  if (!row) return nullptr;
  // The paragraph is created only once the row exists to receive it.
  row->AddChild(dc, CreateFootnoteParagraph(parent, text), 5);
  return row;
}

}  // namespace nutritionpanel
