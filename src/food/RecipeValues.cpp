// A recipe's weights, servings, values and costs for any amount, with its cooked yield and its
// yield adjustments; the loss fractions that the adjustments give.
//
// The net yield percent enters a weight once: the foodlist's weight already applies it for
// format bit 2, and values are computed for that weight, so neither is multiplied again. The
// one value that is a weight itself, the Weight nutrient, is the weight of the request: a
// serving's Weight is the serving's weight, an amount's Weight the amount.
//
// An amount by weight (any measure but the whole recipe and its servings) is that weight of the
// recipe as it is served at its yield, its cooked yield and yield adjustments applied, as a
// serving of a stated weight is: 200 g of a stew whose own Per 100g is 455 kcal hold 910 kcal,
// in another recipe, in a person's day and in every report of them. Only the recipe's own
// figures say how much raw food the amount was made from.
#include <cmath>

#include "food/NutrientFormatOption.h"
#include "food/Recipe.h"
#include "reference/ReferenceLists.h"
#include "util/NumberText.h"

namespace {
constexpr int kPlain = CNutrientFormatOption::kPlain;
constexpr int kNetYield = CNutrientFormatOption::kApplyNetYield;
constexpr int kAdjustments = CNutrientFormatOption::kApplyYieldAdjustments;
constexpr int kMoisture = 23;
constexpr int kGram = 8;
}  // namespace

double CRecipe::ServedWholeWeight(int format) const {
  // The foodlist's whole weight keeps its net yield for bit 2; the yield adjustments' share
  // for bit 4 is the recipe's (one share, GetKeptShare, in two steps).
  return ListWholeWeight(format) * GetKeptShare(format & kAdjustments);
}

// ---- Weight and servings -----------------------------------------------------------------------

double CRecipe::GetWeight(CNutrientFormatOption& option) const {
  const CQuantityMeasure amount = option.GetAmount();
  const int format = option.GetFormat();
  const double quantity = amount.GetQuantity();
  if (amount.GetMeasureKey() == CQuantityMeasure::kWholeItemKey) return ServedWholeWeight(format) * quantity;
  if (amount.GetMeasureKey() == CQuantityMeasure::kServingKey) {
    CBaseFoodMeasure serving;
    if (!FindMeasureByKey(CQuantityMeasure::kServingKey, serving)) return ListWholeWeight(format);
    if (serving.GetGramWeight() > 0.0) return IsRecipeOfNothing() ? 0.0 : quantity * serving.GetGramWeight();
    // A count of servings: the whole recipe over the count.
    const double whole = ListWholeWeight(format);
    const double servings = GetNumberOfServings(option);
    if (whole < 0.0 || servings <= 0.0) return -1.0;
    return whole * GetKeptShare(format & kAdjustments) / servings * quantity;
  }
  // By weight: the grams as served, whatever the format (the net yield is not taken again).
  // A yield the recipe lacks weighs what is not known, as a measure it lacks does.
  const CBaseFoodProperty* property = GetCurrentProperty();
  const double grams = property ? property->ConvertToGrams(amount) : -1.0;
  return grams > 0.0 && IsRecipeOfNothing() ? 0.0 : grams;
}

bool CRecipe::IsRecipeOfNothing() const {
  // A recipe of nothing weighs nothing in any amount: a serving of a stated weight and an amount
  // by weight too, for every reader of the amount (the weight of a recipe that uses it, its
  // values, its label serving, its figures per 100 g). The first item that weighs anything ends
  // the walk.
  for (int i = 0; i < GetItemCount(); ++i) {
    const CFoodlistItem* item = GetItem(i);
    // A line whose food is not loaded (a recipe read from a file before its save, a food that
    // is gone) weighs what is not known: something.
    if (!item->GetFood()) return false;
    CNutrientFormatOption request(item->GetAmount(), kPlain, CNutrientFormatOption::kStoredElseComputed);
    // An item that weighs something, or whose weight is not known, is something.
    if (item->GetWeight(request) != 0.0) return false;
  }
  // A recipe whose values a user entered (per 100 g) is a food of its stated serving, whatever its
  // items weigh.
  return !StatesValuesOfItsOwn();
}

bool CRecipe::HoldsNothing() const { return !StatesValuesOfItsOwn() && CFoodlist::HoldsNothing(); }

