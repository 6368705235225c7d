/*
 * Builds a panel that sets the label's products side by side, as a stack of bands that hold a name
 * column and a column per product. AddBodyRows fixes the order of the bands; a band fills its name
 * column and then hands each product's column, with the product's index, to a cell method. Rules
 * and rows are added in step on both sides, because matching heights keep the names level with the
 * values. The nutrient lines come from a walk whose position is kept in the label, so it is reset
 * before a column is filled.
 */
#include "nutritionpanel/us/USAggregate.h"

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

void CUSAggregate::GetDefaultSize(double& spacingWidth, double& wrapTextPercent, double& firstColPercent,
                                  double& nutrFactsAreaPercent) const {
  // The base call comes first because wrapTextPercent and nutrFactsAreaPercent are not set below,
  // and its values stand when there is no option.
  CCompositeLabel::GetDefaultSize(spacingWidth, wrapTextPercent, firstColPercent, nutrFactsAreaPercent);
  const CLabelOption* option = Option();
  if (!option) return;
  const int products = m_label->GetProductCount();
  if (option->GetBilingual()) {
    // Names take 4.4 and each product 1.5, so two products give 7.4. The checks that follow raise
    // the width to a minimum and never lower it: with one product and 1005 selected, 5.9 becomes
    // 6.65.
    spacingWidth = 1.5 * products + 4.4;
    if (m_label->IsNutrientSelected(1004)) spacingWidth = std::max(spacingWidth, 5.15);
    if (m_label->IsNutrientSelected(1005)) spacingWidth = std::max(spacingWidth, 6.65);
    if (m_label->IsNutrientSelected(19) || m_label->IsNutrientSelected(20)) spacingWidth = std::max(spacingWidth, 5.15);
    // Taken after the minimums, so that the name column keeps its 4.4 and the extra width goes to
    // the products: 4.4 / 6.65 is about 0.66, where 4.4 / 5.9 would be about 0.75.
    firstColPercent = 4.4 / spacingWidth;
  } else {
    // In one language the names take 2.0 and each product 1.0: three products give 5.0 and a first
    // column share of 0.4.
    spacingWidth = products + 2.0;
    if (m_label->IsNutrientSelected(1004)) spacingWidth = std::max(spacingWidth, 2.2);
    if (m_label->IsNutrientSelected(1005)) spacingWidth = std::max(spacingWidth, 2.55);
    if (!option->GetVitMinPercentInColumn()) spacingWidth = std::max(spacingWidth, 2.35);
    firstColPercent = 2.0 / spacingWidth;
  }
}

void CUSAggregate::Build(Canvas& dc, const PrintPageMetrics& metrics) {
  BeginBuild(dc, metrics);
  AddBodyBetweenMargins(GetInnerWidth());
  // Runs last, because it arranges the tree that the bands have just filled.
  m_root->Arrange(dc);
}

int CUSAggregate::GetFootnoteFlags() const {
  const CLabelOption* option = Option();
  // The whole condition chooses between the two values, so a missing option gives 3.
  return option && option->GetShowStandardFootnote() ? 5 : 3;
}

// The calls run from the top of the panel to the bottom. The option is checked here once for the
// bands; the title, amount and percent headings read it directly and need it to be present.
void CUSAggregate::AddBodyRows(CElement* body) {
  const CLabelOption* option = Option();
  if (!option) return;
  AddTitleBand(body);
  AddServingSizeBand(body);
  if (!option->GetHideServingsPerContainer()) AddServingsPerContainerBand(body);
  AddAmountPerServingBand(body);
  AddCaloriesBand(body);
  AddPercentDVBand(body);
  AddNutrientBlockBand(body);
  AddFootnoteBand(body);
}

// This row is put together by hand and not by AddProductColumnsRow: first the name column with the
// title, then for each product a gap as wide as the margin and the product's heading.
void CUSAggregate::AddTitleBand(CElement* body) {
  const CLabelOption* option = Option();
  Canvas& dc = GetDC();
  const int nameWidth = GetFirstColumnTextWidth();
  CElement* row = body->AddNewElement(dc, nameWidth, 0, kCompositeRow, 11);
  CElement* column = row ? row->AddNewElement(dc, nameWidth, 0, kCompositeColumn, 5) : nullptr;
  // A row that could not be made leaves column null as well, so one test covers both.
  if (!column) return;
  column->AddNewElement(dc, nameWidth, 0, kCompositeRow, 11);
  AddTitle(dc, column, option->GetTitleMode(), option->GetIntegerOption(3036));
  for (int p = 0; p < m_label->GetProductCount(); ++p) {
    row->AddNewElement(dc, GetMargin(), 0, kCompositeColumn, 5);
    if (CElement* cell = row->AddNewElement(dc, GetProductColumnWidth(), 0, kCompositeColumn, 5))
      AddProductTitleCell(cell, p);
  }
}

