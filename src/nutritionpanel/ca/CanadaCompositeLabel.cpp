/*
 * Supplies the texts and rows that the Canadian panels have in common. The Format methods build
 * strings from the options and the label, and the Add methods turn them into elements below a
 * given parent. A footnote block is put together by CreateTextBlock, which runs AddFootnoteText
 * once per language; that adds the paragraph and, if the flags ask for it, the daily value table
 * and the calories-per-gram rows. PlaceFootnoteBlock decides whether the footnote goes below the
 * body or into a side column. Pairs of vitamins span several calls, with their state kept by the
 * caller.
 */
#include "nutritionpanel/ca/CanadaCompositeLabel.h"

#include <algorithm>

#include "label/LabelInterface.h"
#include "label/LabelItem.h"
#include "labeloptions/LabelOption.h"
#include "nutritionpanel/PanelFont.h"
#include "nutritionpanel/TextFitting.h"
#include "util/LabelLineInfo.h"

using platform::Canvas;
using platform::PrintPageMetrics;

namespace nutritionpanel {

namespace {
// A language value that AddDailyValueTable gives the French names but not the French number style:
// "2,400 mg" keeps its comma here, while LanguageFrench makes it "2 400 mg".
constexpr int kFrenchWithCommas = 3;
// Key of the option that orders the servings line: 0 puts the caption before the value, 1 the
// value before the caption, and any other setting leaves the caption alone.
constexpr int kServingsPerContainerOrder = 4001;
}  // namespace

// The row with key -1 ends the table, so new rows go before it. The column positions are read from
// the first row only; of the numbers in the later rows just the key and the name position are
// used. The texts are UTF-8 and have to be read as such.
const DailyValueReferenceRow kCanadaDailyValueReference[] = {
    {0, 0, 35, 60, 82, "", "Calories:", "", "Calories:", "2,000", "2,500"},
    {17, 0, 35, 60, 82, "Total Fat", "Less than", "Lipides", "moins de", "65 g", "80 g"},
    {18, 3, 35, 60, 82, "Saturated + Trans", "Less than", "saturés + trans", "moins de", "20 g", "25 g"},
    {22, 0, 35, 60, 82, "Cholesterol", "Less than", "Cholestérol", "moins de", "300 mg", "300 mg"},
    {60, 0, 35, 60, 82, "Sodium", "Less than", "Sodium", "moins de", "2,400 mg", "2,400 mg"},
    {58, 0, 35, 60, 82, "Potassium", "", "Potassium", "", "3,500 mg", "3,500 mg"},
    {2, 0, 35, 60, 82, "Total Carbohydrate", "", "Glucides", "", "300 g", "375 g"},
    {3, 3, 35, 60, 82, "Dietary Fibre", "", "Fibres alimentaires", "", "25 g", "30 g"},
    {-1, 0, 0, 0, 0, "", "", "", "", "", ""},
};

CElement* CCanadaCompositeLabel::AddCaloriesPerGramFootnote(Canvas& dc, CElement* parent, int language) {
  const int width = parent->GetFormatWidth();
  auto text = [&](CElement* row, int code, const char* utf8) {
    if (row) row->AddChild(dc, CreateText(QString::fromUtf8(utf8), 0, 0, platform::DT_LEFT, 400, 6), code);
  };
  // In a language other than English or French both rows are still added, but stay without text.
  // The second row is the one returned.
  CElement* first = parent->AddNewElement(dc, width, 0, kCompositeRow, 11);
  if (language == LanguageEnglish) text(first, 5, "Calories per gram:");
  if (language == LanguageFrench) text(first, 5, "Calories par gramme :");
  CElement* second = parent->AddNewElement(dc, width, 0, kCompositeRow, 11);
  if (language == LanguageEnglish) {
    text(second, 5, "Fat 9");
    text(second, 4, "Carbohydrate 4");
    text(second, 17, "Protein 4");
  } else if (language == LanguageFrench) {
    text(second, 5, "Lipides 9");
    text(second, 4, "Glucides 4");
    text(second, 17, "Protéines 4");
  }
  return second;
}

QString CCanadaCompositeLabel::FormatCaloriesAmount(const QString& amount) const {
  // The text starts with a blank even when no kilojoules follow. With an amount of 230, kilojoules
  // of 960 and a line text of kJ, the result is " 230 (960 kJ)".
  QString text = QLatin1Char(' ') + amount;
  const CLabelOption* option = Option();
  LabelLineInfo kilojoules;
  if (!m_label || !option || !m_label->IsNutrientLineShown(129) || !option->GetNutrientLine(129, kilojoules))
    return text;
  QString kj, percent;
  // The kilojoules are those of product 0. The percent is only there because the call requires it.
  m_label->FormatNutrientAmount(129, 0, kj, percent);
  return text + QStringLiteral(" (") + kj + QLatin1Char(' ') +
         kilojoules.GetLanguageText(option->GetPrimaryLanguage()) + QLatin1Char(')');
}

CElement* CCanadaCompositeLabel::AddSectionRule(Canvas& dc, CElement* parent, const PrintPageMetrics& metrics,
                                                int /*indentLevel*/) {
  AddSpacer(dc, parent, 20);
  const int width = parent->GetFormatWidth();
  const int height = PixelsToUnitsY(0.5, metrics);
  CElement* row = parent->AddNewElement(dc, width, height, kCompositeRow, 11);
  if (row) {
    // The gap between the two halves lies under the gap between the cells of a pair.
    const int half = width / 2 - 75;
    row->AddChild(dc, CreateElementOfSize(half, height, kLine), 5);
    row->AddChild(dc, CreateElementOfSize(half, height, kLine), 17);
  }
  AddSpacer(dc, parent, 20);
  return row;
}

CElement* CCanadaCompositeLabel::AddPairedVitaminMineral(Canvas& dc, CElement* parent, const LabelLineInfo& line,
                                                         CElement*& row, int& count, const QString& specialPercent,
                                                         const PrintPageMetrics& metrics) {
  // row holds the right cell of the open pair.
  CElement* added = nullptr;
  CElement* left = nullptr;
  // The caller keeps row and count between calls and starts with a null row. The first call opens
  // a row and fills its left cell, the second finds count 1 and fills the right one, and the third
  // finds count 2 and opens the next row. Only a call that opens a row returns one; the others
  // return null.
  if (!row || count > 1) {
    added = AddIndentedRow(dc, parent, 0, metrics);
    // Reset before the null check, so that after a failed row the next call starts a fresh pair.
    count = 0;
    row = nullptr;
    if (!added) return nullptr;
    const int half = parent->GetFormatWidth() / 2 - 75;
    left = added->AddNewElement(dc, half, 0, kCompositeRow, 5);
    row = added->AddNewElement(dc, half, 0, kCompositeRow, 17);
  }
  QString amount, percent;
  FormatAmount(line.GetNutrientKey(), 0, amount, percent, &specialPercent);
  // The left cell is known only in the call that opened the row, which is also the only one that
  // gets here with count 0.
  CElement* cell = count == 0 ? left : row;
  if (!percent.isEmpty() && cell) {
    AddTextChild(dc, 0, 0, cell, 5, line.GetText(m_label->GetBilingual()), platform::DT_LEFT, 400, 8);
    AddTextChild(dc, 0, 0, cell, 17, percent + GetPercentSign(), platform::DT_RIGHT, 400, 8);
  }
  // Counts even when the percent was empty and nothing was drawn, so such a line leaves its half
  // of the row blank and the next one does not move up.
  ++count;
  return added;
}

std::unique_ptr<CElement> CCanadaCompositeLabel::CreateTextBlock(Canvas& dc, int width, const QString& marker,
                                                                 int footnoteFlags, bool abbreviated, int orientation,
                                                                 const PrintPageMetrics& metrics, bool further) {
  std::unique_ptr<CElement> block = CreateElementOfSize(width, 0, kCompositeRow);
  CElement* column = block->AddNewElement(dc, width, 0, kCompositeColumn, 5);
  const CLabelOption* option = Option();
  // Without options the caller still gets a block, only an empty one, and never null. The block
  // owns the column, so the raw pointer is good only as long as the block lives.
  if (!column || !option) return block;
  // Orientation 1 is the footnote below the body, which goes without the gap at the top; the gap
  // at the bottom is added in either case.
  if (orientation != 1) AddSpacer(dc, column, 50);
  AddFootnoteText(dc, column, marker, footnoteFlags, abbreviated, option->GetPrimaryLanguage(), metrics);
  if (option->GetBilingual()) {
    // The flag affects only the rule between the two languages; the second text is added with or
    // without it.
    if (further) AddRuleWithGaps(dc, column, metrics, 0.5, 20);
    AddFootnoteText(dc, column, marker, footnoteFlags, abbreviated, option->GetSecondaryLanguage(), metrics);
  }
  AddSpacer(dc, column, 50);
  return block;
}

CElement* CCanadaCompositeLabel::AddFootnoteText(Canvas& dc, CElement* column, const QString& marker, int footnoteFlags,
                                                 bool abbreviated, int language, const PrintPageMetrics& metrics) {
  const CLabelOption* option = Option();
  if (!option) return nullptr;
  CElement* last =
      AddFootnoteParagraph(dc, column, FootnoteShort(footnoteFlags), abbreviated, language, marker, metrics);
  // The calories-per-gram rows depend on the table: a footnote without it never gets them,
  // whatever the hide option says. The result is the element added last, which may be null if that
  // step failed.
  if (FootnoteWithTable(footnoteFlags)) {
    last = AddDailyValueTable(dc, column, language, metrics);
    if (!option->GetHide449Footnote()) {
      AddRuleWithGaps(dc, column, metrics, 0.5, 20);
      last = AddCaloriesPerGramFootnote(dc, column, language);
    }
  }
  return last;
}

CElement* CCanadaCompositeLabel::AddDailyValueTable(Canvas& dc, CElement* parent, int language,
                                                    const PrintPageMetrics& metrics) {
  CLabelOption* option = Option();
  if (!option) return nullptr;
  auto amount = [language](const char* utf8) {
    QString text = QString::fromUtf8(utf8);
    // French sets thousands apart with a blank.
    if (language == LanguageFrench) text.replace(QLatin1Char(','), QLatin1Char(' '));
    return text;
  };
  std::vector<ReferenceTableRow> rows;
  for (const DailyValueReferenceRow* r = kCanadaDailyValueReference; r->nutrientKey >= 0; ++r) {
    // Potassium is listed only when the options have a line for it; the other rows are always
    // there.
    if (r->nutrientKey == 58 && !option->FindNutrientLine(58)) continue;
    const char* name = nullptr;
    const char* qualifier = nullptr;
    if (language == LanguageEnglish) {
      name = r->englishName;
      qualifier = r->englishQualifier;
    } else if (language == LanguageFrench || language == kFrenchWithCommas) {
      name = r->otherName;
      qualifier = r->otherQualifier;
    }
    // The four cells follow the order of the percents below: name, qualifier, then the two
    // amounts. A language without names still gets its amounts, with an empty name and the last
    // field false.
    rows.push_back({r->nutrientKey,
                    r->namePercent,
                    {name ? QString::fromUtf8(name) : QString(), qualifier ? QString::fromUtf8(qualifier) : QString(),
                     amount(r->amount2000), amount(r->amount2500)},
                    name != nullptr});
  }
  // One set of column positions serves the whole table. The rows carry their own name position as
  // well, which is how saturated fat and fibre come to stand at 3 instead of 0.
  const DailyValueReferenceRow& first = kCanadaDailyValueReference[0];
  const int percents[4] = {first.namePercent, first.qualifierPercent, first.percent2000, first.percent2500};
  return AddReferenceTableRows(dc, parent, std::move(rows), percents, metrics);
}

CElement* CCanadaCompositeLabel::AddFittedTitleRow(CElement* parent, int width) {
  Canvas& dc = GetDC();
  CElement* row = parent->AddNewElement(dc, width, 0, kCompositeRow, 11);
  if (!row) return nullptr;
  // A bilingual title breaks after the " / " when it does not fit.
  QString title = m_label->GetNutritionFactsText();
  // Measured with the same 13 points and weight 900 that draw it below; if only one of them
  // changed, the break would be chosen for the wrong width. As the call is not forced, a title
  // that already has a line feed keeps its own breaks.
  FitTextToWidth(dc, width, title, 13, 900, false, nutritionpanel::kArial);
  AddTextChild(dc, 0, 0, row, 5, title, platform::DT_LEFT, 900, 13);
  return row;
}

CElement* CCanadaCompositeLabel::AddLineBreak(CElement* parent) { return AddSpacer(GetDC(), parent, 0); }

QString CCanadaCompositeLabel::FormatServingsPerContainerLineByLanguage(int language, int itemIndex) const {
  const CLabelOption* option = Option();
  if (!option) return QString();
  const QString caption = option->GetServingsPerContainerCaption(language);
  QString value = option->GetServingsPerContainerText(language);
  // A text set in the options wins over the product's own. An index of -1, meaning no particular
  // product, falls back to product 0.
  if (value.isEmpty() && m_label->GetProductCount() > 0)
    if (const CLabelItemInterface* item = m_label->GetLabelItem(std::max(itemIndex, 0)))
      value = item->GetServingsPerContainerText(language);
  // With no value from either source the caption stands alone, without a trailing blank. Otherwise
  // a caption "Servings" and a value "8" give "Servings 8" for order 0 and "8 Servings" for order
  // 1.
  if (value.isEmpty()) return caption;
  switch (option->GetEnumOption(kServingsPerContainerOrder)) {
    case 0:
      return caption + QLatin1Char(' ') + value;
    case 1:
      return value + QLatin1Char(' ') + caption;
    default:
      return caption;
  }
}

labeloptions::BilingualText CCanadaCompositeLabel::FormatServingsPerContainerLine(int itemIndex) const {
  return JoinByLanguage([&](int language) { return FormatServingsPerContainerLineByLanguage(language, itemIndex); });
}

CElement* CCanadaCompositeLabel::AddServingsPerContainerRow(Canvas& dc, CElement* parent, int width, int itemIndex,
                                                            int points, int weight) {
  return AddWrappedTextRow(dc, parent, FormatServingsPerContainerLine(itemIndex), width, 0, points, weight);
}

QString CCanadaCompositeLabel::FormatTransFatName() const {
  const CLabelOption* option = Option();
  LabelLineInfo trans;
  // Without a trans line in the options only the "+ " is left, so the result is never empty.
  if (!option || !option->GetNutrientLine(21, trans)) return TransFatPrefix();
  return TransFatPrefix() + trans.GetText(m_label->GetBilingual());
}

QString CCanadaCompositeLabel::FormatSatTransPercent(int productIndex) const {
  // Stays empty when there is no label; the callers take an empty percent as a sign to draw
  // neither number nor percent sign.
  QString percent;
  if (m_label) m_label->FormatSatTransFatPercentDV(productIndex, percent);
  return percent;
}

CElement* CCanadaCompositeLabel::AddSaturatedTransRow(CElement* parent, int nutrientKey) {
  CLabelOption* option = Option();
  LabelLineInfo line;
  if (!option || !option->GetNutrientLine(nutrientKey, line)) return nullptr;
  Canvas& dc = GetDC();
  CElement* row = AddIndentedRow(dc, parent, line.GetIndentLevel(), GetMetrics());
  if (!row) return nullptr;
  QString amount, percent;
  // Always product 0. The line's own percent is dropped, since the pair shows only the combined
  // one.
  m_label->FormatNutrientAmount(nutrientKey, 0, amount, percent);
  const QString amountText = FormatAmountText(line, amount, true);
  // The combined percent stands half a line up, beside both rows: each name leaves it room and
  // stacks its two languages as the other rows' names do when they do not fit beside it.
  const QString combined = FormatSatTransPercent(0);
  const int room = NameRoom(dc, row->GetFormatWidth(), amountText, combined);
  // Only the trans name gets the "+ " in front; it is passed along with the name so that both are
  // fitted into the same room.
  AddLineName(dc, row, line, room, nutrientKey == 21 ? TransFatPrefix() : QString());
  AddTextChild(dc, 0, 0, row, 5, amountText, platform::DT_LEFT, 400, 8);
  if (nutrientKey == 21) {
    if (!combined.isEmpty()) {
      std::unique_ptr<CElement> sign = CreateText(GetPercentSign(), 0, 0, platform::DT_RIGHT, 400, 8);
      // Has to be measured before the move below, which leaves the pointer empty. A height of 111
      // gives a shift of -55, as the division drops the fraction; sign and number share that
      // shift.
      const int h = sign->GetMeasuredHeight(dc);
      const QPoint up(0, -h / 2);
      row->AddChild(dc, std::move(sign), 17, up);
      AddTextChild(dc, 0, 0, row, 8, combined, platform::DT_RIGHT, 700, 8, up);
    }
  }
  return row;
}

void CCanadaCompositeLabel::PlaceFootnoteBlock(CElement* parent, int footnoteFlags, const QString& marker,
                                               bool ruleFirst) {
  CLabelOption* option = Option();
  if (!option || !FootnoteDrawn(footnoteFlags)) return;
  Canvas& dc = GetDC();
  // When the standard footnote is not shown, the chosen orientation is ignored and the block goes
  // below the body.
  const int orientation =
      option->GetShowStandardFootnote() ? UsableFootnoteOrientation(option->GetFootnoteOrientation()) : 1;
  CElement* target = parent;
  int width = GetFirstColumnTextWidth();
  if (orientation == 1) {
    if (ruleFirst) AddRuleWithGaps(dc, parent, GetMetrics(), 0.5, 20);
  } else {
    // An empty column two margins wide, added before the text column to part it from what is
    // already in the root. The root must therefore exist, with the body in it, before this method
    // is called.
    m_root->AddNewElement(dc, 2 * GetMargin(), 0, kCompositeColumn, 5);
    width = GetSideTextWidth();
    target = m_root->AddNewElement(dc, width, 0, kCompositeColumn, 5);
    if (!target) return;
  }
  // Both the body and the target are handed over; they are the same element for orientation 1 and
  // differ for a side column. The width was chosen to match the target.
  AddFootnoteBlock(dc, parent, target, GetMargin(), width, marker, footnoteFlags, UseAbbreviatedFootnote(), orientation,
                   GetMetrics(), true);
}

QString CCanadaCompositeLabel::FormatDualContributionText(int language, int itemIndex) const {
  // Every entry of the list starts with its own blank.
  QString connector;
  if (language == LanguageEnglish) connector = QStringLiteral(" adds");
  if (language == LanguageFrench) connector = QStringLiteral(" ajoute");
  return FormatContributionText(language, itemIndex, connector);
}

}  // namespace nutritionpanel
