/*
 * Lays out panels as a table, with title, serving lines and calories in a first column and the
 * nutrients in value columns beside it. Build first distributes the label's lines into member
 * lists, and the AddBodyRows of each panel then draws from those lists through the shared column
 * helpers. Nutrient columns also record their measured heights, which lets a two-column panel
 * level them before more rows follow. The child panel lists its percentages as flowing text below
 * the table instead of in the rows.
 */
#include "nutritionpanel/us/USTabular.h"

#include "label/LabelInterface.h"
#include "labeloptions/LabelOption.h"
#include "util/DisplayTexts.h"
#include "util/LabelLineInfo.h"

using platform::Canvas;
using platform::PrintPageMetrics;

namespace nutritionpanel {

// ---- Layout shared by the tabular panels ----------------------------------------------------------

void CUSTabular::GetDefaultSize(double& spacingWidth, double& wrapTextPercent, double& firstColPercent,
                                double& nutrFactsAreaPercent) const {
  CLabelOption* option = Option();
  const bool bilingual = option && option->GetBilingual();
  // True only with an option present, which is why the language can be read from it further down
  // without another check.
  const bool sideFootnote = option && option->GetStyleFormat() != 1 && option->GetShowStandardFootnote();
  double first = 0, column = 0;
  if (bilingual) {
    first = IsNutrientShown(1004) ? 2.6 : 2.0;
    column = IsNutrientShown(19) || IsNutrientShown(20) ? 3.75 : 3.0;
  } else {
    first = IsNutrientShown(1005) ? 2.1 : 1.5;
    column = 1.75;
  }
  // Without a second language, with 1005 not shown and with two columns, this is 1.5 + 2 * 1.75 =
  // 5.0, and the first column's share is 1.5 / 5.0 = 0.3. The share refers to the table alone, not
  // to the width with the footnote.
  const double facts = first + GetProductColumnCount() * column;
  firstColPercent = first / facts;
  wrapTextPercent = 1.0;
  spacingWidth = facts;
  nutrFactsAreaPercent = 1.0;
  // The side footnote widens the panel, and the table's share shrinks to match: 5.0 becomes 6.8
  // with a share of about 0.74, or 7.0 and about 0.71 in Spanish.
  if (sideFootnote) {
    if (bilingual)
      spacingWidth += 2.75;
    else
      spacingWidth += option->GetPrimaryLanguage() == LanguageSpanish ? 2.0 : 1.8;
    nutrFactsAreaPercent = facts / spacingWidth;
  }
}

void CUSTabular::Build(Canvas& dc, const PrintPageMetrics& metrics) {
  BeginBuild(dc, metrics);
  // The preparation has to come before the lines are distributed, and both before the body,
  // because the column helpers read the distributed lists and the split position without filling
  // them.
  PrepareBuild();
  DistributeVitaminMineralLines();
  DistributeNutrientLines(m_nutrientLines);
  AddBodyBetweenMargins(GetInnerWidth());
}

void CUSTabular::DistributeNutrientLines(std::vector<LabelLineInfo>& lines) {
  lines.clear();
  // Cleared along with the lines before the label is checked, so a panel without a label has empty
  // columns and not those of an earlier build.
  m_firstColumnCount = 0;
  if (!m_label) return;
  // The label keeps the reading position, so it is reset before the lines are fetched one by one.
  m_label->ResetNutrientLines();
  LabelLineInfo line;
  while (m_label->GetNextNutrientBlockLine(line, 1)) lines.push_back(line);
  // The count is also the index of the first line that belongs to the second column.
  m_firstColumnCount = FindColumnSplit(lines, GetProductColumnCount());
}

void CUSTabular::SplitVitaminMineralLines(bool alternate) {
  m_vitaminLines[0].clear();
  m_vitaminLines[1].clear();
  if (!m_label) return;
  m_label->ResetNutrientLines();
  LabelLineInfo line;
  int list = 1;
  for (int position = 0; m_label->GetNextVitaminMineralLine(line, 1); ++position) {
    if (!alternate) {
      m_vitaminLines[0].push_back(line);
      continue;
    }
    // The list changes on every even position, so lines go over in pairs: 0 and 1 to the first
    // list, 2 and 3 to the second, 4 and 5 to the first again. Starting from 1 makes the first
    // change select list 0.
    if (position % 2 == 0) list = 1 - list;
    m_vitaminLines[list].push_back(line);
  }
}

void CUSTabular::AddCaloriesLines(Canvas& dc, CElement* firstColumn) {
  AddCaloriesBlockLines(dc, firstColumn, ShowsCaloriesFromFat());
}

CElement* CUSTabular::AddColumnHeader(CElement* column, bool showPercent) {
  Canvas& dc = GetDC();
  CElement* row = column->AddNewElement(dc, GetProductColumnWidth(), 0, kCompositeRow, 11);
  if (!row) return nullptr;
  AddTextChild(dc, 0, 0, row, showPercent ? 0 : 4, m_label->GetAmountPerServingText(true), platform::DT_VCENTER, 700,
               6);
  // The percent heading carries the first footnote marker, so leaving out the heading leaves out
  // the marker with it.
  if (showPercent)
    AddTextChild(dc, 0, 0, row, 17, m_label->GetPercentDailyValueText(UseAbbreviations()) + GetFirstFootnoteMarker(),
                 platform::DT_VCENTER, 700, 6);
  return row;
}

CElement* CUSTabular::AddNutrientColumn(CElement* column, int index) {
  Canvas& dc = GetDC();
  const int n = static_cast<int>(m_nutrientLines.size());
  const int first = index == 0 ? 0 : m_firstColumnCount;
  const int end = index == 0 ? m_firstColumnCount : n;
  // Set to zero before the early return, so that an empty column counts as having no height when
  // the columns are levelled.
  m_columnHeights[index] = 0;
  if (first >= end) return nullptr;
  int width = GetValueColumnsWidth();
  // The value width is shared between two columns only if some lines fall after the split;
  // otherwise the rows may use all of it.
  if (n > m_firstColumnCount) width /= 2;
  CElement* last = nullptr;
  for (int i = first; i < end; ++i) {
    if (CElement* row = AddNutrientBlockRow(dc, column, m_nutrientLines[i], GetMetrics(), width)) {
      m_columnHeights[index] += row->GetMeasuredHeight(dc);
      last = row;
    }
    // A rule goes only between two lines and takes the indent of the line below it. Its height
    // counts towards the column as well, or columns with different numbers of lines would be
    // levelled wrongly.
    if (i + 1 < end)
      if (CElement* rule = AddThinRule(dc, column, GetMetrics(), m_nutrientLines[i + 1].GetIndentLevel()))
        m_columnHeights[index] += rule->GetMeasuredHeight(dc);
  }
  return last;
}

void CUSTabular::AddNutrientColumnWithHeader(CElement* column, int index, bool hidePercent) {
  Canvas& dc = GetDC();
  // The spacer, header and rule are not part of the recorded height. Both columns of a panel get
  // the same ones, so they do not affect the difference between the columns.
  AddSpacer(dc, column, 50);
  AddColumnHeader(column, !hidePercent);
  AddRuleWithGaps(dc, column, GetMetrics(), 4, 20);
  AddNutrientColumn(column, index);
}

void CUSTabular::EqualizeColumnHeights(CElement* first, CElement* second) {
  Canvas& dc = GetDC();
  // Needs both columns' nutrient rows in place and must run before anything is added beneath them.
  // Heights of 1200 and 1500 give the first column a filler of 300; 1500 and 1200 give the second
  // one 340, the difference plus 40. Equal heights add nothing.
  const int difference = m_columnHeights[0] - m_columnHeights[1];
  if (difference < 0)
    first->AddNewElement(dc, 50, -difference, kCompositeRow, 11);
  else if (difference > 0)
    second->AddNewElement(dc, 50, difference + 40, kCompositeRow, 11);
}

CElement* CUSTabular::AddVitaminMineralColumn(CElement* column, int listIndex) {
  Canvas& dc = GetDC();
  const std::vector<LabelLineInfo>& lines = m_vitaminLines[listIndex];
  // Both variables are passed to each call in turn, so a line can join the row begun by the one
  // before. The row stays null for an empty list, which callers use to tell whether any vitamins
  // were drawn.
  CElement* row = nullptr;
  int count = 0;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    AddPairedVitaminMineral(dc, column, lines[i], row, count, GetSecondFootnoteMarker(), GetMetrics());
    // A rule follows a completed pair only while more lines are to come, so the column does not
    // end on a rule of its own.
    if (count == 2 && i + 1 < lines.size()) AddThinRule(dc, column, GetMetrics(), lines[i].GetIndentLevel());
  }
  return row;
}