void CUSAggregate::AddProductTitleCell(CElement* column, int product) {
  AddSpacer(GetDC(), column, 50);
  AddProductHeadingRows(column, product, 8);
}

void CUSAggregate::AddServingSizeBand(CElement* body) {
  Canvas& dc = GetDC();
  const ProductColumns band = AddProductColumnsRow(body);
  if (!band.names) return;
  const int nameWidth = GetFirstColumnTextWidth();
  // This empty row matches the rule that AddProductServingSizeCell draws in the product columns: 4
  // pixels for the rule and 40 for its gaps of 20 above and below. Without it the name would stand
  // higher than the values.
  band.names->AddNewElement(dc, nameWidth, PixelsToUnitsY(4, GetMetrics()) + 40, kCompositeRow, 11);
  labeloptions::BilingualText line = GetServingSizeLine(-1, true);
  // Fitted before the row is made, in the size and weight the text is drawn in.
  FitBilingualTextToWidth(dc, GetWrapWidth(), line, 8, 400, kArial);
  if (CElement* row = band.names->AddNewElement(dc, nameWidth, 0, kCompositeRow, 11))
    AddTextChild(dc, 0, 0, row, 5, line.Text(), platform::DT_LEFT, 400, 8);
  // The position in the list is also the product number, so a column that is null is skipped
  // without shifting the products after it.
  for (std::size_t p = 0; p < band.products.size(); ++p)
    if (band.products[p]) AddProductServingSizeCell(band.products[p], static_cast<int>(p));
}

void CUSAggregate::AddProductServingSizeCell(CElement* column, int product) {
  AddRuleWithGaps(GetDC(), column, GetMetrics(), 4, 20);
  AddProductTextRow(column, GetProductServingSizeText(product), platform::DT_RIGHT);
}

void CUSAggregate::AddServingsPerContainerBand(CElement* body) {
  Canvas& dc = GetDC();
  const ProductColumns band = AddProductColumnsRow(body);
  if (!band.names) return;
  // The index -1 asks for the line of the label as a whole; the products' own lines follow in
  // their columns.
  labeloptions::BilingualText line = GetServingsPerContainerLine(-1);
  FitBilingualTextToWidth(dc, GetWrapWidth(), line, 8, 400, kArial);
  if (CElement* row = band.names->AddNewElement(dc, GetFirstColumnTextWidth(), 0, kCompositeRow, 11))
    AddTextChild(dc, 0, 0, row, 5, line.Text(), platform::DT_LEFT, 400, 8);
  for (std::size_t p = 0; p < band.products.size(); ++p)
    if (band.products[p]) AddProductServingsPerContainerCell(band.products[p], static_cast<int>(p));
}

void CUSAggregate::AddProductServingsPerContainerCell(CElement* column, int product) {
  // A product without a label item leaves its cell empty, while the other products keep their
  // places.
  if (!m_label->GetLabelItem(product)) return;
  Canvas& dc = GetDC();
  QString text = FormatProductServingsLine(product).Text();
  FitTextToWidth(dc, GetProductColumnWidth(), text, 8, 400, false, kArial);
  if (CElement* row = column->AddNewElement(dc, GetProductColumnWidth(), 0, kCompositeRow, 11))
    AddTextChild(dc, 0, 0, row, 17, text, platform::DT_RIGHT, 400, 8);
}

void CUSAggregate::AddAmountPerServingBand(CElement* body) {
  const CLabelOption* option = Option();
  Canvas& dc = GetDC();
  const ProductColumns band = AddProductColumnsRow(body);
  if (!band.names) return;
  // The same bar of 8 opens the name column and the product columns, so that it reads as one bar
  // across the panel, broken by the gaps.
  AddRuleWithGaps(dc, band.names, GetMetrics(), 8, 20);
  if (CElement* row = band.names->AddNewElement(dc, GetFirstColumnTextWidth(), 0, kCompositeRow, 11))
    AddTextChild(dc, 0, 0, row, 5, option->GetAmountPerServingText(option->GetPrimaryLanguage(), false),
                 platform::DT_LEFT, 700, 6);
  for (CElement* column : band.products)
    if (column) AddProductBarCell(column);
}

void CUSAggregate::AddProductBarCell(CElement* column) {
  Canvas& dc = GetDC();
  AddRuleWithGaps(dc, column, GetMetrics(), 8, 20);
  // An empty row, because the caption that follows the bar stands in the name column.
  column->AddNewElement(dc, GetProductColumnWidth(), 0, kCompositeRow, 11);
}

