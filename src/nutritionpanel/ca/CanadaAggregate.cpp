/*
 * Lays out a panel in which several products share one names column. Each method for a
 * multi-column row asks AddProductColumnsRow for a names column and the product columns, fills the
 * names cell first and then walks the products by index. AddBodyRows fixes the order from title to
 * footnote, and Build arranges the tree once they are in place. The nutrient rows of names and
 * values come from a single walk, AddLineColumnRows, so a row or rule added for one side must be
 * added for the other or the columns drift apart.
 */
#include "nutritionpanel/ca/CanadaAggregate.h"

#include <algorithm>
#include <vector>

#include "label/LabelInterface.h"
#include "labeloptions/LabelOption.h"
#include "nutritionpanel/NutrientLines.h"
#include "util/LabelLineInfo.h"

using platform::Canvas;
using platform::PrintPageMetrics;

namespace nutritionpanel {

void CCanadaAggregate::GetDefaultSize(double& spacingWidth, double& wrapTextPercent, double& firstColPercent,
                                      double& nutrFactsAreaPercent) const {
  // The base fills all four values first. Without options they stand as they are; with options
  // only spacingWidth and firstColPercent are replaced.
  CCompositeLabel::GetDefaultSize(spacingWidth, wrapTextPercent, firstColPercent, nutrFactsAreaPercent);
  const CLabelOption* option = Option();
  if (!option) return;
  // Raises the width to a floor and never lowers it. A bilingual label with one product starts at
  // 1 + 2.5 = 3.5 inches; with nutrient 1005 selected it grows to 4.75, while three products
  // already need 5.5 and stay there.
  auto atLeast = [&spacingWidth](double inches) { spacingWidth = std::max(spacingWidth, inches); };
  const int products = m_label->GetProductCount();
  // One inch per product beside the names.
  const double names = option->GetBilingual() ? 2.5 : 1.5;
  spacingWidth = products + names;
  if (option->GetBilingual()) {
    if (m_label->IsNutrientSelected(1004)) atLeast(3.25);
    if (m_label->IsNutrientSelected(1005)) atLeast(4.75);
    if (m_label->IsNutrientSelected(19) || m_label->IsNutrientSelected(20)) atLeast(3.25);
  } else {
    if (m_label->IsNutrientSelected(1004)) atLeast(1.7);
    if (m_label->IsNutrientSelected(1005)) atLeast(2.05);
    if (!option->GetVitMinPercentInColumn()) atLeast(1.85);
  }
  // Worked out after the floors, so the names column keeps its inches and extra width goes to the
  // products: 2.5 / 4.75 is about 0.53, against 2.5 / 3.5, about 0.71, before widening. The
  // divisor cannot be zero, as names alone is at least 1.5.
  firstColPercent = names / spacingWidth;
}

// ---- Rows of the body -----------------------------------------------------------------------------

CElement* CCanadaAggregate::AddTitleRow(CElement* body) {
  Canvas& dc = GetDC();
  CElement* row = body->AddNewElement(dc, GetFactsAreaInnerWidth(), 0, kCompositeRow, 11);
  if (row) AddTextChild(dc, 0, 0, row, 5, m_label->GetNutritionFactsText(), platform::DT_LEFT, 900, 10);
  return row;
}

void CCanadaAggregate::AddProductHeadingRow(CElement* body) {
  const ProductColumns columns = AddProductColumnsRow(body);
  if (!columns.names) return;
  // An empty row fills the names side, since the product names stand only above their own columns.
  columns.names->AddNewElement(GetDC(), GetFirstColumnTextWidth(), 0, kCompositeRow, 11);
  // A product column may be null and is then skipped, but p still counts it, so the later columns
  // keep their own product's number. The other row methods rely on the same match of position and
  // product.
  for (std::size_t p = 0; p < columns.products.size(); ++p)
    if (columns.products[p]) AddProductHeadingCell(columns.products[p], static_cast<int>(p));
}

void CCanadaAggregate::AddServingSizeRow(CElement* body) {
  Canvas& dc = GetDC();
  const ProductColumns columns = AddProductColumnsRow(body);
  if (!columns.names) return;
  // The names column takes the line for -1, which stands for no particular product; the product
  // cells below add each product's own text.
  AddWrappedTextRow(dc, columns.names, GetServingSizeLine(-1, true), GetWrapWidth(), 0, 8, 400);
  for (std::size_t p = 0; p < columns.products.size(); ++p)
    if (columns.products[p]) AddProductServingSizeCell(columns.products[p], static_cast<int>(p));
}

void CCanadaAggregate::AddServingsPerContainerRow(CElement* body) {
  Canvas& dc = GetDC();
  const ProductColumns columns = AddProductColumnsRow(body);
  if (!columns.names) return;
  AddWrappedTextRow(dc, columns.names, GetServingsPerContainerLine(-1), GetWrapWidth(), 0, 8, 400);
  for (std::size_t p = 0; p < columns.products.size(); ++p)
    if (columns.products[p]) AddProductServingsCell(columns.products[p], static_cast<int>(p));
}

void CCanadaAggregate::AddColumnHeaderRow(CElement* body) {
  const ProductColumns columns = AddProductColumnsRow(body);
  if (!columns.names) return;
  // Must have the same thickness and gap, 1 and 20, as the rule that opens AddValueColumnHeader.
  // The names column has no captions, so this rule is all it gets in the row.
  AddRuleWithGaps(GetDC(), columns.names, GetMetrics(), 1, 20);
  for (CElement* column : columns.products)
    if (column) AddValueColumnHeader(column);
}

void CCanadaAggregate::AddNutrientRows(CElement* body) {
  const ProductColumns columns = AddProductColumnsRow(body);
  if (!columns.names) return;
  AddNameColumnRows(columns.names);
  for (std::size_t p = 0; p < columns.products.size(); ++p)
    if (columns.products[p]) AddValueColumnRows(columns.products[p], static_cast<int>(p));
}

CElement* CCanadaAggregate::AddDVFootnote(CElement* body) {
  const CLabelOption* option = Option();
  if (!option) return nullptr;
  Canvas& dc = GetDC();
  // The rule goes into the body itself, not into a column, and stays there even when the text row
  // below cannot be added.
  AddRuleWithGaps(dc, body, GetMetrics(), 0.5, 20);
  CElement* row = body->AddNewElement(dc, GetFactsAreaInnerWidth(), 0, kCompositeRow, 11);
  if (!row) return nullptr;
  // The star answers the one that AddValueColumnHeader puts after the percent caption; change both
  // together. A bilingual label gets both languages in one text, joined by " / ".
  QString text = QStringLiteral("* ") + option->GetDVEqualsText(option->GetPrimaryLanguage());
  if (option->GetBilingual()) text += QStringLiteral(" / ") + option->GetDVEqualsText(option->GetSecondaryLanguage());
  AddTextChild(dc, 0, 0, row, 5, text, platform::DT_LEFT, 400, 7);
  return row;
}

// ---- Cells ----------------------------------------------------------------------------------------

void CCanadaAggregate::AddProductHeadingCell(CElement* column, int product) {
  AddProductHeadingRows(column, product, 7);
}

labeloptions::BilingualText CCanadaAggregate::FormatProductServingSizeLine(int product) const {
  // The one-argument method of this class hides the base method of the same name, so the call has
  // to name the base class.
  return CCompositeLabel::FormatProductServingSizeLine(product, true);
}

void CCanadaAggregate::AddProductServingSizeCell(CElement* column, int product) {
  AddProductTextRow(column, FormatProductServingSizeLine(product), platform::DT_RIGHT);
}

void CCanadaAggregate::AddProductServingsCell(CElement* column, int product) {
  AddProductTextRow(column, FormatProductServingsLine(product), platform::DT_LEFT);
}

void CCanadaAggregate::AddValueColumnHeader(CElement* column) {
  const CLabelOption* option = Option();
  if (!option) return;
  Canvas& dc = GetDC();
  AddRuleWithGaps(dc, column, GetMetrics(), 1, 20);
  // Adds one row per language, with the amount caption on the left and the percent caption on the
  // right. A bilingual label therefore gets two rows under the single rule.
  auto addCaptions = [&](int language) {
    CElement* row = column->AddNewElement(dc, GetProductColumnWidth(), 0, kCompositeRow, 11);
    if (!row) return;
    AddTextChild(dc, 0, 0, row, 5, option->GetAmountPerServingText(language, false), platform::DT_LEFT, 400, 8);
    AddTextChild(dc, 0, 0, row, 17, option->GetPercentDailyValueText(language, true) + QLatin1Char('*'),
                 platform::DT_RIGHT, 400, 8);
  };
  addCaptions(option->GetPrimaryLanguage());
  if (option->GetBilingual()) addCaptions(option->GetSecondaryLanguage());
}

void CCanadaAggregate::AddNameColumnRows(CElement* column) { AddLineColumnRows(column, -1); }

void CCanadaAggregate::AddValueColumnRows(CElement* column, int product) { AddLineColumnRows(column, product); }

// Runs once for the names and once for each product, over a list that does not depend on the
// product. A line without a value for one product thus still takes its place in that column.
void CCanadaAggregate::AddLineColumnRows(CElement* column, int product) {
  const CLabelOption* option = Option();
  if (!option) return;
  Canvas& dc = GetDC();
  const PrintPageMetrics& metrics = GetMetrics();
  const bool names = product < 0;
  AddRuleWithGaps(dc, column, metrics, 0.5, 20);
  // Trans fat is drawn with saturated fat, and the kilojoules never: neither is an entry of
  // its own, so the rule after the pair comes before the line below it.
  std::vector<LabelLineInfo> lines = GetShownLines(0);
  std::erase_if(lines,
                [](const LabelLineInfo& line) { return line.GetNutrientKey() == 21 || line.GetNutrientKey() == 129; });
  // Set once the thicker rule before the vitamins and minerals is drawn, so that it comes only
  // once and the lines after it are parted by thin rules again.
  bool vitamins = false;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const LabelLineInfo& line = lines[i];
    if (line.GetNutrientKey() == 18) {
      if (names)
        AddSaturatedTransNameRows(column);
      else
        AddSaturatedTransValueCells(column, product);
    } else if (names) {
      AddNameRow(column, line);
    } else {
      AddValueCell(column, line, product, kAmountAndPercent);
    }
    // Rules stand between lines only; the last line has none below it.
    if (i + 1 >= lines.size()) continue;
    const LabelLineInfo& next = lines[i + 1];
    if (!vitamins && option->IsVitaminMineralNutrient(next.GetNutrientKey())) {
      AddRuleWithGaps(dc, column, metrics, 1, 20);
      vitamins = true;
    } else if (names) {
      // The rule starts at the shallower of its two neighbours: levels 0 and 3 give a rule at 0,
      // levels 3 and 3 one at 3. The value columns have no indent and use a plain rule.
      AddThinRule(dc, column, metrics, std::min(line.GetIndentLevel(), next.GetIndentLevel()));
    } else {
      AddRuleWithGaps(dc, column, metrics, 0.5, 20);
    }
  }
}

