/*
 * Builds the vertical panel in two variants that share their upper part and nutrient rows. Each
 * Build opens the build and calls BuildColumns, which sets the body between two margins and has
 * the variant's AddBodyRows fill it. AddTopRows draws everything down to the calories or percent
 * caption, AddNutrientRows the nutrient block, and the variant adds vitamins and its closing text.
 * The label's line cursor is shared state: a walk over its lines has to reset it first.
 */
#include "nutritionpanel/ca/CanadaStandard.h"

#include <algorithm>

#include "label/LabelInterface.h"
#include "labeloptions/LabelOption.h"
#include "nutritionpanel/PanelFont.h"
#include "nutritionpanel/TextFitting.h"
#include "util/LabelLineInfo.h"

using platform::Canvas;
using platform::PrintPageMetrics;

namespace nutritionpanel {

// ---- Shared rows ------------------------------------------------------------------------------

CElement* CCanadaStandard::AddTitleRow(CElement* parent) { return AddFittedTitleRow(parent, GetFirstColumnWidth()); }

// Puts the amount caption on the left and the percent caption on the right of the same row. The
// footnote marker, when asked for, follows the percent caption in each language. The result is the
// row of the last language drawn.
CElement* CCanadaStandard::AddAmountHeaderRows(Canvas& dc, CElement* parent, bool withMarker) {
  const CLabelOption* option = Option();
  if (!option) return nullptr;
  const QString marker = withMarker ? GetFirstFootnoteMarker() : QString();
  auto addRow = [&](int language) {
    CElement* row = parent->AddNewElement(dc, GetFactsAreaInnerWidth(), 0, kCompositeRow, 11);
    if (!row) return row;
    AddTextChild(dc, 0, 0, row, 0, option->GetAmountPerServingText(language, false), platform::DT_VCENTER, 700, 6);
    AddTextChild(dc, 0, 0, row, 17, option->GetPercentDailyValueText(language, false) + marker, platform::DT_VCENTER,
                 700, 6);
    return row;
  };
  CElement* last = addRow(option->GetPrimaryLanguage());
  if (option->GetBilingual()) last = addRow(option->GetSecondaryLanguage());
  return last;
}

// Counts the calories lines that are really shown, which decides between the two layouts in
// AddTopRows. No line at all also answers true. Though const, it moves the label's line cursor and
// leaves it at the end.
bool CCanadaStandard::HasAtMostOneCaloriesLine() const {
  int count = 0;
  m_label->ResetNutrientLines();
  LabelLineInfo line;
  while (m_label->GetNextCaloriesLine(line, 1))
    if (IsNutrientShown(line.GetNutrientKey())) ++count;
  return count <= 1;
}

// Copies the lines before drawing any. This gives each rule a look at the next line and means the
// walk over the label is over when the rows are built.
void CCanadaStandard::AddNutrientRows(CElement* parent) {
  Canvas& dc = GetDC();
  const PrintPageMetrics& metrics = GetMetrics();
  std::vector<LabelLineInfo> lines;
  m_label->ResetNutrientLines();
  LabelLineInfo line;
  while (m_label->GetNextNutrientBlockLine(line, 1)) lines.push_back(line);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const int key = lines[i].GetNutrientKey();
    bool ruleDue = true;
    // Key 18 is followed by a line break instead of a rule, so it stays joined to key 21, whose
    // rule then closes the pair.
    if (key == 18 || key == 21) {
      AddSaturatedTransRow(parent, key);
      if (key == 18) {
        AddLineBreak(parent);
        ruleDue = false;
      }
    } else if (key == 129) {
      ruleDue = false;
    } else {
      AddNutrientBlockRow(dc, parent, lines[i], metrics, parent->GetFormatWidth());
    }
    // The smaller indent of the two neighbours wins: levels 0 and 1 give a rule at 0, levels 1 and
    // 1 one at 1. No rule follows the last line, where the caller adds its own.
    if (ruleDue && i + 1 < lines.size())
      AddThinRule(dc, parent, metrics, std::min(lines[i].GetIndentLevel(), lines[i + 1].GetIndentLevel()));
  }
}

