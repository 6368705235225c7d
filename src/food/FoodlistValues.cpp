// A foodlist's weight, nutrient values, averages, glycemic values, cost, scaling and calorie
// sources, computed from its items unless the list stores values of its own. Sums start at
// -1.0 (nothing contributed); the first answer of 0 or more turns them to 0.
#include <cmath>

#include "food/Foodlist.h"
#include "food/NutrientFormatOption.h"
#include "reference/ReferenceLists.h"
#include "util/NumberText.h"

namespace {
constexpr int kProteinKey = 1;
constexpr int kAlcoholKey = 111;
// The yield a list is made at, where its price is given unless another yield states its own.
constexpr int kMadeYieldKey = 1;

void AddTo(double& sum, double value) {
  if (value < 0.0) return;
  if (sum < 0.0) sum = 0.0;
  sum += value;
}

// The load of the grams of a list by an index of its own: that index of the available
// carbohydrate the grams hold.
double OwnGlycemicLoad(const CFoodlist& list, double index, double grams, CNutrientFormatOption& option) {
  const auto valueOf = [&](int key, bool& missing) {
    CNutrientFormatOption request(option.GetAmount(), option.GetFormat(), option.GetSourceMode());
    const double value = list.CFoodlist::GetNutrientValueForWeight(key, grams, request);
    missing = missing || request.HasMissingValues();
    return value;
  };
  bool missing = false;
  const double carbohydrate = valueOf(nutrientKeys::Carbohydrate, missing);
  const double fiber = valueOf(nutrientKeys::Fiber, missing);
  option.SetStoredValue(false);
  option.SetMissingValues(missing);
  if (carbohydrate < 0.0 || fiber < 0.0) return -1.0;
  const double available = fiber >= carbohydrate ? 0.0 : carbohydrate - fiber;
  return index * available / 100.0;
}

double Share(double factor, double value, double energy) {
  return energy > 0.0 && value > 0.0 ? factor * value / energy : 0.0;
}
}  // namespace

// ---- Weight ----------------------------------------------------------------------------------

double CFoodlist::ItemsWeight(int format) const {
  double grams = 0.0;
  for (int i = 0; i < GetItemCount(); ++i) {
    const CFoodlistItem* item = GetItem(i);
    CNutrientFormatOption request(item->GetAmount(), format, CNutrientFormatOption::kStoredElseComputed);
    AddTo(grams, item->GetWeight(request));
  }
  return grams;
}

double CFoodlist::ListWeight(CNutrientFormatOption& option) const {
  const CQuantityMeasure amount = option.GetAmount();
  // A measure or a yield the list lacks weighs what is not known.
  double grams = -1.0;
  if (amount.GetMeasureKey() == CQuantityMeasure::kWholeItemKey) {
    grams = ItemsWeight(option.GetFormat()) * amount.GetQuantity();
  } else if (const CBaseFoodProperty* property = GetCurrentProperty()) {
    grams = property->ConvertToGrams(amount);
  }
  if (grams < 0.0) return -1.0;
  return grams * GetKeptShare(option.GetFormat() & CNutrientFormatOption::kApplyNetYield);
}

double CFoodlist::GetWeight(CNutrientFormatOption& option) const { return ListWeight(option); }

double CFoodlist::GetKeptShare(int format) const {
  double kept = 1.0;
  if (format & CNutrientFormatOption::kApplyNetYield) kept *= GetCookedYieldPercent() / 100.0;
  if (format & CNutrientFormatOption::kApplyYieldAdjustments) kept *= 1.0 - GetYieldLossFraction();
  return kept;
}

double CFoodlist::ListWholeWeight(int format) const {
  CNutrientFormatOption request(1.0, CQuantityMeasure::kWholeItemKey, format,
                                CNutrientFormatOption::kStoredElseComputed);
  return ListWeight(request);
}

double CFoodlist::GetWholeWeight(int format) const {
  CNutrientFormatOption request(1.0, CQuantityMeasure::kWholeItemKey, format,
                                CNutrientFormatOption::kStoredElseComputed);
  return GetWeight(request);
}

// ---- Values ----------------------------------------------------------------------------------

double CFoodlist::ListNutrientValue(int nutrientKey, CNutrientFormatOption& option) const {
  return CFoodlist::GetNutrientValueForWeight(nutrientKey, ListWeight(option), option);
}