CElement* CCanadaAggregate::AddNameRow(CElement* column, const LabelLineInfo& line) {
  Canvas& dc = GetDC();
  CElement* row = AddIndentedRow(dc, column, line.GetIndentLevel(), GetMetrics());
  if (!row) return nullptr;
  const QString name = line.GetNutrientKey() == 21 ? FormatTransFatName() : line.GetText(m_label->GetBilingual());
  AddTextChild(dc, 0, 0, row, 5, name, platform::DT_LEFT, line.GetFontWeight(), 8);
  return row;
}

CElement* CCanadaAggregate::AddValueCell(CElement* column, const LabelLineInfo& line, int product, int mode) {
  const CLabelOption* option = Option();
  if (!option) return nullptr;
  Canvas& dc = GetDC();
  const int height = GetSmallLineHeight(dc);
  // The height is fixed in advance, so a cell that ends up with neither amount nor percent still
  // fills a line beside its name.
  CElement* row = column->AddNewElement(dc, column->GetFormatWidth(), height, kCompositeRow, 11);
  if (!row) return nullptr;
  const int key = line.GetNutrientKey();
  QString amount, percent;
  FormatAmount(key, product, amount, percent);
  // Replaces the line's own percent with that of the pair. The daily value test below still goes
  // by the key of the line passed in, which is 21 for the pair.
  if (mode & kCombinedPercent) percent = FormatSatTransPercent(product);
  const bool calories = (line.GetFlags() & kCaloriesBlock) != 0;
  const bool block = (line.GetFlags() & kNutrientBlock) != 0;
  // Vitamins and minerals show their percent only.
  if (!(mode & kNoAmount) && (calories || block)) {
    // Calories show the bare number; other block lines add their unit, so an amount of 5 with the
    // measure text g becomes "5 g".
    const QString text = calories ? amount : amount + QLatin1Char(' ') + line.GetMeasureText();
    AddTextChild(dc, 0, height, row, 5, text, platform::DT_LEFT, 400, 8);
  }
  if (!(mode & kNoPercent) && !percent.isEmpty() && option->HasDailyValue(key)) {
    // The combined percent stands half a line up, between the saturated and the trans row.
    const QPoint offset = (mode & kCombinedPercent) ? QPoint(0, -row->GetMeasuredHeight(dc) / 2) : QPoint(0, 0);
    AddTextChild(dc, 0, 0, row, 17, GetPercentSign(), platform::DT_RIGHT, 400, 8, offset);
    // Sign and number are separate texts because only the number turns bold, for block lines. Both
    // take the same offset, or they would stand at different heights.
    AddTextChild(dc, 0, 0, row, 8, percent, platform::DT_RIGHT, block ? 700 : 400, 8, offset);
  }
  return row;
}