CUSTabular::Table CUSTabular::AddTable(CElement* body) {
  Table table;
  CLabelOption* option = Option();
  Canvas& dc = GetDC();
  table.holder = body->AddNewElement(dc, GetInnerWidth(), 0, kCompositeRow, 11);
  // Every failure returns an empty table, not a partly filled one, so callers need to test only
  // nutrientRow to know that all the other pointers are set.
  if (!table.holder || !option) return {};
  table.firstColumn = table.holder->AddNewElement(dc, GetFirstColumnTextWidth(), 0, kCompositeColumn, 5);
  table.holder->AddNewElement(dc, GetMargin(), 0, kCompositeColumn, 5);
  table.valueArea = table.holder->AddNewElement(dc, GetValueColumnsWidth(), 0, kCompositeColumn, 5);
  if (!table.firstColumn || !table.valueArea) return {};
  // Left empty here: each panel adds its own value columns to this row, and may add a further
  // column to the holder.
  table.nutrientRow = table.valueArea->AddNewElement(dc, GetValueColumnsWidth(), 0, kCompositeRow, 11);
  if (!table.nutrientRow) return {};
  AddSpacer(dc, table.firstColumn, 50);
  AddTitleTextRow(dc, table.firstColumn, option->GetIntegerOption(3036));
  AddServingSizeRow(dc, table.firstColumn, GetWrapWidth());
  if (!option->GetHideServingsPerContainer()) AddServingsPerContainerRow(table.firstColumn, GetWrapWidth(), 0, 8, 400);
  AddCaloriesLines(dc, table.firstColumn);
  return table;
}

