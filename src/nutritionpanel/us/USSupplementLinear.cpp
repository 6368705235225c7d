/*
 * Sets a supplement panel as one continuous run of words for each language. Every step takes the
 * row the run has reached and the width used in it, adds its own words, and returns the row where
 * the next step must go on. The steps therefore depend on their order and on passing both values
 * along unchanged. A step with nothing to add returns the row it was given.
 */
#include "nutritionpanel/us/USSupplementLinear.h"

#include "label/LabelInterface.h"
#include "labeloptions/LabelOption.h"
#include "labeloptions/SupplementElement.h"
#include "nutritionpanel/us/USSupplement.h"
#include "util/LabelLineInfo.h"

using platform::Canvas;

namespace nutritionpanel {

namespace {
constexpr int kWordPoints = 7;
}

void CUSSupplementLinear::AddBodyRows(CElement* body) {
  CLabelOption* option = Option();
  if (!option) return;
  option->UpdateCalorieDietFootnote();
  AddLinearBody(body, option->GetPrimaryLanguage());
  // The second language starts a run of its own in a new row, with its own used width, so the two
  // languages do not share a line.
  if (option->GetBilingual()) {
    if (CElement* row = body->AddNewElement(GetDC(), GetInnerWidth(), 0, kCompositeRow, 11))
      AddLinearBody(row, option->GetSecondaryLanguage());
  }
}

void CUSSupplementLinear::AddLinearBody(CElement* parent, int language) {
  const CLabelOption* option = Option();
  if (!option) return;
  Canvas& dc = GetDC();
  CElement* holder = parent->AddNewElement(dc, GetInnerWidth(), 0, kCompositeRow, 11);
  CElement* column = holder ? holder->AddNewElement(dc, GetInnerWidth(), 0, kCompositeColumn, 5) : nullptr;
  CElement* row = column ? column->AddNewElement(dc, GetFirstColumnTextWidth(), 0, kCompositeRow, 11) : nullptr;
  if (!row) return;
  // Starts at zero because the row is new. The same variable goes by reference through all the
  // steps below; resetting it between them would make the next entry count on room that is already
  // taken.
  int used = 0;
  row = AddLinearTitle(column, row, language, used);
  row = AddServingSizeEntry(column, row, language, used);
  if (!option->GetHideServingsPerContainer()) row = AddServingsPerContainerEntry(column, row, language, used);
  row = AddAmountPerServingEntry(column, row, language, used);
  row = AddLinearElements(column, row, language, used);
  AddLinearFootnote(column, row, language, used);
}

CElement* CUSSupplementLinear::AddLinearTitle(CElement* column, CElement* row, int language, int& usedWidth) {
  const CLabelOption* option = Option();
  if (!option) return row;
  return FlowText(column, row, option->GetSupplementFactsText(language), 900, 10, usedWidth);
}

CElement* CUSSupplementLinear::AddLinearElements(CElement* column, CElement* row, int language, int& usedWidth) {
  const CLabelOption* option = Option();
  if (!option) return row;
  const int count = option->GetSupplementElementCount();
  for (int i = 0; i < count; ++i) {
    // The last element gets the full stop: three elements end in ",", "," and ".". An empty list
    // leaves the row and the used width as they were.
    const QString separator = i + 1 == count ? QStringLiteral(".") : QStringLiteral(",");
    row = AddLinearElement(column, row, *option->GetSupplementElement(i), language, separator, usedWidth);
  }
  return row;
}

CElement* CUSSupplementLinear::AddLinearElement(CElement* column, CElement* row, CSupplementElement& element,
                                                int language, const QString& separator, int& usedWidth) {
  CLabelOption* option = Option();
  if (!option) return row;
  const LabelLineInfo line = MakeSupplementLine(element);
  // A blend carries its own bold setting, while any other element is bold only if linear bolding
  // is not switched off and its key is a top-level nutrient.
  const bool blend = element.GetSupplementTypeFlag() == SupplementBlend;
  const bool bold = blend ? static_cast<const CSupplementBlend&>(element).GetNameIsBold()
                          : !option->GetNoBoldingLinear() && option->IsTopLevelNutrient(line.GetNutrientKey());
  LinearWordList words;
  words.AddWords(line.GetLanguageText(language), bold ? 700 : 400, kWordPoints);
  CSupplementLanguageDescription description;
  if (element.GetLanguageDescription(language, description)) words.AddWords(description.GetText(), 400, kWordPoints);
  QString rest;
  if (blend) {
    auto& theBlend = static_cast<CSupplementBlend&>(element);
    // A text override replaces the generated ingredient list entirely; the list is built only when
    // the override is empty.
    QString list = theBlend.GetLinearTextOverride();
    if (list.isEmpty()) list = GetSupplementBlendIngredientList(*m_label, theBlend);
    rest = QLatin1Char(' ') + list;
    // A blend may have no amount of its own, and then only its ingredients are listed and the
    // secondary footnote is not marked as used.
    if (HasSupplementAmount(element, 0)) {
      const QString amount = FormatSupplementElementAmount(element, 0, line.GetMeasureText(), true);
      if (!amount.isEmpty()) rest += QLatin1Char(' ') + amount;
      option->MarkSecondaryFootnoteUsed();
    }
  } else {
    rest = QLatin1Char(' ') + FormatSupplementElementAmount(element, 0, line.GetMeasureText(), true);
  }
  // The separator is joined to the text before it is split into words, so it stays attached to the
  // last word and cannot wrap to a line by itself.
  words.AddWords(rest + separator, 400, kWordPoints);
  return FlowWords(column, row, words, usedWidth);
}

CElement* CUSSupplementLinear::AddLinearFootnote(CElement* column, CElement* row, int language, int& usedWidth) {
  const CLabelOption* option = Option();
  if (!option || !option->GetShowStandardFootnote()) return row;
  return FlowText(column, row, option->GetCalorieFootnoteText(language, true, true), 400, kWordPoints, usedWidth);
}

}  // namespace nutritionpanel