bool CRecipe::StatesValuesOfItsOwn() const {
  const CBasicNutrientList* values = GetNutrientList();
  for (int i = 0; values && i < values->GetCount(); ++i) {
    const CNutrientValue* value = values->GetAt(i);
    if (value && value->GetKey() != nutrientKeys::Weight && value->GetKey() != nutrientKeys::Cost &&
        value->GetAmount() >= 0.0)
      return true;
  }
  return false;
}

int CRecipe::GetServingSizeType() const {
  // The serving of the recipe's own yield, as every serving is read (FindMeasure).
  CBaseFoodMeasure serving;
  if (!FindMeasureByKey(CQuantityMeasure::kServingKey, serving)) return kNoServing;
  return serving.GetGramWeight() > 0.0 ? kServingWeight : kServingCount;
}

double CRecipe::GetNumberOfServings(const CNutrientFormatOption& option) const {
  CBaseFoodMeasure serving;
  if (!FindMeasureByKey(CQuantityMeasure::kServingKey, serving)) return -1.0;
  double servings = -1.0;
  if (serving.GetGramWeight() > 0.0) {
    const double whole = GetWholeWeight(option.GetFormat());
    if (whole >= 0.0) servings = whole / serving.GetGramWeight();
  } else {
    servings = serving.GetQuantity();
  }
  return servings > 0.0 ? servings : -1.0;
}

double CRecipe::GetServings(int format) const {
  return GetNumberOfServings(
      CNutrientFormatOption(1.0, CQuantityMeasure::kWholeItemKey, format, CNutrientFormatOption::kStoredElseComputed));
}

double CRecipe::GetWeightOfOneServing(int format) const {
  CNutrientFormatOption request(1.0, CQuantityMeasure::kServingKey, format, CNutrientFormatOption::kStoredElseComputed);
  return GetWeight(request);
}

double CRecipe::GetServingSizeWeight(int format) const {
  CBaseFoodMeasure serving;
  if (FindMeasureByKey(CQuantityMeasure::kServingKey, serving) && serving.GetGramWeight() > 0.0)
    return serving.GetGramWeight();
  return GetWeightOfOneServing(format);
}

double CRecipe::GetServingWeightInMeasure(int format, int measureKey) const {
  const double factor = GetMeasureInfo(measureKey).GetConversionFactor();
  const double grams = GetWeightOfOneServing(format);
  return factor > 0.0 && grams >= 0.0 ? grams / factor : -1.0;
}

double CRecipe::GetNetYieldLoss(int format) const { return ItemsWeight(format) * (1.0 - GetKeptShare(kNetYield)); }

double CRecipe::GetServingWeight() const {
  // One serving as served over the share of the raw weight the yields keep.
  const double kept = GetKeptShare(CNutrientFormatOption::kApplyBoth);
  if (!(kept > 0.0) || !(ItemsWeight(kPlain) > 0.0)) return 0.0;
  const double serving = GetWeightOfOneServing(CNutrientFormatOption::kApplyBoth);
  return serving > 0.0 ? serving / kept : 0.0;
}

// ---- Values -------------------------------------------------------------------------------------

double CRecipe::GetNutrientValue(int nutrientKey, CNutrientFormatOption& option) const {
  if (nutrientKey == nutrientKeys::Cost) return GetCostForAmount(option);
  // An amount by weight weighs its grams as served whatever the format, so it holds what those
  // grams of the served recipe hold whatever the format too: its yield adjustments applied.
  // Without them its grams would be served grams valued as unadjusted ones, and a share asked
  // with the cooked yield alone would not be the share it adds.
  const int measureKey = option.GetAmount().GetMeasureKey();
  const bool byWeight = measureKey != CQuantityMeasure::kWholeItemKey && measureKey != CQuantityMeasure::kServingKey;
  const int format = byWeight ? option.GetFormat() | kAdjustments : option.GetFormat();
  const double weight = GetWeight(option);
  // An amount that cannot be weighed holds nothing that can be told (not the whole recipe).
  if (weight < 0.0) {
    option.SetMissingValues(false);
    option.SetStoredValue(false);
    return -1.0;
  }
  double grams = weight;
  // A value of its own is per 100 g of the recipe as served, so the amount's weight as served
  // holds it, whatever the serving is stated in; values computed from the items are the raw
  // items' values, taken for the raw weight and reduced by each nutrient's loss below.
  const bool ownValue =
      option.GetSourceMode() != CNutrientFormatOption::kComputedOnly && GetStoredValue(nutrientKey) >= 0.0;
  if ((format & kAdjustments) && !ownValue) {
    const double kept = GetKeptShare(kAdjustments);
    if (kept > 0.0 && grams > 0.0) grams /= kept;
  }
  double value = CFoodlist::GetNutrientValueForWeight(nutrientKey, grams, option);
  if (value < 0.0 || option.IsStoredValue()) return value;
  // The Weight of an amount is its weight (0 in any amount of a recipe of nothing, GetWeight).
  if (nutrientKey == nutrientKeys::Weight) return weight;
  if (format & kAdjustments) value *= 1.0 - YieldFactors.GetTotalLoss(nutrientKey);
  return value;
}

