/*
 * Lays out the supplement panel as title, serving lines, headings, element rows and footnotes.
 * ScanElements runs ahead of the headings because it decides m_bShowPercentDV, on which the column
 * widths, headings and cells depend. Each element goes through AddElementRow, which opens the row,
 * writes the name cell and then fills the values; a blend's ingredient rows pass through the same
 * method again. FillValueRow carries m_bInBlend and m_BlendItemKeys from a blend's row to its
 * ingredients, so the rows must be made in list order. Cells that use the not-established marker
 * flag its footnote on the option, which is why the footnotes come last.
 */
#include "nutritionpanel/us/USSupplement.h"

#include <QStringList>
#include <algorithm>

#include "food/BaseFoodInterface.h"
#include "food/Foodlist.h"
#include "food/FoodlistItem.h"
#include "label/LabelInterface.h"
#include "labeloptions/LabelOption.h"
#include "labeloptions/SupplementElement.h"
#include "nutritionpanel/PanelFont.h"
#include "nutritionpanel/TextFitting.h"
#include "util/DisplayTexts.h"
#include "util/LabelLineInfo.h"

using platform::Canvas;
using platform::PrintPageMetrics;

namespace nutritionpanel {

namespace {
constexpr int kPutAmountInColumn = 3009;
constexpr int kShowInsignificant = 3018;
constexpr int kAmountHeadingOverride = 3033;
constexpr int kTitlePoints = 3036;

// The keys whose percent carries the first footnote marker, the one AddFootnotes puts before the
// calorie diet note.
bool IsCalorieDietNutrient(int key) { return key == 1 || key == 2 || key == 3 || key == 17 || key == 18; }

void DropLeadingBlank(QString& text) {
  if (text.startsWith(QLatin1Char(' '))) text.remove(0, 1);
}
}  // namespace

// ---- Build and size -------------------------------------------------------------------------

void CUSSupplement::Build(Canvas& dc, const PrintPageMetrics& metrics) {
  BeginBuild(dc, metrics);
  AddBodyBetweenMargins(GetInnerWidth());
  m_root->Arrange(dc);
}

void CUSSupplement::GetDefaultSize(double& spacingWidth, double& wrapTextPercent, double& firstColPercent,
                                   double& nutrFactsAreaPercent) const {
  CCompositeLabel::GetDefaultSize(spacingWidth, wrapTextPercent, firstColPercent, nutrFactsAreaPercent);
  firstColPercent = GetDefaultFirstColPercent();
  const CLabelOption* option = Option();
  spacingWidth = option && option->GetBilingual() ? GetDefaultBilingualSpacingWidth() : GetDefaultSpacingWidth();
  wrapTextPercent = 1.0;
  nutrFactsAreaPercent = 1.0;
}

int CUSSupplement::TitlePoints() const {
  const CLabelOption* option = Option();
  const int points = option ? option->GetIntegerOption(kTitlePoints) : 0;
  return points > 0 ? points : 18;
}

void CUSSupplement::AddTitle(CElement* body) {
  const CLabelOption* option = Option();
  if (!option) return;
  Canvas& dc = GetDC();
  const int width = body->GetFormatWidth();
  CElement* row = body->AddNewElement(dc, width, 0, kCompositeRow, 11);
  const QString title = m_label->GetSupplementFactsText();
  if (option->GetTitleMode()) {
    if (row) row->AddChild(dc, CreateTitle(dc, title, width, 0, TitlePoints()), 5);
  } else {
    AddFittedTextRow(dc, body, title, width, 0, TitlePoints(), 900);
  }
}

void CUSSupplement::AddBodyRows(CElement* body) {
  CLabelOption* option = Option();
  if (!option) return;
  Canvas& dc = GetDC();
  AddTitle(body);
  AddServingSizeRow(dc, body, GetFactsAreaWidth());
  if (!option->GetHideServingsPerContainer()) AddServingsPerContainerRow(body, GetFactsAreaWidth(), 0, 8, 400);
  AddRuleWithGaps(dc, body, GetMetrics(), 8, 20);
  ScanElements();
  AddHeadingRow(body, 0, option->GetPrimaryLanguage(), false);
  if (option->GetBilingual()) AddHeadingRow(body, 0, option->GetSecondaryLanguage(), false);
  AddRuleWithGaps(dc, body, GetMetrics(), 4, 20);
  AddElementRows(body);
  AddFootnotes(body);
}

// Drops the percent column only when some counted element has no definition and none has one. A
// list of undefined elements alone loses the column; one defined nutrient outside the calorie
// block beside them keeps it. An empty list, or one holding just calorie block nutrients, sets
// neither flag and keeps it too.
void CUSSupplement::ScanElements() {
  m_bShowPercentDV = true;
  CLabelOption* option = Option();
  if (!option) return;
  const bool showInsignificant = option->GetBooleanOption(kShowInsignificant);
  bool anyDefined = false, anyUndefined = false;
  for (int i = 0; i < option->GetSupplementElementCount(); ++i) {
    const int key = option->GetSupplementElement(i)->GetIdentifierKey();
    const bool defined = option->IsNutrientDefined(key);
    // AddElementRows leaves out insignificant standard nutrients under the same setting, so a
    // nutrient without a row must not keep the column alive.
    if (defined && !showInsignificant && m_label->IsNutrientInsignificant(key)) continue;
    if (option->IsCaloriesBlockNutrient(key)) continue;
    (defined ? anyDefined : anyUndefined) = true;
  }
  if (!anyDefined && anyUndefined) m_bShowPercentDV = false;
  option->UpdateCalorieDietFootnote();
}

// ---- Widths and texts -----------------------------------------------------------------------

int CUSSupplement::GetValueColumnCount() const {
  const CLabelOption* option = Option();
  const int amount = option && option->GetBooleanOption(kPutAmountInColumn) ? 1 : 0;
  // Can be 0, when the amounts stand in the name column and the percent column was dropped;
  // GetValueColumnWidth guards its division against that.
  return amount + (m_bShowPercentDV ? GetPercentDVColumnCount() : 0);
}

int CUSSupplement::GetProductValueWidth() const {
  // A label without products still lays out one product's values.
  const int products = std::max(m_label ? m_label->GetProductCount() : 0, 1);
  // Each product pays for one margin, while GetValueColumnWidth takes off margins only between
  // columns. An area of 1000 with two products and a margin of 40 gives (1000 - 80) / 2 = 460
  // each, and two columns in that give (460 - 40) / 2 = 210.
  return (GetValueAreaWidth() - products * GetMargin()) / products;
}

int CUSSupplement::GetValueColumnWidth() const {
  const int columns = GetValueColumnCount();
  if (columns <= 0) return 0;
  return (GetProductValueWidth() - (columns - 1) * GetMargin()) / columns;
}

QString CUSSupplement::GetAmountHeadingText() const {
  const CLabelOption* option = Option();
  if (!option) return QString();
  const QString custom = option->GetStringOption(kAmountHeadingOverride);
  return custom.isEmpty() ? option->GetAmountPerServingText(option->GetPrimaryLanguage(), false) : custom;
}

int CUSSupplement::TextWidth(const QString& text, int points, int weight) {
  return CreateText(text, 0, 0, 0, weight, points)->GetMeasuredWidth(GetDC());
}

// Breaks the text in place when it is too wide and answers the width of its widest line, which the
// callers use to size the heading cell. A text that already fits comes back unchanged with its own
// width.
int CUSSupplement::FitHeading(QString& text, int width) {
  const int whole = TextWidth(text, 8, 400);
  if (whole <= width) return whole;
  WrapTextToWidth(GetDC(), width, text, 6, 700, true, kArial);
  int widest = 0;
  for (const QString& line : text.split(QLatin1Char('\n'))) widest = std::max(widest, TextWidth(line, 8, 400));
  return widest;
}

// Asking for the marker has a side effect: it flags the footnote as used, and AddFootnotes prints
// the note only then. Call it where the marker is meant to show, not just to learn which sign it
// is.
QString CUSSupplement::UseNotEstablishedMarker() {
  CLabelOption* option = Option();
  if (!option) return QString();
  option->MarkSecondaryFootnoteUsed();
  return option->GetFootnoteMarker(option->GetCalorieDietFootnoteMarker());
}

// ---- Heading --------------------------------------------------------------------------------

CElement* CUSSupplement::AddHeadingRow(CElement* parent, int /*count*/, int language, bool /*amountColumn*/) {
  const CLabelOption* option = Option();
  if (!option) return nullptr;
  Canvas& dc = GetDC();
  const int columnWidth = GetValueColumnWidth();
  CElement* row = parent->AddNewElement(dc, GetInnerWidth(), 0, kCompositeRow, 11);
  if (!row) return nullptr;
  const QString heading = GetAmountHeadingText();
  const bool overColumn = option->GetPutAmtPerServOverCol();
  // The cell over the name column is added even when the heading moves over the amounts, with
  // empty text, so that the headings to its right keep their place.
  AddTextChild(dc, GetFirstColumnWidth(), 0, row, 15, overColumn ? QString() : heading, platform::DT_LEFT, 700, 6);
  if (overColumn) {
    QString text = heading;
    if (m_bShowPercentDV) {
      WrapTextToWidth(dc, columnWidth, text, 6, 700, true, kArial);
      AddTextChild(dc, columnWidth, 0, row, 7, text, platform::DT_CENTER, 700, 6);
    } else {
      const int width = FitHeading(text, columnWidth);
      AddTextChild(dc, width + 40, 0, row, 14, text, platform::DT_CENTER, 700, 6);
    }
  }
  if (m_bShowPercentDV) AddPercentDVHeading(row, language, columnWidth);
  return row;
}

void CUSSupplement::AddPercentDVHeading(CElement* row, int language, int widthAllowance) {
  const CLabelOption* option = Option();
  if (!option) return;
  QString text = option->GetPercentDailyValueText(language, false);
  const int width = FitHeading(text, widthAllowance);
  AddTextChild(GetDC(), width + 40, 0, row, 14, text, platform::DT_CENTER, 700, 6);
}

// ---- Element rows ---------------------------------------------------------------------------

int CUSSupplement::GetElementCount() const {
  const CLabelOption* option = Option();
  return option ? option->GetSupplementElementCount() : 0;
}

CSupplementElement* CUSSupplement::GetElementAt(int index) const {
  const CLabelOption* option = Option();
  return option ? option->GetSupplementElement(index) : nullptr;
}

int CUSSupplement::AddElementRows(CElement* parent) {
  const CLabelOption* option = Option();
  const int count = GetElementCount();
  if (!option || count <= 0) return 0;
  // A blend at the end of an earlier walk can leave this set, which would treat the first rows
  // here as following a blend.
  m_bInBlend = false;
  const bool showInsignificant = option->GetBooleanOption(kShowInsignificant);
  int rows = 0;
  bool inOtherSection = false;
  for (int i = 0; i < count; ++i) {
    CSupplementElement* element = GetElementAt(i);
    if (!element) continue;
    const bool standard = element->GetSupplementTypeFlag() == SupplementNutrientStandard;
    if (standard && !showInsignificant && m_label->IsNutrientInsignificant(element->GetIdentifierKey())) continue;
    bool afterBar = false;
    // The first element that is not a standard nutrient opens the second section, and the flag
    // stays set for the rest of the list. The heavy bar is drawn only if a row stands above it, so
    // a list of nothing but blends starts without one.
    if (!standard && !inOtherSection) {
      if (i >= 1 && rows > 0) {
        AddSectionBar(parent);
        afterBar = true;
      }
      inOtherSection = true;
    }
    // A thin rule goes between rows but not above the first or under the bar. Two nutrients and
    // then a blend give one thin rule before the second nutrient and the bar before the blend.
    AddElementRow(parent, *element, inOtherSection, rows > 0 && !afterBar, afterBar);
    ++rows;
  }
  AddClosingBar(parent, inOtherSection);
  return 0;
}

void CUSSupplement::AddSectionBar(CElement* parent) { AddRuleWithGaps(GetDC(), parent, GetMetrics(), 8, 20); }

void CUSSupplement::AddClosingBar(CElement* parent, bool /*inOtherSection*/) {
  AddRuleWithGaps(GetDC(), parent, GetMetrics(), 8, 20);
}

void CUSSupplement::AddElementRow(CElement* parent, CSupplementElement& element, bool inOtherSection, bool drawRule,
                                  bool afterBar) {
  const CLabelOption* option = Option();
  if (!option) return;
  const LabelLineInfo line = MakeSupplementLine(element);
  int indentLevel = line.GetIndentLevel();
  if (!inOtherSection) {
    // A nutrient listed without its parent (or grandparent) moves out by one level for each.
    auto absent = [option](int key) { return key != -1 && !option->HasSupplementElement(key); };
    // A parent key of -1 means there is none and moves nothing. A nutrient at level 2 goes to
    // level 1 when only its parent is missing from the label and to 0 when its grandparent is
    // missing as well; the floor keeps the level from going negative.
    const int parentKey = option->FindNutrientDefinition(element.GetIdentifierKey()).ParentKey;
    if (absent(parentKey)) --indentLevel;
    if (parentKey != -1 && absent(option->FindNutrientDefinition(parentKey).ParentKey)) --indentLevel;
    indentLevel = std::max(indentLevel, 0);
  }
  CElement* row = nullptr;
  CElement* nameCell = nullptr;
  BeginElementRow(parent, indentLevel, drawRule, afterBar, row, nameCell);
  if (!row || !nameCell) return;
  QString description;
  CSupplementLanguageDescription found;
  if (element.GetLanguageDescription(option->GetPrimaryLanguage(), found)) description = found.GetText();
  if (option->GetBilingual() && element.GetLanguageDescription(option->GetSecondaryLanguage(), found))
    description += QStringLiteral(" / ") + found.GetText();
  AddNameCell(nameCell, element, description, indentLevel);
  AddElementValues(parent, row, element, description, inOtherSection, drawRule, afterBar);
}

void CUSSupplement::BeginElementRow(CElement* parent, int indentLevel, bool drawRule, bool /*afterBar*/, CElement*& row,
                                    CElement*& nameCell) {
  Canvas& dc = GetDC();
  if (drawRule) AddThinRule(dc, parent, GetMetrics(), indentLevel);
  row = parent->AddNewElement(dc, GetInnerWidth(), 0, kCompositeRow, 11);
  nameCell = row ? row->AddNewElement(dc, GetFirstColumnWidth(), 0, kCompositeColumn, 5) : nullptr;
}

// Writes the name, then the description and perhaps the amount as one following text. A bold name
// is set line by line, each in its own row, because the rest continues in another weight on the
// last of those lines; otherwise name and rest are wrapped together as one text.
void CUSSupplement::AddNameCell(CElement* nameCell, CSupplementElement& element, const QString& description,
                                int indentLevel) {
  const CLabelOption* option = Option();
  if (!option) return;
  Canvas& dc = GetDC();
  const PrintPageMetrics& metrics = GetMetrics();
  const int firstColumn = static_cast<int>(GetFactsAreaInnerWidth() * option->GetFirstColumnShare());
  // The texts wrap within the part of the column right of the indent.
  const int width = firstColumn - IndentWidth(indentLevel, metrics);
  CElement* lineRow = AddIndentedRow(dc, nameCell, indentLevel, metrics);
  if (!lineRow) return;
  const int kind = element.GetSupplementTypeFlag();
  QString name;
  if (kind == SupplementBlend) name = static_cast<const CSupplementBlend&>(element).GetBlendNameOverride();
  if (kind == SupplementBlendItem) name = static_cast<const CSupplementBlendItem&>(element).GetNameOverride();
  if (name.isEmpty()) name = MakeSupplementLine(element).GetText(m_label->GetBilingual());
  QString rest = description.isEmpty() ? QString() : QLatin1Char(' ') + description;
  AppendAmountToName(element, rest);

  const bool mayBeBold =
      kind == SupplementBlend || kind == SupplementNutrientOther || kind == SupplementLegacyNutrientOther;
  // The cast has no runtime check, so the type flag tested above is what makes it valid; a kind
  // outside those three must not reach it.
  if (mayBeBold && static_cast<const CSupplementNutrientOther&>(element).GetNameIsBold()) {
    WrapTextToWidth(dc, width, name, 8, 700, true, kArial);
    const QStringList lines = name.split(QLatin1Char('\n'));
    int boldWidth = 0;
    for (int i = 0; i < lines.size(); ++i) {
      QString text = lines[i];
      DropLeadingBlank(text);
      // Overwritten for each line, so after the loop it holds the width of the last bold line,
      // which fixes the space left for the rest. A last line of 300 in a width of 1000 leaves 700.
      boldWidth = AddTextChild(dc, 0, 0, lineRow, 5, text, platform::DT_LEFT, 700, 8)->GetMeasuredWidth(dc);
      if (i + 1 < lines.size()) lineRow = AddIndentedRow(dc, nameCell, indentLevel, metrics);
      if (!lineRow) return;
    }
    if (rest.isEmpty()) return;
    QString remainder = rest;
    const int left = width - boldWidth;
    if (left > 0) {
      int lastWidth = -1;
      QString first = rest;
      // WrapTextToWidth answers false when the text needed no break, and then everything fits
      // beside the name. Otherwise only the part before the first break goes there, and the
      // remainder is wrapped again to the full width below.
      if (!WrapTextToWidth(dc, left, first, 8, 400, true, kArial, &lastWidth)) {
        AddTextChild(dc, 0, 0, lineRow, 5, first, platform::DT_LEFT, 400, 8);
        return;
      }
      const int lineEnd = first.indexOf(QLatin1Char('\n'));
      AddTextChild(dc, 0, 0, lineRow, 5, first.left(lineEnd), platform::DT_LEFT, 400, 8);
      remainder = first.mid(lineEnd + 1);
    }
    // What does not fit after the bold name goes below it.
    DropLeadingBlank(remainder);
    if (remainder.startsWith(QStringLiteral("\r\n"))) remainder.remove(0, 2);
    if (remainder.isEmpty()) return;
    WrapTextToWidth(dc, width, remainder, 8, 400, true, kArial);
    if (CElement* below = AddIndentedRow(dc, nameCell, indentLevel, metrics))
      AddTextChild(dc, 0, 0, below, 5, remainder, platform::DT_LEFT, 400, 8);
  } else {
    QString text = name + rest;
    WrapTextToWidth(dc, width, text, 8, 400, true, kArial);
    AddTextChild(dc, 0, 0, lineRow, 5, text, platform::DT_LEFT, 400, 8);
  }

  if (kind != SupplementBlend) return;
  auto& blend = static_cast<CSupplementBlend&>(element);
  // Ingredients as running text belong in this cell only if they do not span all columns; that
  // case is drawn by AddLinearBlendText from AddElementValues.
  if (!blend.GetDisplayAsLinearBlend() || blend.GetLinearTextSpansAllColumns()) return;
  QString linear = blend.GetLinearTextOverride();
  if (linear.isEmpty()) linear = GetBlendIngredientList(blend);
  if (linear.isEmpty()) return;
  WrapTextToWidth(dc, width - IndentWidth(1, metrics), linear, 8, 400, true, kArial);
  if (CElement* below = AddIndentedRow(dc, nameCell, indentLevel + 1, metrics))
    AddTextChild(dc, 0, 0, below, 5, linear, platform::DT_LEFT, 400, 8);
}

// Acts only while amounts have no column of their own, and then uses the first product.
void CUSSupplement::AppendAmountToName(const CSupplementElement& element, QString& name) {
  const CLabelOption* option = Option();
  if (!option || option->GetBooleanOption(kPutAmountInColumn)) return;
  const LabelLineInfo line = MakeSupplementLine(element);
  const QString amount = FormatSupplementElementAmount(element, 0, line.GetMeasureText(), true);
  // A top-level element gets its amount text even when it has no amount; an indented one is then
  // left with its name alone.
  if (line.GetIndentLevel() == 0 || HasSupplementAmount(element, 0)) name += QStringLiteral("  ") + amount;
}

void CUSSupplement::AddElementValues(CElement* parent, CElement* row, CSupplementElement& element,
                                     const QString& /*description*/, bool inOtherSection, bool /*drawRule*/,
                                     bool /*afterBar*/) {
  // The blend's own cells come first because FillValueRow sets there the state that the ingredient
  // rows read.
  AddValueCells(row, element, 0, inOtherSection);
  if (element.GetSupplementTypeFlag() != SupplementBlend) return;
  auto& blend = static_cast<CSupplementBlend&>(element);
  if (!blend.GetDisplayAsLinearBlend())
    AddBlendItemRows(parent, blend);
  else if (blend.GetLinearTextSpansAllColumns())
    AddLinearBlendText(parent, blend);
}

void CUSSupplement::AddValueCells(CElement* row, CSupplementElement& element, int productIndex, bool inOtherSection) {
  Canvas& dc = GetDC();
  const int width = GetValueAreaWidth();
  CElement* column = row->AddNewElement(dc, width, 0, kCompositeColumn, 5);
  CElement* valueRow = column ? column->AddNewElement(dc, width, GetSmallLineHeight(dc), kCompositeRow, 11) : nullptr;
  if (valueRow) FillValueRow(valueRow, element, productIndex, inOtherSection);
}

void CUSSupplement::FillValueRow(CElement* valueRow, CSupplementElement& element, int productIndex,
                                 bool inOtherSection) {
  const CLabelOption* option = Option();
  if (!option) return;
  bool hasAmount = false;
  if (option->GetBooleanOption(kPutAmountInColumn)) {
    hasAmount = AddAmountCell(valueRow, element, productIndex, GetValueColumnWidth());
  } else {
    const LabelLineInfo line = MakeSupplementLine(element);
    hasAmount = !FormatSupplementElementAmount(element, productIndex, line.GetMeasureText(), true).isEmpty();
  }

  // A blend with ingredients shows its amount without a percent; its ingredient rows carry the
  // not-established marker instead.
  bool cell = hasAmount;
  const int kind = element.GetSupplementTypeFlag();
  // A blend with an amount and three ingredients in rows of their own sets m_bInBlend, records
  // product 0 and loses its percent cell. Each ingredient then finds product 0 recorded and gets a
  // cell, whether or not it has an amount. The next element that is neither blend nor ingredient
  // clears both. A blend with an amount shown as running text skips this and keeps its cell.
  if (kind == SupplementBlend) {
    const auto& blend = static_cast<const CSupplementBlend&>(element);
    if (!(hasAmount && blend.GetDisplayAsLinearBlend())) {
      if (productIndex == 0) m_bInBlend = blend.GetItemCount() > 0;
      if (m_bInBlend && hasAmount) {
        m_BlendItemKeys.AddUnique(productIndex);
        cell = false;
      }
    }
  } else if (m_bInBlend) {
    if (kind == SupplementBlendItem) {
      cell = m_BlendItemKeys.Contains(productIndex);
    } else {
      m_bInBlend = false;
      m_BlendItemKeys.Clear();
    }
  }
  const bool percentHidden = kind == SupplementLegacyNutrientOther &&
                             static_cast<const CSupplementLegacyNutrientOther&>(element).GetHidePercentDV();
  if (cell && m_bShowPercentDV && !percentHidden)
    AddPercentDVCell(valueRow, element, productIndex, GetValueColumnWidth(), inOtherSection, 17);
}

bool CUSSupplement::AddAmountCell(CElement* valueRow, CSupplementElement& element, int productIndex,
                                  int valueColumnWidth) {
  CLabelOption* option = Option();
  if (!option) return false;
  Canvas& dc = GetDC();
  const LabelLineInfo line = MakeSupplementLine(element);
  auto formatted = [&] { return FormatSupplementElementAmount(element, productIndex, line.GetMeasureText(), true); };
  QString text;
  bool markable = true;
  switch (element.GetSupplementTypeFlag()) {
    case SupplementLegacyNutrientOther:
      if (static_cast<const CSupplementLegacyNutrientOther&>(element).GetHideAmount()) {
        markable = false;
        break;
      }
      [[fallthrough]];
    case SupplementNutrientOther:
      // A unit override of -1 leaves the amount empty, so such an element gets neither amount nor
      // percent here.
      if (element.GetUnitOfMeasureOverride() != -1) text = formatted();
      break;
    case SupplementBlend:
      // A blend without an amount still gets text at the top level if missing values are to be
      // marked; an indented one stays empty.
      if (HasSupplementAmount(element, productIndex) || (GetMarkMissingDV() && line.GetIndentLevel() == 0))
        text = formatted();
      break;
    case SupplementNutrientStandard:
      text = formatted();
      break;
    default:
      break;
  }
  QString marker;
  if (markable && !text.isEmpty()) {
    // The marker stands beside the amount only when there is no percent column to hold it, and
    // never for calorie block nutrients. If missing values are not marked, a no-data text is
    // emptied instead, so the method answers false and no percent cell follows.
    if (GetMarkMissingDV()) {
      if (element.ShowsRowValues(m_bShowPercentDV) && !m_bShowPercentDV &&
          !option->IsCaloriesBlockNutrient(line.GetNutrientKey()))
        marker = UseNotEstablishedMarker();
    } else if (text.startsWith(GetNoDataString())) {
      text.clear();
    }
  }
  const int lineHeight = GetSmallLineHeight(dc);
  if (m_bShowPercentDV) {
    // Shifts the amounts so that the sample text would sit in the middle of the column, while all
    // of them start at the same left edge. A column of 400 and a sample of 100 give a spacer of
    // 200 - 50 = 150.
    const int spacer = valueColumnWidth / 2 - TextWidth(QStringLiteral("100g"), 8, 400) / 2;
    valueRow->AddNewElement(dc, spacer, 0, kCompositeColumn, 5);
    AddTextChild(dc, 0, lineHeight, valueRow, 5, text, platform::DT_LEFT, 400, 8);
  } else {
    AddTextChild(dc, GetMargin(), lineHeight, valueRow, 8, marker, platform::DT_LEFT, 400, 8);
    AddTextChild(dc, 0, 0, valueRow, 8, text, platform::DT_RIGHT, 400, 8);
  }
  return !text.isEmpty();
}

// Answers either a percent with its sign, the not-established marker as the text itself, or
// nothing; the separate marker argument is filled only for the calorie diet note.
QString CUSSupplement::GetPercentDVText(const CSupplementElement& element, int productIndex, bool inOtherSection,
                                        QString& marker) {
  marker.clear();
  const CLabelOption* option = Option();
  if (!option) return QString();
  switch (element.GetSupplementTypeFlag()) {
    case SupplementBlend:
      return FormatBlendAmount(element, productIndex, true).isEmpty() ? QString() : UseNotEstablishedMarker();
    case SupplementBlendItem:
      return UseNotEstablishedMarker();
    case SupplementNutrientStandard:
    case SupplementNutrientOther:
    case SupplementLegacyNutrientOther: {
      const int key = element.GetIdentifierKey();
      QString amount, percent;
      FormatSupplementStandardAmount(element, productIndex, amount, percent);
      if (percent.isEmpty()) {
        // A negative daily value means none is set. A nutrient in the first section that has a
        // daily value but no percent gets an empty cell, while the same gap in the second section
        // is marked as not established, calorie block nutrients excepted.
        const bool noDailyValue = option->FindNutrientDefinition(key).DailyValue < 0;
        if (!option->IsCaloriesBlockNutrient(key) && (noDailyValue || inOtherSection)) return UseNotEstablishedMarker();
        return percent;
      }
      percent += QLatin1Char('%');
      if (IsCalorieDietNutrient(key)) marker = option->GetFootnoteMarker(0);
      return percent;
    }
    default:
      return QString();
  }
}

QSize CUSSupplement::AddPercentDVCell(CElement* valueRow, CSupplementElement& element, int productIndex,
                                      int /*valueColumnWidth*/, bool inOtherSection, int code) {
  Canvas& dc = GetDC();
  QString marker;
  QString text = GetPercentDVText(element, productIndex, inOtherSection, marker);
  const int lineHeight = GetSmallLineHeight(dc);
  AddTextChild(dc, GetMargin(), 0, valueRow, code, marker, platform::DT_LEFT, 400, 8);
  // A lone asterisk or an empty text takes the path below, where it is centred in a space as wide
  // as "100%"; other texts are set flush right.
  if (!text.isEmpty() && text != QStringLiteral("*")) {
    CElement* cell = AddTextChild(dc, 0, lineHeight, valueRow, 8, text, platform::DT_RIGHT, 400, 8);
    return cell ? cell->GetSize(dc) : QSize();
  }
  if (!element.ShowsRowValues(m_bShowPercentDV)) text.clear();
  auto sample = CreateText(QStringLiteral("100%"), 0, 0, 0, 400, 8);
  const QSize size = sample->GetSize(dc);
  AddTextChild(dc, size.width(), lineHeight, valueRow, 8, text, platform::DT_CENTER, 400, 8);
  return size;
}

// ---- Blends ---------------------------------------------------------------------------------

CSupplementElement* EnsureBlendIngredient(CSupplementBlend& blend, const CFoodlistItem& item, bool withFoodKey) {
  // An existing ingredient is answered as it is, so building again adds no duplicates and keeps
  // its overrides; withFoodKey matters only when a new one is made.
  if (CSupplementBlendItem* found = blend.FindItemByFoodlistItemKey(item.GetItemKey())) return found;
  auto ingredient = std::make_unique<CSupplementBlendItem>(item.GetItemKey(), -1);
  if (withFoodKey && item.GetFood())
    ingredient->GetIdentifier().SetSupplementIdentifierBlendKey(item.GetFood()->GetKey());
  // Its name is looked up through the blend it belongs to.
  ingredient->SetParentBlendKey(blend.GetIdentifierKey());
  // The pointer is taken before the move, after which the blend owns the ingredient and the caller
  // only borrows it.
  CSupplementBlendItem* added = ingredient.get();
  blend.AddItem(std::move(ingredient));
  return added;
}

// The rows follow the order of the blend's food list, each item being matched to its ingredient or
// given a new one. A blend whose food list cannot be found gets no ingredient rows.
void CUSSupplement::AddBlendItemRows(CElement* parent, CSupplementBlend& blend) {
  CFoodlist* blendFood = nullptr;
  if (!m_label->FindFoodlistItem(blend.GetIdentifierKey(), &blendFood) || !blendFood) return;
  for (int i = 0; i < blendFood->GetItemCount(); ++i)
    if (const CFoodlistItem* item = blendFood->GetItem(i))
      AddElementRow(parent, *EnsureBlendIngredient(blend, *item, true), true, true, false);
}

QString CUSSupplement::GetBlendIngredientList(CSupplementBlend& blend) {
  return GetSupplementBlendIngredientList(*m_label, blend);
}

QString GetSupplementBlendIngredientList(const CLabelInterface& label, CSupplementBlend& blend) {
  CFoodlist* blendFood = nullptr;
  if (!label.FindFoodlistItem(blend.GetIdentifierKey(), &blendFood) || !blendFood) return QString();
  QStringList names;
  for (int i = 0; i < blendFood->GetItemCount(); ++i) {
    const CFoodlistItem* item = blendFood->GetItem(i);
    if (!item) continue;
    // The cast holds because EnsureBlendIngredient answers a blend item on both of its paths. That
    // call may also add to the blend, so making this text can change the element.
    const auto* ingredient = static_cast<const CSupplementBlendItem*>(EnsureBlendIngredient(blend, *item, false));
    QString name = ingredient->GetNameOverride();
    if (name.isEmpty()) name = item->GetName(NameKindCommonOrName);
    const QString description = ingredient->GetDescriptionText();
    if (!description.isEmpty()) name += QLatin1Char(' ') + description;
    names << name;
  }
  return names.join(QStringLiteral(", "));
}

void CUSSupplement::AddLinearBlendText(CElement* parent, CSupplementBlend& blend) {
  QString text = blend.GetLinearTextOverride();
  if (text.isEmpty()) text = GetBlendIngredientList(blend);
  if (text.isEmpty()) return;
  Canvas& dc = GetDC();
  const int indent = IndentWidth(1, GetMetrics());
  // The text is wrapped to the parent's width less one indent, and the row is moved in by that
  // same indent, so its right end stays within the parent.
  const int width = parent->GetFormatWidth() - indent;
  CElement* row = parent->AddNewElement(dc, width, 0, kCompositeRow, 11, QPoint(indent, 0));
  if (!row) return;
  WrapTextToWidth(dc, width, text, 8, 400, true, kArial);
  AddTextChild(dc, 0, 0, row, 2, text, platform::DT_CENTER, 400, 8);
}

// ---- Footnotes ------------------------------------------------------------------------------

void CUSSupplement::AddFootnotes(CElement* parent) {
  CLabelOption* option = Option();
  if (!option) return;
  Canvas& dc = GetDC();
  const PrintPageMetrics& metrics = GetMetrics();
  if (option->HasCalorieDietFootnote())
    AddFootnoteText(dc, parent, option->GetFootnoteMarker(0), 3, UseAbbreviatedFootnote(), metrics);
  if (!option->IsSecondaryFootnoteUsed()) return;
  // The same lookup as in UseNotEstablishedMarker, so the note carries the sign printed in the
  // rows.
  const QString marker = option->GetFootnoteMarker(option->GetCalorieDietFootnoteMarker());
  option->MarkSecondaryFootnoteUsed();
  auto addFor = [&](int language) {
    if (CElement* row = AddIndentedRow(dc, parent, 0, metrics))
      row->AddChild(dc, CreateFootnoteParagraph(parent, marker + option->GetDailyValueNotEstablishedText(language)), 5);
  };
  addFor(option->GetPrimaryLanguage());
  if (option->GetBilingual()) addFor(option->GetSecondaryLanguage());
}

}  // namespace nutritionpanel