double CFoodlist::GetNutrientValue(int nutrientKey, CNutrientFormatOption& option) const {
  return ListNutrientValue(nutrientKey, option);
}

double CFoodlist::GetNutrientValueForWeight(int nutrientKey, double grams, CNutrientFormatOption& option) const {
  option.SetMissingValues(false);
  option.SetStoredValue(false);
  const int sourceMode = option.GetSourceMode();
  if (nutrientKey == nutrientKeys::Cost) return GetCostValue();
  if (nutrientKey == nutrientKeys::GlycemicIndex) {
    bool stored = false;
    const double index = GetGlycemicIndex(sourceMode, stored);
    option.SetStoredValue(stored);
    return index;
  }
  if (nutrientKey == nutrientKeys::GlycemicLoad && sourceMode != CNutrientFormatOption::kComputedOnly) {
    // An index of the list's own is for all its carbohydrate: the load is that index of the
    // available carbohydrate the grams hold, as an ingredient's is, not its lines' loads.
    bool stored = false;
    const double index = CBaseFood::GetGlycemicIndex(sourceMode, stored);
    if (index >= 0.0) return OwnGlycemicLoad(*this, index, grams, option);
  }
  const CBasicNutrientList* list = GetNutrientList();
  const double storedValue = list ? list->GetAmount(nutrientKey) : -1.0;
  if (sourceMode == CNutrientFormatOption::kStoredOnly) {
    option.SetStoredValue(true);
    return storedValue > 0.0 ? storedValue * grams / 100.0 : storedValue;
  }
  if (sourceMode == CNutrientFormatOption::kStoredElseComputed && storedValue >= 0.0) {
    option.SetStoredValue(true);
    return storedValue * grams / 100.0;
  }
  if (sourceMode != CNutrientFormatOption::kStoredElseComputed && sourceMode != CNutrientFormatOption::kComputedOnly)
    return -1.0;

  double sum = -1.0;
  for (int i = 0; i < GetItemCount(); ++i) {
    const CFoodlistItem* item = GetItem(i);
    if (!item->GetIncludeInAnalysis()) continue;
    CNutrientFormatOption request(item->GetAmount(), CNutrientFormatOption::kApplyBoth,
                                  CNutrientFormatOption::kStoredElseComputed);
    const double value = item->GetNutrientValue(nutrientKey, request);
    if (value >= 0.0) {
      AddTo(sum, value);
      if (request.HasMissingValues()) option.SetMissingValues(true);
    } else {
      // An empty list among the items has nothing to miss.
      const CFoodlist* inner = item->GetFoodlist();
      if (!inner || inner->GetItemCount() > 0) option.SetMissingValues(true);
    }
  }
  const double whole = ListWholeWeight(CNutrientFormatOption::kApplyBoth);
  if (sum >= 0.0 && grams >= 0.0 && whole > 0.0) sum = sum * grams / whole;
  return sum;
}

double CFoodlist::GetAverageNutrientValue(int nutrientKey, int sourceMode) const {
  const int included = GetIncludedItemCount();
  if (nutrientKey == nutrientKeys::GlycemicIndex) return -1.0;
  bool ownStored = false;
  if (nutrientKey == nutrientKeys::GlycemicLoad &&
      (sourceMode == CNutrientFormatOption::kComputedOnly ||
       CBaseFood::GetGlycemicIndex(sourceMode, ownStored) < 0.0)) {
    double sum = -1.0;
    for (int i = 0; i < GetItemCount(); ++i) {
      const CFoodlistItem* item = GetItem(i);
      if (!item->GetIncludeInAnalysis()) continue;
      bool stored = false;
      AddTo(sum, item->GetNutrientValue(nutrientKeys::GlycemicLoad, sourceMode, stored));
    }
    return sum > 0.0 && included > 0 ? sum / included : sum;
  }
  CNutrientFormatOption request(1.0, CQuantityMeasure::kWholeItemKey, CNutrientFormatOption::kApplyBoth, sourceMode);
  const double value = GetNutrientValue(nutrientKey, request);
  return value >= 0.0 && included > 0 ? value / included : -1.0;
}

// ---- Glycemic values ----------------------------------------------------------------------------