// ---- Adults -----------------------------------------------------------------------------------

void CUSTabularAdultFull::AddBodyRows(CElement* body) {
  const CLabelOption* option = Option();
  const Table table = AddTable(body);
  // This also covers a missing option, since AddTable returns an empty table without one; the
  // option is used unchecked from here on.
  if (!table.nutrientRow) return;
  Canvas& dc = GetDC();
  const PrintPageMetrics& metrics = GetMetrics();
  // Decides where the footnote goes: in a column of its own to the right of the table when the
  // standard footnote is shown, and otherwise under the calories in the first column.
  const bool sideFootnote = option->GetShowStandardFootnote();
  if (!sideFootnote)
    AddFootnoteBlock(dc, table.firstColumn, table.firstColumn, GetMargin(), GetFirstColumnTextWidth(),
                     GetFirstFootnoteMarker(), 3, UseAbbreviations(), 1, metrics, false);
  CElement* columns[2] = {};
  for (int i = 0; i < 2; ++i) {
    if (i == 1) table.nutrientRow->AddNewElement(dc, GetMargin(), 0, kCompositeColumn, 5);
    columns[i] = table.nutrientRow->AddNewElement(dc, GetProductColumnWidth(), 0, kCompositeColumn, 5);
    // Stops here because the steps below use both columns without checking them.
    if (!columns[i]) return;
    AddNutrientColumnWithHeader(columns[i], i, false);
  }
  // Done before the vitamins so that the rule above them starts level in both columns.
  EqualizeColumnHeights(columns[0], columns[1]);
  CElement* vitamins[2] = {};
  for (int i = 0; i < 2; ++i) {
    AddRuleWithGaps(dc, columns[i], metrics, 4, 20);
    vitamins[i] = AddVitaminMineralColumn(columns[i], i);
  }
  // Spans both value columns, and its flag is set only if each of them has vitamin rows.
  AddInsignificantStatement(table.valueArea, vitamins[0] && vitamins[1]);
  if (sideFootnote) {
    table.holder->AddNewElement(dc, GetMargin(), 0, kCompositeColumn, 5);
    if (CElement* side = table.holder->AddNewElement(dc, GetSideTextWidth(), 0, kCompositeColumn, 5))
      AddFootnoteBlock(dc, nullptr, side, GetMargin(), GetSideTextWidth(), GetFirstFootnoteMarker(), 5,
                       UseAbbreviations(), 2, metrics, false);
  }
}

