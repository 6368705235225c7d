// The amount texts of supplement facts rows: rounded nutrient amounts, nutrient amounts in the
// row's own unit, and blend weights summed from the blend's items in the product.
#include <vector>

#include "food/BaseFoodInterface.h"
#include "food/FoodlistItem.h"
#include "food/NutrientFormatOption.h"
#include "food/QuantityMeasure.h"
#include "label/LabelInterface.h"
#include "label/LabelItem.h"
#include "labeloptions/LabelOption.h"
#include "labeloptions/LabelRounding.h"
#include "labeloptions/SupplementElement.h"
#include "nutritionpanel/CompositeLabel.h"
#include "reference/NutrientInfo.h"
#include "reference/ReferenceLists.h"
#include "util/DisplayTexts.h"

namespace nutritionpanel {

namespace {
constexpr int kWeightBasis = 1001;
constexpr int kValueFormat = CNutrientFormatOption::kApplyBoth;

}  // namespace

// The share of the whole item that one serving weighs: a serving of 5 out of a whole of 20 gives
// 0.25. Without a label, item or food, or when either weight is zero or negative, it is 1.0, which
// leaves a weight multiplied by it unchanged and avoids a division by zero.
double CCompositeLabel::GetSupplementServingFraction(int productIndex) const {
  const CLabelItemInterface* item = m_label ? m_label->GetLabelItem(productIndex) : nullptr;
  const CBaseFoodInterface* food = item ? item->GetFood() : nullptr;
  if (!food) return 1.0;
  CNutrientFormatOption serving(1.0, CQuantityMeasure::kServingKey, kValueFormat,
                                CNutrientFormatOption::kStoredElseComputed);
  CNutrientFormatOption whole(1.0, CQuantityMeasure::kWholeItemKey, kValueFormat,
                              CNutrientFormatOption::kStoredElseComputed);
  const double servingWeight = food->GetWeight(serving);
  const double wholeWeight = food->GetWeight(whole);
  return servingWeight > 0 && wholeWeight > 0 ? servingWeight / wholeWeight : 1.0;
}

double CCompositeLabel::GetBlendWeight(int blendKey, int productIndex) const {
  const double fraction = GetSupplementServingFraction(productIndex);
  std::vector<CFoodlistItem*> found;
  if (!m_label || m_label->FindFoodlistItems(blendKey, found, productIndex, false) == 0) return -1.0 * fraction;
  // Each item found is asked for its weight at its own amount, and the total is then scaled to the
  // serving: items of 8 and 12 with a fraction of 0.25 give 5.
  double sum = 0;
  for (const CFoodlistItem* item : found) {
    CNutrientFormatOption request(item->GetAmount(), kValueFormat, CNutrientFormatOption::kStoredElseComputed);
    sum += item->GetNutrientValue(kWeightBasis, request);
  }
  return sum * fraction;
}

QString CCompositeLabel::FormatBlendAmount(const CSupplementElement& blend, int productIndex,
                                           bool blankBeforeUnit) const {
  const CLabelOption* option = Option();
  const double weight = GetBlendWeight(blend.GetIdentifierKey(), productIndex);
  if (!option || weight <= -1) return QString();
  // The blend weight is taken as grams and converted only when the row's override names a valid
  // unit; otherwise the gram figure is shown as it is.
  const CQuantityMeasure grams(weight, kSupplementUnitGram);
  const CMeasureInfo unit = GetMeasureInfo(blend.GetUnitOfMeasureOverride());
  const double value = unit.IsValid() ? grams.ConvertQuantityTo(unit.GetMeasureKey()) : weight;
  QString text = SupplementAmountText(value, option->GetSupplementAmountPrecision());
  if (!unit.GetAbbreviation().isEmpty()) {
    if (blankBeforeUnit) text += QLatin1Char(' ');
    text += unit.GetAbbreviation();
  }
  return text;
}

// The amount of a nutrient row of one of the two "other" kinds; a row of a different kind gives an
// empty text. The nutrient either keeps its own unit, with its value untouched, or is converted to
// the row's unit.
QString CCompositeLabel::FormatSupplementNutrientAmount(const CSupplementElement& element, int productIndex) const {
  const int kind = element.GetSupplementTypeFlag();
  const CLabelOption* option = Option();
  if (!option || !m_label || (kind != SupplementNutrientOther && kind != SupplementLegacyNutrientOther))
    return QString();
  const int key = element.GetIdentifierKey();
  double value = m_label->GetNutrientValue(key, productIndex);
  if (value <= -1) return QString();
  const CNutrientInfo nutrient = GetNutrientInfo(key);
  CMeasureInfo nutrientUnit;
  const bool known = nutrient.GetUnitMeasureInfo(nutrientUnit);
  QString unitText;
  // Only a user-created nutrient can keep its own unit: its unit text when no measure is known for
  // it, or the measure's abbreviation for measure types 2 and 3. In the remaining cases unitText
  // stays empty, which is what triggers the conversion below.
  if (nutrient.IsUserCreated()) {
    if (!known)
      unitText = nutrient.GetUnitOfMeasure();
    else if (nutrientUnit.GetMeasureType() == 2 || nutrientUnit.GetMeasureType() == 3)
      unitText = nutrientUnit.GetAbbreviation();
  }
  if (unitText.isEmpty()) {
    // Shown in the row's unit; a unit of another kind than the nutrient's converts to 0.
    const CMeasureInfo rowUnit = GetMeasureInfo(element.GetUnitOfMeasureOverride());
    // Value and unit text change together, so that the number always matches the abbreviation
    // behind it.
    value = CQuantityMeasure(value, nutrientUnit.GetMeasureKey()).ConvertQuantityTo(rowUnit.GetMeasureKey());
    unitText = rowUnit.GetAbbreviation();
  }
  QString text = SupplementAmountText(value, option->GetSupplementAmountPrecision());
  if (!unitText.isEmpty()) text += QLatin1Char(' ') + unitText;
  return text;
}

// Zero counts as an amount here: a nutrient stored as 0 or a blend whose items sum to 0 gives
// true, and only a negative value means there is none. Rows that are neither nutrient lines nor
// blends give false.
bool CCompositeLabel::HasSupplementAmount(const CSupplementElement& element, int productIndex) const {
  if (!m_label) return false;
  if (element.GetIdentifier().IsSupplementNutrientLine())
    return m_label->GetNutrientValue(element.GetIdentifierKey(), productIndex) >= 0;
  if (element.GetSupplementTypeFlag() == SupplementBlend)
    return GetBlendWeight(element.GetIdentifierKey(), productIndex) >= 0;
  return false;
}

// Replaces an amount text that has decimals by the label option's rounded value, written with the
// supplement precision. The text is left alone when there is no option or label.
void CCompositeLabel::RoundSupplementDecimalAmount(const CSupplementElement& element, int productIndex,
                                                   QString& amount) const {
  CLabelOption* option = Option();
  if (!option || !m_label) return;
  const int key = element.GetIdentifierKey();
  // Vitamins and minerals go on to be rounded, and so do nutrients the option does not define; a
  // defined nutrient of another sort keeps the text it came with.
  if (!option->IsVitaminMineralNutrient(key) && option->IsNutrientDefined(key)) return;
  // The text itself decides: "2.5" is rounded again, while "3" stays as it is.
  if (!amount.contains(QLatin1Char('.'))) return;
  double rounded = -1, percent = -1;
  QString amountText, percentText;
  // Only the rounded number is used; the texts and the percent that RoundValue fills in are
  // dropped.
  option->RoundValue(key, m_label->GetNutrientValue(key, productIndex), rounded, percent, amountText, percentText);
  amount = SupplementAmountText(rounded, option->GetSupplementAmountPrecision());
}

void CCompositeLabel::FormatSupplementStandardAmount(const CSupplementElement& element, int productIndex,
                                                     QString& amount, QString& percent) const {
  // FormatAmount has to come first, because the rounding step looks for a decimal point in the
  // text it produces. The percent is not touched by that second step.
  FormatAmount(element.GetIdentifierKey(), productIndex, amount, percent);
  RoundSupplementDecimalAmount(element, productIndex, amount);
}

// Picks the formatter by the row's kind; an unlisted kind gives an empty text. The unitText passed
// in serves standard nutrients alone, since blends and other nutrients work out their own unit.
// Other nutrients also ignore blankBeforeUnit and put a blank before any unit they show.
QString CCompositeLabel::FormatSupplementElementAmount(const CSupplementElement& element, int productIndex,
                                                       const QString& unitText, bool blankBeforeUnit) const {
  switch (element.GetSupplementTypeFlag()) {
    case SupplementBlend:
      return FormatBlendAmount(element, productIndex, blankBeforeUnit);
    case SupplementNutrientStandard: {
      QString amount, percent;
      FormatSupplementStandardAmount(element, productIndex, amount, percent);
      const CLabelOption* option = Option();
      // Nutrients of the calories block are shown as a bare number, without blank or unit.
      if (option && !option->IsCaloriesBlockNutrient(element.GetIdentifierKey())) {
        if (blankBeforeUnit) amount += QLatin1Char(' ');
        amount += unitText;
      }
      return amount;
    }
    case SupplementNutrientOther:
    case SupplementLegacyNutrientOther:
      return FormatSupplementNutrientAmount(element, productIndex);
    default:
      return QString();
  }
}

}  // namespace nutritionpanel