void CUSAggregate::AddCaloriesBand(CElement* body) {
  const ProductColumns band = AddProductColumnsRow(body);
  if (!band.names) return;
  AddCaloriesNames(band.names);
  for (std::size_t p = 0; p < band.products.size(); ++p)
    if (band.products[p]) AddCaloriesValues(band.products[p], static_cast<int>(p));
}

// Names and values both open with a rule of 0.5 and then walk the same block, so a line has the
// same place in either column. The -1 asks AddBlockCells for names.
void CUSAggregate::AddCaloriesNames(CElement* column) {
  AddRuleWithGaps(GetDC(), column, GetMetrics(), 0.5, 20);
  AddBlockCells(column, kCaloriesBlock, -1);
}

void CUSAggregate::AddCaloriesValues(CElement* column, int product) {
  AddRuleWithGaps(GetDC(), column, GetMetrics(), 0.5, 20);
  AddBlockCells(column, kCaloriesBlock, product);
}

// Reads one line ahead so that rules stand between lines and not after the last: three lines give
// two rules, and a block without lines adds nothing. A block other than kCaloriesBlock is walked
// as the nutrient block.
void CUSAggregate::AddBlockCells(CElement* column, std::uint32_t block, int product) {
  Canvas& dc = GetDC();
  // The walk's position is shared by all columns; without the reset the next column would go on
  // where the last one stopped and stay empty.
  m_label->ResetNutrientLines();
  auto next = [&](LabelLineInfo& line) {
    return block == kCaloriesBlock ? m_label->GetNextCaloriesLine(line, 1) : m_label->GetNextNutrientBlockLine(line, 1);
  };
  LabelLineInfo line;
  bool more = next(line);
  while (more) {
    // The hide value 8 has neither bit 1 nor bit 2 set, so the value cell may show both amount and
    // percent.
    if (product < 0)
      AddLineNameCell(column, line);
    else
      AddLineValueCell(column, line, product, 8);
    LabelLineInfo following;
    more = next(following);
    if (more) {
      // The rule between names is indented for the line below it, which is why the following line
      // must be known first. The rule between values takes no indent.
      if (product < 0)
        AddThinRule(dc, column, GetMetrics(), following.GetIndentLevel());
      else
        AddRuleWithGaps(dc, column, GetMetrics(), 0.5, 20);
    }
    line = following;
  }
}

// The name column gets the rule alone, to stay level with the rule above the headings in the
// product columns.
void CUSAggregate::AddPercentDVBand(CElement* body) {
  const ProductColumns band = AddProductColumnsRow(body);
  if (!band.names) return;
  AddRuleWithGaps(GetDC(), band.names, GetMetrics(), 4, 20);
  for (CElement* column : band.products)
    if (column) AddProductPercentDVHeading(column);
}

void CUSAggregate::AddProductPercentDVHeading(CElement* column) {
  const CLabelOption* option = Option();
  Canvas& dc = GetDC();
  AddRuleWithGaps(dc, column, GetMetrics(), 4, 20);
  // The marker is the one AddFootnoteBand passes to the footnote, which ties the heading to its
  // explanation.
  if (CElement* row = column->AddNewElement(dc, GetProductColumnWidth(), 0, kCompositeRow, 11))
    AddTextChild(dc, 0, 0, row, 17,
                 option->GetPercentDailyValueText(option->GetPrimaryLanguage(), false) + GetFirstFootnoteMarker(),
                 platform::DT_RIGHT, 700, 6);
}

void CUSAggregate::AddNutrientBlockBand(CElement* body) {
  const ProductColumns band = AddProductColumnsRow(body);
  if (!band.names) return;
  AddNutrientBlockNames(band.names);
  for (std::size_t p = 0; p < band.products.size(); ++p)
    if (band.products[p]) AddNutrientBlockValues(band.products[p], static_cast<int>(p));
}

// The closing rule of 8 is repeated in AddNutrientBlockValues; a change to one of the two methods
// has to be made in the other, or the columns drift apart.
void CUSAggregate::AddNutrientBlockNames(CElement* column) {
  AddRuleWithGaps(GetDC(), column, GetMetrics(), 0.5, 20);
  AddBlockCells(column, kNutrientBlock, -1);
  AddRuleWithGaps(GetDC(), column, GetMetrics(), 8, 20);
}

void CUSAggregate::AddNutrientBlockValues(CElement* column, int product) {
  AddRuleWithGaps(GetDC(), column, GetMetrics(), 0.5, 20);
  AddBlockCells(column, kNutrientBlock, product);
  AddRuleWithGaps(GetDC(), column, GetMetrics(), 8, 20);
}

