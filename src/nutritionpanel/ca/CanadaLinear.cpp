/*
 * Sets the panel as running text by flowing small entries one after another into rows of limited
 * width. Build prepares the data and lays out the body, and AddBodyRows has one block made per
 * language through AddLanguageBlock, where the full and simplified panels differ. Two values
 * travel through the entry methods together: the current row, which each call may replace, and the
 * width already used in it. A caller must therefore carry on with the returned row, and StartRow
 * must be used to begin a fresh one.
 */
#include "nutritionpanel/ca/CanadaLinear.h"

#include "label/LabelInterface.h"
#include "labeloptions/LabelOption.h"
#include "nutritionpanel/NutrientLines.h"
#include "util/LabelLineInfo.h"

using platform::Canvas;
using platform::PrintPageMetrics;

namespace nutritionpanel {

namespace {
// Point size of the text entries and of the blank between them; only the title is larger, at 10.
constexpr int kCanadaLinearPoints = 7;
constexpr int kCaloriesKey = 0;
}  // namespace

// All four values are set here without asking the base class. The condition reads as (option and
// hidden servings), so a label without an option gets the wider 4.875 inches.
void CCanadaLinear::GetDefaultSize(double& spacingWidth, double& wrapTextPercent, double& firstColPercent,
                                   double& nutrFactsAreaPercent) const {
  const CLabelOption* option = Option();
  spacingWidth = option && option->GetHideServingsPerContainer() ? 3.875 : 4.875;
  wrapTextPercent = 1.0;
  firstColPercent = 1.0;
  nutrFactsAreaPercent = 1.0;
}

void CCanadaLinear::Build(Canvas& dc, const PrintPageMetrics& metrics) {
  BeginBuild(dc, metrics);
  // Must come before the body, because the simplified panel collects here the nutrients that its
  // closing statement lists.
  PrepareBuild();
  AddBodyBetweenMargins(GetInnerWidth());
}

void CCanadaLinear::AddBodyRows(CElement* body) {
  AddBlockPerLanguage(body, [this](CElement* parent, int language) { AddLanguageBlock(parent, language); });
}

CElement* CCanadaLinear::FlowIntoRow(CElement* column, CElement* row, std::unique_ptr<CElement> element, int code,
                                     int& usedWidth) {
  // Without a row the element is dropped, since this method owns it, and null is passed on. Later
  // entries of the chain then drop out the same way.
  if (!row) return row;
  return FlowEntry(column, row, std::move(element), code,
                   CreateText(QStringLiteral(" "), 0, 0, platform::DT_VCENTER, 400, kCanadaLinearPoints),
                   GetFirstColumnTextWidth(), usedWidth);
}

// Writes the name in bold and everything else as one second text. With amount 5, unit g, percent 8
// and a comma, that text is " 5 g (8 %),".
void CCanadaLinear::FillNutrientEntry(CElement* entry, const LabelLineInfo& line, int language,
                                      const QString& punctuation) {
  CLabelOption* option = Option();
  Canvas& dc = GetDC();
  const int key = line.GetNutrientKey();
  const std::uint32_t flags = line.GetFlags();
  AddTextChild(dc, 0, 0, entry, 5, line.GetLanguageText(language), platform::DT_LEFT, 700, kCanadaLinearPoints);
  QString amount, percent;
  FormatAmount(key, 0, amount, percent);
  QString value;
  // A line with neither flag gets no amount, only its percent. A line with 0x100 gets the amount
  // without a unit.
  if ((flags & 0x300) != 0) {
    value = key == kCaloriesKey ? FormatCaloriesAmount(amount) : QLatin1Char(' ') + amount;
    if ((flags & 0x100) == 0) value += QLatin1Char(' ') + line.GetMeasureText();
  }
  // The trans line's own percent only decides whether a percent is shown; its value is then
  // replaced by the combined one.
  if (key == kTransFat && option && !percent.isEmpty()) {
    // The trans entry carries the one percent of saturated and trans fat together.
    m_label->FormatSatTransFatPercentDV(0, percent);
  }
  if (key != kSaturatedFat && !percent.isEmpty()) value += QStringLiteral(" (") + percent + QStringLiteral(" %)");
  value += key == kSaturatedFat ? QStringLiteral(" +") : punctuation;
  AddTextChild(dc, 0, 0, entry, 5, value, platform::DT_LEFT, 400, kCanadaLinearPoints);
}

CElement* CCanadaLinear::AddNutrientEntry(CElement* column, CElement* row, const LabelLineInfo& line, int language,
                                          const QString& punctuation, int& usedWidth) {
  std::unique_ptr<CElement> entry = CreateElementOfSize(0, 0, kCompositeRow);
  // The entry is filled before it is handed over, because its finished width decides whether it
  // still fits in the row.
  FillNutrientEntry(entry.get(), line, language, punctuation);
  return FlowIntoRow(column, row, std::move(entry), 5, usedWidth);
}

CElement* CCanadaLinear::AddNutrientEntries(CElement* column, CElement* row, int language, int& usedWidth) {
  // Calories are left out because AddCaloriesEntry has already placed them at the start of the
  // block.
  for (const PunctuatedLine& entry : GetPunctuatedLines({kCaloriesKey, kKilojoules}))
    row = AddNutrientEntry(column, row, entry.line, language, entry.punctuation, usedWidth);
  return row;
}

CElement* CCanadaLinear::AddTitleEntry(CElement* column, CElement* row, int language, int& usedWidth) {
  const CLabelOption* option = Option();
  if (!option) return row;
  return FlowIntoRow(column, row, CreateText(option->GetNutritionFactsText(language), 0, 0, 0, 900, 10), 5, usedWidth);
}

CElement* CCanadaLinear::AddServingSizeEntry(CElement* column, CElement* row, int language, int& usedWidth) {
  // Only the option hides the gram weight here, never the product.
  const QString text = FormatServingSizeLineByLanguage(language, 0, false) + QLatin1Char(':');
  return FlowIntoRow(column, row, CreateText(text, 0, 0, 0, 400, kCanadaLinearPoints), 5, usedWidth);
}

CElement* CCanadaLinear::AddServingsPerContainerEntry(CElement* column, CElement* row, int language, int& usedWidth) {
  const QString text = FormatServingsPerContainerLineByLanguage(language, 0) + QLatin1Char(':');
  return FlowIntoRow(column, row, CreateText(text, 0, 0, 0, 400, kCanadaLinearPoints), 5, usedWidth);
}

CElement* CCanadaLinear::AddCaloriesEntry(CElement* column, CElement* row, int language, int& usedWidth) {
  const CLabelOption* option = Option();
  LabelLineInfo calories;
  if (!option || !option->GetNutrientLine(kCaloriesKey, calories)) return row;
  // Passes empty punctuation, so no comma or full stop follows the calories.
  return AddNutrientEntry(column, row, calories, language, QString(), usedWidth);
}

CElement* CCanadaLinear::AddPercentDVEqualsEntry(CElement* column, CElement* row, int language, int& usedWidth) {
  const CLabelOption* option = Option();
  if (!option) return row;
  // Code 17 sets this entry at the right edge, where the other entries use 5 to follow the text
  // before them.
  return FlowIntoRow(column, row,
                     CreateText(option->GetPercentDVEqualsText(language), 0, 0, 0, 900, kCanadaLinearPoints), 17,
                     usedWidth);
}

CElement* CCanadaLinear::StartRow(CElement* column, int& usedWidth) {
  // The used width belongs to one row, so it goes back to zero with each new one. Keeping the old
  // value would make entries wrap too early.
  usedWidth = 0;
  return column->AddNewElement(GetDC(), GetFirstColumnTextWidth(), 0, kCompositeRow, 11);
}

// Hands back the column as result and the row and used width through its references. Both are
// reset first, so a failure leaves a null row and zero width. The row handed back is the last one
// in use, which need not be the first if the entries wrapped.
CElement* CCanadaLinear::AddLanguageBlockStart(CElement* body, int language, CElement*& row, int& usedWidth) {
  const CLabelOption* option = Option();
  Canvas& dc = GetDC();
  row = nullptr;
  usedWidth = 0;
  CElement* holder = body->AddNewElement(dc, GetInnerWidth(), 0, kCompositeRow, 11);
  CElement* column = holder ? holder->AddNewElement(dc, GetInnerWidth(), 0, kCompositeColumn, 5) : nullptr;
  if (!column || !option) return nullptr;
  row = StartRow(column, usedWidth);
  if (!row) return nullptr;
  row = AddTitleEntry(column, row, language, usedWidth);
  row = AddServingSizeEntry(column, row, language, usedWidth);
  if (!option->GetHideServingsPerContainer()) row = AddServingsPerContainerEntry(column, row, language, usedWidth);
  row = AddCaloriesEntry(column, row, language, usedWidth);
  return column;
}

void CCanadaLinearFull::AddLanguageBlock(CElement* body, int language) {
  CElement* row = nullptr;
  int used = 0;
  CElement* column = AddLanguageBlockStart(body, language, row, used);
  // The nutrients begin on a new row instead of running on after the calories.
  if (!column || !(row = StartRow(column, used))) return;
  row = AddNutrientEntries(column, row, language, used);
  AddPercentDVEqualsEntry(column, row, language, used);
}

void CCanadaLinearSimplified::PrepareBuild() { m_label->CollectInsignificantNutrients(); }

void CCanadaLinearSimplified::AddLanguageBlock(CElement* body, int language) {
  const CLabelOption* option = Option();
  CElement* row = nullptr;
  int used = 0;
  CElement* column = AddLanguageBlockStart(body, language, row, used);
  if (!column || !option) return;
  // Has to come before StartRow, so that the text lands on the row of the calories and not on that
  // of the nutrients.
  AddPercentDVEqualsEntry(column, row, language, used);
  if (!(row = StartRow(column, used))) return;
  // The returned row is not needed, as the statement below becomes a paragraph of its own in the
  // column.
  AddNutrientEntries(column, row, language, used);
  const QString statement = option->GetInsignificantFootnoteLine(language);
  if (!statement.isEmpty()) AddTextParagraphRow(GetDC(), column, statement, GetMetrics());
}

}  // namespace nutritionpanel