// Adds the calories of saturated and trans fat as one line. It needs key 1005 both shown on the
// label and known to the option, otherwise it adds nothing.
CElement* CCanadaStandard::AddSatTransCaloriesRow(Canvas& dc, CElement* parent, int width,
                                                  const PrintPageMetrics& metrics) {
  CLabelOption* option = Option();
  LabelLineInfo line;
  if (!option || !m_label->IsNutrientLineShown(1005) || !option->GetNutrientLine(1005, line)) return nullptr;
  CElement* row = AddIndentedRow(dc, parent, line.GetIndentLevel(), metrics);
  if (!row) return nullptr;
  const bool bilingual = m_label->GetBilingual();
  QString text = line.GetText(bilingual);
  // The name alone is fitted to the width; the amount is joined to it afterwards.
  FitTextToWidth(dc, width, text, 8, 400, false, kArial);
  QString amount, percent;
  option->FormatSatTransFatCalories(m_label->GetSatTransFatCaloriesSum(0), amount, percent);
  AddTextChild(dc, 0, GetSmallLineHeight(dc), row, bilingual ? 0 : 1, text + QLatin1Char(' ') + amount,
               platform::DT_LEFT, 400, 8);
  return row;
}

// ---- Layout -----------------------------------------------------------------------------------

void CCanadaStandard::BuildColumns(int bodyWidth) {
  Canvas& dc = GetDC();
  const int margin = GetMargin();
  m_root->AddNewElement(dc, margin, 0, kCompositeColumn, 5);
  // The body must be added between the two margin columns, since the order of the calls is the
  // order of the columns.
  CElement* body = m_root->AddNewElement(dc, bodyWidth, 0, kCompositeColumn, 5);
  if (body) AddBodyRows(body);
  m_root->AddNewElement(dc, margin, 0, kCompositeColumn, 5);
}

// Uses the option without testing it, so the caller must have checked it, as both AddBodyRows
// methods do.
void CCanadaStandard::AddTopRows(CElement* body, bool markers) {
  CLabelOption* option = Option();
  Canvas& dc = GetDC();
  const PrintPageMetrics& metrics = GetMetrics();
  const bool withMarker = markers && option->GetShowStandardFootnote();
  AddTitleRow(body);
  AddServingSizeRow(dc, body, GetWrapWidth());
  if (!option->GetHideServingsPerContainer()) AddServingsPerContainerRow(dc, body, GetWrapWidth(), 0, 8, 400);
  AddRuleWithGaps(dc, body, metrics, 2, 20);
  // With at most one calories line the amount and percent captions share a row above the calories.
  // No rule is drawn before returning, because both callers add one next.
  if (HasAtMostOneCaloriesLine()) {
    AddAmountHeaderRows(dc, body, withMarker);
    AddRuleWithGaps(dc, body, metrics, 1, 20);
    AddCaloriesRow(dc, body, true);
    return;
  }
  // With several calories lines the amount caption stands above them and the percent caption moves
  // below, directly over the nutrients it belongs to.
  AddAmountPerServingRow(dc, body, GetFactsAreaInnerWidth(), false);
  AddRuleWithGaps(dc, body, metrics, 0.5, 20);
  if (m_label->GetBilingual()) {
    AddCaloriesBlockLines(dc, body);
  } else {
    AddCaloriesRow(dc, body, true);
    AddSatTransCaloriesRow(dc, body, GetFactsAreaInnerWidth(), metrics);
  }
  AddRuleWithGaps(dc, body, metrics, 1, 20);
  const QString marker = markers ? GetFirstFootnoteMarker() : QString();
  // The marker is passed by address and lives only until this method returns.
  AddPercentDailyValueHeaderRow(dc, body, GetFactsAreaInnerWidth(), false, true, &marker);
}

// ---- Full -------------------------------------------------------------------------------------

void CCanadaStandardFull::Build(Canvas& dc, const PrintPageMetrics& metrics) {
  BeginBuild(dc, metrics);
  BuildColumns(GetFactsAreaInnerWidth());
}

void CCanadaStandardFull::GetDefaultSize(double& spacingWidth, double& wrapTextPercent, double& firstColPercent,
                                         double& nutrFactsAreaPercent) const {
  CCompositeLabel::GetDefaultSize(spacingWidth, wrapTextPercent, firstColPercent, nutrFactsAreaPercent);
  const CLabelOption* option = Option();
  if (!option) return;
  // Later checks can widen the panel but not narrow it. In one language with the footnote, 1.75
  // becomes 2.3125 and a selected 1004, asking for 2, changes nothing. A bilingual label with 1004
  // and 19 ends at 3.125.
  auto atLeast = [&spacingWidth](double inches) { spacingWidth = std::max(spacingWidth, inches); };
  const bool footnote = option->GetShowStandardFootnote();
  if (option->GetBilingual()) {
    spacingWidth = 2.25;
    if (footnote) atLeast(2.3125);
    if (m_label->IsNutrientSelected(1004)) atLeast(2.75);
    if (m_label->IsNutrientSelected(1005)) atLeast(2.5);
    if (m_label->IsNutrientSelected(19) || m_label->IsNutrientSelected(20)) atLeast(3.125);
  } else {
    spacingWidth = 1.75;
    if (footnote) atLeast(2.3125);
    if (m_label->IsNutrientSelected(1004)) atLeast(2);
    if (m_label->IsNutrientSelected(1005)) atLeast(2.3125);
    if (!option->GetVitMinPercentInColumn()) atLeast(2);
  }
}