double CFoodlist::GetGlycemicIndex(int sourceMode, bool& stored) const {
  const double own = CBaseFood::GetGlycemicIndex(sourceMode, stored);
  stored = false;
  if (sourceMode == CNutrientFormatOption::kStoredOnly ||
      (sourceMode == CNutrientFormatOption::kStoredElseComputed && own >= 0.0)) {
    stored = true;
    return own;
  }
  // The load and the carbohydrate of the same lines as they are used, so that a yield that
  // weighs the whole otherwise than its lines changes neither the one nor the other alone.
  double load = -1.0;
  for (int i = 0; i < GetItemCount(); ++i) {
    const CFoodlistItem* item = GetItem(i);
    if (!item->GetIncludeInAnalysis()) continue;
    CNutrientFormatOption request(item->GetAmount(), CNutrientFormatOption::kApplyBoth,
                                  CNutrientFormatOption::kStoredElseComputed);
    const double value = item->GetNutrientValue(nutrientKeys::GlycemicLoad, request);
    if (value >= 0.0) AddTo(load, value);
  }
  const double carbohydrate = GetGlycemicCarbohydrate(sourceMode, stored);
  return load >= 0.0 && carbohydrate > 0.0 ? load * 100.0 / carbohydrate : -1.0;
}

double CFoodlist::GetGlycemicCarbohydrate(int sourceMode, bool& stored) const {
  double sum = -1.0;
  for (int i = 0; i < GetItemCount(); ++i) {
    const CFoodlistItem* item = GetItem(i);
    if (!item->GetIncludeInAnalysis()) continue;
    if (item->GetNutrientValue(nutrientKeys::GlycemicIndex, sourceMode, stored) < 0.0) continue;
    AddTo(sum, item->GetGlycemicCarbohydrate(sourceMode, stored));
  }
  return sum;
}

double CFoodlist::GetAvailableCarbohydrateOfItems() const {
  double sum = -1.0;
  for (int i = 0; i < GetItemCount(); ++i) {
    const CFoodlistItem* item = GetItem(i);
    if (item->GetIncludeInAnalysis()) AddTo(sum, item->GetAvailableCarbohydrate());
  }
  return sum;
}

double CFoodlist::GetGlycemicLoad() const {
  CNutrientFormatOption request(1.0, CQuantityMeasure::kWholeItemKey, CNutrientFormatOption::kPlain,
                                CNutrientFormatOption::kStoredElseComputed);
  return GetNutrientValue(nutrientKeys::GlycemicLoad, request);
}

void CFoodlist::SetGlycemicIndex(double value) {
  bool stored = false;
  const double storedIndex = CBaseFood::GetGlycemicIndex(CNutrientFormatOption::kStoredOnly, stored);
  // A value the list would answer anyway is not kept as an override.
  const bool same = storedIndex >= 0.0 && IsWithinTolerance(storedIndex, value, 0.01);
  CBaseFood::SetGlycemicIndex(same ? -1.0 : value);
}

// ---- Cost ---------------------------------------------------------------------------------------

double CFoodlist::ListCostValue() const {
  double result = -1.0;
  const int yieldKey = GetYieldKey();
  const CCost cost = GetCostOfKind(1, yieldKey);
  if (cost.GetGramWeight() < 0.0 && yieldKey != kMadeYieldKey && GetProperty(kMadeYieldKey) &&
      GetCostOfKind(1, kMadeYieldKey).GetGramWeight() >= 0.0) {
    // Cooking changes no price: a yield without a price of its own costs the whole what the
    // base yield's price makes it cost there. The price is weighed at the yield it is given in
    // (its servings, its cooked yield), so the list looks at itself from that yield a moment.
    CFoodlist& self = const_cast<CFoodlist&>(*this);
    self.SetYieldKey(kMadeYieldKey);
    result = ListCostValue();
    self.SetYieldKey(yieldKey);
    return result;
  }
  if (cost.GetGramWeight() < 0.0) {
    for (int i = 0; i < GetItemCount(); ++i) {
      const CFoodlistItem* item = GetItem(i);
      if (!item->GetIncludeInAnalysis()) continue;
      const double value = item->GetCostValue();
      AddTo(result, value);
    }
  } else {
    // The list as it stands costs its grams as served at the price's rate (a price of the whole
    // item is that of the list's own whole, a price by weight one of its grams as served).
    const double perGram = PricePerGram(*this, cost, CNutrientFormatOption::kApplyBoth);
    const double whole = GetWholeWeight(CNutrientFormatOption::kApplyBoth);
    if (perGram >= 0.0 && whole >= 0.0) result = whole * perGram;
  }
  return result;
}