double CRecipe::GetNutrientValuePer100g(int nutrientKey, CNutrientFormatOption& option) const {
  // 100 g by weight are 100 g of the recipe as served: a serving's value x 100 / its weight.
  option.SetAmount(100.0, kGram);
  return GetNutrientValue(nutrientKey, option);
}

double CRecipe::GetNutrientDensity(int nutrientKey, CNutrientFormatOption& option) const {
  const double value = GetNutrientValue(nutrientKey, option);
  const double grams = GetWeight(option);
  return value >= 0.0 && grams > 0.0 ? value / grams : -1.0;
}

double CRecipe::GetComputedNutrientValue(int nutrientKey, CNutrientFormatOption& option) {
  if (nutrientKey == nutrientKeys::Cost) return GetNutrientValue(nutrientKey, option);
  const double stored = GetStoredValue(nutrientKey);
  const int format = option.GetFormat();
  option.SetFormat(CNutrientFormatOption::kApplyBoth);
  RemoveStoredValue(nutrientKey);
  const double value = GetNutrientValue(nutrientKey, option);
  PutStoredValue(nutrientKey, stored);
  option.SetFormat(format);
  return value;
}

bool CRecipe::SetStoredNutrientValue(int nutrientKey, double computed, double entered, double weight,
                                     double tolerancePercent, bool clearAdjustment) {
  if (clearAdjustment && IsAdjustedNutrient(nutrientKey)) YieldAdjustment.ClearYield(nutrientKey == kMoisture ? 0 : 1);
  if (nutrientKey == nutrientKeys::GlycemicIndex) {
    SetGlycemicIndex(entered);
    return true;
  }
  if (nutrientKey == nutrientKeys::Cost || weight <= 0.0) return false;
  if (entered < 0.0 || IsWithinTolerance(computed, entered, tolerancePercent / 100.0))
    return RemoveNutrientValue(nutrientKey);
  return SetNutrientValue(nutrientKey, entered * 100.0 / weight);
}

// ---- Scaling and cost ---------------------------------------------------------------------------

void CRecipe::ScaleToAmount(const CQuantityMeasure& amount) {
  if (amount.GetMeasureKey() == CQuantityMeasure::kWholeItemKey) return;
  // A count of the servings the recipe makes is that count's share of it, whatever it weighs (a
  // serving of a seasoning of pinches holds its share of the pinches).
  if (amount.GetMeasureKey() == CQuantityMeasure::kServingKey && GetServingSizeType() == kServingCount) {
    const double servings = GetServings(CNutrientFormatOption::kApplyBoth);
    const double quantity = amount.GetQuantity();
    if (servings > 0.0 && quantity > 0.0 && quantity != servings) Scale(quantity / servings);
    return;
  }
  // The recipe becomes the amount: the share of the served recipe that the amount weighs as
  // served.
  CNutrientFormatOption request(amount, CNutrientFormatOption::kApplyBoth, CNutrientFormatOption::kStoredElseComputed);
  const double grams = GetWeight(request);
  const double whole = GetWholeWeight(CNutrientFormatOption::kApplyBoth);
  // An amount that cannot be weighed leaves the recipe as it is.
  if (grams > 0.0 && whole > 0.0 && !WeighsTheAmount(whole, grams)) Scale(grams / whole);
}

void CRecipe::Scale(double factor) {
  CFoodlist::Scale(factor);
  YieldAdjustment.Scale(factor);
}

CCost CRecipe::GetCostOfKind(int kind, int yieldKey) const {
  const CBaseFoodProperty* property = GetProperty(yieldKey);
  switch (kind) {
    case 2:
      return property ? property->GetCost() : CCost();
    case 1:
      if (property && property->HasCost()) return property->GetCost();
      [[fallthrough]];
    case 4:
      return CCost(1.0, CQuantityMeasure::kServingKey, -1.0, true);
    default:
      return CCost();
  }
}