CElement* CUSAggregate::AddLineNameCell(CElement* column, const LabelLineInfo& line) {
  Canvas& dc = GetDC();
  CElement* row = AddIndentedRow(dc, column, line.GetIndentLevel(), GetMetrics());
  if (row)
    AddTextChild(dc, 0, 0, row, 5, line.GetText(m_label->GetBilingual()), platform::DT_LEFT, line.GetFontWeight(), 8);
  return row;
}

// The row has the height of one small line even when nothing is drawn in it, so a missing amount
// or percent does not move the lines below out of step with their names.
CElement* CUSAggregate::AddLineValueCell(CElement* column, const LabelLineInfo& line, int product, int hide) {
  Canvas& dc = GetDC();
  CElement* row = column->AddNewElement(dc, GetProductColumnWidth(), GetSmallLineHeight(dc), kCompositeRow, 11);
  if (!row) return nullptr;
  QString amount, percent;
  FormatAmount(line.GetNutrientKey(), product, amount, percent);
  const bool calories = (line.GetFlags() & kCaloriesBlock) != 0;
  const bool block = (line.GetFlags() & kNutrientBlock) != 0;
  // Calories stand at the right as a bare amount. A nutrient has its amount and unit at the left,
  // which leaves the right side for the percent, and a line of neither block shows no amount.
  if ((hide & 1) == 0 && (calories || block)) {
    if (calories)
      AddTextChild(dc, 0, 0, row, 17, amount, platform::DT_RIGHT, 400, 8);
    else
      AddTextChild(dc, 0, 0, row, 5, amount + line.GetMeasureText(), platform::DT_LEFT, 400, 8);
  }
  // For a nutrient, hide 1 leaves the percent alone, 2 the amount alone, and 3 an empty row. An
  // empty percent also drops its sign.
  if ((hide & 2) == 0 && !calories && !percent.isEmpty()) {
    // Sign and number are separate texts, so the number can be bold for the nutrient block while
    // the sign stays at 400.
    AddTextChild(dc, 0, 0, row, 17, QStringLiteral("%"), platform::DT_RIGHT, 400, 8, QPoint(0, 0));
    AddTextChild(dc, 0, 0, row, 8, percent, platform::DT_RIGHT, block ? 700 : 400, 8);
  }
  return row;
}

void CUSAggregate::AddFootnoteBand(CElement* body) {
  const ProductColumns band = AddProductColumnsRow(body);
  if (!band.names) return;
  // No rule is asked for before the footnote, because the nutrient block above has just closed
  // with one.
  AddFootnoteSection(band.names, GetFootnoteFlags(), GetFirstFootnoteMarker(), false);
  for (std::size_t p = 0; p < band.products.size(); ++p)
    if (band.products[p]) AddProductVitaminsMinerals(band.products[p], static_cast<int>(p));
}

// The footnote occupies the name column of this band, so the vitamins are listed in full, names
// included, in each product's column. The walk reads ahead as AddBlockCells does, to put rules
// only between entries.
void CUSAggregate::AddProductVitaminsMinerals(CElement* column, int product) {
  Canvas& dc = GetDC();
  m_label->ResetNutrientLines();
  LabelLineInfo line;
  bool more = m_label->GetNextVitaminMineralLine(line, 1);
  while (more) {
    AddProductVitaminMineralCell(column, line, product);
    LabelLineInfo next;
    more = m_label->GetNextVitaminMineralLine(next, 1);
    if (more) AddRuleWithGaps(dc, column, GetMetrics(), 0.5, 20);
    line = next;
  }
}

CElement* CUSAggregate::AddProductVitaminMineralCell(CElement* column, const LabelLineInfo& line, int product) {
  Canvas& dc = GetDC();
  CElement* row = column->AddNewElement(dc, GetProductColumnWidth(), GetSmallLineHeight(dc), kCompositeRow, 11);
  if (!row) return nullptr;
  AddTextChild(dc, 0, 0, row, 5, line.GetText(m_label->GetBilingual()), platform::DT_LEFT, line.GetFontWeight(), 8);
  QString amount, percent;
  // FormatAmount gives amount and percent together; the amount is not drawn here. Without a
  // percent the row shows just the name.
  FormatAmount(line.GetNutrientKey(), product, amount, percent);
  if (!percent.isEmpty()) {
    AddTextChild(dc, 0, 0, row, 17, QStringLiteral("%"), platform::DT_RIGHT, 400, 8);
    AddTextChild(dc, 0, 0, row, 8, percent, platform::DT_RIGHT, (line.GetFlags() & kNutrientBlock) ? 700 : 400, 8);
  }
  return row;
}

}  // namespace nutritionpanel