double CFoodlist::GetYieldCostValue(int) const { return ListCostValue(); }

// ---- Scaling -------------------------------------------------------------------------------------

bool CFoodlist::WeighsTheAmount(double whole, double grams) { return std::fabs(grams - whole) <= whole * 1e-12; }

void CFoodlist::Scale(double factor) {
  if (factor <= 0.0) return;
  ScaleShareOfWhole(factor);
  // The list makes factor times as many servings at each of its yields (a serving of a stated
  // weight keeps it): each yield's count is read and written back in that yield, so that a
  // serving at any yield stays what it weighed. A further yield that states no serving keeps the
  // program's, and so goes on taking the base yield's count; the base yield's is its count.
  for (int i = 0; i < GetPropertyCount(); ++i) {
    CBaseFoodProperty* property = GetPropertyAt(i);
    CBaseFoodMeasure serving;
    if (!property || !property->FindMeasure(CQuantityMeasure::kServingKey, serving) || serving.GetGramWeight() >= 0.0)
      continue;
    if (property->GetYieldKey() != 1 && IsProgramMadeServing(serving)) continue;
    if (!property->AddMeasure(StatedServings(serving.GetQuantity() * factor))) return;
  }
  for (int i = 0; i < GetItemCount(); ++i) GetItem(i)->Scale(factor);
}

void CFoodlist::ScaleToAmount(const CQuantityMeasure& amount) {
  if (amount.GetMeasureKey() == CQuantityMeasure::kWholeItemKey) return;
  const double whole = GetWholeWeight(CNutrientFormatOption::kPlain);
  CNutrientFormatOption request(amount, CNutrientFormatOption::kPlain, CNutrientFormatOption::kStoredElseComputed);
  const double grams = GetWeight(request);
  if (grams > 0.0 && whole > 0.0 && !WeighsTheAmount(whole, grams)) Scale(grams / whole);
}

// ---- Calorie sources ----------------------------------------------------------------------------

void CFoodlist::GetCalorieSourcePercents(double& protein, double& carbohydrate, double& fat, double& alcohol) const {
  auto value = [this](int key) {
    CNutrientFormatOption request(1.0, CQuantityMeasure::kWholeItemKey, CNutrientFormatOption::kApplyBoth,
                                  CNutrientFormatOption::kStoredElseComputed);
    return GetNutrientValue(key, request);
  };
  const double energy = value(nutrientKeys::Energy);
  protein = Share(4.0, value(kProteinKey), energy);
  carbohydrate = Share(4.0, value(nutrientKeys::Carbohydrate), energy);
  fat = Share(9.0, value(nutrientKeys::TotalFat), energy);
  alcohol = Share(7.0, value(kAlcoholKey), energy);
  const double sum = protein + carbohydrate + fat + alcohol;
  if (sum > 0.0) {
    protein = protein / sum * 100.0;
    carbohydrate = carbohydrate / sum * 100.0;
    fat = fat / sum * 100.0;
    alcohol = alcohol / sum * 100.0;
  }
}

void CFoodlist::GetFatCalorieSourcePercents(double& saturated, double& monounsaturated, double& polyunsaturated,
                                            double& trans, double& other) const {
  double protein = 0.0;
  double carbohydrate = 0.0;
  double fatShare = 0.0;
  double alcohol = 0.0;
  GetCalorieSourcePercents(protein, carbohydrate, fatShare, alcohol);
  auto value = [this](int key) {
    bool stored = false;
    return GetNutrientValue(key, CNutrientFormatOption::kStoredElseComputed, stored);
  };
  const double fat = value(nutrientKeys::TotalFat);
  auto share = [&](int key) {
    const double v = value(key);
    return v > 0.0 && fat > 0.0 ? v / fat * fatShare : 0.0;
  };
  saturated = share(18);
  monounsaturated = share(19);
  polyunsaturated = share(20);
  trans = share(21);
  other = std::max(0.0, fatShare - (saturated + monounsaturated + polyunsaturated + trans));
}
