/*
 * Supplies the building blocks of the United States panels: footnotes with their reference table,
 * serving lines, paired vitamins and the lines of supplements. A footnote starts in
 * AddFootnoteSection, which adds the statement of insignificant nutrients and then lets
 * PlaceFootnoteBlock choose between a place under the parent and a column of its own beside the
 * panel. AddFootnoteText fills the text in a fixed order of paragraphs, table and calories per
 * gram. Most texts exist in a primary and, on bilingual labels, a second language, and the option
 * decides which are drawn.
 */
#include "nutritionpanel/us/USCompositeLabel.h"

#include <algorithm>

#include "food/Foodlist.h"
#include "food/FoodlistItem.h"
#include "label/LabelInterface.h"
#include "label/LabelItem.h"
#include "labeloptions/LabelOption.h"
#include "labeloptions/SupplementElement.h"
#include "nutritionpanel/PanelFont.h"
#include "nutritionpanel/TextFitting.h"
#include "reference/NutrientInfo.h"
#include "reference/ReferenceLists.h"
#include "util/LabelLineInfo.h"

using platform::Canvas;
using platform::PrintPageMetrics;

namespace nutritionpanel {

// The rows of the daily value table in the order they are drawn. The row with key -1 ends the
// walk, so it must stay last; key 0 is the heading row and is drawn like the others. The second
// number is where the name starts, 3 for a nutrient set in under the one above it and 0 otherwise.
// The texts are read as UTF-8.
const DailyValueReferenceRow kUsDailyValueReference[] = {
    {0, 0, 35, 60, 82, "", "Calories:", "", "Calorías:", "2,000", "2,500"},
    {17, 0, 35, 60, 82, "Total Fat", "Less than", "Grasa Total", "Menos de", "65g", "80g"},
    {18, 3, 35, 60, 82, "Saturated Fat", "Less than", "Grasa Saturada", "Menos de", "20g", "25g"},
    {22, 0, 35, 60, 82, "Cholesterol", "Less than", "Colesterol", "Menos de", "300mg", "300mg"},
    {60, 0, 35, 60, 82, "Sodium", "Less than", "Sodio", "Menos de", "2,400mg", "2,400mg"},
    {58, 0, 35, 60, 82, "Potassium", "", "Potasio", "", "3,500 mg", "3,500 mg"},
    {2, 0, 35, 60, 82, "Total Carbohydrate", "", "Carbohidrato Total", "", "300g", "375g"},
    {3, 3, 35, 60, 82, "Dietary Fiber", "", "Fibra Dietética", "", "25g", "30g"},
    {1, 0, 35, 60, 82, "Protein", "", "Proteínas", "", "50g", "65g"},
    {-1, 0, 0, 0, 0, "", "", "", "", "", ""},
};

bool CUSCompositeLabel::UseAbbreviations() const {
  const CLabelOption* option = Option();
  return option && option->GetUseAbbreviations();
}

namespace {
// Has to match the bullet and spaces written in the texts of AddCaloriesPerGramFootnote exactly,
// or the split finds a single factor and the line can't be broken.
const QString kFactorSeparator = QStringLiteral("   •   ");
}  // namespace

QString CUSCompositeLabel::FitFactorsToWidth(Canvas& dc, const QString& factors, int width) {
  // The factors never break inside one ("Fat/Grasa 9" holds a slash but no language split):
  // as many go on a line as fit, the bullet between them.
  auto fits = [&](const QString& line) {
    // Measured in the weight and size that AddCaloriesPerGramFootnote draws with; a change there
    // has to be made here too.
    return CreateText(line, 0, 0, platform::DT_CENTER, 400, 6)->GetSize(dc).width() <= width;
  };
  if (factors.isEmpty() || fits(factors)) return factors;
  QStringList lines;
  for (const QString& factor : factors.split(kFactorSeparator)) {
    // If the first two factors fit together and the third does not, the result is two lines, with
    // no bullet at the break. A factor that is too wide by itself still gets its own line.
    if (!lines.isEmpty() && fits(lines.last() + kFactorSeparator + factor))
      lines.last() += kFactorSeparator + factor;
    else
      lines << factor;
  }
  return lines.join(QLatin1Char('\n'));
}

// Adds a caption row and a row of factors, and returns the second. With a primary language other
// than English or Spanish both texts stay empty, but the rows are still added.
CElement* CUSCompositeLabel::AddCaloriesPerGramFootnote(Canvas& dc, CElement* parent, int /*language*/) {
  const CLabelOption* option = Option();
  if (!option) return nullptr;
  // A bilingual label pairs English with Spanish here, whatever its second language.
  const int primary = option->GetPrimaryLanguage();
  const bool bilingual = option->GetBilingual();
  QString caption, factors;
  if (primary == LanguageEnglish) {
    caption = QStringLiteral("Calories per gram:");
    if (bilingual) caption += QStringLiteral(" / Calorías por gramo:");
    factors = bilingual ? QStringLiteral("Fat/Grasa 9   •   Carbohydrate/Carbohidrato 4   •   Protein/Proteína 4")
                        : QStringLiteral("Fat 9   •   Carbohydrate 4   •   Protein 4");
  } else if (primary == LanguageSpanish) {
    caption = QStringLiteral("Calorías por gramo:");
    if (bilingual) caption += QStringLiteral(" / Calories per gram:");
    factors = bilingual ? QStringLiteral("Grasa/Fat 9   •   Carbohidrato/Carbohydrate 4   •   Proteína/Protein 4")
                        : QStringLiteral("Grasa 9   •   Carbohidrato 4   •   Proteína 4");
  }
  const int width = parent->GetFormatWidth();
  CElement* first = parent->AddNewElement(dc, width, 0, kCompositeRow, 11);
  if (first) AddTextChild(dc, 0, 0, first, 5, caption, platform::DT_LEFT, 400, 6);
  CElement* second = parent->AddNewElement(dc, width, 0, kCompositeRow, 11);
  if (second) AddTextChild(dc, 0, 0, second, 18, FitFactorsToWidth(dc, factors, width), platform::DT_CENTER, 400, 6);
  return second;
}

void CUSCompositeLabel::AddAmountAndDailyValue(Canvas& dc, CElement* row, const LabelLineInfo& line,
                                               const QString& amount, const QString& percent, int widthLeft) {
  const CLabelOption* option = Option();
  // Key 1 is protein, as in the reference table above. Other lines, and protein without the
  // quality footnote, are drawn by the base class.
  if (line.GetNutrientKey() != 1 || !option || !option->ShowsProteinQualityFootnote()) {
    CCompositeLabel::AddAmountAndDailyValue(dc, row, line, amount, percent, widthLeft);
    return;
  }
  // Protein of low quality carries the statement in place of its percent daily value.
  CElement* amountText = AddTextChild(dc, 0, 0, row, 5, amount + QStringLiteral("  "), platform::DT_LEFT, 400, 8);
  // The amount is added first because its measured width, two trailing spaces included, decides
  // what is left: with 1000 to fill and an amount 300 wide, the statement is fitted into 700.
  widthLeft -= amountText->GetMeasuredWidth(dc);
  QString statement = m_label->GetNotSignificantProteinLine();
  FitTextToWidth(dc, widthLeft, statement, 8, 400, false, kArial);
  AddTextChild(dc, 0, 0, row, 5, statement, platform::DT_LEFT, 400, 8, QPoint(0, 0));
}

// The caller keeps row and count between calls, and this method updates both. Of three entries
// with a percent, the first opens a row and sets count to 1, the second joins it after a bullet
// and sets 2, and the third finds the row full and opens a new one.
CElement* CUSCompositeLabel::AddPairedVitaminMineral(Canvas& dc, CElement* parent, const LabelLineInfo& line,
                                                     CElement*& row, int& count, const QString& specialPercent,
                                                     const PrintPageMetrics& metrics) {
  if (!row || count > 1) {
    row = AddIndentedRow(dc, parent, 0, metrics);
    count = 0;
  }
  if (!row) return nullptr;
  QString amount, percent;
  FormatAmount(line.GetNutrientKey(), 0, amount, percent, &specialPercent);
  const QString entry = line.GetText(m_label->GetBilingual()) + QLatin1Char(' ') + percent + GetPercentSign();
  if (count == 0) {
    // An entry without a percent draws nothing at the start of a row and leaves count at 0, so the
    // next entry takes its place.
    if (!percent.isEmpty()) {
      AddTextChild(dc, 0, 0, row, 5, entry, platform::DT_LEFT, 400, 8);
      count = 1;
    }
  } else if (count == 1) {
    AddTextChild(dc, 0, 0, row, 4, QStringLiteral(" • "), platform::DT_LEFT, 400, 8);
    if (!percent.isEmpty()) {
      AddTextChild(dc, 0, 0, row, 5, QStringLiteral("  ") + entry, platform::DT_LEFT, 400, 8);
      count = 2;
    }
  }
  return row;
}

// Returns a row, owned by the caller, with the footnote in a single column. Orientation 1 is the
// footnote under the panel's rows, and there the spacer at the top is left out.
std::unique_ptr<CElement> CUSCompositeLabel::CreateTextBlock(Canvas& dc, int width, const QString& marker,
                                                             int footnoteFlags, bool abbreviated, int orientation,
                                                             const PrintPageMetrics& metrics, bool /*further*/) {
  std::unique_ptr<CElement> block = CreateElementOfSize(width, 0, kCompositeRow);
  CElement* column = block->AddNewElement(dc, width, 0, kCompositeColumn, 5);
  if (orientation != 1) AddSpacer(dc, column, 50);
  AddFootnoteText(dc, column, marker, footnoteFlags, abbreviated, metrics);
  AddSpacer(dc, column, 50);
  return block;
}

// Both languages' paragraphs come before the table, which is drawn once because its cells hold
// both languages. The return value is the element added last, or null without an option.
CElement* CUSCompositeLabel::AddFootnoteText(Canvas& dc, CElement* parent, const QString& marker, int footnoteFlags,
                                             bool abbreviated, const PrintPageMetrics& metrics) {
  const CLabelOption* option = Option();
  if (!option) return nullptr;
  const bool shortForm = FootnoteShort(footnoteFlags);
  CElement* last =
      AddFootnoteParagraph(dc, parent, shortForm, abbreviated, option->GetPrimaryLanguage(), marker, metrics);
  if (option->GetBilingual())
    last = AddFootnoteParagraph(dc, parent, shortForm, abbreviated, option->GetSecondaryLanguage(), marker, metrics);
  if (FootnoteWithTable(footnoteFlags)) {
    last = AddDailyValueTable(dc, parent, metrics);
    // The rule belongs to the calories per gram lines and is left out together with them.
    if (!option->GetHide449Footnote()) {
      AddRuleWithGaps(dc, parent, metrics, 0.5, 20);
      last = AddCaloriesPerGramFootnote(dc, parent, option->GetPrimaryLanguage());
    }
  }
  return last;
}

CElement* CUSCompositeLabel::AddDailyValueTable(Canvas& dc, CElement* parent, const PrintPageMetrics& metrics) {
  CLabelOption* option = Option();
  if (!option) return nullptr;
  const int primary = option->GetPrimaryLanguage();
  const bool bilingual = option->GetBilingual();
  // Joins a cell's two texts with the primary language first, as in "Total Fat / Grasa Total". An
  // empty text stays empty without a slash, as for potassium, which has no qualifier. Other
  // primary languages give empty cells, so just the amounts remain.
  auto cell = [&](const char* english, const char* spanish) {
    const QString en = QString::fromUtf8(english), es = QString::fromUtf8(spanish);
    if (primary == LanguageEnglish) return bilingual && !en.isEmpty() ? en + QStringLiteral(" / ") + es : en;
    if (primary == LanguageSpanish) return bilingual && !es.isEmpty() ? es + QStringLiteral(" / ") + en : es;
    return QString();
  };
  std::vector<ReferenceTableRow> rows;
  // Key 0 is a real row, so the loop runs until a negative key and not until zero.
  for (const DailyValueReferenceRow* r = kUsDailyValueReference; r->nutrientKey >= 0; ++r) {
    // Potassium is listed only if the label has a line for it, and protein only if its percent
    // daily value is shown.
    if (r->nutrientKey == 58 && !option->FindNutrientLine(58)) continue;
    if (r->nutrientKey == 1 && !option->GetShowProteinPercentDV()) continue;
    rows.push_back({r->nutrientKey,
                    r->namePercent,
                    {cell(r->englishName, r->otherName), cell(r->englishQualifier, r->otherQualifier),
                     QString::fromUtf8(r->amount2000), QString::fromUtf8(r->amount2500)}});
  }
  // The column positions are the same in the nutrient rows and are taken from the heading row: 0,
  // 35, 60 and 82. A row's own start of name travels in the row, so saturated fat begins at 3.
  const DailyValueReferenceRow& first = kUsDailyValueReference[0];
  const int percents[4] = {first.namePercent, first.qualifierPercent, first.percent2000, first.percent2500};
  return AddReferenceTableRows(dc, parent, std::move(rows), percents, metrics);
}

void CUSCompositeLabel::AddFootnoteSection(CElement* parent, int footnoteFlags, const QString& marker,
                                           bool ruleBefore) {
  const bool added = AddInsignificantStatement(parent, ruleBefore);
  // A statement placed before the footnote calls for a rule between them, even when the caller
  // asked for none at the start of the section.
  PlaceFootnoteBlock(parent, footnoteFlags, marker, ruleBefore || added);
}

bool CUSCompositeLabel::AddInsignificantStatement(CElement* parent, bool ruleBefore) {
  const CLabelOption* option = Option();
  if (!option) return false;
  Canvas& dc = GetDC();
  // The rule can stand only before the first language; the second is added without one, so the two
  // read as a single statement.
  bool added = AddInsignificantFootnote(dc, parent, GetSecondFootnoteMarker(), option->GetPrimaryLanguage(),
                                        GetMetrics(), ruleBefore);
  if (option->GetBilingual())
    added = AddInsignificantFootnote(dc, parent, GetSecondFootnoteMarker(), option->GetSecondaryLanguage(),
                                     GetMetrics(), false);
  if (added && option->IsFootnoteInSideBox()) AddSpacer(dc, parent, 50);
  return added;
}

// Orientation 1 puts the block into the parent. Any other value opens a column beside it, and is
// read from the option only for label types 1 and 6 with the standard footnote shown, element type
// 0 and a style other than 1.
void CUSCompositeLabel::PlaceFootnoteBlock(CElement* parent, int footnoteFlags, const QString& marker,
                                           bool ruleBefore) {
  CLabelOption* option = Option();
  if (!option || !FootnoteDrawn(footnoteFlags)) return;
  Canvas& dc = GetDC();
  const int type = option->GetLabelType();
  int orientation = 1;
  if ((type == 1 || type == 6) && option->GetShowStandardFootnote() && option->GetLabelElementType() == 0 &&
      option->GetStyleFormat() != 1)
    orientation = option->GetFootnoteOrientation();
  CElement* target = parent;
  int width = 0;
  if (orientation == 1) {
    width = type == 6 ? GetFactsAreaInnerWidth() : GetFirstColumnTextWidth();
  } else {
    // An empty column of two margins is added to the root before the footnote's own, to keep it
    // clear of the panel.
    m_root->AddNewElement(dc, 2 * GetMargin(), 0, kCompositeColumn, 5);
    width = GetSideTextWidth();
    target = m_root->AddNewElement(dc, width, 0, kCompositeColumn, 5);
    // In a new column nothing stands above the footnote, so a rule would separate nothing.
    ruleBefore = false;
  }
  if (!target) return;
  if (ruleBefore) AddRuleWithGaps(dc, target, GetMetrics(), 0.5, 20);
  AddFootnoteBlock(dc, parent, target, GetMargin(), width, marker, footnoteFlags, UseAbbreviatedFootnote(), orientation,
                   GetMetrics(), false);
}

CElement* CUSCompositeLabel::AddTitle(Canvas& dc, CElement* parent, bool stretched, int points) {
  return stretched ? AddStretchedTitleRow(dc, parent, points) : AddTitleTextRow(dc, parent, points);
}

QString CUSCompositeLabel::FormatServingsPerContainerLineByLanguage(int language, int itemIndex) const {
  const CLabelOption* option = Option();
  if (!option) return QString();
  QString text = option->GetServingsPerContainerText(language);
  // A text set in the option wins over the product's own. An index of -1, used for the label as a
  // whole, becomes 0 and reads the first product. With no product or no item the caption stands
  // alone.
  if (text.isEmpty() && m_label->GetProductCount() > 0)
    if (const CLabelItemInterface* item = m_label->GetLabelItem(std::max(itemIndex, 0)))
      text = item->GetServingsPerContainerText(language);
  return option->GetServingsPerContainerCaption(language) + QLatin1Char(' ') + text;
}

// Formats the line once per language through the callback and leaves joining them to
// JoinByLanguage.
labeloptions::BilingualText CUSCompositeLabel::FormatServingsPerContainerLine(int itemIndex) const {
  return JoinByLanguage([&](int language) { return FormatServingsPerContainerLineByLanguage(language, itemIndex); });
}

CElement* CUSCompositeLabel::AddServingsPerContainerRow(CElement* parent, int width, int itemIndex, int points,
                                                        int weight) {
  return AddWrappedTextRow(GetDC(), parent, FormatServingsPerContainerLine(itemIndex), width, 0, points, weight);
}

QString CUSCompositeLabel::FormatDualContributionText(int language, int itemIndex) const {
  return FormatContributionText(language, itemIndex, CLabelOption::GetContributesAdditionalText(language));
}

// Turns a supplement element into a line that can be drawn like a nutrient's. The type flag
// decides which class the element is cast to, so flag and class must agree. Blends and their
// ingredients take their names from food items, other elements from the option or the nutrient
// reference.
LabelLineInfo CUSCompositeLabel::MakeSupplementLine(const CSupplementElement& element) const {
  LabelLineInfo line;
  const int key = element.GetIdentifierKey();
  line.SetNutrientKey(key);
  const int kind = element.GetSupplementTypeFlag();
  if (kind == SupplementBlend || kind == SupplementBlendItem) {
    QString name;
    if (kind == SupplementBlend) {
      name = static_cast<const CSupplementBlend&>(element).GetBlendNameOverride();
      // The name set on the blend comes first; the food item is looked up only when that is empty.
      // If neither gives a name, the line keeps an empty one.
      if (name.isEmpty() && m_label)
        if (const CFoodlistItem* blendItem = m_label->FindFoodlistItem(key)) name = blendItem->GetName();
      line.SetIndentLevel(0);
    } else {
      const auto& ingredient = static_cast<const CSupplementBlendItem&>(element);
      CFoodlist* blendFood = nullptr;
      // Looks up the parent blend and also receives the food list behind it, whose items are the
      // candidates for this ingredient. Both are needed; without them the name can come only from
      // the override.
      const CFoodlistItem* blendItem =
          m_label ? m_label->FindFoodlistItem(ingredient.GetParentBlendKey(), &blendFood) : nullptr;
      const bool found = blendItem && blendFood;
      if (found) {
        for (int i = 0; i < blendFood->GetItemCount(); ++i) {
          const CFoodlistItem* item = blendFood->GetItem(i);
          // The first item with the ingredient's key gives the name.
          if (item && item->GetItemKey() == key) {
            name = item->GetName();
            break;
          }
        }
      }
      // Checked after the search, so a name set on the ingredient replaces the one from the food
      // list.
      if (!ingredient.GetNameOverride().isEmpty()) name = ingredient.GetNameOverride();
      // The indent depends on the parent blend being found, not on the ingredient being found in
      // it.
      line.SetIndentLevel(found ? 1 : 0);
    }
    line.SetLanguageText(LanguageEnglish, name);
    line.SetFontWeight(500);
    return line;
  }
  const CLabelOption* option = Option();
  // A line the option already holds for the key is returned as it is. The rest of the method
  // builds one from the reference name and unit.
  if (option && option->GetNutrientLine(key, line)) return line;
  const CNutrientInfo nutrient = GetNutrientInfo(key);
  line.SetLanguageText(LanguageEnglish, nutrient.GetName());
  line.SetFontWeight(500);
  line.SetMeasureText(nutrient.GetUnitOfMeasure());
  // This kind carries its own indent level; the cast is valid because the flag has just been
  // tested.
  if (kind == SupplementLegacyNutrientOther)
    line.SetIndentLevel(static_cast<const CSupplementLegacyNutrientOther&>(element).GetIndentLevel());
  return line;
}

}  // namespace nutritionpanel
