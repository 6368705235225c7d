/*
 * Builds the weight, servings, cost and yield adjustment captions of an item. Weights and servings
 * are asked of the item for one whole of it, converted to a measure where needed and passed
 * through FormatDisplayNumber, while costs and adjustment amounts go through FormatNumberText. A
 * missing value travels as a negative number, becomes an empty text in the formatter, and makes
 * each caption drop that part or come back empty. GetWeightText and GetServingsText supply the
 * display option from the preferences; the Format functions take it from their caller.
 */
#include "food/ItemCaptions.h"

#include "food/BaseFoodInterface.h"
#include "food/Recipe.h"
#include "food/YieldAdjustment.h"
#include "reference/ReferenceLists.h"
#include "settings/Preferences.h"
#include "settings/Product.h"
#include "util/DisplayTexts.h"
#include "util/NumberText.h"

QString FormatDisplayNumber(double value, const CApplicationDisplayOption& option) {
  if (value < 0) return QString();
  QString text = FormatNumber(value, option.DecimalsToShow(), QString());
  if (option.GetUseDecimalSeparator()) {
    // An option without a separator falls back to the point, so the replacement below then changes
    // nothing.
    const QChar separator = option.GetDecimalSeparator().isNull() ? QLatin1Char('.') : option.GetDecimalSeparator();
    // The replacement must come before the cut, because CutTrailingZeros is given the new
    // separator to look for.
    text.replace(QLatin1Char('.'), separator);
    CutTrailingZeros(text, separator);
  }
  return text;
}

QString FormatAmountInMeasure(double grams, const CMeasureInfo& measure, const CApplicationDisplayOption& option) {
  const double factor = measure.GetConversionFactor();
  // The factor is the grams in one unit: with a factor of 28, 350 g gives 12.5. Negative grams or
  // a factor of 0 or less become -1, which FormatDisplayNumber turns into an empty text, and no
  // division by zero takes place.
  const double value = grams < 0 || factor <= 0 ? -1.0 : grams / factor;
  const QString number = FormatDisplayNumber(value, option);
  // A missing amount shows nothing rather than a lone unit.
  if (number.isEmpty()) return QString();
  return number + QLatin1Char(' ') + measure.GetAbbreviation();
}

namespace {

// The format picks the weight: kPlain for the item as entered, kApplyBoth for the cooked and
// adjusted one.
double WholeWeight(const CBaseFoodInterface& item, int format) {
  CNutrientFormatOption request(1.0, CQuantityMeasure::kWholeItemKey, format,
                                CNutrientFormatOption::kStoredElseComputed);
  return item.GetWeight(request);
}

double WholeServings(const CRecipe& recipe) {
  return recipe.GetNumberOfServings(CNutrientFormatOption(1.0, CQuantityMeasure::kWholeItemKey,
                                                          CNutrientFormatOption::kApplyBoth,
                                                          CNutrientFormatOption::kStoredElseComputed));
}
}  // namespace

QString FormatWeightText(const CBaseFoodInterface& item, const CApplicationDisplayOption& option) {
  const CMeasureInfo measure = option.GetDisplayMeasure();
  const double weight = WholeWeight(item, CNutrientFormatOption::kPlain);
  const QString weightText = FormatAmountInMeasure(weight, measure, option);
  if (weightText.isEmpty()) return QString();
  QString caption = QStringLiteral("Weight: ") + weightText + QLatin1Char(' ');
  const double yield = WholeWeight(item, CNutrientFormatOption::kApplyBoth);
  // A negative yield means it is unknown and is left out. The two weights are compared in grams,
  // before any rounding or conversion.
  if (yield >= 0.0 && yield != weight)
    caption += QStringLiteral(" (Yield: ") + FormatAmountInMeasure(yield, measure, option) + QLatin1Char(')');
  return caption;
}

QString GetServingsCountText(const CRecipe& recipe, const CApplicationDisplayOption& option) {
  return FormatDisplayNumber(WholeServings(recipe), option);
}

QString GetServingSizeText(const CRecipe& recipe, const CApplicationDisplayOption& option) {
  const double weight = WholeWeight(recipe, CNutrientFormatOption::kApplyBoth);
  const double servings = WholeServings(recipe);
  // Both figures are for the cooked and adjusted recipe, so their quotient is one serving as
  // served: 1200 g in 8 servings gives 150 g. Zero servings stops here, before the division.
  if (weight < 0.0 || servings <= 0.0) return QString();
  int measureKey = 6;  // ounces
  if (option.GetIsMetricMeasure()) {
    const int displayKey = option.GetDisplayMeasure().GetMeasureKey();
    // With a metric option only the display keys 16 and 17 are kept; every other key becomes 8.
    measureKey = displayKey == 16 || displayKey == 17 ? displayKey : 8;
  }
  return FormatAmountInMeasure(weight / servings, GetMeasureInfo(measureKey), option);
}