double CRecipe::GetCostForAmount(CNutrientFormatOption& option) const {
  const CQuantityMeasure amount = option.GetAmount();
  const int measureKey = amount.GetMeasureKey();
  // q of the whole recipe or q servings cost q times one.
  if (measureKey == CQuantityMeasure::kWholeItemKey || measureKey == CQuantityMeasure::kServingKey) {
    const double cost = measureKey == CQuantityMeasure::kWholeItemKey ? ListCostValue() : GetCostPerServing();
    return cost >= 0.0 && amount.GetQuantity() >= 0.0 ? cost * amount.GetQuantity() : cost;
  }
  // An amount by weight is that weight of the recipe as served: it costs its share of the whole
  // as served. Cooking changes no price: the whole costs what it cost raw.
  const double cost = ListCostValue();
  const double grams = GetWeight(option);
  const double served = GetWholeWeight(CNutrientFormatOption::kApplyBoth);
  if (cost < 0.0 || grams < 0.0 || !(served > 0.0)) return -1.0;
  return cost / served * grams;
}

double CRecipe::GetCostPerServing() const {
  // The servings of the whole as served: a serving of a stated weight is one of the recipe as
  // served.
  const double cost = ListCostValue();
  const double servings = GetServings(CNutrientFormatOption::kApplyBoth);
  return cost >= 0.0 && servings > 0.0 ? cost / servings : -1.0;
}

// ---- Yield adjustments ---------------------------------------------------------------------------

void CRecipe::GetYieldAdjustment(CYield& yield) const {
  int adjustmentClass = yield.GetClass();
  double value = yield.GetValue();
  int measure = yield.GetMeasure();
  YieldAdjustment.GetYieldValues(yield.GetType(), adjustmentClass, value, measure);
  yield.SetClass(adjustmentClass);
  yield.SetValue(value);
  yield.SetMeasure(measure);
}

int CRecipe::SetYieldAdjustment(int type, int adjustmentClass, double value, int measure, bool confirmed) {
  if (type == 0 || type == 1) {
    const int key = type == 0 ? kMoisture : nutrientKeys::TotalFat;
    if (HasStoredValue(key)) {
      if (!confirmed) return 3;
      RemoveStoredValue(key);
    }
  }
  return YieldAdjustment.SetYield(type, adjustmentClass, value, measure);
}

bool CRecipe::IsTargetPercentage(int type) const {
  const CYield* yield = YieldAdjustment.GetYield(type);
  return yield && yield->GetMeasure() == CYield::kPercent;
}

bool CRecipe::IsAdjustedNutrient(int key) const {
  return (key == kMoisture && YieldAdjustment.HasYield(0)) ||
         (key == nutrientKeys::TotalFat && YieldAdjustment.HasYield(1));
}

void CRecipe::ClearYieldAdjustments() {
  for (int type = 0; type <= 2; ++type) YieldAdjustment.ClearYield(type);
  YieldFactors.Clear();
}

namespace {
// The recipe's amount of a nutrient before its adjustments, with where it came from.
double AdjustableAmount(const CRecipe& recipe, int key, bool* stored = nullptr) {
  CNutrientFormatOption request(1.0, CQuantityMeasure::kWholeItemKey, kNetYield,
                                CNutrientFormatOption::kStoredElseComputed);
  const double value = recipe.GetNutrientValue(key, request);
  if (stored) *stored = request.IsStoredValue();
  return value;
}

int AdjustedKey(int type) {
  return type == 0 ? kMoisture : (type == 1 ? nutrientKeys::TotalFat : nutrientKeys::Weight);
}
}  // namespace

double CRecipe::ComputeYieldLoss(int adjustmentType, double weight, double& loss) {
  loss = 0.0;
  if (!YieldAdjustment.HasAny()) return 0.0;
  const int key = AdjustedKey(adjustmentType);
  const double amount = adjustmentType == 2 ? weight : AdjustableAmount(*this, key);
  const CYieldAdjustment copy = YieldAdjustment;
  const double change = copy.ComputeConvertedLoss(adjustmentType, key, amount, weight);
  if (amount > 0.0 && change < 0.0) {
    loss = std::fabs(change);
    return loss / amount;
  }
  return 0.0;
}

