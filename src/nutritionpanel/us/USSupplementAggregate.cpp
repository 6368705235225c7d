/*
 * Lays out a supplement panel that compares several products side by side: one column of names at
 * the left, then for each product a margin and a column of its values. AddBodyRows sets the order
 * from title to footnotes, and the inherited row building reaches the overrides here for bars,
 * rows and values. Rows for names, bars, elements and blend ingredients repeat the same widths,
 * the first column and then margin plus product width, so the columns line up without a shared
 * table. One option decides whether bars span the panel or are drawn column by column, and several
 * methods must agree on it.
 */
#include "nutritionpanel/us/USSupplementAggregate.h"

#include <algorithm>

#include "food/Foodlist.h"
#include "food/FoodlistItem.h"
#include "label/LabelInterface.h"
#include "label/LabelItem.h"
#include "labeloptions/LabelOption.h"
#include "labeloptions/SupplementElement.h"
#include "nutritionpanel/PanelFont.h"
#include "nutritionpanel/TextFitting.h"

using platform::Canvas;
using platform::PrintPageMetrics;

namespace nutritionpanel {

namespace {
// When set, the thick bars are drawn separately over the names and over each product, with the
// margins between them left open.
constexpr int kSolidBarsAcrossColumns = 3034;
// Adds a rule 4 thick over each column between the product names and the headings.
constexpr int kLineAfterNameRow = 3035;
// Puts the amount heading over each product's amounts instead of once at the left of the heading
// row.
constexpr int kHeadingOverColumn = 3010;
// The room above and below the product names, a rule's gap: a band of three lines there left
// the names floating in white.
constexpr int kProductNameGap = 20;
}  // namespace

// Zero without a label, so the loops over products don't run and AddProductNameCell can use
// m_label unchecked.
int CUSSupplementAggregate::ProductCount() const { return m_label ? m_label->GetProductCount() : 0; }

bool CUSSupplementAggregate::SolidBars() const {
  const CLabelOption* option = Option();
  return option && option->GetBooleanOption(kSolidBarsAcrossColumns);
}

void CUSSupplementAggregate::GetDefaultSize(double& spacingWidth, double& wrapTextPercent, double& firstColPercent,
                                            double& nutrFactsAreaPercent) const {
  CUSSupplement::GetDefaultSize(spacingWidth, wrapTextPercent, firstColPercent, nutrFactsAreaPercent);
  // The size holds the names and two products. Each further product gets a column as wide as
  // those two have, the names' column keeping its width: in a third of the room, an amount such
  // as "2500 IU" and its percent would run into each other and past the bars.
  constexpr int kProductsInTheSize = 2;
  const int products = ProductCount();
  if (products <= kProductsInTheSize) return;
  const double names = spacingWidth * firstColPercent;
  const double perProduct = (spacingWidth - names) / kProductsInTheSize;
  spacingWidth = names + products * perProduct;
  firstColPercent = names / spacingWidth;
}

void CUSSupplementAggregate::AddBodyRows(CElement* body) {
  CLabelOption* option = Option();
  if (!option) return;
  Canvas& dc = GetDC();
  AddTitle(body);
  AddServingSizeRow(dc, body, GetFactsAreaInnerWidth());
  if (!option->GetHideServingsPerContainer()) AddServingsPerContainerRow(body, GetFactsAreaInnerWidth(), 0, 8, 400);
  // With column-wise bars this one is left out here, because AddProductNameRow and
  // AddProductNameCell draw it over each column.
  if (!SolidBars()) AddRuleWithGaps(dc, body, GetMetrics(), 8, 20);
  // Must come before the headings and values: it settles whether there is a percent column, and
  // the heading widths are divided by that.
  ScanElements();
  AddProductNameRow(body);
  AddAggregateHeadingRow(body);
  AddColumnBars(body, 4);
  AddElementRows(body);
  // Comes last because filling the value cells notes whether the not-established marker was used.
  AddFootnotes(body);
}

void CUSSupplementAggregate::AddProductNameRow(CElement* parent) {
  Canvas& dc = GetDC();
  const int inner = GetInnerWidth();
  CElement* row = parent->AddNewElement(dc, inner, 0, kCompositeRow, 11);
  // The gap is a row of the parent, added right after the names' row and before that row is
  // filled, so it stands below the names.
  parent->AddNewElement(dc, inner, kProductNameGap, kCompositeRow, 11);
  if (!row) return;
  const int first = GetFirstColumnWidth();
  if (CElement* column = row->AddNewElement(dc, first, 0, kCompositeColumn, 5)) {
    column->AddNewElement(dc, first, 0, kCompositeRow, 11);
    if (SolidBars()) AddRuleWithGaps(dc, column, GetMetrics(), 8, 0);
  }
  for (int i = 0; i < ProductCount(); ++i) {
    row->AddNewElement(dc, GetMargin(), 0, kCompositeColumn, 5);
    if (CElement* column = row->AddNewElement(dc, GetProductValueWidth(), 0, kCompositeColumn, 5))
      AddProductNameCell(column, i);
  }
}

// Stacks the bar, if drawn by column, the gap and the product's heading in one or two languages. A
// missing label item gives an empty heading, but its row is still added.
void CUSSupplementAggregate::AddProductNameCell(CElement* column, int productIndex) {
  const CLabelOption* option = Option();
  if (!option) return;
  Canvas& dc = GetDC();
  const int width = GetProductValueWidth();
  if (SolidBars()) AddRuleWithGaps(dc, column, GetMetrics(), 8, 0);
  column->AddNewElement(dc, width, kProductNameGap, kCompositeRow, 11);
  const CLabelItemInterface* item = m_label->GetLabelItem(productIndex);
  auto addHeading = [&](int language, int code, uint32_t flags) {
    QString heading = item ? item->GetHeadingText(language) : QString();
    FitTextToWidth(dc, width, heading, 6, 700, false, kArial);
    if (CElement* row = column->AddNewElement(dc, width, 0, kCompositeRow, 11))
      AddTextChild(dc, 0, 0, row, code, heading, flags, 700, 6);
  };
  addHeading(option->GetPrimaryLanguage(), 4, platform::DT_CENTER);
  if (option->GetBilingual()) addHeading(option->GetSecondaryLanguage(), 5, platform::DT_LEFT);
}

void CUSSupplementAggregate::AddAggregateHeadingRow(CElement* parent) {
  const CLabelOption* option = Option();
  if (!option) return;
  Canvas& dc = GetDC();
  const PrintPageMetrics& metrics = GetMetrics();
  const int first = GetFirstColumnWidth();
  if (CElement* row = parent->AddNewElement(dc, first, 0, kCompositeRow, 11)) {
    CElement* column = row->AddNewElement(dc, first, 0, kCompositeColumn, 5);
    if (column && option->GetBooleanOption(kLineAfterNameRow)) {
      AddRuleWithGaps(dc, column, metrics, 4, 0);
      for (int i = 0; i < ProductCount(); ++i) {
        row->AddNewElement(dc, GetMargin(), 0, kCompositeColumn, 5);
        if (CElement* product = row->AddNewElement(dc, GetProductValueWidth(), 0, kCompositeColumn, 5))
          AddRuleWithGaps(dc, product, metrics, 4, 0);
      }
    }
  }
  CElement* row = parent->AddNewElement(dc, GetInnerWidth(), 200, kCompositeRow, 11);
  if (!row) return;
  // The amount column counts here whatever option 3009 says.
  const int columns = 1 + (ShowsPercentDV() ? 1 : 0);
  // Shares the product's width among its columns after taking out the margin between them: a width
  // of 1000 with a margin of 40 gives 480 for each of two columns, or 1000 for a single one.
  const int width = (GetProductValueWidth() - (columns - 1) * GetMargin()) / columns;
  // Products are added last to first, and AddProductHeading likewise adds the percent before the
  // amount. Both orders have to change together.
  for (int i = ProductCount() - 1; i >= 0; --i) {
    AddProductHeading(row, 1, width, i);
    row->AddNewElement(dc, GetMargin(), 0, kCompositeColumn, 8);
  }
  if (!option->GetBooleanOption(kHeadingOverColumn))
    AddTextChild(dc, 0, 0, row, 15, GetAmountHeadingText(), platform::DT_LEFT, 700, 6);
}

// Adds one product's headings. With a percent column, that heading comes first and the amount cell
// follows; without one, the amount heading takes the first cell, or nothing is added when it
// stands at the left of the row. The language affects just the percent text.
void CUSSupplementAggregate::AddProductHeading(CElement* row, int language, int valueColumnWidth, int productIndex) {
  const CLabelOption* option = Option();
  if (!option) return;
  const bool overColumn = option->GetBooleanOption(kHeadingOverColumn);
  if (!ShowsPercentDV() && !overColumn) return;
  Canvas& dc = GetDC();
  const int w = valueColumnWidth;
  QString text = ShowsPercentDV() ? option->GetPercentDailyValueText(language, false) : GetAmountHeadingText();
  const int cellWidth = FitHeading(text, w) + 40;
  const int code = productIndex == ProductCount() - 1 ? 14 : 9;
  AddTextChild(dc, cellWidth, 0, row, code, text, platform::DT_CENTER, 700, 6);
  const int columns = 1 + (ShowsPercentDV() ? 1 : 0);
  // Fills up the first cell so that the product's headings take its full width: with w 480, margin
  // 40 and text 400 wide, the cell is 440 and the filler 80, which with the amount cell of 480
  // makes 1000. The extra 40 can push the cell past the room when the text nearly fills it, hence
  // the floor of zero.
  row->AddNewElement(dc, std::max((columns - 1) * GetMargin() + w - cellWidth, 0), 0, kCompositeColumn, 8);
  if (!ShowsPercentDV()) return;
  // The amount cell is added even when its text is empty, since it holds the place of the amount
  // column.
  QString heading = overColumn ? GetAmountHeadingText() : QString();
  FitTextToWidth(dc, w, heading, 6, 700, false, kArial);
  AddTextChild(dc, w, 0, row, 9, heading, platform::DT_CENTER, 700, 6);
}

void CUSSupplementAggregate::AddColumnBars(CElement* parent, double thicknessPixels) {
  Canvas& dc = GetDC();
  const PrintPageMetrics& metrics = GetMetrics();
  CElement* row = parent->AddNewElement(dc, GetInnerWidth(), 0, kCompositeRow, 11);
  if (!row) return;
  if (CElement* first = row->AddNewElement(dc, GetFirstColumnWidth(), 0, kCompositeColumn, 5))
    AddRuleWithGaps(dc, first, metrics, thicknessPixels, 20);
  for (int i = 0; i < ProductCount(); ++i) {
    row->AddNewElement(dc, GetMargin(), 0, kCompositeColumn, 5);
    if (CElement* product = row->AddNewElement(dc, GetProductValueWidth(), 0, kCompositeColumn, 5))
      AddRuleWithGaps(dc, product, metrics, thicknessPixels, 20);
  }
}

// Adds nothing for column-wise bars: the row that follows draws the bar itself, through afterBar
// in BeginElementRow and AddElementValues.
void CUSSupplementAggregate::AddSectionBar(CElement* parent) {
  if (!SolidBars()) CUSSupplement::AddSectionBar(parent);
}

void CUSSupplementAggregate::AddClosingBar(CElement* parent, bool inOtherSection) {
  if (SolidBars())
    AddColumnBars(parent, 8);
  else
    CUSSupplement::AddClosingBar(parent, inOtherSection);
}

void CUSSupplementAggregate::BeginElementRow(CElement* parent, int indentLevel, bool drawRule, bool afterBar,
                                             CElement*& row, CElement*& nameCell) {
  Canvas& dc = GetDC();
  row = parent->AddNewElement(dc, GetInnerWidth(), 0, kCompositeRow, 11);
  nameCell = row ? row->AddNewElement(dc, GetFirstColumnWidth(), 0, kCompositeColumn, 5) : nullptr;
  if (!nameCell) return;
  // A bar takes the place of the thin rule, never both. AddElementValues makes the same choice for
  // the product columns, so the two tests must stay alike or the line would differ across the row.
  if (SolidBars() && afterBar)
    AddRuleWithGaps(dc, nameCell, GetMetrics(), 8, 20);
  else if (drawRule)
    AddThinRule(dc, nameCell, GetMetrics(), indentLevel);
}

// Adds the product columns to the row begun by BeginElementRow, which must not be null. The
// description is not needed here.
void CUSSupplementAggregate::AddElementValues(CElement* parent, CElement* row, CSupplementElement& element,
                                              const QString& /*description*/, bool inOtherSection, bool drawRule,
                                              bool afterBar) {
  Canvas& dc = GetDC();
  const int width = GetProductValueWidth();
  for (int i = 0; i < ProductCount(); ++i) {
    row->AddNewElement(dc, GetMargin(), 0, kCompositeColumn, 5);
    CElement* column = row->AddNewElement(dc, width, 0, kCompositeColumn, 5);
    if (!column) continue;
    if (SolidBars() && afterBar)
      AddRuleWithGaps(dc, column, GetMetrics(), 8, 20);
    else if (drawRule)
      AddRuleWithGaps(dc, column, GetMetrics(), 0.5, 20);
    AddValueCells(column, element, i, inOtherSection);
  }
  // The type flag is what makes the cast below valid. Ingredient rows go into the parent, below
  // the blend's own row, and a linear blend gets none here.
  if (element.GetSupplementTypeFlag() != SupplementBlend) return;
  auto& blend = static_cast<CSupplementBlend&>(element);
  if (!blend.GetDisplayAsLinearBlend()) AddProductBlendItemRows(parent, blend, width);
}

// Takes the product's column, not the whole row, and nests a row, a column and a value row of one
// small line's height in it, so that the values stand below the rule already drawn there.
void CUSSupplementAggregate::AddValueCells(CElement* productColumn, CSupplementElement& element, int productIndex,
                                           bool inOtherSection) {
  Canvas& dc = GetDC();
  const int width = GetProductValueWidth();
  CElement* row = productColumn->AddNewElement(dc, width, 0, kCompositeRow, 11);
  CElement* column = row ? row->AddNewElement(dc, width, 0, kCompositeColumn, 5) : nullptr;
  CElement* valueRow = column ? column->AddNewElement(dc, width, GetSmallLineHeight(dc), kCompositeRow, 11) : nullptr;
  if (valueRow) FillValueRow(valueRow, element, productIndex, inOtherSection);
}

// Adds one row per item of the blend's food, with a value cell for each product. A blend whose
// food is not found gets no rows.
void CUSSupplementAggregate::AddProductBlendItemRows(CElement* parent, CSupplementBlend& blend, int productValueWidth) {
  CFoodlist* blendFood = nullptr;
  if (!m_label->FindFoodlistItem(blend.GetIdentifierKey(), &blendFood) || !blendFood) return;
  Canvas& dc = GetDC();
  const PrintPageMetrics& metrics = GetMetrics();
  for (int i = 0; i < blendFood->GetItemCount(); ++i) {
    const CFoodlistItem* item = blendFood->GetItem(i);
    if (!item) continue;
    CElement* row = parent->AddNewElement(dc, GetInnerWidth(), 0, kCompositeRow, 11);
    CElement* nameCell = row ? row->AddNewElement(dc, GetFirstColumnWidth(), 0, kCompositeColumn, 5) : nullptr;
    if (!nameCell) continue;
    AddThinRule(dc, nameCell, metrics, 1);
    // May add a missing ingredient to the blend, so building the panel can change the label
    // option's data.
    CSupplementElement* ingredient = EnsureBlendIngredient(blend, *item, false);
    AddNameCell(nameCell, *ingredient, ingredient->GetDescriptionText(), 1);
    for (int p = 0; p < ProductCount(); ++p) {
      row->AddNewElement(dc, GetMargin(), 0, kCompositeColumn, 5);
      if (CElement* column = row->AddNewElement(dc, productValueWidth, 0, kCompositeColumn, 5)) {
        AddThinRule(dc, column, metrics, 0);
        AddValueCells(column, *ingredient, p, true);
      }
    }
  }
}

}  // namespace nutritionpanel