// A missing option counts as no footnote and gives 0.
int CCanadaStandardFull::GetFootnoteFlags() const {
  const CLabelOption* option = Option();
  return option && option->GetShowStandardFootnote() ? 5 : 0;
}

void CCanadaStandardFull::AddBodyRows(CElement* body) {
  CLabelOption* option = Option();
  if (!option) return;
  Canvas& dc = GetDC();
  const PrintPageMetrics& metrics = GetMetrics();
  // This panel prints no statement of insignificant nutrients, so the option's list is emptied
  // before any row is made.
  option->ClearInsignificantNutrients();
  AddTopRows(body, true);
  AddRuleWithGaps(dc, body, metrics, 0.5, 20);
  AddNutrientRows(body);
  AddRuleWithGaps(dc, body, metrics, 2, 20);
  AddVitaminMineralRows(dc, body, GetSecondFootnoteMarker(), metrics, nullptr);
  // Comes last, when the rows above it are in the body.
  PlaceFootnoteBlock(body, GetFootnoteFlags(), GetFirstFootnoteMarker(), true);
}

// ---- Simplified -------------------------------------------------------------------------------

void CCanadaStandardSimplified::Build(Canvas& dc, const PrintPageMetrics& metrics) {
  BeginBuild(dc, metrics);
  // Has to run before BuildColumns, because AddBodyRows reads the finished statement from the
  // option.
  m_label->CollectInsignificantNutrients();
  BuildColumns(GetInnerWidth());
}

// Like the full panel's sizing, but the footnote plays no part and one language starts at 1.625.
void CCanadaStandardSimplified::GetDefaultSize(double& spacingWidth, double& wrapTextPercent, double& firstColPercent,
                                               double& nutrFactsAreaPercent) const {
  CCompositeLabel::GetDefaultSize(spacingWidth, wrapTextPercent, firstColPercent, nutrFactsAreaPercent);
  const CLabelOption* option = Option();
  if (!option) return;
  auto atLeast = [&spacingWidth](double inches) { spacingWidth = std::max(spacingWidth, inches); };
  if (option->GetBilingual()) {
    spacingWidth = 2.25;
    // Keys 1004 and 1005 are asked for as shown, where the full panel asks whether they are
    // selected; 19 and 20 are still tested by selection. With both 1004 and 1005 shown, a
    // bilingual label stays at 2.75.
    if (IsNutrientShown(1004)) atLeast(2.75);
    if (IsNutrientShown(1005)) atLeast(2.5);
    if (m_label->IsNutrientSelected(19) || m_label->IsNutrientSelected(20)) atLeast(3.125);
  } else {
    spacingWidth = 1.625;
    if (IsNutrientShown(1004)) atLeast(2);
    if (IsNutrientShown(1005)) atLeast(2.3125);
    if (!option->GetVitMinPercentInColumn()) atLeast(2);
  }
}

void CCanadaStandardSimplified::AddBodyRows(CElement* body) {
  CLabelOption* option = Option();
  if (!option) return;
  Canvas& dc = GetDC();
  const PrintPageMetrics& metrics = GetMetrics();
  AddTopRows(body, false);
  AddRuleWithGaps(dc, body, metrics, 0.5, 20);
  AddNutrientRows(body);
  AddRuleWithGaps(dc, body, metrics, 2, 20);
  // Remembers whether any vitamin row was added. Without one, the heavy rule above already
  // separates the statement from the nutrients, and a second rule would double it.
  const bool vitamins = AddVitaminMineralRows(dc, body, GetSecondFootnoteMarker(), metrics, nullptr) != nullptr;
  const QString first = option->GetInsignificantFootnoteLine(option->GetPrimaryLanguage());
  if (!first.isEmpty()) {
    if (vitamins) AddRuleWithGaps(dc, body, metrics, 0.5, 20);
    AddTextRow(body, first);
  }
  // The secondary statement stands under a rule of its own, which sets it apart from the primary
  // one. An empty statement leaves out both its text and its rule.
  if (option->GetBilingual()) {
    const QString second = option->GetInsignificantFootnoteLine(option->GetSecondaryLanguage());
    if (!second.isEmpty()) {
      AddRuleWithGaps(dc, body, metrics, 0.5, 20);
      AddTextRow(body, second);
    }
  }
}

}  // namespace nutritionpanel