bool CRecipe::CheckYieldAdjustment(int type, QString& errorText) const {
  const CYield* yield = YieldAdjustment.GetYield(type);
  if (!yield || !yield->IsSet()) return true;
  const double amount = AdjustableAmount(*this, AdjustedKey(type));
  if (yield->GetMeasure() == CYield::kPercent) {
    if (yield->GetClass() != 1) return true;
    const double whole = GetWholeWeight(kPlain);
    const double actual = amount > 0.0 && whole > 0.0 ? amount / whole : 0.0;
    if (actual < yield->GetValue() / 100.0) {
      errorText = QStringLiteral("Target percentage cannot be greater than the actual percentage.");
      return false;
    }
    return true;
  }
  const double grams = CQuantityMeasure(yield->GetValue(), yield->GetMeasure()).GetGrams();
  if (grams > amount) {
    errorText = QStringLiteral("Yield adjustment cannot be greater than weight.");
    return false;
  }
  return true;
}

bool CRecipe::CheckYieldAdjustments() {
  QString reason;
  return CheckYieldAdjustment(0, reason) && CheckYieldAdjustment(1, reason) && CheckYieldAdjustment(2, reason);
}

void CRecipe::Recalculate() {
  YieldFactors.Recalculate(*this);
  for (int i = 0; i < GetItemCount(); ++i) GetItem(i)->Recalculate();
}

void CYieldFactors::Recalculate(const CRecipe& constRecipe) {
  // The loss computations read the recipe only; they share the foodlist's non-const slot.
  CRecipe& recipe = const_cast<CRecipe&>(constRecipe);
  const double whole = recipe.GetWholeWeight(kNetYield);
  double processing = 0.0;
  double moisture = 0.0;
  double fat = 0.0;
  ProcessingLoss.clear();
  DefaultProcessingLoss = 0.0;
  if (whole > 0.0 && recipe.HasYieldAdjustmentOfType(2)) {
    recipe.ComputeYieldLoss(2, whole, processing);
    DefaultProcessingLoss = processing / whole;
    ProcessingLoss[nutrientKeys::Weight] = processing / whole;
    ProcessingLoss[nutrientKeys::Cost] = 0.0;
  }
  const double keptAfterProcessing = whole > 0.0 ? (whole - processing) / whole : 0.0;

  auto computeMoisture = [&] {
    MoistureLoss.clear();
    bool stored = false;
    const double water = AdjustableAmount(recipe, kMoisture, &stored);
    if (whole <= 0.0 || water <= 0.0 || !recipe.HasYieldAdjustmentOfType(0) || stored) return;
    recipe.ComputeYieldLoss(0, whole - fat, moisture);
    if (recipe.IsTargetPercentage(0)) moisture *= keptAfterProcessing;
    MoistureLoss[kMoisture] = moisture / water;
    MoistureLoss[nutrientKeys::Weight] = moisture / whole;
  };
  auto computeFat = [&] {
    FatLoss.clear();
    bool stored = false;
    const double totalFat = AdjustableAmount(recipe, nutrientKeys::TotalFat, &stored);
    if (whole <= 0.0 || totalFat <= 0.0 || !recipe.HasYieldAdjustmentOfType(1) || stored) return;
    auto amount = [&](int key) { return AdjustableAmount(recipe, key); };
    const double saturated = amount(18);
    const double fat21 = amount(21);
    recipe.ComputeYieldLoss(1, whole - moisture, fat);
    if (recipe.IsTargetPercentage(1)) fat *= keptAfterProcessing;
    const double fraction = fat / totalFat;
    FatLoss[nutrientKeys::Weight] = fat / whole;
    for (int key : {17, 18, 19, 20, 21}) FatLoss[key] = fraction;
    for (int key = 62; key <= 92; ++key) FatLoss[key] = fraction;
    // Energy keys without an amount of their own lose nothing (no division by 0).
    auto setEnergy = [&](int key, double lostEnergy) {
      const double own = amount(key);
      if (own > 0.0) FatLoss[key] = lostEnergy / own;
    };
    setEnergy(nutrientKeys::CaloriesFromSatTransFat, fraction * saturated * 9.0);
    setEnergy(nutrientKeys::Energy, fat * 9.0);
    setEnergy(nutrientKeys::CaloriesFromFat, fat * 9.0);
    setEnergy(nutrientKeys::Computed1015, fat21 * fraction * 9.0);
  };
  if (recipe.GetYieldAdjustmentCopy().HasYieldOfClass(0, 1)) {
    computeFat();
    computeMoisture();
  } else {
    computeMoisture();
    computeFat();
  }
}