void CCanadaAggregate::AddSaturatedTransNameRows(CElement* column) {
  const CLabelOption* option = Option();
  LabelLineInfo line;
  if (!option || !option->GetNutrientLine(18, line)) return;
  AddNameRow(column, line);
  // The same variable is filled again for the trans line, which is why the saturated row has to be
  // added before this call.
  if (!option->GetNutrientLine(21, line)) return;
  AddLineBreak(column);
  AddNameRow(column, line);
}

void CCanadaAggregate::AddSaturatedTransValueCells(CElement* column, int product) {
  const CLabelOption* option = Option();
  LabelLineInfo line;
  if (!option || !option->GetNutrientLine(18, line)) return;
  // The saturated cell shows its amount only; the percent of the pair is drawn once, by the trans
  // cell below.
  AddValueCell(column, line, product, kNoPercent);
  if (!option->GetNutrientLine(21, line)) return;
  AddLineBreak(column);
  AddValueCell(column, line, product, kCombinedPercent);
}

// ---- Build ----------------------------------------------------------------------------------------

void CCanadaAggregateMultiProduct::Build(Canvas& dc, const PrintPageMetrics& metrics) {
  // Has to come first: the row methods take canvas and metrics from GetDC and GetMetrics, not as
  // arguments. Arrange comes last, when the tree is complete.
  BeginBuild(dc, metrics);
  AddBodyBetweenMargins(GetInnerWidth());
  m_root->Arrange(dc);
}

void CCanadaAggregateMultiProduct::AddBodyRows(CElement* body) {
  const CLabelOption* option = Option();
  if (!option) return;
  AddTitleRow(body);
  AddProductHeadingRow(body);
  AddServingSizeRow(body);
  // Leaving the row out here drops it for the names and all products together, so the columns stay
  // level.
  if (!option->GetHideServingsPerContainer()) AddServingsPerContainerRow(body);
  AddColumnHeaderRow(body);
  AddNutrientRows(body);
  AddDVFootnote(body);
}

}  // namespace nutritionpanel
