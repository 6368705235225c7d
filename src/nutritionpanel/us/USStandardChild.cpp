/*
 * Lays out the vertical panels for small children. Both share AddChildHeadRows for everything down
 * to the rule under the nutrients. The one-column panel then writes a percent header and the
 * protein and vitamin rows; the combined panel writes age headers and a table whose two percents
 * per row come from switching the option between two nutrient tables. That switch is state kept on
 * the option, so it must be made before each percent is formatted.
 */
#include "nutritionpanel/us/USStandardChild.h"

#include "label/LabelInterface.h"
#include "labeloptions/LabelOption.h"
#include "labeloptions/LabelOptionUS.h"
#include "nutritionpanel/PanelFont.h"
#include "nutritionpanel/TextFitting.h"
#include "util/DisplayTexts.h"
#include "util/LabelLineInfo.h"

using platform::Canvas;
using platform::PrintPageMetrics;

namespace nutritionpanel {

namespace {
constexpr int kProtein = 1;
constexpr int kToddlersTable = 1;
constexpr int kInfantsTable = 2;
}  // namespace

// ---- Both child panels ----------------------------------------------------------------------

void CUSStandardChild::AddAmountAndDailyValue(Canvas& dc, CElement* row, const LabelLineInfo& /*line*/,
                                              const QString& amount, const QString& /*percent*/, int /*widthLeft*/) {
  AddTextChild(dc, 0, 0, row, 17, amount, platform::DT_RIGHT, 400, 8);
}

// Protein takes one of three paths: a row with a statement, a full row, or the first place of a
// paired row. Only the last changes rowToContinue; otherwise the base class gets the caller's
// value.
CElement* CUSStandardChild::AddVitaminMineralRows(Canvas& dc, CElement* parent, const QString& specialPercent,
                                                  const PrintPageMetrics& metrics, CElement* rowToContinue) {
  const CLabelOption* option = Option();
  LabelLineInfo protein;
  if (option && option->GetNutrientLine(kProtein, protein)) {
    const bool bilingual = m_label->GetBilingual();
    if (option->ShowsProteinQualityFootnote()) {
      // The statement stands in for the percent; the vitamins start on a row of their own.
      if (CElement* row = AddIndentedRow(dc, parent, 0, metrics)) {
        CElement* name = AddTextChild(dc, 0, 0, row, 5, protein.GetText(bilingual) + QStringLiteral("   "),
                                      platform::DT_LEFT, 400, 8);
        QString statement = m_label->GetNotSignificantProteinLine();
        // The statement gets what the name leaves of the row, so the name must be added and
        // measured first. A row of 1000 with a name of 300 leaves 700 to fit it in.
        FitTextToWidth(dc, row->GetMeasuredWidth(dc) - name->GetMeasuredWidth(dc), statement, 8, 400, false, kArial);
        AddTextChild(dc, 0, 0, row, 5, statement, platform::DT_LEFT, 400, 8);
      }
      AddThinRule(dc, parent, metrics, protein.GetIndentLevel());
    } else if (GetVitaminMineralLayout() == 0) {
      AddVitaminMineralRow(dc, parent, protein, metrics, specialPercent);
      AddThinRule(dc, parent, metrics, protein.GetIndentLevel());
    } else if (CElement* row = AddIndentedRow(dc, parent, 0, metrics)) {
      QString amount, percent;
      FormatAmount(kProtein, 0, amount, percent, &specialPercent);
      // An empty percent would leave a lone sign after the name, so the text for the value -1
      // takes its place.
      if (percent.isEmpty()) percent = FormatNumberOrNoData(-1, 0, false);
      AddTextChild(dc, 0, 0, row, 5, protein.GetText(bilingual) + QLatin1Char(' ') + percent + GetPercentSign(),
                   platform::DT_LEFT, 400, 8);
      // The first vitamin takes the second place of the protein row.
      rowToContinue = row;
    }
  }
  return CGenerator::AddVitaminMineralRows(dc, parent, specialPercent, metrics, rowToContinue);
}

void CUSStandardChild::AddChildHeadRows(CElement* body, int width) {
  CLabelOption* option = Option();
  if (!option) return;
  Canvas& dc = GetDC();
  const PrintPageMetrics& metrics = GetMetrics();
  option->ClearInsignificantNutrients();
  AddTitle(dc, body, option->GetTitleMode(), option->GetIntegerOption(3036));
  AddServingSizeRow(dc, body, width);
  if (!option->GetHideServingsPerContainer()) AddServingsPerContainerRow(body, width, 0, 8, 400);
  AddRuleWithGaps(dc, body, metrics, 8, 20);
  AddAmountPerServingRow(dc, body, width, UseAbbreviations());
  AddRuleWithGaps(dc, body, metrics, 0.5, 20);
  // The same flag goes to the calories row and decides on the row after it, so the two cannot
  // disagree.
  const bool fatDetails = !option->GetHideFatDetails();
  AddCaloriesRow(dc, body, fatDetails);
  if (fatDetails) AddSaturatedFatCaloriesRow(body);
  AddRuleWithGaps(dc, body, metrics, 4, 20);
  AddNutrientBlockRows(dc, body, metrics, width);
  AddRuleWithGaps(dc, body, metrics, 8, 20);
}

// ---- One value column -----------------------------------------------------------------------

void CUSStandardChildFull::Build(Canvas& dc, const PrintPageMetrics& metrics) {
  BeginBuild(dc, metrics);
  BuildColumns();
}

void CUSStandardChildFull::AddBodyRows(CElement* body) {
  if (!Option()) return;
  Canvas& dc = GetDC();
  AddChildHeadRows(body, GetWrapWidth());
  AddPercentDailyValueHeaderRow(dc, body, GetFactsAreaWidth(), UseAbbreviations(), false, nullptr);
  AddRuleWithGaps(dc, body, GetMetrics(), 0.5, 20);
  AddVitaminMineralRows(dc, body, QString(), GetMetrics(), nullptr);
}

// ---- Toddlers and infants side by side --------------------------------------------------------

void CUSStandardChildCombined::Build(Canvas& dc, const PrintPageMetrics& metrics) {
  BeginBuild(dc, metrics);
  AddBodyBetweenMargins(GetFactsWidth());
  // The value cells are sized only once every row exists.
  m_root->Arrange(dc);
}

void CUSStandardChildCombined::GetDefaultSize(double& spacingWidth, double& wrapTextPercent, double& firstColPercent,
                                              double& nutrFactsAreaPercent) const {
  CCompositeLabel::GetDefaultSize(spacingWidth, wrapTextPercent, firstColPercent, nutrFactsAreaPercent);
  firstColPercent = 0.33;
}

int CUSStandardChildCombined::GetNameColumnWidth() const {
  const CLabelOption* option = Option();
  // The name column takes the option's share, cut to a whole number, and the two value columns
  // halve the rest. With a width of 1000 and a share of 0.33 that is 330 for the names and 335 for
  // each age. With no option the share is 1.0 and the value columns shrink to zero.
  return static_cast<int>(GetFactsWidth() * (option ? option->GetFirstColumnShare() : 1.0));
}

void CUSStandardChildCombined::AddBodyRows(CElement* body) {
  CLabelOption* option = Option();
  if (!option) return;
  Canvas& dc = GetDC();
  AddChildHeadRows(body, GetFactsWidth());
  AddColumnHeaderRow(body, option->GetPrimaryLanguage());
  if (option->GetBilingual()) AddColumnHeaderRow(body, option->GetSecondaryLanguage());
  AddRuleWithGaps(dc, body, GetMetrics(), 8, 20);
  // The table ends the panel: the frame's bottom line closes it, where a rule of its own would
  // draw a double line.
  AddVitaminMineralTableRows(body);
}

CElement* CUSStandardChildCombined::AddColumnHeaderRow(CElement* body, int language) {
  const CLabelOption* option = Option();
  Canvas& dc = GetDC();
  CElement* row = body->AddNewElement(dc, GetFactsWidth(), 0, kCompositeRow, 11);
  if (!row || !option) return row;
  AddTextChild(dc, 0, 0, row, 15, option->GetPercentDailyValueText(language, false), platform::DT_LEFT, 400, 8);
  // The age headers are the same in every language.
  const int valueWidth = GetValueColumnWidth();
  QString children = QStringLiteral("Children 1-4");
  // The caption is fitted to the width of the value column it stands over.
  FitTextToWidth(dc, valueWidth, children, 6, 700, false, kArial);
  AddTextChild(dc, valueWidth, 0, row, 14, children, platform::DT_RIGHT, 700, 6);
  QString infants = QStringLiteral("Infants 0-1");
  FitTextToWidth(dc, valueWidth, infants, 6, 700, false, kArial);
  AddTextChild(dc, 0, 0, row, 10, infants, platform::DT_RIGHT, 700, 6);
  return row;
}

CElement* CUSStandardChildCombined::AddValueCells(CElement* row, const LabelLineInfo& line, bool bold, QPoint offset) {
  auto* option = dynamic_cast<CLabelOptionUSChildCombined*>(Option());
  Canvas& dc = GetDC();
  for (const int table : {kToddlersTable, kInfantsTable}) {
    // The table has to be chosen before FormatAmount runs, or both cells would show the same age.
    // If the option is not the combined kind, the cast gives null, the index stays as it is and
    // both cells read one table.
    if (option) option->SetNutrientTableIndex(table);
    QString amount, percent;
    FormatAmount(line.GetNutrientKey(), 0, amount, percent);
    if (percent.isEmpty()) percent = FormatNumberOrNoData(-1, 0, false);
    const bool first = table == kToddlersTable;
    std::unique_ptr<CElement> cell = CreateElementOfSize(first ? GetValueColumnWidth() : 0, 0, kCompositeRow);
    AddTextChild(dc, 0, 0, cell.get(), 8, QStringLiteral("%"), platform::DT_RIGHT, 400, 8);
    AddTextChild(dc, 0, 0, cell.get(), 8, percent, platform::DT_RIGHT, bold ? 700 : 400, 8);
    row->AddChild(dc, std::move(cell), first ? 17 : 8, offset);
  }
  return row;
}

CElement* CUSStandardChildCombined::AddVitaminMineralTableRows(CElement* body) {
  const CLabelOption* option = Option();
  if (!option) return nullptr;
  Canvas& dc = GetDC();
  const PrintPageMetrics& metrics = GetMetrics();
  // The label hands out the vitamin lines one after another, so the walk is rewound first; it
  // would otherwise go on from where an earlier one stopped.
  m_label->ResetNutrientLines();
  LabelLineInfo line;
  // Protein leads the table when its percent is shown and it has a line; if either fails, the
  // first vitamin or mineral starts it.
  bool more = IsPercentDVShown(kProtein) && option->GetNutrientLine(kProtein, line);
  if (!more) more = m_label->GetNextVitaminMineralLine(line, 1);
  CElement* last = nullptr;
  while (more) {
    if (CElement* row = AddIndentedRow(dc, body, line.GetIndentLevel(), metrics)) {
      AddLineName(dc, row, line);
      last = AddValueCells(row, line, false, QPoint(0, 0));
    }
    // Reading one line ahead tells whether a rule is needed and how far to indent it, since it
    // takes the indent of the row below. Three lines thus get two rules.
    LabelLineInfo next;
    more = m_label->GetNextVitaminMineralLine(next, 1);
    if (more) AddThinRule(dc, body, metrics, next.GetIndentLevel());
    line = next;
  }
  return last;
}

}  // namespace nutritionpanel
