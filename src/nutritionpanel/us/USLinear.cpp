/*
 * Sets the panel as running text, in which title, serving lines and nutrients follow one another
 * word by word and wrap into new rows. Each language gets a block of its own:
 * AddLanguageBlockStart makes the column and lays the entries common to the variants, then a
 * subclass may add closing text. The current row and the width used in it travel through the whole
 * chain, the row as a return value and the width by reference. Each entry must receive both from
 * the one before, or its words would land in a row that is already full.
 */
#include "nutritionpanel/us/USLinear.h"

#include "label/LabelInterface.h"
#include "labeloptions/LabelOption.h"
#include "util/LabelLineInfo.h"

using platform::Canvas;
using platform::PrintPageMetrics;

namespace nutritionpanel {

namespace {
constexpr int kUSLinearPoints = 7;
// A serving line is followed by a comma unless it is empty.
QString WithComma(const QString& text) { return text.isEmpty() ? text : text + QLatin1Char(','); }
}  // namespace

// Blanks only separate words here and are not kept: "  a  b " gives the two words "a" and "b".
// Callers may therefore pad their text freely, since FlowWords puts a single blank back between
// words in a row.
void LinearWordList::AddWords(const QString& text, int weight, int points) {
  for (const QString& piece : text.trimmed().split(QLatin1Char(' '), Qt::SkipEmptyParts))
    m_words.push_back({piece, weight, points});
}

void CUSLinear::GetDefaultSize(double& spacingWidth, double& wrapTextPercent, double& firstColPercent,
                               double& nutrFactsAreaPercent) const {
  // All four values are assigned, so the base defaults are not needed; the text takes the full
  // width.
  spacingWidth = 3.5;
  wrapTextPercent = 1.0;
  firstColPercent = 1.0;
  nutrFactsAreaPercent = 1.0;
}

CElement* CUSLinear::FlowWords(CElement* column, CElement* row, const LinearWordList& words, int& usedWidth) {
  Canvas& dc = GetDC();
  for (const LinearWord& word : words.Words()) {
    if (!row) return row;
    // The blank stays with a word that starts a new row.
    const QString text = row->GetCount() > 0 ? QLatin1Char(' ') + word.text : word.text;
    std::unique_ptr<CElement> element = CreateText(text, 0, 0, 0, word.weight, word.points);
    // The word is tested before it is added, and the used width starts again at zero with the new
    // row.
    if (DoesNotFit(row, element.get(), usedWidth)) {
      usedWidth = 0;
      CElement* next = column->AddNewElement(dc, GetFirstColumnTextWidth(), 0, kCompositeRow, 11);
      if (!next) return row;
      row = next;
    }
    // Words of different sizes share the bottom of the row.
    const int drop = DropToBottom(row, element.get());
    // Measure before the move below, which leaves the pointer empty.
    usedWidth += element->GetMeasuredWidth(dc);
    row->AddChild(dc, std::move(element), 5, QPoint(0, drop));
  }
  return row;
}

// Leaves the text untouched when there is no percentage or the variant hides it. A percentage of
// 10 adds " (10% DV)"; for nutrient 1 the protein quality option puts the label's sentence in its
// place.
void CUSLinear::AppendPercentDailyValue(int nutrientKey, const QString& percent, QString& text) const {
  if (percent.isEmpty() || !ShowsPercentDailyValue(nutrientKey)) return;
  const CLabelOption* option = Option();
  if (nutrientKey == 1 && option && option->ShowsProteinQualityFootnote())
    text += QStringLiteral("  ") + m_label->GetNotSignificantProteinLine();
  else
    text += QStringLiteral(" (") + percent + QStringLiteral("% DV)");
}

void CUSLinear::FillNutrientWords(const LabelLineInfo& line, int language, const QString& trailing,
                                  LinearWordList& words) const {
  const CLabelOption* option = Option();
  const int key = line.GetNutrientKey();
  const bool bold = option && option->IsTopLevelNutrient(key) && !option->GetNoBoldingLinear();
  words.AddWords(line.GetLanguageText(language), bold ? 700 : 400, kUSLinearPoints);
  QString amount, percent;
  FormatAmount(key, 0, amount, percent);
  QString value;
  // Either of the two flag bits is enough to show the amount. Without them the percentage can
  // still follow the name.
  if ((line.GetFlags() & 0x300) != 0) {
    value = QLatin1Char(' ') + amount;
    // These three keys show the amount without the line's measure text.
    if (key != 0 && key != 1004 && key != 1005) value += line.GetMeasureText();
  }
  AppendPercentDailyValue(key, percent, value);
  // The punctuation joins the value before it is split, so it stays on the last word: 2, g, 3
  // percent and a comma give "2g", "(3%" and "DV),". A row may still break inside the brackets.
  value += trailing;
  words.AddWords(value, 400, kUSLinearPoints);
}

CElement* CUSLinear::AddNutrientEntry(CElement* column, CElement* row, const LabelLineInfo& line,
                                      const QString& trailing, int language, int& usedWidth) {
  LinearWordList words;
  FillNutrientWords(line, language, trailing, words);
  return FlowWords(column, row, words, usedWidth);
}

CElement* CUSLinear::AddNutrientEntries(CElement* column, CElement* row, int language, int& usedWidth) {
  for (const PunctuatedLine& entry : GetPunctuatedLines())
    row = AddNutrientEntry(column, row, entry.line, entry.punctuation, language, usedWidth);
  return row;
}

CElement* CUSLinear::AddTitleEntry(CElement* column, CElement* row, int language, int& usedWidth) {
  const CLabelOption* option = Option();
  if (!option) return row;
  return FlowText(column, row, option->GetNutritionFactsText(language), 900, 10, usedWidth);
}

CElement* CUSLinear::FlowText(CElement* column, CElement* row, const QString& text, int weight, int points,
                              int& usedWidth) {
  LinearWordList words;
  words.AddWords(text, weight, points);
  return FlowWords(column, row, words, usedWidth);
}

CElement* CUSLinear::AddServingSizeEntry(CElement* column, CElement* row, int language, int& usedWidth) {
  // The comma is added before the split, so it cannot wrap away from the last word, and an empty
  // serving line adds nothing.
  return FlowText(column, row, WithComma(FormatServingSizeLineByLanguage(language, 0)), 400, kUSLinearPoints,
                  usedWidth);
}

CElement* CUSLinear::AddServingsPerContainerEntry(CElement* column, CElement* row, int language, int& usedWidth) {
  return FlowText(column, row, WithComma(FormatServingsPerContainerLineByLanguage(language, 0)), 400, kUSLinearPoints,
                  usedWidth);
}

CElement* CUSLinear::AddAmountPerServingEntry(CElement* column, CElement* row, int language, int& usedWidth) {
  const CLabelOption* option = Option();
  if (!option) return row;
  return FlowText(column, row, option->GetAmountPerServingText(language, false) + QStringLiteral(": "), 400,
                  kUSLinearPoints, usedWidth);
}

// Has to be the last entry of a block: the row reached by FlowText is not handed back, so a caller
// could not continue after it.
void CUSLinear::AddCalorieFootnoteEntry(CElement* column, CElement* row, int& usedWidth, int language) {
  const CLabelOption* option = Option();
  if (!option) return;
  FlowText(column, row, option->GetCalorieFootnoteText(language, true, true), 400, kUSLinearPoints, usedWidth);
}

// Returns the column, with the row and used width where the next text must continue. Both are
// reset first, so nothing carries over from the previous language. Null means there is nothing to
// continue in, and callers must then add no closing text.
CElement* CUSLinear::AddLanguageBlockStart(CElement* body, int language, CElement*& row, int& usedWidth) {
  const CLabelOption* option = Option();
  Canvas& dc = GetDC();
  row = nullptr;
  usedWidth = 0;
  CElement* holder = body->AddNewElement(dc, GetInnerWidth(), 0, kCompositeRow, 11);
  CElement* column = holder ? holder->AddNewElement(dc, GetInnerWidth(), 0, kCompositeColumn, 5) : nullptr;
  if (!column || !option) return nullptr;
  row = column->AddNewElement(dc, GetFirstColumnTextWidth(), 0, kCompositeRow, 11);
  if (!row) return nullptr;
  row = AddTitleEntry(column, row, language, usedWidth);
  row = AddServingSizeEntry(column, row, language, usedWidth);
  if (!option->GetHideServingsPerContainer()) row = AddServingsPerContainerEntry(column, row, language, usedWidth);
  row = AddAmountPerServingEntry(column, row, language, usedWidth);
  row = AddNutrientEntries(column, row, language, usedWidth);
  return column;
}

void CUSLinear::Build(Canvas& dc, const PrintPageMetrics& metrics) {
  BeginBuild(dc, metrics);
  // Runs once before any language block, so a variant can collect what its text needs.
  PrepareBuild();
  AddBodyBetweenMargins(GetInnerWidth());
}

void CUSLinear::AddBodyRows(CElement* body) {
  AddBlockPerLanguage(body, [this](CElement* parent, int language) { AddLanguageBlock(parent, language); });
}

void CUSLinearAdultFull::AddLanguageBlock(CElement* body, int language) {
  CElement* row = nullptr;
  int used = 0;
  if (CElement* column = AddLanguageBlockStart(body, language, row, used))
    AddCalorieFootnoteEntry(column, row, used, language);
}

void CUSLinearAdultSimplified::PrepareBuild() { m_label->CollectInsignificantNutrients(); }

void CUSLinearAdultSimplified::AddLanguageBlock(CElement* body, int language) {
  const CLabelOption* option = Option();
  CElement* row = nullptr;
  int used = 0;
  CElement* column = AddLanguageBlockStart(body, language, row, used);
  if (!column || !option) return;
  QString closing;
  // Both statements go into one string and flow as a single paragraph; the added blank keeps the
  // first one's last word apart from the next.
  if (!option->GetHideInsignificantFootnote())
    closing = option->GetInsignificantFootnoteLine(language) + QLatin1Char(' ');
  closing += option->GetCalorieFootnoteText(language, true, true);
  FlowText(column, row, closing, 400, kUSLinearPoints, used);
}

// For the listed nutrients AppendPercentDailyValue stops early, so the name and amount stay and
// only the bracketed percentage is left out. A key that is not listed keeps its percentage.
bool CUSLinearChild::ShowsPercentDailyValue(int nutrientKey) const {
  switch (nutrientKey) {
    case 2:
    case 3:
    case 17:
    case 18:
    case 22:
    case 58:
    case 60:
      return false;
    default:
      return true;
  }
}

void CUSLinearChildFull::AddLanguageBlock(CElement* body, int language) {
  CElement* row = nullptr;
  int used = 0;
  // This variant has no closing text, so the returned column and the final row are not needed.
  AddLanguageBlockStart(body, language, row, used);
}

}  // namespace nutritionpanel