// The insignificant nutrients leave the nutrient columns, so they are known before the lines
// are distributed.
void CUSTabularAdultSimplified::PrepareBuild() { m_label->CollectInsignificantNutrients(); }

void CUSTabularAdultSimplified::AddBodyRows(CElement* body) {
  const Table table = AddTable(body);
  if (!table.nutrientRow) return;
  Canvas& dc = GetDC();
  const PrintPageMetrics& metrics = GetMetrics();
  AddFootnoteBlock(dc, table.firstColumn, table.firstColumn, GetMargin(), GetFirstColumnTextWidth(),
                   GetFirstFootnoteMarker(), 3, UseAbbreviations(), 1, metrics, false);
  // With a single value column there is nothing to level, and only nutrient column 0 and vitamin
  // list 0 are drawn.
  CElement* column = table.nutrientRow->AddNewElement(dc, GetProductColumnWidth(), 0, kCompositeColumn, 5);
  if (!column) return;
  AddNutrientColumnWithHeader(column, 0, false);
  AddRuleWithGaps(dc, column, metrics, 4, 20);
  CElement* vitamins = AddVitaminMineralColumn(column, 0);
  // Here the statement goes into the column itself, under the vitamins, and the flag tells whether
  // there are any.
  AddInsignificantStatement(column, vitamins != nullptr);
}

// ---- Children ---------------------------------------------------------------------------------

void CUSTabularChild::AddAmountAndDailyValue(Canvas& dc, CElement* row, const LabelLineInfo& /*line*/,
                                             const QString& amount, const QString& /*percent*/, int /*widthLeft*/) {
  // The percentage is ignored and the row shows the amount alone, which matches the column header
  // without its percent heading.
  AddTextChild(dc, 0, 0, row, 17, amount, platform::DT_RIGHT, 400, 8);
}

bool CUSTabularChild::ShowsCaloriesFromFat() const {
  const CLabelOption* option = Option();
  // Without an option the calories from fat are shown; only a child label type turns them off.
  return !(option && IsChildLabelType(option->GetLabelType()));
}

void CUSTabularChildFull::AddBodyRows(CElement* body) {
  CLabelOption* option = Option();
  if (!option) return;
  // The child panel has no side footnote.
  option->SetNutrFactsAreaPercent(1.0);
  const Table table = AddTable(body);
  if (!table.nutrientRow) return;
  Canvas& dc = GetDC();
  const PrintPageMetrics& metrics = GetMetrics();
  CElement* columns[2] = {};
  for (int i = 0; i < 2; ++i) {
    if (i == 1) table.nutrientRow->AddNewElement(dc, GetMargin(), 0, kCompositeColumn, 5);
    columns[i] = table.nutrientRow->AddNewElement(dc, GetProductColumnWidth(), 0, kCompositeColumn, 5);
    if (!columns[i]) return;
    AddNutrientColumnWithHeader(columns[i], i, true);
  }
  EqualizeColumnHeights(columns[0], columns[1]);
  // The heavy rule under the table, in each of its columns.
  if (CElement* rules = body->AddNewElement(dc, GetInnerWidth(), 0, kCompositeRow, 11)) {
    // Repeats the widths and gaps of the table above, so the rule breaks where the columns do. A
    // change to the table's column widths has to be made here too.
    if (CElement* first = rules->AddNewElement(dc, GetFirstColumnTextWidth(), 0, kCompositeColumn, 5))
      AddRuleWithGaps(dc, first, metrics, 4, 20);
    rules->AddNewElement(dc, GetMargin(), 0, kCompositeColumn, 5);
    if (CElement* area = rules->AddNewElement(dc, GetValueColumnsWidth(), 0, kCompositeColumn, 5))
      if (CElement* row = area->AddNewElement(dc, GetValueColumnsWidth(), 0, kCompositeRow, 11))
        for (int i = 0; i < 2; ++i) {
          if (i == 1) row->AddNewElement(dc, GetMargin(), 0, kCompositeColumn, 5);
          if (CElement* column = row->AddNewElement(dc, GetProductColumnWidth(), 0, kCompositeColumn, 5))
            AddRuleWithGaps(dc, column, metrics, 4, 20);
        }
  }
  CElement* line = body->AddNewElement(dc, GetInnerWidth(), 0, kCompositeRow, 11);
  if (!line) return;
  // Caption and entries share this one count of used width, so the entries go on behind the
  // caption on the same line while there is room.
  int used = 0;
  const int language = option->GetPrimaryLanguage();
  std::unique_ptr<CElement> caption =
      CreateText(option->GetPercentDailyValueText(language, false) + QStringLiteral("     "), 0, 0, 0, 700, 7);
  // The caption comes first and so has no bullet; each entry after it brings the bullet that parts
  // it from what stands before.
  line = FlowEntry(body, line, std::move(caption), 5, false, used);
  AddPercentEntries(body, line, language, used);
}

