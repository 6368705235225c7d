/*
 * Lays out a Canadian panel as a facts column beside one or two value columns. Build first sorts
 * the label's lines into m_nutrientLines, m_firstColumnCount and the two m_vitaminLines lists, and
 * the column methods later read these members, so the sorting has to be finished before the body
 * is added. AddNutrientColumn uses the count to find which slice of the shared nutrient list
 * belongs to its column, while the vitamin lists are picked by index. The simplified class keeps
 * this path but puts all lines into the first column and the first list.
 */
#include "nutritionpanel/ca/CanadaTabular.h"

#include <algorithm>

#include "label/LabelInterface.h"
#include "labeloptions/LabelOption.h"
#include "nutritionpanel/NutrientLines.h"
#include "nutritionpanel/PanelFont.h"
#include "nutritionpanel/TextFitting.h"

using platform::Canvas;
using platform::PrintPageMetrics;

namespace nutritionpanel {

namespace {
// Fewer nutrient lines than this share one value column.
constexpr int kLinesForTwoColumns = 7;
}  // namespace

// ---- Size and build ---------------------------------------------------------------------------

void CCanadaTabular::GetDefaultSize(double& spacingWidth, double& wrapTextPercent, double& firstColPercent,
                                    double& nutrFactsAreaPercent) const {
  // The panel width is the facts width plus one value width per product column. With no option
  // both stay at 1.5, so two value columns give 4.5 and the facts take one third.
  const CLabelOption* option = Option();
  double facts = 1.5, value = 1.5;
  if (option && option->GetBilingual()) {
    // With 1004 and 19 shown and two value columns this gives 2.625 + 2 * 2.95 = 8.525, of which
    // the facts take about 31 percent.
    facts = IsNutrientShown(1004) ? 2.625 : 2.0;
    value = IsNutrientShown(19) || IsNutrientShown(20) ? 2.95 : 2.2;
  } else if (option) {
    if (IsNutrientShown(1005)) facts = 2.125;
    if (IsNutrientShown(19) || IsNutrientShown(20)) value = 1.75;
    // std::max keeps a width that a shown nutrient has already raised: with 1005 shown facts stays
    // at 2.125, while a value of 1.5 or 1.75 rises to 1.85.
    if (!option->GetVitMinPercentInColumn()) {
      facts = std::max(facts, 1.85);
      value = std::max(value, 1.85);
    }
  }
  spacingWidth = facts + GetProductColumnCount() * value;
  // A fraction of the width set on the line before, not a number out of 100.
  firstColPercent = facts / spacingWidth;
  wrapTextPercent = 1.0;
  nutrFactsAreaPercent = 1.0;
}

// The order matters: PrepareBuild lets a derived class work on the label before any line is read,
// and both distributions fill the lists that the columns are drawn from. Both are virtual, which
// is how the simplified class gets its single column.
void CCanadaTabular::Build(Canvas& dc, const PrintPageMetrics& metrics) {
  BeginBuild(dc, metrics);
  PrepareBuild();
  DistributeVitaminMineralLines();
  DistributeNutrientLines(m_nutrientLines);
  AddBodyBetweenMargins(GetInnerWidth());
}

// ---- Line distribution ------------------------------------------------------------------------

void CCanadaTabular::DistributeNutrientLines(std::vector<LabelLineInfo>& lines) {
  // Starting from an empty list and a zero count keeps a second build from adding the lines twice.
  lines.clear();
  SetFirstColumnLineCount(0);
  // The kilojoules stand in the calories amount, never in a row of their own.
  for (const LabelLineInfo& line : GetShownLines(0x200))
    if (line.GetNutrientKey() != kKilojoules) lines.push_back(line);
  // The count goes to a member while the lines go to the parameter, so the two belong together
  // only when the caller passes m_nutrientLines, as Build does.
  SetFirstColumnLineCount(SplitNutrientLines(lines));
}

// Returns how many lines from the front go into the first column. Six lines return 6 and leave the
// second column empty; from seven on FindColumnSplit chooses the place.
int CCanadaTabular::SplitNutrientLines(const std::vector<LabelLineInfo>& lines) {
  const int n = static_cast<int>(lines.size());
  return n < kLinesForTwoColumns ? n : FindColumnSplit(lines, 2);
}

// With alternate set, lines A to E give A, C, E in list 0 and B, D in list 1, so the lists differ
// by at most one line. Without it everything goes into list 0 and list 1 stays empty.
void CCanadaTabular::CollectVitaminMineralLines(bool alternate) {
  m_vitaminLines[0].clear();
  m_vitaminLines[1].clear();
  int list = 0;
  for (const LabelLineInfo& line : GetShownLines(0x400)) {
    m_vitaminLines[list].push_back(line);
    if (alternate) list = 1 - list;
  }
}

// The base method sets a split of its own, so it has to run first; the count is then overwritten
// with the full size and column 0 spans the whole list.
void CCanadaTabularSimplified::DistributeNutrientLines(std::vector<LabelLineInfo>& lines) {
  CCanadaTabular::DistributeNutrientLines(lines);
  SetFirstColumnLineCount(static_cast<int>(lines.size()));
}

// The insignificant nutrients leave the value column, so they are known before the lines are
// distributed.
void CCanadaTabularSimplified::PrepareBuild() { m_label->CollectInsignificantNutrients(); }

// ---- Columns ----------------------------------------------------------------------------------

CElement* CCanadaTabular::AddNutrientColumn(CElement* parent, int column) {
  // Column 0 draws the lines before the split and column 1 those from it on. With nine lines and a
  // split of 5, column 0 draws indexes 0 to 4 and column 1 draws 5 to 8.
  Canvas& dc = GetDC();
  const PrintPageMetrics& metrics = GetMetrics();
  const int n = static_cast<int>(m_nutrientLines.size());
  // The clamp keeps both slices inside the list whatever count was set.
  const int split = std::clamp(m_firstColumnCount, 0, n);
  const int first = column == 0 ? 0 : split;
  const int end = column == 0 ? split : n;
  // A column without lines adds nothing, not even padding, and returns null.
  if (first >= end) return nullptr;
  CElement* last = nullptr;
  int rowHeight = 0, ruleHeight = 0;
  for (int i = first; i < end; ++i) {
    const LabelLineInfo& line = m_nutrientLines[i];
    const int key = line.GetNutrientKey();
    CElement* row = nullptr;
    // Saturated and trans fat form one block, so the spacer goes above the first and below the
    // second.
    if (key == kSaturatedFat) {
      AddSpacer(dc, parent, 20);
      row = AddSaturatedTransRow(parent, key);
    } else if (key == kTransFat) {
      row = AddSaturatedTransRow(parent, key);
      AddSpacer(dc, parent, 20);
    } else {
      row = AddNutrientBlockRow(dc, parent, line, metrics, parent->GetFormatWidth());
    }
    // The heights of the latest row and rule are kept to size the padding rows after the loop.
    if (row) {
      rowHeight = row->GetMeasuredHeight(dc);
      last = row;
    }
    // No rule parts saturated from trans fat, whose combined percent stands between them.
    if (key == kSaturatedFat) {
      AddLineBreak(parent);
    } else if (i + 1 < end) {
      // A rule is drawn only if another line follows in this column; the rule that closes the
      // column comes from the caller.
      if (CElement* rule = AddThinRule(dc, parent, metrics, line.GetIndentLevel()))
        ruleHeight = rule->GetMeasuredHeight(dc);
    }
  }
  // The shorter column gets an empty row for each line it lacks, so the vitamins below start level.
  const int lacking = (n - split) - split;
  // Positive only for the shorter column. With nine lines split at 5, lacking is 4 - 5 = -1, so
  // column 0 gets no padding and column 1 gets one row.
  const int padding = column == 0 ? lacking : -lacking;
  for (int i = 0; i < padding; ++i) parent->AddNewElement(dc, 50, rowHeight + ruleHeight + 40, kCompositeRow, 11);
  return last;
}

// The index picks one of two lists, so it must be 0 or 1.
CElement* CCanadaTabular::AddVitaminMineralColumn(CElement* parent, int layout, int listIndex) {
  return AddVitaminMineralList(GetDC(), parent, m_vitaminLines[listIndex], layout, GetSecondFootnoteMarker(),
                               GetMetrics(), nullptr);
}

// The percent caption ends with the first footnote marker, the one that also opens the row made by
// AddDVEqualsRow, so the reader can match them.
CElement* CCanadaTabular::AddColumnHeaderRow(CElement* parent) {
  Canvas& dc = GetDC();
  CElement* row = parent->AddNewElement(dc, GetProductColumnWidth(), 0, kCompositeRow, 11);
  if (!row) return nullptr;
  AddTextChild(dc, 0, 0, row, 0, m_label->GetAmountPerServingText(true), platform::DT_VCENTER, 700, 6);
  AddTextChild(dc, 0, 0, row, 17, m_label->GetPercentDailyValueText(true) + GetFirstFootnoteMarker(),
               platform::DT_VCENTER, 700, 6);
  return row;
}

CElement* CCanadaTabular::AddDVEqualsRow(CElement* parent) {
  const CLabelOption* option = Option();
  if (!option) return nullptr;
  Canvas& dc = GetDC();
  CElement* row = parent->AddNewElement(dc, 0, 0, kCompositeRow, 11);
  if (!row) return nullptr;
  QString text = GetFirstFootnoteMarker() + QLatin1Char(' ') + option->GetDVEqualsText(option->GetPrimaryLanguage());
  if (option->GetBilingual())
    text += QStringLiteral("   /   ") + option->GetDVEqualsText(option->GetSecondaryLanguage());
  // The text is fitted in the same size and weight as it is drawn in below; change them together
  // or the fit no longer holds.
  FitTextToWidth(dc, GetFirstColumnTextWidth(), text, 6, 700, false, kArial);
  AddTextChild(dc, 0, 0, row, 0, text, platform::DT_VCENTER, 700, 6);
  return row;
}

// The index selects the nutrient slice and the vitamin list alike, so a column's two halves always
// come from the same side of the split.
void CCanadaTabular::AddValueColumn(CElement* column, int index) {
  Canvas& dc = GetDC();
  const PrintPageMetrics& metrics = GetMetrics();
  AddSpacer(dc, column, 50);
  AddColumnHeaderRow(column);
  AddRuleWithGaps(dc, column, metrics, 2, 20);
  AddNutrientColumn(column, index);
  AddRuleWithGaps(dc, column, metrics, 2, 20);
  AddVitaminMineralColumn(column, GetVitaminMineralLayout(), index);
}

// ---- Full -------------------------------------------------------------------------------------

void CCanadaTabularFull::AddBodyRows(CElement* body) {
  CLabelOption* option = Option();
  if (!option) return;
  Canvas& dc = GetDC();
  // One row holds the facts column and then, twice, an empty column as wide as the margin followed
  // by a value column. The gaps are elements themselves, so the order of adding is the order
  // across the panel.
  CElement* holder = body->AddNewElement(dc, GetInnerWidth(), 0, kCompositeRow, 11);
  if (!holder) return;
  if (CElement* facts = holder->AddNewElement(dc, GetFirstColumnTextWidth(), 0, kCompositeColumn, 5)) {
    AddSpacer(dc, facts, 50);
    AddTitleTextRow(dc, facts, 13);
    AddSpacer(dc, facts, 50);
    AddServingSizeRow(dc, facts, GetWrapWidth());
    if (!option->GetHideServingsPerContainer()) AddServingsPerContainerRow(dc, facts, GetWrapWidth(), 0, 8, 400);
    AddSpacer(dc, facts, 50);
    AddCaloriesBlockLines(dc, facts);
    AddSpacer(dc, facts, 50);
    AddDVEqualsRow(facts);
  }
  // The two passes match GetProductColumnCount, from which GetDefaultSize derives the panel width;
  // a change to one needs the other.
  for (int i = 0; i < 2; ++i) {
    holder->AddNewElement(dc, GetMargin(), 0, kCompositeColumn, 5);
    if (CElement* column = holder->AddNewElement(dc, GetProductColumnWidth(), 0, kCompositeColumn, 5))
      AddValueColumn(column, i);
  }
}

// ---- Simplified -------------------------------------------------------------------------------

void CCanadaTabularSimplified::AddBodyRows(CElement* body) {
  CLabelOption* option = Option();
  if (!option) return;
  Canvas& dc = GetDC();
  AddSpacer(dc, body, 50);
  // The row of columns and the bilingual statement row share these widths and the same gap, which
  // lines each statement up with the column above it.
  const int factsWidth = GetFirstColumnTextWidth();
  const int valuesWidth = GetProductColumnWidth();
  if (CElement* top = body->AddNewElement(dc, GetInnerWidth(), 0, kCompositeRow, 11)) {
    if (CElement* facts = top->AddNewElement(dc, factsWidth, 0, kCompositeColumn, 5)) AddFactsColumn(facts);
    top->AddNewElement(dc, GetMargin(), 0, kCompositeColumn, 5);
    if (CElement* values = top->AddNewElement(dc, valuesWidth, 0, kCompositeColumn, 5)) AddValuesColumn(values);
  }
  // Bilingual: each language's statement under its own column.
  if (CElement* bottom = body->AddNewElement(dc, GetInnerWidth(), 0, kCompositeRow, 11)) {
    if (option->GetBilingual()) {
      if (CElement* first = bottom->AddNewElement(dc, factsWidth, 0, kCompositeColumn, 5))
        AddInsignificantStatement(first, option->GetPrimaryLanguage());
      bottom->AddNewElement(dc, GetMargin(), 0, kCompositeColumn, 5);
      if (CElement* second = bottom->AddNewElement(dc, valuesWidth, 0, kCompositeColumn, 5))
        AddInsignificantStatement(second, option->GetSecondaryLanguage());
    } else if (CElement* whole = bottom->AddNewElement(dc, GetInnerWidth(), 0, kCompositeColumn, 5)) {
      AddInsignificantStatement(whole, option->GetPrimaryLanguage());
    }
  }
  AddSpacer(dc, body, 50);
}

// Starts without a spacer, because AddBodyRows has already placed one above both columns.
void CCanadaTabularSimplified::AddFactsColumn(CElement* column) {
  const CLabelOption* option = Option();
  Canvas& dc = GetDC();
  AddTitleTextRow(dc, column, 13);
  AddSpacer(dc, column, 50);
  AddServingSizeRow(dc, column, GetWrapWidth());
  // Without an option the servings row is left out.
  if (option && !option->GetHideServingsPerContainer())
    AddServingsPerContainerRow(dc, column, GetWrapWidth(), 0, 8, 400);
  AddSpacer(dc, column, 50);
  AddCaloriesBlockLines(dc, column);
  AddSpacer(dc, column, 50);
}

// Index 0 draws the whole nutrient list here, because DistributeNutrientLines set the split to the
// list's size.
void CCanadaTabularSimplified::AddValuesColumn(CElement* column) {
  Canvas& dc = GetDC();
  const PrintPageMetrics& metrics = GetMetrics();
  AddCaptionRows(column);
  AddRuleWithGaps(dc, column, metrics, 1, 20);
  AddNutrientColumn(column, 0);
  AddRuleWithGaps(dc, column, metrics, 1, 20);
  AddVitaminMineralList(column);
}

CElement* CCanadaTabularSimplified::AddCaptionRows(CElement* column) {
  const CLabelOption* option = Option();
  if (!option) return nullptr;
  Canvas& dc = GetDC();
  auto addRow = [&](int language) {
    CElement* row = column->AddNewElement(dc, GetProductColumnWidth(), 0, kCompositeRow, 11);
    if (!row) return row;
    AddTextChild(dc, 0, 0, row, 0, option->GetAmountPerServingText(language, false), platform::DT_VCENTER, 700, 6);
    AddTextChild(dc, 0, 0, row, 17, option->GetPercentDailyValueText(language, false), platform::DT_VCENTER, 700, 6);
    return row;
  };
  // Returns the row added last, which is the second language's on a bilingual label.
  CElement* last = addRow(option->GetPrimaryLanguage());
  if (option->GetBilingual()) last = addRow(option->GetSecondaryLanguage());
  return last;
}

// Inside this class the short name hides the longer AddVitaminMineralList, so the call goes
// through AddVitaminMineralColumn. List 0 is the one that was filled, and layout 0 puts one entry
// on a row.
CElement* CCanadaTabularSimplified::AddVitaminMineralList(CElement* column) {
  return AddVitaminMineralColumn(column, 0, 0);
}

CElement* CCanadaTabularSimplified::AddInsignificantStatement(CElement* column, int language) {
  const CLabelOption* option = Option();
  if (!option) return nullptr;
  const QString statement = option->GetInsignificantFootnoteLine(language);
  // An empty statement adds no row, so no blank line is left under the table.
  return statement.isEmpty() ? nullptr : AddTextRow(column, statement);
}

}  // namespace nutritionpanel