QString FormatServingsText(const CRecipe& recipe, const CApplicationDisplayOption& option) {
  const QString count = GetServingsCountText(recipe, option);
  // Only a negative count is missing to FormatDisplayNumber; zero passes it, but
  // GetServingSizeText refuses zero, so that caption carries no size.
  if (count.isEmpty()) return QString();
  QString text = QStringLiteral("Number of Servings: ") + count + QLatin1Char(' ');
  const QString size = GetServingSizeText(recipe, option);
  if (!size.isEmpty()) text += QStringLiteral(" (") + size + QStringLiteral(" per serving)");
  return text;
}

QString GetCostText(const CRecipe& recipe) {
  const QString total = FormatNumberText(recipe.GetCostValue(), -1, false);
  if (total.isEmpty()) return QString();
  QString text = QStringLiteral("Cost: ") + total;
  const QString perServing = FormatNumberText(recipe.GetCostPerServing(), -1, false);
  if (!perServing.isEmpty()) text += QStringLiteral(" (") + perServing + QStringLiteral(" per serving)");
  return text;
}

QString GetWeightText(const CBaseFoodInterface& item) {
  return FormatWeightText(item, CaptionDisplayOption(false, GetDecimalSeparator()));
}

QString GetServingsText(const CRecipe& recipe) {
  return FormatServingsText(recipe, CaptionDisplayOption(true, GetDecimalSeparator()));
}

namespace {
// The amount of an adjustment: in its measure, or a percentage.
QString YieldAmountText(const CYield& yield) {
  const QString amount = FormatNumberText(yield.GetValue(), -1, false);
  // The percent sign follows the number directly, while a measure is set off by a blank and
  // written with its name, not the abbreviation the weights use.
  if (yield.GetMeasure() == CYield::kPercent) return amount + QLatin1Char('%');
  return amount + QLatin1Char(' ') + GetMeasureInfo(yield.GetMeasure()).GetName();
}
}  // namespace

QString GetYieldAdjustmentText(const CRecipe& recipe) {
  // The local copy must outlive the loop, since the yields below are read through references into
  // it.
  const CYieldAdjustment adjustments = recipe.GetYieldAdjustmentCopy();
  if (!adjustments.HasAny()) return QString();
  QString text;
  const struct {
    int type;
    const char* name;
  } kinds[] = {{0, "Moisture "}, {1, "Fat "}};
  for (const auto& kind : kinds) {
    // This check guards the dereference of GetYield on the next line.
    if (!adjustments.HasYield(kind.type)) continue;
    const CYield& yield = *adjustments.GetYield(kind.type);
    // Class 1 is a target; any other class reads as a loss.
    text += QLatin1String(kind.name) + (yield.GetClass() == 1 ? QStringLiteral("Target: ") : QStringLiteral("Loss: ")) +
            YieldAmountText(yield) + QLatin1Char('\n');
  }
  // Type 2 stands outside the loop because it has no target form and no line end. A moisture loss
  // of 5 percent with a processing loss of 2 percent gives, at no decimals, "Moisture Loss: 5%", a
  // line end and "Processing Loss 2%".
  if (adjustments.HasYield(2)) text += QStringLiteral("Processing Loss ") + YieldAmountText(*adjustments.GetYield(2));
  return text;
}

CApplicationDisplayOption CaptionDisplayOption(bool cutZeros, QChar decimalSeparator) {
  const CPreferences& prefs = util::Preferences();
  // The unit system flag and the measure passed below both come from this one lookup, so they
  // cannot disagree.
  const CMeasureInfo displayMeasure = GetMeasureInfo(prefs.GetDisplayMeasure());
  return CApplicationDisplayOption(prefs.GetNumberOfDecimals(), cutZeros, displayMeasure.IsSystemOneMeasure(),
                                   prefs.GetStandardOfMeasure(), decimalSeparator, displayMeasure,
                                   prefs.GetAdditionalAllergenStmtForceUpperCase() == 1,
                                   prefs.GetAllergenStmtForceUpperCase() == 1);
}