CElement* CUSTabularChildFull::FlowEntry(CElement* body, CElement* row, std::unique_ptr<CElement> entry, int code,
                                         bool separator, int& usedWidth) {
  std::unique_ptr<CElement> bullet =
      separator ? CreateText(QStringLiteral("     \u2022     "), 0, 0, platform::DT_VCENTER, 400, 7) : nullptr;
  // Both elements are handed over here, so neither may be used after the call. A null bullet means
  // that no separator is wanted.
  return CCompositeLabel::FlowEntry(body, row, std::move(entry), code, std::move(bullet), GetInnerWidth(), usedWidth);
}

void CUSTabularChildFull::FillEntry(CElement* entry, const LabelLineInfo& line, int language, const QString& trailing) {
  const CLabelOption* option = Option();
  Canvas& dc = GetDC();
  QString amount, percent;
  FormatAmount(line.GetNutrientKey(), 0, amount, percent);
  // An empty percentage is replaced by the text for a missing number, so that the percent sign
  // does not stand alone.
  if (percent.isEmpty()) percent = FormatNumberOrNoData(-1, 0, false);
  AddTextChild(dc, 0, 0, entry, 5, line.GetLanguageText(language), platform::DT_LEFT, 400, 7);
  QString value;
  // Key 1 shows the label's protein statement in place of a percentage when the protein quality
  // footnote applies. Any other entry reads as the name, four spaces and the value, for example
  // "10%".
  if (line.GetNutrientKey() == 1 && option && option->ShowsProteinQualityFootnote())
    value = QStringLiteral("   ") + m_label->GetNotSignificantProteinLine();
  else
    value = QStringLiteral("    ") + percent + QLatin1Char('%');
  AddTextChild(dc, 0, 0, entry, 5, value + trailing, platform::DT_LEFT, 400, 7);
}

CElement* CUSTabularChildFull::AddEntry(CElement* body, CElement* row, const LabelLineInfo& line, int language,
                                        int& usedWidth) {
  std::unique_ptr<CElement> entry = CreateElementOfSize(0, 0, kCompositeRow);
  // Must be filled before it is passed on, because ownership moves to the flow in the next call.
  FillEntry(entry.get(), line, language, QString());
  return FlowEntry(body, row, std::move(entry), 5, true, usedWidth);
}

CElement* CUSTabularChildFull::AddPercentEntries(CElement* body, CElement* row, int language, int& usedWidth) {
  const CLabelOption* option = Option();
  if (!option) return row;
  for (int i = 0; i < option->GetNutrientLineCount(); ++i) {
    LabelLineInfo line;
    if (!option->GetNutrientLineAt(i, line)) continue;
    const int key = line.GetNutrientKey();
    // Lists key 1 along with the vitamins and minerals, in the order of the option's lines. Other
    // nutrients are passed over and leave the row and used width unchanged.
    if (key == 1 || option->IsVitaminMineralNutrient(key)) row = AddEntry(body, row, line, language, usedWidth);
  }
  return row;
}

}  // namespace nutritionpanel
